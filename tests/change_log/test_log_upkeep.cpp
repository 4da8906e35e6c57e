// Keeping the change log from growing without end: what a pruning deletes and what it keeps,
// the note it leaves, and the lines and note a restored backup brings from the database it was
// taken of.
#include "data/ChangeLog.h"
#include "tests/change_log/ChangeLogFixture.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace change_log_test;

namespace {

// Prunes through a new attachment and returns the Pruning result, with below and lines.
change_log::Pruning pruned(const fb::AttachParams& params, int keepDays)
{
    fb::Connection connection;
    connection.attach(params);
    return change_log::prune(connection, keepDays);
}

// The newest TX logged for an ENCAMINHAMENTO key.
QString lineOf(int key)
{
    return QStringLiteral(
               "select max(TX) from REGISTRO_ALTERACAO where TABELA = 'ENCAMINHAMENTO' and CHAVE = %1")
        .arg(key);
}

TEST(ChangeLogPruning, DeletesOldLinesOfEndedTransactionsAndNotesBelowWhich)
{
    Database db;
    Clerk clerk(db.params());
    // running keeps a transaction open across the first pruning.
    Clerk running(db.params());
    clerk.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'VELHA' where CODIGO = 1"));
    running.begin();
    running.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'AINDA ABERTA' where CODIGO = 2"));
    clerk.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'RECENTE' where CODIGO = 3"));
    // every line but the last one ten days old (the demo rows' too)
    clerk.run(QStringLiteral("update REGISTRO_ALTERACAO set MOMENTO = DATEADD(-10 DAY TO MOMENTO) where TX < "
                             "(select max(TX) from REGISTRO_ALTERACAO)"));
    // The count does not include running's line, which has not been committed yet. The ageing
    // update above could not see that line either, so it stays recent.
    const qint64 lines = clerk.scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO"));

    const change_log::Pruning first = pruned(db.params(), 7);
    // running commits only after the pruning, so scalar can then see its line and its TX.
    running.commit();
    const qint64 runningTx = clerk.scalar(lineOf(2));
    EXPECT_EQ(first.below, runningTx) << "a transaction still running keeps its lines and those after it";
    EXPECT_EQ(first.lines, lines - 1);
    EXPECT_EQ(clerk.scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO")), 2) << "2 and 3 stay";
    // The note row keeps the bound that the pruning deleted below.
    EXPECT_EQ(clerk.scalar(QStringLiteral("select ABAIXO_DE_TX from REGISTRO_ALTERACAO_LIMPEZA")), runningTx);

    const change_log::Pruning second = pruned(db.params(), 7);
    EXPECT_EQ(second.below, 0) << "nothing older left";
    EXPECT_EQ(second.lines, 0);
}

TEST(ChangeLogPruning, ForgetsWhatARestoredBackupBroughtFromTheDatabaseItWasTakenOf)
{
    Database db;
    Reader reader(db.params(), QStringLiteral("ENCAMINHAMENTO"));
    Clerk clerk(db.params());
    // as the database the backup came from left them: far higher transaction numbers
    clerk.run(QStringLiteral("insert into REGISTRO_ALTERACAO (TABELA, OPERACAO, CHAVE, TX, MOMENTO) values "
                             "('ENCAMINHAMENTO', 'A', 7, 900000000, current_timestamp)"));
    clerk.run(
        QStringLiteral("insert into REGISTRO_ALTERACAO_LIMPEZA (ID, ABAIXO_DE_TX, BANCO_CRIADO_EM, MOMENTO) "
                       "values (1, 800000000, '2020-01-01 10:00', current_timestamp)"));
    // The first refresh reads every row and takes in the foreign line along with it.
    reader.refresh();
    clerk.run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'NA RESTAURADA' where CODIGO = 8"));
    HeldTable::Outcome outcome = reader.refresh();
    EXPECT_FALSE(outcome.wholeFetch) << "the other database's note says nothing of this one";
    EXPECT_EQ(outcome.changedKeys, 1) << "the other database's line is read once, with the first reading";

    const change_log::Pruning pruning = pruned(db.params(), 7);
    // The foreign line is deleted although it is recent, and it is the only line deleted.
    EXPECT_EQ(pruning.lines, 1);
    EXPECT_EQ(clerk.scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO where TX = 900000000")),
              0);
    // The foreign note's bound is replaced by one lower than 800000000.
    EXPECT_LT(clerk.scalar(QStringLiteral("select ABAIXO_DE_TX from REGISTRO_ALTERACAO_LIMPEZA")), 800000000);
    outcome = reader.refresh();
    EXPECT_FALSE(outcome.wholeFetch);
    EXPECT_EQ(outcome.changedKeys, 0);
}

TEST(ChangeLogPruning, LeavesTheWorkToAnotherPruningRunningAlongside)
{
    Database db;
    Clerk other(db.params());
    // other holds an uncommitted note row with ID 1, the same ID that a pruning writes.
    other.begin();
    other.run(
        QStringLiteral("insert into REGISTRO_ALTERACAO_LIMPEZA (ID, ABAIXO_DE_TX, BANCO_CRIADO_EM, MOMENTO) "
                       "values (1, 1, (select MON$CREATION_DATE from MON$DATABASE), current_timestamp)"));
    // The thread commits other's transaction while the pruning runs, so a pruning that waits on
    // that row can finish; the thread is joined before the checks.
    std::thread ends([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    // keepDays 0 would otherwise delete every line.
    const change_log::Pruning pruning = pruned(db.params(), 0);
    ends.join();
    EXPECT_EQ(pruning.below, 0);
    EXPECT_EQ(pruning.lines, 0);
    EXPECT_GT(Clerk(db.params()).scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO")), 0)
        << "nothing deleted";
}

TEST(ChangeLogPruning, DoesNothingOnADatabaseWithoutTheLog)
{
    // The old schema has no log tables at all.
    Database db(testing_support::Schema::Old);
    const change_log::Pruning pruning = pruned(db.params(), 0);
    EXPECT_EQ(pruning.below, 0);
    EXPECT_EQ(pruning.lines, 0);
}

// stdout and stderr are merged into one returned string. The exit code is stored even if the 120 s
// wait fails.
QString runTool(const QStringList& arguments, int* exitCode)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(QN_DB_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAll());
}

TEST(ChangeLogPruning, ByTheDatabaseTool)
{
    Database db;
    Clerk(db.params())
        .run(QStringLiteral("update REGISTRO_ALTERACAO set MOMENTO = DATEADD(-30 DAY TO MOMENTO)"));
    const qint64 lines = Clerk(db.params()).scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO"));
    int status = -1;
    QString out = runTool({QStringLiteral("prune-log"), db.file()}, &status);
    EXPECT_EQ(status, 0) << out.toStdString();
    // The message reports exactly the number of lines counted before.
    EXPECT_EQ(out, QStringLiteral("%1 linha(s) antiga(s) apagada(s) do registro de alterações\n").arg(lines));
    EXPECT_EQ(Clerk(db.params()).scalar(QStringLiteral("select count(*) from REGISTRO_ALTERACAO")), 0);

    Database old(testing_support::Schema::Old);
    // A database without the log is not an error, so the exit status is 0.
    out = runTool({QStringLiteral("prune-log"), old.file()}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, QStringLiteral("este banco ainda não tem o registro de alterações (quenara-db upgrade o "
                                  "acrescenta)\n"));
    // Without a database argument the tool exits with status 2.
    runTool({QStringLiteral("prune-log")}, &status);
    EXPECT_EQ(status, 2);
}

} // namespace
