/*
 * Creates a program user in a database. It attaches as the --user account with that account's
 * password, then hands the connection to createProgramUser. It passes along whether the database
 * names a server and a callback that reads the new password. The report that comes back decides
 * the message printed.
 */
#include "tools/CommandLine.h"
#include "tools/ProgramUser.h"
#include "tools/ToolCommands.h"
#include "tools/ToolPassword.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"

#include <QTextStream>

#include <unistd.h>

namespace dbtool {

namespace {

// The new user's password: QUENARA_DB_NEW_PASSWORD, or typed twice at the terminal.
QString newUserPassword(const QString& name)
{
    const char* const variable = "QUENARA_DB_NEW_PASSWORD";
    const QString password = readSecret(variable, QStringLiteral("Senha do novo usuário %1: ").arg(name));
    // Confirmation is asked only when the password came from a prompt at a terminal. A value set
    // in the environment, or input piped in, is read once.
    if (!qEnvironmentVariableIsSet(variable) && isatty(STDIN_FILENO) &&
        readSecret(variable, QStringLiteral("A mesma senha outra vez: ")) != password)
        throw fb::Error(QStringLiteral("as duas senhas digitadas diferem; nada foi feito"));
    return password;
}

} // namespace

int createUserCommand(QStringList args, QTextStream& out, QTextStream& err)
{
    CommandLine line;
    if (!parseCommandLine(std::move(args), 2, 2, &line)) {
        err << "uso: quenara-db create-user <banco> <novo usuário> [--user SYSDBA]\n";
        return 2;
    }
    const QString& database = line.positional[0];
    // The name is upper-cased, so "ana" becomes "ANA" both in the database and in the printed
    // config lines.
    const QString name = line.positional[1].toUpper();
    fb::AttachParams params;
    params.database = database;
    params.userName = line.user;
    params.password = databasePassword(database, line.user);
    fb::Connection connection;
    connection.attach(params);
    const ProgramUserReport report =
        createProgramUser(connection, name, namesServer(database), [&name] { return newUserPassword(name); });
    connection.detach();
    // For a local file only permissions are reported. On a server, report.created decides between
    // "created" and "already existed, password unchanged".
    if (!namesServer(database))
        out << "banco local: o Firebird embutido não confere senhas; só as permissões foram dadas\n";
    else if (report.created)
        out << "usuário " << name << " criado no servidor\n";
    else
        out << "usuário " << name << " já existia no servidor; a senha dele não mudou\n";
    out << "permissões dadas a " << name << ": " << report.tables << " tabelas, " << report.procedures
        << " procedimentos, " << report.sequences << " sequências\n"
        << "no config.ini das estações: USER_NAME=" << name << " e PASSWORD=<a senha dele>\n";
    return 0;
}

} // namespace dbtool
