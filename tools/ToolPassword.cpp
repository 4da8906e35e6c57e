/*
 * Chooses the password environment variable, reads its value, or asks for the password when the
 * database names a server.
 */
#include "tools/ToolPassword.h"

#include <QTextStream>

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace dbtool {

namespace {

// Reads one line from the terminal with echo turned off for the time of the read.
QString readHiddenLine()
{
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar())
        line.push_back(static_cast<char>(c));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // Printed to stderr so the next output starts on a fresh line and stdout stays clean.
        std::fputc('\n', stderr); // the Enter that was not echoed
    }
    return QString::fromStdString(line);
}

} // namespace

bool namesServer(const QString& database)
{
    // Any colon counts, so a drive-letter path such as C:\db.fdb is treated as a server here.
    return database.contains(QLatin1Char(':'));
}

QString readSecret(const char* environmentVariable, const QString& prompt)
{
    // A set but empty variable still wins, which returns an empty password without asking.
    if (qEnvironmentVariableIsSet(environmentVariable))
        return qEnvironmentVariable(environmentVariable);
    // The prompt is shown only on a terminal; otherwise the first line of standard input is read
    // without one.
    if (isatty(STDIN_FILENO)) {
        QTextStream err(stderr);
        err << prompt << Qt::flush;
    }
    return readHiddenLine();
}

QString databasePassword(const QString& database, const QString& userName)
{
    // ISC_PASSWORD is used only when QUENARA_DB_PASSWORD is unset and ISC_PASSWORD is set.
    const char* variable =
        !qEnvironmentVariableIsSet("QUENARA_DB_PASSWORD") && qEnvironmentVariableIsSet("ISC_PASSWORD")
            ? "ISC_PASSWORD"
            : "QUENARA_DB_PASSWORD";
    if (!namesServer(database))
        return qEnvironmentVariable(variable);
    return readSecret(
        variable,
        QStringLiteral("Senha de %1 em %2: ").arg(userName, database.section(QLatin1Char(':'), 0, 0)));
}

QString passwordOptionRefusal()
{
    return QStringLiteral(
        "--password não é mais aceito: a senha ficava à vista de todos na lista de processos. "
        "Defina a variável de ambiente QUENARA_DB_PASSWORD ou digite a senha quando ela for "
        "pedida.");
}

} // namespace dbtool
