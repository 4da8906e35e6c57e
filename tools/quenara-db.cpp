// quenara-db: creates a database file from the schema, optionally with demo data, and brings
// an existing database up to date.
//   quenara-db create <file.fdb> [--demo] [--user NAME]
//   quenara-db upgrade <database> [--user NAME]
//                                a file, or server:path; safe to run again
//   quenara-db protect-passwords <database> [--user NAME]
//                                the passwords become salted hashes; safe to run again
//   quenara-db schema            prints the schema script (for isql-fb on a server)
//   quenara-db upgrade-script    prints the upgrade script (for isql-fb on a server)
//   quenara-db prune-log <database> [--user NAME]   deletes the change log's old lines
//   quenara-db backup | restore | verify | create-user   see tools/ToolCommands.h
// The password of a server comes from QUENARA_DB_PASSWORD (or ISC_PASSWORD), or is asked for.

#include "data/ChangeLog.h"
#include "data/DemoDatabase.h"
#include "data/SchemaUpgrade.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbLockFolder.h"
#include "tools/CommandLine.h"
#include "tools/ProtectPasswords.h"
#include "tools/SharedFile.h"
#include "tools/ToolCommands.h"
#include "tools/ToolPassword.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QTextStream>

namespace {

int usage(QTextStream& err)
{
    err << "usage: quenara-db create <file.fdb> [--demo] [--user NAME]\n"
           "       quenara-db upgrade <database> [--user NAME]\n"
           "       quenara-db protect-passwords <database> [--user NAME]\n"
           "       quenara-db schema\n"
           "       quenara-db upgrade-script\n"
           "       quenara-db backup <banco> <arquivo.fbk> [--user NOME]\n"
           "       quenara-db restore <arquivo.fbk> <banco novo> [--user NOME]\n"
           "       quenara-db verify <arquivo.fbk> [<banco para comparar>] [--user NOME]\n"
           "       quenara-db create-user <banco> <novo usuário> [--user SYSDBA]\n"
           "       quenara-db prune-log <banco> [--user NOME]\n"
           "A senha vem de QUENARA_DB_PASSWORD (ou ISC_PASSWORD) ou é pedida no terminal.\n";
    return 2;
}

int refusePasswordOption(QTextStream& err)
{
    err << "quenara-db: " << dbtool::passwordOptionRefusal() << "\n";
    return 2;
}

// Exit status 3 when a step had to be left out.
int upgradeDatabase(const fb::AttachParams& params, QTextStream& out)
{
    fb::Connection connection;
    connection.attach(params);
    bool leftOut = false;
    for (const schema_upgrade::StepReport& report :
         schema_upgrade::upgrade(connection, schema_upgrade::parseSteps(schema_upgrade::upgradeScript()))) {
        for (const QString& line : schema_upgrade::describe(report))
            out << line << "\n";
        leftOut = leftOut || report.outcome == schema_upgrade::Outcome::LeftOut;
    }
    connection.detach();
    return leftOut ? 3 : 0;
}

// Deletes the change log's lines older than a week that every workstation has read.
int pruneLog(QStringList args, QTextStream& out, QTextStream& err)
{
    dbtool::CommandLine line;
    if (!dbtool::parseCommandLine(std::move(args), 1, 1, &line)) {
        err << "uso: quenara-db prune-log <banco> [--user NOME]\n";
        return 2;
    }
    fb::AttachParams params;
    params.database = line.positional[0];
    params.userName = line.user;
    params.password = dbtool::databasePassword(params.database, line.user);
    fb::Connection connection;
    connection.attach(params);
    if (!change_log::installed(connection)) {
        connection.detach();
        out << "este banco ainda não tem o registro de alterações (quenara-db upgrade o acrescenta)\n";
        return 0;
    }
    const change_log::Pruning pruning = change_log::prune(connection);
    connection.detach();
    out << pruning.lines << " linha(s) antiga(s) apagada(s) do registro de alterações\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    fb::useSharedLockFolder(QStringLiteral(QUENARA_LOCK_DIR)); // as the program does
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    const QString command = args.takeFirst();
    int status = 0;
    try {
        if (command == QLatin1String("schema")) {
            out << schemaScript();
        } else if (command == QLatin1String("upgrade-script")) {
            out << schema_upgrade::upgradeScript();
        } else if (command == QLatin1String("backup")) {
            status = dbtool::backupCommand(args, out, err);
        } else if (command == QLatin1String("restore")) {
            status = dbtool::restoreCommand(args, out, err);
        } else if (command == QLatin1String("verify")) {
            status = dbtool::verifyCommand(args, out, err);
        } else if (command == QLatin1String("create-user")) {
            status = dbtool::createUserCommand(args, out, err);
        } else if (command == QLatin1String("prune-log")) {
            status = pruneLog(args, out, err);
        } else if ((command == QLatin1String("upgrade") || command == QLatin1String("protect-passwords")) &&
                   !args.isEmpty()) {
            fb::AttachParams params;
            params.database = args.takeFirst();
            params.userName = QStringLiteral("SYSDBA");
            while (!args.isEmpty()) {
                const QString option = args.takeFirst();
                if (option == QLatin1String("--user") && !args.isEmpty())
                    params.userName = args.takeFirst();
                else if (option == QLatin1String("--password"))
                    return refusePasswordOption(err);
                else
                    return usage(err);
            }
            params.password = dbtool::databasePassword(params.database, params.userName);
            if (command == QLatin1String("upgrade"))
                status = upgradeDatabase(params, out);
            else
                protectPasswords(params, out);
        } else if (command == QLatin1String("create") && !args.isEmpty()) {
            const QString path = args.takeFirst();
            bool demo = false;
            QString user = QStringLiteral("SYSDBA");
            while (!args.isEmpty()) {
                const QString option = args.takeFirst();
                if (option == QLatin1String("--demo"))
                    demo = true;
                else if (option == QLatin1String("--user") && !args.isEmpty())
                    user = args.takeFirst();
                else if (option == QLatin1String("--password"))
                    return refusePasswordOption(err);
                else
                    return usage(err);
            }
            const QString password = dbtool::databasePassword(path, user);
            createSchemaDatabase(path, user, password);
            if (!dbtool::namesServer(path))
                dbtool::shareWithFolderGroup(path);
            if (demo) {
                fb::Connection connection;
                connection.attach({QString(), path, user, password, {}});
                loadDemoData(connection, QDate::currentDate());
                connection.detach();
            }
            out << "created " << path << (demo ? " with demo data" : "") << "\n";
        } else {
            status = usage(err);
        }
    } catch (const std::exception& error) {
        err << "quenara-db: " << QString::fromUtf8(error.what()) << "\n";
        status = 1;
    }
    fb::Connection::shutdownEngine();
    return status;
}
