// The rows in view kept up to date step by step (a search typed on narrows the rows already
// in view; a saved row moves or leaves on its own) must always be the rows a filter and a sort
// made afresh give. Two datasets on the same table take the same steps: the first the way the
// screens do, the second rebuilt from scratch after each one.
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/PendingChanges.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dataset/ViewKeeper.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

using namespace ds;
using testing_support::TestDatabase;

namespace {

// Names picked for prefix searches: the same NOME twice (ids 1 and 14) so ID decides their order,
// mixed case ('abelha', 'Abel'), an accented first letter ('ÁBACO'), 'ıBIS' beside 'IBIS', a NULL
// and an empty name, a quote inside a name (AB'EL) and NULL cities. FILHO rows have PAI 1, 2 or 3,
// so each of the first three PESSOA ids has children.
const char* kSchema = R"(
CREATE TABLE PESSOA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), CIDADE VARCHAR(20));
CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER, NOME VARCHAR(30));
INSERT INTO PESSOA VALUES (1, 'ABEL', 'SERRA');
INSERT INTO PESSOA VALUES (2, 'ABELARDO', 'CORMAVI');
INSERT INTO PESSOA VALUES (3, 'ABIGAIL', 'SERRA');
INSERT INTO PESSOA VALUES (4, 'ÁBACO', 'SERRA');
INSERT INTO PESSOA VALUES (5, 'abelha', NULL);
INSERT INTO PESSOA VALUES (6, 'Abel', 'SERRA');
INSERT INTO PESSOA VALUES (7, 'ANA', 'CORMAVI');
INSERT INTO PESSOA VALUES (8, 'ANABEL', 'SERRA');
INSERT INTO PESSOA VALUES (9, 'BRUNO', 'SERRA');
INSERT INTO PESSOA VALUES (10, 'ıBIS', 'SERRA');
INSERT INTO PESSOA VALUES (11, NULL, 'SERRA');
INSERT INTO PESSOA VALUES (12, '', 'SERRA');
INSERT INTO PESSOA VALUES (13, 'AB''EL', 'SERRA');
INSERT INTO PESSOA VALUES (14, 'ABEL', 'CORMAVI');
INSERT INTO PESSOA VALUES (15, 'AB', NULL);
INSERT INTO PESSOA VALUES (16, 'IBIS', 'SERRA');
INSERT INTO FILHO VALUES (1, 1, 'FABIO');
INSERT INTO FILHO VALUES (2, 1, 'FABIANA');
INSERT INTO FILHO VALUES (3, 1, 'FELIPE');
INSERT INTO FILHO VALUES (4, 2, 'FABIO');
INSERT INTO FILHO VALUES (5, 2, 'FLAVIA');
INSERT INTO FILHO VALUES (6, 3, 'FATIMA');
)";

// The rows above, and rows that no search here finds: they keep the rows a search shows few
// enough for it to narrow from them (a quarter of all rows or fewer).
QString schema()
{
    // With the 60 rows added below, PESSOA holds 16 + 60 = 76 rows, so a quarter of them is 19.
    QString script = QString::fromUtf8(kSchema);
    // Ids 100 to 159 give 60 rows per table; arg fills both %1 in each line. The FILHO rows get
    // PAI 99, which no PESSOA id has, so they never show under any master.
    for (int id = 100; id < 160; ++id) {
        script += QStringLiteral("INSERT INTO PESSOA VALUES (%1, 'ZE %1', 'SERRA');\n").arg(id);
        script += QStringLiteral("INSERT INTO FILHO VALUES (%1, 99, 'GUTO %1');\n").arg(id);
    }
    return script;
}

// One table's chain on its own connection.
struct Chain
{
    // The callback copies the test database's attach parameters into those the connection is about
    // to use. "select *" puts ID in column 0, which ids() relies on. The members are declared so
    // that cds is destroyed before the provider and query it points to, and the query before its
    // connection.
    Chain(const fb::AttachParams& params, const QString& table)
    {
        connection.setBeforeConnect([params](fb::AttachParams& p) { p = params; });
        query = std::make_unique<SqlQuery>(&connection, QStringLiteral("select * from ") + table);
        provider = std::make_unique<Provider>(query.get(), true);
        cds.setProvider(provider.get());
    }
    SqlConnection connection;
    std::unique_ptr<SqlQuery> query;
    std::unique_ptr<Provider> provider;
    ClientDataSet cds;
};

// Lists the ID of each row in view order, reading column 0 through the dataset's own view.
QList<int> ids(ClientDataSet& cds)
{
    QList<int> out;
    for (int r = 0; r < cds.recordCount(); ++r)
        out << cds.value(r, 0).toInt();
    return out;
}

// An empty view gives -1 instead of reading a field, so two empty views still compare equal.
int currentId(ClientDataSet& cds)
{
    return cds.isEmpty() ? -1 : cds.fieldByName(QStringLiteral("ID")).asInteger();
}

// A step, taken on the dataset kept up to date (live) and on the one rebuilt (fresh).
struct Step
{
    QString what;
    // Called once on each dataset with live true or false; what names the step in failure
    // messages.
    std::function<void(ClientDataSet& cds, bool live)> run;
};

// Quotes in the typed text are doubled so the filter stays a valid literal: "AB'" gives NOME like
// 'AB''%'. An empty text gives NOME like '%'.
QString prefixFilter(const QString& typed)
{
    return QStringLiteral("NOME like '") + QString(typed).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QStringLiteral("%'");
}

// A search box's keystroke: filtering off, the new text, filtering on; on the fresh dataset
// with the rows sorted anew in between, so nothing is left to narrow from.
Step type(const QString& typed)
{
    // Turning filtering off first means the new text is never narrowed from an older one's view.
    // On the fresh dataset, setting the index to its own names rebuilds the sort while filtering
    // is off.
    return {QStringLiteral("type ") + typed, [typed](ClientDataSet& cds, bool live) {
                cds.setFiltered(false);
                cds.setFilter(prefixFilter(typed));
                if (!live)
                    cds.setIndexFieldNames(cds.indexFieldNames());
                cds.setFiltered(true);
            }};
}

// The same the way the search boxes take it: one call, narrowing what is in view.
Step search(const QString& typed)
{
    // The live dataset takes the text in one filterBy call; the fresh one goes through the same
    // four calls as type() does on its fresh side.
    return {QStringLiteral("search ") + typed, [typed](ClientDataSet& cds, bool live) {
                if (live) {
                    cds.filterBy(prefixFilter(typed));
                    // Returning here keeps the live dataset out of the rebuild below.
                    return;
                }
                cds.setFiltered(false);
                cds.setFilter(prefixFilter(typed));
                cds.setIndexFieldNames(cds.indexFieldNames());
                cds.setFiltered(true);
            }};
}

// The same position is applied to both, so both views must already agree for the current row to
// match afterwards.
Step moveTo(int position)
{
    return {QStringLiteral("move to %1").arg(position),
            [position](ClientDataSet& cds, bool) { cds.moveTo(position); }};
}

// The same, with filtering left on.
Step filter(const QString& text)
{
    // Only the filter text changes, with filtering still on, so the live dataset must work out the
    // new view from the one it has; the fresh one is rebuilt by the test loop afterwards.
    return {QStringLiteral("filter ") + text, [text](ClientDataSet& cds, bool) { cds.setFilter(text); }};
}

// ASSERT_TRUE may be used because the lambda returns void; a failed locate ends only this step's
// lambda and prints the id. Post is where the live dataset moves the row or drops it from the
// view.
Step edit(int id, const QString& name)
{
    return {QStringLiteral("edit %1").arg(id), [id, name](ClientDataSet& cds, bool) {
                ASSERT_TRUE(cds.locate(QStringLiteral("ID"), id, false, false)) << id;
                cds.edit();
                cds.fieldByName(QStringLiteral("NOME")).setAsString(name);
                cds.post();
            }};
}

// Changes a field that the cases sorted by NOME;ID neither sort nor filter by.
Step editCity(int id, const QString& city)
{
    return {QStringLiteral("edit city %1").arg(id), [id, city](ClientDataSet& cds, bool) {
                ASSERT_TRUE(cds.locate(QStringLiteral("ID"), id, false, false)) << id;
                cds.edit();
                cds.fieldByName(QStringLiteral("CIDADE")).setAsString(city);
                cds.post();
            }};
}

// No step applies changes to the database, so each dataset keeps its own delete and neither sees
// the other's.
Step remove(int id)
{
    return {QStringLiteral("delete %1").arg(id), [id](ClientDataSet& cds, bool) {
                ASSERT_TRUE(cds.locate(QStringLiteral("ID"), id, false, false)) << id;
                cds.deleteRecord();
            }};
}

// A new row, posted and not applied; left open (unposted) when post is false.
Step add(int id, const QString& name, bool post = true)
{
    // CIDADE is left unset. With post false the row stays in edit; the test loop then skips the
    // comparison until a later step posts it.
    return {QStringLiteral("add %1").arg(id), [id, name, post](ClientDataSet& cds, bool) {
                cds.append();
                cds.fieldByName(QStringLiteral("ID")).setAsInteger(id);
                cds.fieldByName(QStringLiteral("NOME")).setAsString(name);
                if (post)
                    cds.post();
            }};
}

// Takes effect on the filter already set, with no new text.
Step caseInsensitive(bool on)
{
    return {QStringLiteral("case insensitive"),
            [on](ClientDataSet& cds, bool) { cds.setFilterCaseInsensitive(on); }};
}

// Turns filtering off or on without touching the filter text, on both datasets alike.
Step filtering(bool on)
{
    return {on ? QStringLiteral("filtering on") : QStringLiteral("filtering off"),
            [on](ClientDataSet& cds, bool) { cds.setFiltered(on); }};
}

// index is a semicolon-separated list of field names for setIndexFieldNames; an empty one leaves
// rows in storage order.
struct UpkeepCase
{
    const char* name;
    QString index;
    std::vector<Step> steps;
};

// Googletest finds this by argument-dependent lookup and prints the case name instead of the
// struct's bytes.
void PrintTo(const UpkeepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case gets a new database from schema(), so steps that edit or delete rows do not carry into
// other cases.
class ViewUpkeep : public ::testing::TestWithParam<UpkeepCase>
{
protected:
    void SetUp() override { db.run(schema()); }
    TestDatabase db;
};

// Both datasets open with filtering already on and no filter text, so each step starts from the
// same view on both.
TEST_P(ViewUpkeep, GivesTheRowsOfAFilterAndSortMadeAfresh)
{
    const UpkeepCase& c = GetParam();
    Chain live(db.params(), QStringLiteral("PESSOA"));
    Chain fresh(db.params(), QStringLiteral("PESSOA"));
    // The index and filtering are set before open, so the first view is already sorted.
    for (Chain* chain : {&live, &fresh}) {
        chain->cds.setIndexFieldNames(c.index);
        chain->cds.setFiltered(true);
        chain->cds.open();
    }
    for (const Step& step : c.steps) {
        step.run(live.cds, true);
        step.run(fresh.cds, false);
        if (live.cds.isEditing())
            continue;                          // a row left open: the next step posts it
        fresh.cds.setIndexFieldNames(c.index); // everything rebuilt from the rows themselves
        // Compares order and content of the whole view, then the current row, after every step
        // that leaves no row open.
        EXPECT_EQ(ids(live.cds), ids(fresh.cds)) << "after " << step.what.toStdString();
        EXPECT_EQ(currentId(live.cds), currentId(fresh.cds)) << "after " << step.what.toStdString();
    }
}

// The last argument names each instance after its name field, which googletest accepts only with
// letters, digits and underscores, hence the underscored names.
INSTANTIATE_TEST_SUITE_P(
    Steps, ViewUpkeep,
    ::testing::Values(
        UpkeepCase{"typing_a_name",
                   QStringLiteral("NOME;ID"),
                   {type({}), type(QStringLiteral("A")), type(QStringLiteral("AB")),
                    type(QStringLiteral("ABE")), type(QStringLiteral("ABEL")),
                    type(QStringLiteral("ABELX"))}},
        UpkeepCase{"searching",
                   QStringLiteral("NOME;ID"),
                   {search({}), moveTo(5), search(QStringLiteral("A")), moveTo(3),
                    search(QStringLiteral("AB")), search(QStringLiteral("ABE")), moveTo(2),
                    search(QStringLiteral("ABEL")), search(QStringLiteral("ABELX")),
                    search(QStringLiteral("AB")), moveTo(4), search({})}},
        UpkeepCase{"searching_with_letters_taken_back_and_rows_changed_between",
                   QStringLiteral("NOME;ID"),
                   {search(QStringLiteral("A")),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABE")),
                    search(QStringLiteral("ABEL")),
                    search(QStringLiteral("ABE")),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABI")),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABE")),
                    remove(1),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABE")),
                    edit(2, QStringLiteral("ABNER")),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABN")),
                    add(45, QStringLiteral("ABACATE")),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("ABA")),
                    caseInsensitive(true),
                    search(QStringLiteral("AB")),
                    search(QStringLiteral("A")),
                    search({}),
                    search(QStringLiteral("AB"))}},
        UpkeepCase{"searching_with_the_current_row_left_behind",
                   QStringLiteral("CIDADE;NOME;ID"),
                   {moveTo(12), search(QStringLiteral("A")), moveTo(6), search(QStringLiteral("ABI")),
                    filtering(false), moveTo(20), search(QStringLiteral("B"))}},
        UpkeepCase{"searching_in_storage_order",
                   QString(),
                   {moveTo(9), search(QStringLiteral("A")), search(QStringLiteral("AB")),
                    search(QStringLiteral("ABI"))}},
        UpkeepCase{"searching_with_rows_changed_between_keys",
                   QStringLiteral("NOME;ID"),
                   {search(QStringLiteral("A")), remove(2), edit(3, QStringLiteral("ZOE")),
                    add(40, QStringLiteral("ABNER")), search(QStringLiteral("AB")),
                    add(43, QStringLiteral("ABDIAS"), false), search(QStringLiteral("ABD"))}},
        UpkeepCase{"searching_case_insensitive",
                   QStringLiteral("NOME;ID"),
                   {caseInsensitive(true), search(QStringLiteral("a")), search(QStringLiteral("ab")),
                    search(QStringLiteral("I")), search(QStringLiteral("IB"))}},
        UpkeepCase{"typing_with_filtering_left_on",
                   QStringLiteral("NOME;ID"),
                   {filter(prefixFilter(QStringLiteral("A"))), filter(prefixFilter(QStringLiteral("AB"))),
                    filter(prefixFilter(QStringLiteral("AB'")))}},
        UpkeepCase{
            "taking_letters_back",
            QStringLiteral("NOME;ID"),
            {type(QStringLiteral("ABEL")), type(QStringLiteral("ABE")), type(QStringLiteral("A")), type({})}},
        UpkeepCase{"in_storage_order",
                   QString(),
                   {type(QStringLiteral("A")), type(QStringLiteral("AB")), type(QStringLiteral("ABI"))}},
        UpkeepCase{"case_insensitive",
                   QStringLiteral("NOME;ID"),
                   {caseInsensitive(true), type(QStringLiteral("a")), type(QStringLiteral("ab")),
                    type(QStringLiteral("abe")), type(QStringLiteral("I")), type(QStringLiteral("IB")),
                    caseInsensitive(false), type(QStringLiteral("IBI"))}},
        UpkeepCase{"a_row_deleted_between_keys",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("A")), remove(2), type(QStringLiteral("AB")), remove(1),
                    type(QStringLiteral("ABE"))}},
        UpkeepCase{"a_row_edited_out_between_keys",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("AB")), edit(3, QStringLiteral("ZOE")), type(QStringLiteral("ABE")),
                    type(QStringLiteral("ABEL"))}},
        UpkeepCase{"a_row_edited_within_the_search",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("AB")), edit(2, QStringLiteral("ABA")), type(QStringLiteral("ABA"))}},
        UpkeepCase{"a_row_edited_while_filtering_is_off",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("AB")), filtering(false), edit(9, QStringLiteral("ABRAAO")),
                    filter(prefixFilter(QStringLiteral("ABR"))), filtering(true)}},
        UpkeepCase{
            "another_field_edited",
            QStringLiteral("NOME;ID"),
            {type(QStringLiteral("A")), editCity(1, QStringLiteral("LONGE")), type(QStringLiteral("AB"))}},
        UpkeepCase{"new_rows_not_yet_applied",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("A")), add(40, QStringLiteral("ABNER")), type(QStringLiteral("AB")),
                    add(41, QStringLiteral("ABIGAIL")), add(42, QStringLiteral("CICERO")),
                    type(QStringLiteral("ABI"))}},
        UpkeepCase{"a_new_row_left_open_is_posted_by_the_next_key",
                   QStringLiteral("NOME;ID"),
                   {type(QStringLiteral("A")), add(43, QStringLiteral("ABDIAS"), false),
                    type(QStringLiteral("AB")), type(QStringLiteral("ABD"))}},
        UpkeepCase{"two_comparisons",
                   QStringLiteral("CIDADE;NOME;ID"),
                   {filter(QStringLiteral("NOME like 'A%' and CIDADE = 'SERRA'")),
                    filter(QStringLiteral("NOME like 'AB%' and CIDADE = 'SERRA'")),
                    filter(QStringLiteral("NOME like 'AB%' and CIDADE = 'CORMAVI'"))}},
        UpkeepCase{"a_set_of_keys_narrowed_grown_and_emptied",
                   QStringLiteral("NOME;ID"),
                   {filter(QStringLiteral("ID in ('1', '2', '3', '7', '100')")),
                    filter(QStringLiteral("ID in ('1', '3', '100')")), remove(3),
                    filter(QStringLiteral("ID in ('1', '3', '4', '5')")), add(44, QStringLiteral("ABNER")),
                    filter(QStringLiteral("ID in ('44', '1')")), filter(QStringLiteral("ID in ()")),
                    filter(QStringLiteral("ID in ('5', '9') and NOME like 'B%'"))}},
        UpkeepCase{"a_search_inside_the_name",
                   QStringLiteral("NOME;ID"),
                   {filter(QStringLiteral("NOME like '%B%'")), filter(QStringLiteral("NOME like '%BE%'")),
                    filter(QStringLiteral("NOME like '%BEL%'"))}}),
    [](const ::testing::TestParamInfo<UpkeepCase>& info) { return std::string(info.param.name); });

// A grid's model while a search narrows the rows in view: the rows that leave are taken out,
// the model is not reset, and it shows what the dataset holds; a search that widens resets it.
TEST(ViewUpkeepModel, NarrowingTakesRowsOutWithoutAReset)
{
    TestDatabase db;
    db.run(schema());
    Chain chain(db.params(), QStringLiteral("PESSOA"));
    ClientDataSet& cds = chain.cds;
    DataSetModel model(&cds);
    // With Fatal reporting, the tester checks the model after each of its signals and ends the
    // test on the first inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    cds.setIndexFieldNames(QStringLiteral("NOME;ID"));
    cds.setFiltered(true);
    cds.open();
    // narrows is true where the new text extends the one before it; "AB" after "ABELX" and "B"
    // after "AB" do not, and those are expected to reset the model.
    const struct
    {
        const char* typed;
        bool narrows;
    } keys[] = {{"A", true},     {"AB", true},  {"ABE", true}, {"ABEL", true},
                {"ABELX", true}, {"AB", false}, {"B", false}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.typed);
        // The spies are made anew for each key, so their counts cover that key's filterBy only.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        const int before = model.rowCount();
        cds.filterBy(prefixFilter(QLatin1String(key.typed)));
        EXPECT_EQ(resets.count(), key.narrows ? 0 : 1);
        int taken = 0;
        // A rowsRemoved signal carries parent, first and last, so each one removed last - first +
        // 1 rows: first 3 and last 7 make 5.
        for (const QList<QVariant>& signal : removed)
            taken += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        // Only a narrowing key must account for the whole drop in rows by removals; a widening key
        // resets the model instead.
        if (key.narrows) {
            EXPECT_EQ(before - taken, cds.recordCount());
        }
        ASSERT_EQ(model.rowCount(), cds.recordCount());
        // Maps the model's column 1 to the dataset field it shows, so each cell is checked against
        // the dataset value.
        const int name = model.fieldOfColumn(1);
        for (int row = 0; row < model.rowCount(); ++row)
            EXPECT_EQ(model.data(model.index(row, 1), Qt::EditRole), cds.value(row, name)) << row;
    }
}

// The same for a detail dataset, whose view also follows its master's current row.
TEST(ViewUpkeepDetail, NarrowsWithinTheMastersRowsAndFollowsTheMaster)
{
    TestDatabase db;
    db.run(schema());
    Chain liveMaster(db.params(), QStringLiteral("PESSOA"));
    Chain freshMaster(db.params(), QStringLiteral("PESSOA"));
    Chain live(db.params(), QStringLiteral("FILHO"));
    Chain fresh(db.params(), QStringLiteral("FILHO"));
    // Masters sorted by ID start on ID 1; next() moves to ID 2 and first() back to ID 1. They are
    // not filtered.
    for (Chain* master : {&liveMaster, &freshMaster}) {
        master->cds.setIndexFieldNames(QStringLiteral("ID"));
        master->cds.open();
    }
    for (Chain* detail : {&live, &fresh}) {
        detail->cds.setIndexFieldNames(QStringLiteral("NOME;ID"));
        detail->cds.setFiltered(true);
        detail->cds.open();
    }
    // The link is set after both details are open, so the first step already narrows within master
    // ID 1's children.
    live.cds.setMasterSource(&liveMaster.cds, {QStringLiteral("ID")}, {QStringLiteral("PAI")});
    fresh.cds.setMasterSource(&freshMaster.cds, {QStringLiteral("ID")}, {QStringLiteral("PAI")});
    // The master steps ignore the dataset argument and use isLive to pick which master to move, so
    // each detail follows its own master.
    const std::vector<Step> steps = {
        type(QStringLiteral("F")),
        type(QStringLiteral("FA")),
        {QStringLiteral("next master"),
         [&](ClientDataSet&, bool isLive) { (isLive ? liveMaster : freshMaster).cds.next(); }},
        type(QStringLiteral("FAB")),
        type(QStringLiteral("F")),
        {QStringLiteral("first master"),
         [&](ClientDataSet&, bool isLive) { (isLive ? liveMaster : freshMaster).cds.first(); }},
        type(QStringLiteral("FAB")),
        type(QStringLiteral("FABI")),
        type(QStringLiteral("FABIO")),
    };
    for (const Step& step : steps) {
        step.run(live.cds, true);
        step.run(fresh.cds, false);
        // The fresh detail is rebuilt after master moves too, so a live view that misses the new
        // master's rows shows up at once.
        fresh.cds.setIndexFieldNames(QStringLiteral("NOME;ID"));
        EXPECT_EQ(ids(live.cds), ids(fresh.cds)) << "after " << step.what.toStdString();
    }
    // FABIO appears twice, as id 1 with PAI 1 and id 4 with PAI 2; after first() only id 1 may
    // remain.
    EXPECT_EQ(ids(live.cds), QList<int>({1})) << "FABIO of the first master only";
}

class SavedRow : public ::testing::Test
{
protected:
    // Filtering is on with no filter text, so every row is in view until a test sets one.
    void SetUp() override
    {
        db.run(schema());
        chain = std::make_unique<Chain>(db.params(), QStringLiteral("PESSOA"));
        chain->cds.setIndexFieldNames(QStringLiteral("NOME;ID"));
        chain->cds.setFiltered(true);
        chain->cds.open();
    }
    // The rows in the order a sort from scratch gives, the dataset's current row kept.
    QList<int> sortedAfresh()
    {
        ClientDataSet& cds = chain->cds;
        const int id = currentId(cds);
        // Setting the index anew sorts the rows from scratch; the check that the current ID is
        // unchanged makes sure the resort did not move the cursor.
        cds.setIndexFieldNames(QStringLiteral("NOME;ID"));
        EXPECT_EQ(currentId(cds), id);
        return ids(cds);
    }
    TestDatabase db;
    std::unique_ptr<Chain> chain;
};

TEST_F(SavedRow, MovesToItsPlaceWhenItsSortFieldChanges)
{
    ClientDataSet& cds = chain->cds;
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), 3, false, false)); // ABIGAIL
    // The names send row 3 to far places in the NOME order and finally back to its own name, so
    // each post must move it both ways.
    for (const char* name : {"ZOE", "AAA", "BRUNO", "ABIGAIL"}) {
        cds.edit();
        cds.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(name));
        cds.post();
        EXPECT_EQ(currentId(cds), 3) << "the cursor stays on the saved row";
        const QList<int> order = ids(cds);
        // recNo is compared with a zero-based index into ids, so the cursor must sit on the moved
        // row's new position.
        EXPECT_EQ(order.indexOf(3), cds.recNo());
        EXPECT_EQ(order, sortedAfresh()) << name;
    }
}

TEST_F(SavedRow, StaysPutAndOnlyItsRowIsRepaintedWhenNothingItIsSortedOrFilteredByChanges)
{
    ClientDataSet& cds = chain->cds;
    // The row edited below matches this filter and keeps matching it, since only CIDADE changes.
    cds.setFilter(QStringLiteral("NOME like 'A%'"));
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), 2, false, false));
    const int position = cds.recNo();
    const QList<int> before = ids(cds);
    QSignalSpy resets(&cds, &ClientDataSet::dataReset);
    QSignalSpy rows(&cds, &ClientDataSet::rowUpdated);
    cds.edit();
    cds.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("LONGE"));
    cds.post();
    EXPECT_EQ(resets.count(), 0);
    ASSERT_FALSE(rows.isEmpty());
    // The first argument of the last rowUpdated is the row's position, so only that position is
    // repainted, not the view.
    EXPECT_EQ(rows.last().at(0).toInt(), position);
    EXPECT_EQ(cds.recNo(), position);
    EXPECT_EQ(ids(cds), before);
    EXPECT_EQ(cds.fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("LONGE"));
    // The single post counts as one change.
    EXPECT_EQ(cds.changeCount(), 1);
}

TEST_F(SavedRow, LeavesTheViewWhenTheFilterNoLongerHoldsAndANewOneComesInOrder)
{
    ClientDataSet& cds = chain->cds;
    cds.setFilter(QStringLiteral("NOME like 'AB%'"));
    ASSERT_TRUE(cds.locate(QStringLiteral("ID"), 2, false, false)); // ABELARDO
    const int position = cds.recNo();
    const int count = cds.recordCount();
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ZECA"));
    cds.post();
    // ZECA no longer starts with AB, so the post removes the row from the view, one row fewer.
    EXPECT_EQ(cds.recordCount(), count - 1);
    EXPECT_FALSE(ids(cds).contains(2));
    EXPECT_EQ(cds.recNo(), position) << "the next row takes its place";

    // An inserted row must end up where the index puts it, whatever position the insert began at.
    cds.insert();
    cds.fieldByName(QStringLiteral("ID")).setAsInteger(50);
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ABC"));
    cds.post();
    EXPECT_EQ(currentId(cds), 50);
    const QList<int> order = ids(cds);
    EXPECT_EQ(order, sortedAfresh());
    EXPECT_EQ(order.indexOf(50), order.indexOf(13) + 1) << "ABC right after AB'EL";
}

// A filter over every row shows what it finds in the order of the index, be it a few rows or
// most of them, or in storage order without an index.
TEST(ViewKeeperOrder, ShowsTheRowsFoundInIndexOrder)
{
    const std::vector<FieldDef> fields = {{QStringLiteral("NOME"), FieldType::String, 30, false, false, {}},
                                          {QStringLiteral("CHAVE"), FieldType::Integer, 0, false, false, {}}};
    // Row names: rows divisible by 3 start with M (334 of them); of the rest, rows with row % 100
    // == 1 start with X (1, 101, 301, 401, 601, 701, 901, so 7); all others J. Nothing starts with
    // Z.
    constexpr int kRows = 1000;
    ColumnStore store;
    store.reset(fields);
    std::vector<QString> names;
    std::vector<int> keys;
    for (int row = 0; row < kRows; ++row) {
        names.push_back((row % 3 == 0     ? QStringLiteral("M%1")
                         : row % 100 == 1 ? QStringLiteral("X%1")
                                          : QStringLiteral("J%1"))
                            .arg(row));
        // 37 and 1000 share no factor, so row * 37 % 1000 hits each key once: row 27 gets 999, row
        // 0 gets 0.
        keys.push_back((row * 37) % kRows); // every key once, in an order unlike the rows'
        // Rows go in one cell at a time, each row closed by endRow.
        store.appendValue(0, names.back());
        store.appendInt32(1, keys.back());
        store.endRow();
    }
    // No change is pending, so the view holds the rows only as stored.
    PendingChanges changes(store);
    changes.reset();
    ViewKeeper view(store, changes);
    view.setFiltered(true);
    for (const bool indexed : {true, false}) {
        // An empty field list leaves the view in storage order.
        view.setIndexFields(indexed ? std::vector<int>{1} : std::vector<int>{});
        for (const QString& prefix :
             {QStringLiteral("M"), QStringLiteral("X"), QStringLiteral("Z"), QString()}) {
            // The empty prefix gives NOME like '%', expected to keep all 1000 rows, as startsWith
            // with an empty prefix is always true.
            view.setFilter(FilterExpression::parse(QStringLiteral("NOME like '%1%'").arg(prefix), fields));
            view.reorder();
            std::vector<int> expected;
            for (int row = 0; row < kRows; ++row) {
                if (names[static_cast<size_t>(row)].startsWith(prefix))
                    expected.push_back(row);
            }
            // The keys are unique, so this sort has no ties and one possible result; a stable sort
            // is not needed.
            if (indexed) {
                std::sort(expected.begin(), expected.end(), [&keys](int a, int b) {
                    return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
                });
            }
            // Checks M (334 rows), X (7), Z (none) and every row, with and without the index.
            EXPECT_EQ(view.rows(), expected) << prefix.toStdString() << (indexed ? " by key" : " as stored");
        }
    }
}

} // namespace
