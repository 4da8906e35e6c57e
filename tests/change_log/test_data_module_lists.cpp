// The data module's lists as the screens use them: closed by "Sair" and opened again, reloaded
// (close, filter off, open), refreshed; after another workstation changed rows they show what a
// whole fetch shows, row for row, having read only the rows that changed.
#include "data/HeldTable.h"
#include "data/U_datamodulo.h"
#include "tests/change_log/ChangeLogFixture.h"
#include "tests/support/DemoDataModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace change_log_test;

namespace {

// Attaches to the file that the demo module uses, as SYSDBA with an empty password and an empty
// host, which means the embedded engine.
fb::AttachParams paramsOf(const testing_support::DemoDataModule& module)
{
    return {QString(), module.databasePath(), QStringLiteral("SYSDBA"), QString(), {}};
}

// The expected view matches how each test sets up cdsaluno: the whole table, indexed by
// NOME_ALUNO, with no filter.
const View kRequests{QStringLiteral("select * from ENCAMINHAMENTO"), QStringLiteral("NOME_ALUNO"), QString()};

// This search is typed on the list before some changes. For a refresh it is also the filter the
// whole fetch must use, because a refresh keeps it.
const QString kSearch = QStringLiteral("NOME_ALUNO like 'A%'");

int currentKey()
{
    // Returns the key of the list's current row.
    return dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
}

TEST(DataModuleLists, ReopenedReloadedOrRefreshedShowWhatAWholeFetchShows)
{
    using Step = std::function<void(ds::ClientDataSet&)>;
    // Reopen is the "Sair" path: close, then open again with the filter left as it was.
    const Step reopen = [](ds::ClientDataSet& cds) {
        cds.close();
        cds.open();
    };
    // Reload turns the filter off between the close and the open.
    const Step reload = [](ds::ClientDataSet& cds) {
        cds.close();
        cds.setFiltered(false);
        cds.open();
    };
    // Refresh brings the dataset up to date in place.
    const Step refresh = [](ds::ClientDataSet& cds) { cds.refresh(); };
    const struct
    {
        const char* name;
        QString change;
        std::vector<qint64> changedKeys;
        const Step* step;
        bool firstRow; // an opening lands on the first row; a refresh stays on the current one
        bool searched; // a search typed before, which a reload turns off
    } cases[] = {
        {"inserted, reopened",
         QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO) values (8001, 'AAAA PRIMEIRO')"),
         {8001},
         &reopen,
         true,
         false},
        {"changed, reloaded",
         QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'ZZZZ' where CODIGO = 12"),
         {12},
         &reload,
         true,
         true},
        {"deleted, refreshed",
         QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 20"),
         {20},
         &refresh,
         false,
         true},
        {"key changed, refreshed",
         QStringLiteral("update ENCAMINHAMENTO set CODIGO = 9090 where CODIGO = 30"),
         {30, 9090},
         &refresh,
         false,
         false},
    };
    // Each case gets its own DemoDataModule, so a change made in one case never reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::DemoDataModule module;
        ds::ClientDataSet& cds = *dm->cdsaluno;
        const HeldTable* held = dm->heldTable(&cds);
        ASSERT_NE(held, nullptr);
        cds.setIndexFieldNames(kRequests.index);
        cds.open();
        // The first opening must read every row, so any later opening that does not read wholly
        // must have gone through the log.
        ASSERT_TRUE(held->lastOutcome().wholeFetch);
        // With more than 40 rows, row 25 exists and is far from row 0. That lets the test tell
        // "back on the first row" apart from "still on the current row".
        ASSERT_GT(cds.recordCount(), 40);
        cds.moveTo(25);
        if (c.searched)
            cds.filterBy(kSearch);
        const int current = currentKey();
        // The current row must be one that stays, otherwise there is no way to check that a
        // refresh keeps it.
        ASSERT_EQ(std::count(c.changedKeys.begin(), c.changedKeys.end(), current), 0) << "a row that stays";

        // exec changes the table from outside the held dataset, as another workstation would.
        module.exec(c.change);
        (*c.step)(cds);

        EXPECT_FALSE(held->lastOutcome().wholeFetch);
        // A changed key counts twice, for the old key and the new one: 30 and 9090 give 2.
        EXPECT_EQ(held->lastOutcome().changedKeys, static_cast<int>(c.changedKeys.size()));
        View expected = kRequests;
        // Only a refresh keeps the search. A reload turns it off, and the reopen case never typed
        // one.
        if (c.searched && c.step == &refresh)
            expected.filter = kSearch; // a refresh keeps it
        Reader whole(paramsOf(module), QStringLiteral("ENCAMINHAMENTO"), expected);
        EXPECT_TRUE(sameRows(rowsOf(cds, QStringLiteral("CODIGO")), whole.wholeFetch()));
        // An opening lands on row 0, while a refresh must still stand on the same key.
        if (c.firstRow)
            EXPECT_EQ(cds.recNo(), 0);
        else
            EXPECT_EQ(currentKey(), current);
    }
}

TEST(DataModuleLists, ClosedWithAChangePendingReadEveryRowAgain)
{
    testing_support::DemoDataModule module;
    ds::ClientDataSet& cds = *dm->cdsaluno;
    cds.open();
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME_ALUNO")).setAsString(QStringLiteral("NUNCA GRAVADO"));
    cds.post();
    cds.close(); // the change not applied goes with the rows
    cds.open();
    // Discarding a change that was never applied makes the next opening read every row.
    EXPECT_TRUE(dm->heldTable(&cds)->lastOutcome().wholeFetch);
    // The name that was posted but never applied is gone after the reopen.
    EXPECT_FALSE(cds.locate(QStringLiteral("NOME_ALUNO"), QStringLiteral("NUNCA GRAVADO"), false, false));
}

TEST(DataModuleLists, WithoutTheLogEveryOpeningReadsEveryRow)
{
    testing_support::DemoDataModule module(true, QDate(2026, 12, 11), testing_support::Schema::Old);
    ds::ClientDataSet& cds = *dm->cdsaluno;
    cds.setIndexFieldNames(kRequests.index);
    cds.open();
    module.exec(QStringLiteral("update ENCAMINHAMENTO set NOME_ALUNO = 'ZZZZ' where CODIGO = 12"));
    cds.close();
    cds.open();
    // With no log, even a plain reopen reads every row.
    EXPECT_TRUE(dm->heldTable(&cds)->lastOutcome().wholeFetch);
    Reader whole(paramsOf(module), QStringLiteral("ENCAMINHAMENTO"), kRequests);
    EXPECT_TRUE(sameRows(rowsOf(cds, QStringLiteral("CODIGO")), whole.wholeFetch()));
}

TEST(DataModuleLists, AParameterOrASortInTheSelectIsReadWhollyEveryTime)
{
    testing_support::DemoDataModule module;
    EXPECT_EQ(dm->heldTable(dm->CdsUsuario), nullptr);      // by login
    EXPECT_EQ(dm->heldTable(dm->cdsagenda), nullptr);       // order by in the SELECT
    EXPECT_EQ(dm->heldTable(dm->cds_aluno_geral), nullptr); // order by in the SELECT
    // A plain select of a whole table does get a HeldTable.
    EXPECT_NE(dm->heldTable(dm->cdsvagas), nullptr);
}

} // namespace
