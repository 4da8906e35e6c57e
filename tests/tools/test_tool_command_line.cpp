// quenara-db as an IT person types it: the password from QUENARA_DB_PASSWORD (never from the
// command line), the server set-up (create on a server, create-user), backup, verify, restore.
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/DbToolFixture.h"

#include "platform/firebird/FbError.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace dbtool_testing;

// Builds an environment holding only the given variables, since a default QProcessEnvironment
// starts empty; an empty list gives an empty environment.
QProcessEnvironment environment(std::initializer_list<std::pair<const char*, QString>> variables)
{
    QProcessEnvironment result;
    for (const auto& [name, value] : variables)
        result.insert(QLatin1String(name), value);
    return result;
}

TEST(ToolCommandLine, WrongArgumentsShowTheUsage)
{
    // Each case gives too few or too many arguments, or an option the command does not take, such
    // as --password on verify or --user with no value.
    const QStringList cases[] = {
        {QStringLiteral("backup"), QStringLiteral("banco.fdb")},
        {QStringLiteral("backup"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
        {QStringLiteral("restore"), QStringLiteral("a.fbk")},
        {QStringLiteral("verify")},
        {QStringLiteral("verify"), QStringLiteral("a.fbk"), QStringLiteral("--password"),
         QStringLiteral("x")},
        {QStringLiteral("create-user"), QStringLiteral("banco.fdb")},
        {QStringLiteral("create-user"), QStringLiteral("banco.fdb"), QStringLiteral("X"),
         QStringLiteral("--user")},
    };
    for (const QStringList& arguments : cases) {
        int status = -1;
        // runTool returns the tool's output and writes its exit status; {} runs it with an empty
        // environment.
        const QString out = runTool(arguments, {}, &status);
        // Status 2 marks a usage error, and the usage text must start with the command that was
        // tried.
        EXPECT_EQ(status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(out.startsWith(QStringLiteral("uso: quenara-db ") + arguments[0])) << out.toStdString();
    }
}

TEST(ToolCommandLine, BackupVerifyAndRestoreOfALocalFile)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("banco.fdb"));
    const QString backup = dir.filePath(QStringLiteral("banco.fbk"));
    testing_support::copyTemplateDatabase(database, true, QDate(2026, 12, 11));
    int status = -1;
    // A local file needs no password, so an empty environment is enough for backup, verify and
    // restore.
    QString out = runTool({QStringLiteral("backup"), database, backup}, {}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("cópia de %1 gravada em %2").arg(database, backup)))
        << out.toStdString();

    // verify compares the backup with the named database and prints one line per table, such as
    // the ESCOLA line.
    out = runTool({QStringLiteral("verify"), backup, database}, {}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("  ESCOLA: ")));
    EXPECT_TRUE(
        out.contains(QStringLiteral("igual ao banco %1 em todas as tabelas e sequências").arg(database)))
        << out.toStdString();

    // Emptying one table after the backup makes the two differ; verify must then exit with 4 and
    // name CIDADE.
    run(fileParams(database), QStringLiteral("delete from CIDADE"));
    out = runTool({QStringLiteral("verify"), backup, database}, {}, &status);
    EXPECT_EQ(status, 4) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("  tabela CIDADE: "))) << out.toStdString();

    const QString restored = dir.filePath(QStringLiteral("restaurado.fdb"));
    // Restoring into a new file brings back the CIDADE rows that were deleted from the source
    // after the backup.
    out = runTool({QStringLiteral("restore"), backup, restored}, {}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_GT(testing_support::scalarOn(fileParams(restored), QStringLiteral("select count(*) from CIDADE"))
                  .toInt(),
              0);
    // A second restore to the same path must fail with status 1 and leave the existing database
    // alone.
    out = runTool({QStringLiteral("restore"), backup, restored}, {}, &status);
    EXPECT_EQ(status, 1) << "never over an existing database";
    EXPECT_TRUE(out.contains(QStringLiteral("já existe"))) << out.toStdString();
}

// The server set-up as README gives it: the database made on the server by the one command,
// a user of the program's own, a backup of it to this machine. The password comes from the
// environment; without it (and without a terminal to ask at) the server refuses.
TEST(ToolCommandLine, ServerSetUpAndBackup)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const QString file =
        server->directory + QStringLiteral("/cli-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(file);
    // The same host:file form is used for every command in this test.
    const QString database = server->hostname + u':' + file;
    const QProcessEnvironment admin = environment({{"QUENARA_DB_PASSWORD", server->password}});

    int status = -1;
    // With no password in the environment and no terminal, create exits with 1. QFile::exists
    // checks the server's folder as a path on this machine, so that folder must be reachable
    // locally.
    QString out = runTool({QStringLiteral("create"), database, QStringLiteral("--demo")}, {}, &status);
    EXPECT_EQ(status, 1) << "no password: " << out.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    out = runTool({QStringLiteral("create"), database, QStringLiteral("--demo")}, admin, &status);
    ASSERT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(QFile::exists(file));

    const QString user = QStringLiteral("QN_CLI_%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment withNewPassword = admin;
    // The new user's password comes from its own variable, separate from the admin password in
    // QUENARA_DB_PASSWORD.
    withNewPassword.insert(QStringLiteral("QUENARA_DB_NEW_PASSWORD"), QStringLiteral("senha-nova"));
    // The name is given in lower case but reported in upper case. The output also carries a
    // USER_NAME= line with that name.
    out = runTool({QStringLiteral("create-user"), database, user.toLower()}, withNewPassword, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("usuário %1 criado no servidor").arg(user))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("USER_NAME=%1").arg(user))) << out.toStdString();
    // Counting ENCAMINHAMENTO rows as the new user, with the new password and the role, shows the
    // grants took effect.
    const fb::AttachParams asUser{QString(), database, user, QStringLiteral("senha-nova"),
                                  QStringLiteral("RoleName")};
    EXPECT_GT(
        testing_support::scalarOn(asUser, QStringLiteral("select count(*) from ENCAMINHAMENTO")).toInt(), 0);
    // Without QUENARA_DB_NEW_PASSWORD the command still succeeds, because the user exists and
    // keeps its password.
    out = runTool({QStringLiteral("create-user"), database, user}, admin, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("já existia"))) << out.toStdString();

    QTemporaryDir local;
    const QString backup = local.filePath(QStringLiteral("servidor.fbk"));
    // Firebird lets SYSDBA or the database's owner alone take a backup
    out = runTool({QStringLiteral("backup"), database, backup, QStringLiteral("--user"), user},
                  environment({{"QUENARA_DB_PASSWORD", QStringLiteral("senha-nova")}}), &status);
    // A backup taken as the program's user must fail with status 1 and leave no file behind.
    EXPECT_EQ(status, 1) << out.toStdString();
    EXPECT_FALSE(QFile::exists(backup));
    out = runTool({QStringLiteral("backup"), database, backup, QStringLiteral("--user"), kSysdba}, admin,
                  &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    // verify reads the remote database with the admin password and compares it with the local
    // backup.
    out = runTool({QStringLiteral("verify"), backup, database}, admin, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("igual ao banco"))) << out.toStdString();

    // The user is dropped through a direct admin connection before the file is removed, since
    // removing the file leaves server users in place.
    run({QString(), database, kSysdba, server->password, {}}, QStringLiteral("drop user %1").arg(user));
    QFile::remove(file);
}

} // namespace
