// A held dataset given the keys of the rows that changed ends as a reload leaves it: the rows
// in view, their order, the current row; and it refuses, as a reload does, while a change is
// pending.
#include "platform/dataset/DataError.h"
#include "tests/change_log/ChangeLogFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace change_log_test;

namespace {

// Returns the key of the dataset's current row.
int currentKey(ds::ClientDataSet& cds)
{
    return cds.fieldByName(QStringLiteral("CODIGO")).asInteger();
}

TEST(RefreshKeys, LeavesTheRowsTheirOrderAndTheCurrentRowAsAReloadDoes)
{
    // current is the key to stand on, or -1 for the first row in view. An empty keys list means
    // the keys are worked out after opening.
    const struct
    {
        const char* name;
        View view;
        int current;
        std::vector<QString> changes;
        std::vector<qint64> keys;
        // Without an index the database gives the rows in the order they are stored, where a
        // row whose key changed stays; read again it comes last.
        bool samePosition = true;
    } cases[] = {
        {"the current row changes its place",
         {},
         50,
         {QStringLiteral(
             "update ENCAMINHAMENTO set DATA_ATENDIMENTO = DATA_ATENDIMENTO - 60 where CODIGO = 50")},
         {50}},
        {"the current row deleted",
         {},
         60,
         {QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 60")},
         {60}},
        {"rows come in before the current one",
         {},
         70,
         {QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO, NOME_ALUNO) values (7001, "
                         "'2020-01-01', 'ANTES DE TODOS')"),
          QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO) values (7002, 'SEM DATA')")},
         {7001, 7002}},
        {"the filter loses the current row and gains another",
         {QStringLiteral("select * from ENCAMINHAMENTO"), QStringLiteral("NOME_ALUNO"),
          QStringLiteral("NOME_ALUNO >= 'M'")},
         -1,
         {QStringLiteral(
              "update ENCAMINHAMENTO set NOME_ALUNO = 'AAA' where CODIGO = (select first 1 CODIGO from "
              "ENCAMINHAMENTO where NOME_ALUNO >= 'M' order by NOME_ALUNO)"),
          QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'ZZZ' where CODIGO = 80")},
         {}},
        {"a key changed, and keys of rows that were never there",
         {QStringLiteral("select * from ENCAMINHAMENTO"), QString(), QString()},
         91,
         {QStringLiteral("update ENCAMINHAMENTO set CODIGO = 9090 where CODIGO = 90")},
         {90, 9090, 123456},
         false},
    };
    // Each case gets its own database, so the changes made in one case never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Database db;
        // Both readers share a database and a view. One is brought up to date by keys and the
        // other by a full refresh, and they must end up alike.
        Reader byKeys(db.params(), QStringLiteral("ENCAMINHAMENTO"), c.view);
        Reader reloaded(db.params(), QStringLiteral("ENCAMINHAMENTO"), c.view);
        std::vector<qint64> keys = c.keys;
        for (Reader* reader : {&byKeys, &reloaded}) {
            reader->cds.open();
            // Both readers stand on the same row before anything changes.
            if (c.current > 0)
                ASSERT_TRUE(reader->cds.locate(QStringLiteral("CODIGO"), c.current, false, false));
            else
                reader->cds.moveTo(0);
        }
        // For the filter case the keys are the current row's and 80's, taken once the dataset is
        // open.
        if (keys.empty())
            keys = {currentKey(byKeys.cds), 80};
        // The changes arrive through a separate attachment, as from another workstation.
        Clerk clerk(db.params());
        for (const QString& sql : c.changes)
            clerk.run(sql);
        // The spy is connected just before refreshKeys, so it counts only the resets that come
        // from it; exactly one is expected.
        QSignalSpy reset(&byKeys.cds, &ds::ClientDataSet::dataReset);
        // 123456 in the last case is a key that never existed, and refreshKeys must pass over it.
        byKeys.cds.refreshKeys(QStringLiteral("CODIGO"), keys);
        reloaded.cds.refresh();
        // The rows must match even in the no-index case, where the positions are allowed to
        // differ.
        EXPECT_TRUE(sameRows(byKeys.rows(), reloaded.rows()));
        if (c.samePosition) {
            EXPECT_EQ(byKeys.cds.recNo(), reloaded.cds.recNo());
        }
        // The current row must be the same record even when its position differs.
        EXPECT_EQ(currentKey(byKeys.cds), currentKey(reloaded.cds));
        EXPECT_EQ(reset.count(), 1);
    }
}

TEST(RefreshKeys, RefusesWhileAChangeIsPendingAndChangesNothing)
{
    Database db;
    Reader reader(db.params(), QStringLiteral("ENCAMINHAMENTO"));
    reader.cds.open();
    Clerk(db.params())
        .run(QStringLiteral("update ENCAMINHAMENTO set OBS = 'DE OUTRA ESTACAO' where CODIGO = 5"));
    // Row 6 is edited here, while row 5 was changed by another attachment.
    ASSERT_TRUE(reader.cds.locate(QStringLiteral("CODIGO"), 6, false, false));
    reader.cds.edit();
    reader.cds.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("DIGITADO AQUI"));
    try {
        // refreshKeys must throw a DataError carrying this message rather than refresh.
        reader.cds.refreshKeys(QStringLiteral("CODIGO"), {5});
        ADD_FAILURE() << "refreshed over a pending change";
    } catch (const ds::DataError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Must apply updates before refreshing data"));
    }
    EXPECT_FALSE(reader.cds.isEditing()) << "the row being edited was posted, as a reload posts it";
    // The posted edit stays as one pending change.
    EXPECT_EQ(reader.cds.changeCount(), 1);
    // The held table's own refresh, which works through the log, refuses too.
    EXPECT_THROW(reader.refresh(), ds::DataError) << "nor through the log";
    ASSERT_TRUE(reader.cds.locate(QStringLiteral("CODIGO"), 5, false, false));
    // Row 5 does not show the other station's OBS, so nothing was read in.
    EXPECT_TRUE(reader.cds.fieldByName(QStringLiteral("OBS")).isNull() ||
                reader.cds.fieldByName(QStringLiteral("OBS")).asString() !=
                    QStringLiteral("DE OUTRA ESTACAO"));

    // once saved, the log brings both rows as they are stored
    EXPECT_TRUE(reader.cds.applyUpdates().ok());
    // This Reader's HeldTable had never refreshed, because the dataset was opened directly, so
    // this is its first reading and it reads every row.
    EXPECT_EQ(reader.refresh().wholeFetch, QStringLiteral("primeira leitura"));
    EXPECT_TRUE(sameRows(reader.rows(), reader.wholeFetch()));
}

} // namespace
