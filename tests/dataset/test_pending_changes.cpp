// The pending changes and the view keeper on rows held in memory, without a database: what stays
// pending, what an undo gives back, where a changed row goes in view.
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/PendingChanges.h"
#include "platform/dataset/ViewKeeper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ds;

namespace {

const std::vector<FieldDef> kFields = {
    {QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
    {QStringLiteral("NOME"), FieldType::String, 30, false, false, {}},
};

class PendingChangesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.reset(kFields);
        for (const char* name : {"CARLA", "ANA", "BRUNO", "ANA"}) {
            const int row = store.appendRow();
            store.setValue(row, 0, row + 1);
            store.setValue(row, 1, QString::fromUtf8(name));
        }
        changes.reset();
    }
    QString name(int row) const { return store.value(row, 1).toString(); }
    // What a post does: the log told first, then the new value stored.
    void post(int row, const char* newName, bool inserted = false)
    {
        changes.posting(row, inserted);
        store.setValue(row, 1, QString::fromUtf8(newName));
    }
    QList<int> view() const { return QList<int>(keeper.rows().begin(), keeper.rows().end()); }

    ColumnStore store;
    PendingChanges changes{store};
    ViewKeeper keeper{store, changes};
};

TEST_F(PendingChangesTest, ARowChangedTwiceIsOnePendingChangeAndAnUndoGivesBackItsValueAsRead)
{
    post(0, "CAMILA");
    post(0, "CECILIA");
    EXPECT_EQ(changes.pendingCount(), 1);
    EXPECT_EQ(changes.status(0), RowStatus::Modified);
    changes.revert();
    EXPECT_EQ(name(0), QStringLiteral("CARLA")) << "the value as read, not the first change";
    EXPECT_EQ(changes.status(0), RowStatus::Unchanged);
    EXPECT_EQ(changes.pendingCount(), 0);
}

TEST_F(PendingChangesTest, ANewRowDeletedBeforeItIsAppliedLeavesNothingPending)
{
    post(1, "ANITA");
    const int added = changes.addRow();
    EXPECT_EQ(changes.status(added), RowStatus::Unposted);
    EXPECT_FALSE(changes.isKept(added));
    post(added, "DAVI", true);
    EXPECT_TRUE(changes.isKept(added));
    EXPECT_EQ(changes.pendingCount(), 2);
    changes.deleted(added);
    EXPECT_EQ(changes.status(added), RowStatus::Discarded);
    EXPECT_EQ(changes.pendingCount(), 1) << "only the change of a row read";
}

TEST_F(PendingChangesTest, AnUndoBringsBackDeletedAndChangedRowsAndDropsNewOnes)
{
    post(2, "BRENO");
    changes.deleted(2);
    changes.deleted(3);
    const int added = changes.addRow();
    post(added, "DAVI", true);
    EXPECT_EQ(changes.status(2), RowStatus::Deleted);
    EXPECT_EQ(changes.pendingCount(), 3);
    changes.revert();
    EXPECT_EQ(changes.status(2), RowStatus::Unchanged);
    EXPECT_EQ(name(2), QStringLiteral("BRUNO"));
    EXPECT_EQ(changes.status(3), RowStatus::Unchanged);
    EXPECT_EQ(changes.status(added), RowStatus::Discarded);
    EXPECT_EQ(changes.pendingCount(), 0);
}

TEST_F(PendingChangesTest, TheViewKeepsRowsInIndexOrderAndAChangedRowMovesOrLeaves)
{
    keeper.setIndexFields({1});
    keeper.setFilter(FilterExpression::parse(QStringLiteral("NOME like 'A%'"), kFields));
    keeper.setFiltered(true);
    keeper.reorder();
    EXPECT_EQ(view(), QList<int>({1, 3})) << "the two ANAs, in the order they were read";

    // a new row takes its place after the rows that sort equal to it
    const int added = changes.addRow();
    keeper.addUnposted(0, added);
    post(added, "ANA", true);
    EXPECT_EQ(keeper.rowChanged(0, true, true), 2);
    EXPECT_EQ(view(), QList<int>({1, 3, added}));

    // renamed out of the filter: it leaves the view
    post(1, "BEATRIZ");
    EXPECT_EQ(keeper.rowChanged(0, false, true), -1);
    EXPECT_EQ(view(), QList<int>({3, added}));

    // renamed within the filter: it moves to its place
    post(added, "ALICE");
    EXPECT_EQ(keeper.rowChanged(1, false, true), 0);
    EXPECT_EQ(view(), QList<int>({added, 3}));

    keeper.switchFiltering(false);
    EXPECT_EQ(view(), QList<int>({added, 3, 1, 2, 0})) << "ALICE, ANA, BEATRIZ, BRUNO, CARLA";
}

} // namespace
