// A held table brought up to date through the change log, each refresh compared row for row
// with a whole fetch: every kind of change, transactions that commit in the other order than
// they started, a long transaction, what the log cannot vouch for, a restore from a backup, a
// server restart, isql, a user other than SYSDBA. On the embedded engine and on a server.
#include "data/ChangeLog.h"
#include "data/SchemaUpgrade.h"
#include "tests/change_log/ChangeLogFixture.h"
#include "tests/server_faults/PrivateServer.h"
#include "tests/support/TestDatabase.h"
#include "tools/Backup.h"
#include "tools/ProgramUser.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace change_log_test;

namespace {

// Each RefreshCases test runs once on the embedded engine and once on a server.
enum class Place { Embedded, Server };

// The transaction that wrote the newest line of a key.
QString transactionOf(int key)
{
    return QStringLiteral(
               "select max(TX) from REGISTRO_ALTERACAO where TABELA = 'ENCAMINHAMENTO' and CHAVE = %1")
        .arg(key);
}

class RefreshCases : public ::testing::TestWithParam<Place>
{
protected:
    void SetUp() override
    {
        // The server comes from the environment; without one, the Server instance is skipped.
        if (GetParam() == Place::Server) {
            server = testing_support::TestServer::fromEnvironment();
            if (!server)
                GTEST_SKIP() << "QN_TEST_SERVER not set";
        }
        // Every test gets a new database in the current schema, at the place its parameter names.
        db = makeDatabase(testing_support::Schema::Current);
    }
    std::unique_ptr<Database> makeDatabase(testing_support::Schema schema) const
    {
        // makeDatabase puts every database of a test at the same place as db, for tests that need
        // another schema.
        return server
                   ? std::make_unique<Database>(server->hostname, server->password, server->directory, schema)
                   : std::make_unique<Database>(schema);
    }
    // A refresh whose rows must be those of a whole fetch made right after it.
    static HeldTable::Outcome refreshed(Reader& reader)
    {
        // The whole fetch is made straight after the refresh, and a mismatch prints the refresh's
        // reason for reading wholly.
        const HeldTable::Outcome outcome = reader.refresh();
        EXPECT_TRUE(sameRows(reader.rows(), reader.wholeFetch()))
            << outcome.wholeFetch.value_or(QString()).toStdString();
        return outcome;
    }

    std::optional<testing_support::TestServer> server;
    std::unique_ptr<Database> db;
};

TEST_P(RefreshCases, ReadsOnlyTheRowsInsertedChangedOrDeleted)
{
    Reader reader(db->params(), QStringLiteral("ENCAMINHAMENTO"));
    // The first refresh reads every row and gives the first-reading reason.
    EXPECT_EQ(reader.refresh().wholeFetch, QStringLiteral("primeira leitura"));
    const int rowsBefore = reader.cds.recordCount();
    Clerk clerk(db->params());
    // a new row on a date others have, one that changes place, one deleted, a key changed
    clerk.run(QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO) select 5001, "
                             "DATA_ATENDIMENTO, 'NOVO PEDIDO' from ENCAMINHAMENTO where CODIGO = 150"));
    clerk.run(
        QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'OUTRO NOME', OBS = null where CODIGO = 10"));
    clerk.run(QStringLiteral(
        "update ENCAMINHAMENTO set DATA_ATENDIMENTO = DATA_ATENDIMENTO + 90 where CODIGO = 20"));
    clerk.run(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 30"));
    // A key change removes 40 and adds 6001.
    clerk.run(QStringLiteral("update ENCAMINHAMENTO set CODIGO = 6001 where CODIGO = 40"));
    const HeldTable::Outcome outcome = refreshed(reader);
    EXPECT_FALSE(outcome.wholeFetch);
    // Six keys in all, because the key change counts both its old and its new key.
    EXPECT_EQ(outcome.changedKeys, 6) << "5001, 10, 20, 30, and 40 and 6001";
    // One row inserted and one deleted leaves the count unchanged.
    EXPECT_EQ(reader.cds.recordCount(), rowsBefore);

    // A refresh with nothing new in the log reads no row.
    const HeldTable::Outcome again = refreshed(reader);
    EXPECT_FALSE(again.wholeFetch);
    EXPECT_EQ(again.changedKeys, 0);

    // a filter and another order see the same
    Reader filtered(db->params(), QStringLiteral("ENCAMINHAMENTO"),
                    {QStringLiteral("select * from ENCAMINHAMENTO"), QStringLiteral("NOME_ALUNO"),
                     QStringLiteral("STATUS = 'AGUARDANDO'")});
    // The filtered reader's first refresh reads every row, so the changes below are the only ones
    // its log reading sees.
    filtered.refresh();
    // Row 11 enters the filter, and the next update moves another row out of it.
    clerk.run(QStringLiteral(
        "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', NOME_ALUNO = 'AAA' where CODIGO = 11"));
    clerk.run(
        QStringLiteral("update ENCAMINHAMENTO set STATUS = 'MATRICULADO' where CODIGO = (select min(CODIGO) "
                       "from ENCAMINHAMENTO where STATUS = 'AGUARDANDO' and CODIGO <> 11)"));
    // Both rows count, the one entering the filter and the one leaving it.
    EXPECT_EQ(refreshed(filtered).changedKeys, 2);
}

TEST_P(RefreshCases, ATransactionThatStartedFirstAndCommittedLastIsNotMissed)
{
    Reader reader(db->params(), QStringLiteral("ENCAMINHAMENTO"));
    reader.refresh();
    Clerk first(db->params());
    Clerk second(db->params());
    // first begins before second, and commits after it.
    first.begin();
    first.run(QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'PRIMEIRA' where CODIGO = 11"));
    second.begin();
    second.run(QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'SEGUNDA' where CODIGO = 12"));
    second.commit();
    // Only 12 is visible; 11's change has not been committed yet.
    EXPECT_EQ(refreshed(reader).changedKeys, 1);
    first.commit();
    // 11 must be picked up now, even though its TX is lower than 12's.
    const HeldTable::Outcome outcome = refreshed(reader);
    EXPECT_FALSE(outcome.wholeFetch);
    EXPECT_EQ(outcome.changedKeys, 1);
    EXPECT_LT(first.scalar(transactionOf(11)), first.scalar(transactionOf(12)))
        << "the transaction that committed last has the lower number: reading past the last one seen would "
           "miss it";
}

TEST_P(RefreshCases, ALongTransactionOverSeveralRefreshes)
{
    Reader reader(db->params(), QStringLiteral("ENCAMINHAMENTO"));
    reader.refresh();
    Clerk longOne(db->params());
    Clerk other(db->params());
    // The long transaction writes its lines before the rounds and commits only after them.
    longOne.begin();
    longOne.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'DEMORADA' where CODIGO = 13"));
    longOne.run(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 14"));
    for (int round = 0; round < 3; ++round) {
        // Each round commits one change to a different row, 100, 101 or 102.
        other.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'RODADA %1' where CODIGO = %2")
                      .arg(round)
                      .arg(100 + round));
        const HeldTable::Outcome outcome = refreshed(reader);
        EXPECT_FALSE(outcome.wholeFetch);
        EXPECT_EQ(outcome.changedKeys, 1) << "round " << round << ": what was read before is not read again";
    }
    longOne.commit();
    // The long transaction's rows, 13 and 14, arrive once it commits.
    const HeldTable::Outcome outcome = refreshed(reader);
    EXPECT_FALSE(outcome.wholeFetch);
    EXPECT_EQ(outcome.changedKeys, 2);
}

TEST_P(RefreshCases, WhatTheLogCannotVouchForIsReadWhole)
{
    const struct
    {
        const char* name;
        std::function<void(Clerk&, const fb::AttachParams&)> meanwhile;
        QString reason;
    } cases[] = {
        {"a trigger made inactive and active again",
         [](Clerk& clerk, const fb::AttachParams&) {
             // The update made while the trigger is off leaves no line, so the refresh has to
             // notice the trigger change itself.
             clerk.run(QStringLiteral("alter trigger TR_ENCAMINHAMENTO_ALTERACAO inactive"));
             clerk.run(
                 QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'SEM REGISTRO' where CODIGO = 21"));
             clerk.run(QStringLiteral("alter trigger TR_ENCAMINHAMENTO_ALTERACAO active"));
         },
         QStringLiteral(
             "um gatilho ou uma tabela foi alterado: o registro de alterações pode ter perdido linhas")},
        {"the lines since the last reading pruned",
         [](Clerk& clerk, const fb::AttachParams& params) {
             clerk.run(QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'PODADA' where CODIGO = 22"));
             fb::Connection connection;
             connection.attach(params);
             // keepDays 0 deletes lines that include the one for 22, which has not been read yet.
             EXPECT_GT(change_log::prune(connection, 0).lines, 0);
         },
         QStringLiteral("as linhas do registro de alterações desde a última leitura foram apagadas")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(db->params(), QStringLiteral("ENCAMINHAMENTO"));
        reader.refresh();
        Clerk clerk(db->params());
        c.meanwhile(clerk, db->params());
        // The refresh reads every row and gives the reason matching what happened.
        EXPECT_EQ(refreshed(reader).wholeFetch, c.reason);
        // The log serves again right after a whole reading.
        const HeldTable::Outcome next = refreshed(reader);
        EXPECT_FALSE(next.wholeFetch) << "once read whole, the log serves again";
        EXPECT_EQ(next.changedKeys, 0);
    }
}

TEST_P(RefreshCases, ADatabaseWithoutTheLogIsReadWholeEveryTime)
{
    // The old database is at the same place as this test's db.
    const auto old = makeDatabase(testing_support::Schema::Old);
    Reader reader(old->params(), QStringLiteral("ENCAMINHAMENTO"));
    for (int i = 0; i < 2; ++i) {
        Clerk(old->params())
            .run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'VEZ %1' where CODIGO = 3").arg(i));
        // Without the log every refresh reads every row, each time giving the same reason.
        EXPECT_EQ(refreshed(reader).wholeFetch,
                  QStringLiteral("este banco não registra as alterações da tabela ENCAMINHAMENTO"));
    }
    // upgraded, it logs from then on
    {
        fb::Connection connection;
        connection.attach(old->params());
        // The upgrade adds the change log to the old database.
        schema_upgrade::upgrade(connection, schema_upgrade::parseSteps(schema_upgrade::upgradeScript()));
    }
    // The first refresh after the upgrade still reads every row.
    EXPECT_TRUE(refreshed(reader).wholeFetch);
    Clerk(old->params()).run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'DEPOIS' where CODIGO = 3"));
    // After that, the log serves, so only row 3 is read.
    EXPECT_EQ(refreshed(reader).changedKeys, 1);
}

TEST_P(RefreshCases, ADatabaseRestoredFromABackupIsReadWhole)
{
    Reader reader(db->params(), QStringLiteral("ENCAMINHAMENTO"));
    reader.refresh();
    reader.connection.close();
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("copia.fbk"));
    const dbtool::Login login{QStringLiteral("SYSDBA"), db->params().password};
    // The backup holds the rows as they are at this point.
    dbtool::backupDatabase(db->name(), backup, login);

    {
        Clerk clerk(db->params());
        clerk.run(
            QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'DEPOIS DA COPIA' where CODIGO = 23"));
        clerk.run(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 24"));
    }
    // These two changes come after the copy, and the log serves them.
    EXPECT_EQ(refreshed(reader).changedKeys, 2);
    // Closing the connection means the reader's next refresh attaches anew, to the file put in
    // place below.
    reader.connection.close();

    // restored under another name, then put in the place of the database, as an administrator does
    const QString restored = db->file() + QStringLiteral(".restaurado");
    // On a server the restore target is named host:path, the same way Database names its file.
    const QString restoredName = server ? server->hostname + QLatin1Char(':') + restored : restored;
    dbtool::restoreDatabase(backup, restoredName, login);
    // The live file is replaced by the restored one under the same path.
    ASSERT_TRUE(QFile::remove(db->file()));
    ASSERT_TRUE(QFile::rename(restored, db->file()));

    const HeldTable::Outcome outcome = refreshed(reader);
    EXPECT_EQ(outcome.wholeFetch,
              QStringLiteral("o banco de dados foi restaurado de uma cópia ou trocado por outro"));
    // Row 24, deleted after the copy, is back, and 23 has lost its later name.
    ASSERT_TRUE(reader.cds.locate(QStringLiteral("CODIGO"), 24, false, false)) << "back, as the copy has it";
    EXPECT_NE(reader.cds.fieldByName(QStringLiteral("NOME_ALUNO")).asString(),
              QStringLiteral("DEPOIS DA COPIA"));

    // and the log of the restored database serves from there on
    Clerk(db->params())
        .run(QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'NA RESTAURADA' where CODIGO = 25"));
    // The restored database's log serves from here on, so only 25 is read.
    const HeldTable::Outcome next = refreshed(reader);
    EXPECT_FALSE(next.wholeFetch);
    EXPECT_EQ(next.changedKeys, 1);
}

// The names given here become the test-name suffixes Embedded and Server.
INSTANTIATE_TEST_SUITE_P(Places, RefreshCases, ::testing::Values(Place::Embedded, Place::Server),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return info.param == Place::Embedded ? "Embedded" : "Server";
                         });

TEST(RefreshOnAServer, GoesOnThroughARestartOfTheServer)
{
    QString reason;
    // This private server can be halted and resumed; when it cannot start, reason says why.
    const auto server = server_faults::PrivateServer::start(&reason);
    if (!server)
        GTEST_SKIP() << reason.toStdString();
    Database db(server->hostname(), server->password(), server->databaseDirectory());
    Reader reader(db.params(), QStringLiteral("ENCAMINHAMENTO"));
    // The first refresh reads every row, so later refreshes go through the log.
    reader.refresh();
    {
        // The scope ends this clerk's attachment before the server is halted.
        Clerk(db.params()).run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'ANTES' where CODIGO = 31"));
    }
    // The transaction number before the restart, to compare with the one after.
    const qint64 before =
        Clerk(db.params()).scalar(QStringLiteral("select current_transaction from RDB$DATABASE"));
    // Held in a unique_ptr so it can be destroyed after the restart.
    auto cut = std::make_unique<Clerk>(db.params());
    cut->begin();
    cut->run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'NUNCA GRAVADA' where CODIGO = 32"));
    server->halt();
    server->resume();
    cut.reset(); // its transaction died with the server
    Clerk after(db.params());
    // Numbers that keep rising after a restart are what lets the log read on past the restart.
    EXPECT_GT(after.scalar(QStringLiteral("select current_transaction from RDB$DATABASE")), before)
        << "transaction numbers go on";
    after.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'DEPOIS' where CODIGO = 33"));
    // 32's change died with its transaction; 31 and 33 are the ones read.
    const HeldTable::Outcome outcome = reader.refresh();
    EXPECT_TRUE(sameRows(reader.rows(), reader.wholeFetch()));
    EXPECT_FALSE(outcome.wholeFetch);
    EXPECT_EQ(outcome.changedKeys, 2) << "31 and 33";
}

// Another copy of anything that writes SQL: isql, by a user that was given rights on the tables
// before the log existed and never since. (The vacancies: the requests' history trigger needs
// its own rights.)
TEST(RefreshOnAServer, SeesWhatIsqlChangesAndServesAnotherUser)
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb not installed";
    // The old schema comes first, so the user below gets rights before the log exists.
    Database db(server->hostname, server->password, server->directory, testing_support::Schema::Old);
    // The process id keeps the user name from clashing with other test runs on the same server.
    const QString user = QStringLiteral("HELD%1").arg(QCoreApplication::applicationPid());
    {
        fb::Connection connection;
        connection.attach(db.params());
        dbtool::createProgramUser(connection, user, true, [] { return QStringLiteral("senha1"); });
        schema_upgrade::upgrade(connection, schema_upgrade::parseSteps(schema_upgrade::upgradeScript()));
    }
    // The guard drops the user even when an assertion ends the test early.
    const auto dropUser =
        qScopeGuard([&] { Clerk(db.params()).run(QStringLiteral("DROP USER %1").arg(user)); });
    fb::AttachParams asUser = db.params();
    asUser.userName = user;
    asUser.password = QStringLiteral("senha1");
    // VAGAS with no index, read as the new user.
    Reader reader(asUser, QStringLiteral("VAGAS"),
                  {QStringLiteral("select * from VAGAS"), QString(), QString()});
    EXPECT_TRUE(reader.refresh().wholeFetch);
    // The smallest key; the script below updates it and deletes the next one.
    const qint64 first = Clerk(asUser).scalar(QStringLiteral("select min(VAGA_CODIGO) from VAGAS"));

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(isql, {QStringLiteral("-user"), user, QStringLiteral("-password"), QStringLiteral("senha1"),
                         QStringLiteral("-q"), db.name()});
    // An update, a delete and an insert, committed in one transaction.
    process.write(QStringLiteral("update VAGAS set QTD_VAGAS = 77 where VAGA_CODIGO = %1;\n"
                                 "delete from VAGAS where VAGA_CODIGO = %2;\n"
                                 "insert into VAGAS (VAGA_CODIGO, ESCOLA) values (9001, 'PELO ISQL');\n"
                                 "commit;\nquit;\n")
                      .arg(first)
                      .arg(first + 1)
                      .toUtf8());
    // Closing the write channel gives isql the end of its input.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    // A failed statement shows up in the merged output.
    EXPECT_FALSE(output.contains(QStringLiteral("Statement failed"))) << output.toStdString();

    const HeldTable::Outcome outcome = reader.refresh();
    EXPECT_FALSE(outcome.wholeFetch) << outcome.wholeFetch.value_or(QString()).toStdString();
    // Three keys: the updated row, the deleted one, and 9001.
    EXPECT_EQ(outcome.changedKeys, 3);
    EXPECT_TRUE(sameRows(reader.rows(), reader.wholeFetch()));
    ASSERT_TRUE(reader.cds.locate(QStringLiteral("VAGA_CODIGO"), first, false, false));
    EXPECT_EQ(reader.cds.fieldByName(QStringLiteral("QTD_VAGAS")).asInteger(), 77);
}

} // namespace
