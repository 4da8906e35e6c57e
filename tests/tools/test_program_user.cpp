// A database user of the program's own: created on a server, and granted what the program does
// on a database (every table, procedure and sequence, the triggers' work included).
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/DbToolFixture.h"
#include "tools/ProgramUser.h"

#include "data/DemoDatabase.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace dbtool_testing;

// The first three names are accepted: upper case, lower case with an underscore, and one with a
// dollar sign. The rest must be refused: a leading digit, a space, a quote followed by comment
// dashes, the empty string and accented letters.
TEST(ProgramUser, NamesFirebirdTakesWithoutQuotes)
{
    const struct
    {
        const char* name;
        bool plain;
    } cases[] = {{"QUENARA", true},   {"quenara_app", true}, {"Q1$", true}, {"1QUENARA", false},
                 {"QUE NARA", false}, {"QUENARA'--", false}, {"", false},   {"ÇÃO", false}};
    for (const auto& c : cases)
        EXPECT_EQ(dbtool::isPlainUserName(QString::fromUtf8(c.name)), c.plain) << c.name;
}

// What the program does as that user: read every table, draw a key, insert, change (the
// request's history trigger writes its own table and sequence) and delete; attached with the
// role the program names.
void workAsTheProgram(const fb::AttachParams& params)
{
    fb::Connection connection;
    connection.attach(params);
    fb::Transaction tx = connection.startTransaction();
    // User tables have a system flag of zero or null. trim removes the padding that the name
    // column carries, so each name can be put straight into the count query below.
    fb::Statement tables(tx, QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                            "where coalesce(rdb$system_flag, 0) = 0"));
    tables.open();
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    tables.close();
    // The floor keeps a nearly empty database from passing the loop below with almost nothing
    // read.
    ASSERT_GE(names.size(), 20);
    for (const QString& table : names) {
        // count(*) always yields one row, so a throw from open() or a false next() means the user
        // cannot read that table.
        fb::Statement read(tx, QStringLiteral("select count(*) from %1").arg(table));
        read.open();
        EXPECT_TRUE(read.next()) << table.toStdString();
        read.close();
    }
    // The procedure returns the new key in its first output, and value(0) reads it after
    // execute().
    fb::Statement key(tx, QStringLiteral("execute procedure SP_GEN_ESCOLA_ID"));
    key.execute();
    const int school = key.value(0).toInt();
    fb::Statement insert(tx,
                         QStringLiteral("insert into ESCOLA (ESCOLA_ID, ESCOLA) values (:id, 'E.M. NOVA')"));
    insert.bind(QStringLiteral("id"), school);
    EXPECT_EQ(insert.execute(), 1);
    // The smallest CODIGO picks exactly one existing row, so the update must report one row
    // changed. It runs inside the same transaction as the insert.
    fb::Statement status(tx, QStringLiteral("update ENCAMINHAMENTO set STATUS = 'MATRICULADO' where CODIGO = "
                                            "(select min(CODIGO) from ENCAMINHAMENTO)"));
    EXPECT_EQ(status.execute(), 1);
    // Deleting the school just inserted leaves ESCOLA as it was, but the commit below keeps the
    // status change and whatever the trigger wrote.
    fb::Statement remove(tx, QStringLiteral("delete from ESCOLA where ESCOLA_ID = :id"));
    remove.bind(QStringLiteral("id"), school);
    EXPECT_EQ(remove.execute(), 1);
    tx.commit();
    connection.detach();
}

TEST(ProgramUser, OnAServerIsCreatedOnceAndCanDoWhatTheProgramDoes)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    // Without a test server named in the environment, the test is skipped rather than failed.
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const QString file =
        server->directory + QStringLiteral("/usuario-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(file);
    // The database is given as host:file, the form Firebird uses to reach a file through a server.
    const fb::AttachParams admin{QString(), server->hostname + u':' + file, kSysdba, server->password, {}};
    createSchemaDatabase(admin.database, kSysdba, server->password);
    {
        fb::Connection connection;
        connection.attach(admin);
        loadDemoData(connection, QDate(2026, 12, 11));
        connection.detach();
    }
    const QString name = QStringLiteral("QN_TESTE_%1").arg(QCoreApplication::applicationPid());
    // The password holds a space and a quote, so logging in as asUser works only if
    // createProgramUser hands it to the server intact.
    const fb::AttachParams asUser{QString(), admin.database, name, QStringLiteral("s3nh4 d'ele"),
                                  QStringLiteral("RoleName")};

    fb::Connection connection;
    connection.attach(admin);
    int asked = 0;
    // The name is passed in lower case, while asUser logs in with the upper-case form. The counter
    // shows whether the password callback was asked, which should happen only when the user is
    // created.
    const dbtool::ProgramUserReport first = dbtool::createProgramUser(connection, name.toLower(), true, [&] {
        ++asked;
        return asUser.password;
    });
    EXPECT_TRUE(first.created);
    EXPECT_EQ(asked, 1);
    // Floors rather than exact counts let the schema grow without breaking the test.
    EXPECT_GE(first.tables, 20);
    EXPECT_GE(first.procedures, 14);
    EXPECT_GE(first.sequences, 15);
    workAsTheProgram(asUser);

    // a table an upgrade adds later: the user reaches it once the command is run again
    run(admin, QStringLiteral("create table ACRESCIMO (ID integer)"));
    // A table created after the first run carries no grant yet, so reading it as the user must
    // throw.
    EXPECT_THROW(testing_support::scalarOn(asUser, QStringLiteral("select count(*) from ACRESCIMO")),
                 fb::Error);
    // The second run uses another letter case and a different password. Because the user already
    // exists, the callback must not be called, and asUser's original password must still work.
    const dbtool::ProgramUserReport second = dbtool::createProgramUser(connection, name, true, [&] {
        ++asked;
        return QStringLiteral("outra");
    });
    EXPECT_FALSE(second.created);
    EXPECT_EQ(asked, 1) << "an existing user keeps its password";
    // Only the new table is added to the count, which shows the second run grants again over every
    // table.
    EXPECT_EQ(second.tables, first.tables + 1);
    EXPECT_EQ(testing_support::scalarOn(asUser, QStringLiteral("select count(*) from ACRESCIMO")).toInt(), 0);

    // The callback is empty, so calling it would throw something other than fb::Error. The
    // rejection must therefore come from checking the name, before any password is asked.
    EXPECT_THROW(dbtool::createProgramUser(connection, QStringLiteral("x; drop table ESCOLA"), true, {}),
                 fb::Error);
    // Users live on the server, not in the database file, so the user is dropped before the file
    // is removed.
    run(admin, QStringLiteral("drop user %1").arg(name));
    connection.detach();
    QFile::remove(file);
}

// A local file: the embedded engine takes any user name without a password, but still
// applies the grants.
TEST(ProgramUser, OnALocalFileOnlyGrants)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banco.fdb"));
    testing_support::copyTemplateDatabase(path, true, QDate(2026, 12, 11));
    const fb::AttachParams clerk{QString(), path, QStringLiteral("ESCRITURARIO"), QString(), {}};
    // Before the grants are applied, the clerk can attach but is refused a read of ESCOLA.
    EXPECT_THROW(testing_support::scalarOn(clerk, QStringLiteral("select count(*) from ESCOLA")), fb::Error);

    fb::Connection connection;
    connection.attach(fileParams(path));
    // The callback fails the test if it is called at all, and the report must show no user
    // created, so on a local file only the grants are applied.
    const dbtool::ProgramUserReport report =
        dbtool::createProgramUser(connection, QStringLiteral("escriturario"), false, [] {
            ADD_FAILURE() << "no password on a local file";
            return QString();
        });
    connection.detach();
    EXPECT_FALSE(report.created);
    // The admin connection is already detached, so the clerk's work runs on its own attach.
    workAsTheProgram(clerk);
}

} // namespace
