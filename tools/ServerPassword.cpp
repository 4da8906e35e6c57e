/*
 * Finds the tool's database password, first from the environment and then, only for a server
 * database and a terminal on standard input, from a line typed without echo.
 */
#include "tools/ServerPassword.h"

#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

QString environmentPassword()
{
    for (const char* name : {"QUENARA_DB_PASSWORD", "ISC_PASSWORD"}) {
        // A variable that is set but empty is skipped, and the next one is tried.
        if (const char* value = std::getenv(name); value && *value)
            return QString::fromLocal8Bit(value);
    }
    return {};
}

// One line from the terminal, not shown as it is typed.
QString askWithoutEcho()
{
    termios shown{};
    // tcgetattr fails when standard input is not a terminal; echo is then left alone and the line
    // is read as it comes.
    const bool terminal = tcgetattr(STDIN_FILENO, &shown) == 0;
    if (terminal) {
        termios hidden = shown;
        hidden.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line += static_cast<char>(c);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &shown);
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}

} // namespace

bool isServerDatabase(const QString& database)
{
    // "C:\..." is a drive letter, not a host
    return database.indexOf(QLatin1Char(':')) > 1;
}

QString serverPassword(const QString& database, const QString& user, QTextStream& prompt)
{
    const QString fromEnvironment = environmentPassword();
    // An environment value wins even for a local file. Otherwise the result is empty unless a
    // terminal can be asked.
    if (!fromEnvironment.isEmpty() || !isServerDatabase(database) || !isatty(STDIN_FILENO))
        return fromEnvironment;
    prompt << "Senha de " << user << " no servidor: " << Qt::flush;
    const QString typed = askWithoutEcho();
    // Ends the prompt's line, since the Enter key was not echoed.
    prompt << "\n" << Qt::flush;
    return typed;
}

QString passwordOptionRefusal()
{
    return QStringLiteral(
        "--password não é mais aceito: a senha ficava à vista de todos na lista de processos. "
        "Defina a variável de ambiente QUENARA_DB_PASSWORD ou digite a senha quando ela for "
        "pedida.");
}
