// Columns sized to their cells: rows read or laid out again are measured again, a changed or added row only
// widens what its cells need.
#include "platform/widgets/GridColumns.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class GridColumns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(3);
        for (int row = 0; row < 50; ++row) {
            model.appendRow({new QStandardItem(QStringLiteral("A%1").arg(row)),
                             new QStandardItem(QStringLiteral("B")), new QStandardItem(QStringLiteral("C"))});
        }
        grid.setModel(&model);
        grid.resize(600, 300);
        grid.show();
        dbw::fitColumnsToGrid(&grid);
        settle();
    }

    int width(int column) const { return grid.horizontalHeader()->sectionSize(column); }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    int needed(const QString& text) const { return grid.fontMetrics().horizontalAdvance(text); }
    // The last column takes the room the others leave, however narrow their cells (no needless
    // sideways scroll bar).
    void expectRoomFilled() const { EXPECT_EQ(width(0) + width(1) + width(2), grid.viewport()->width()); }

    QStandardItemModel model;
    QTableView grid;
};

TEST_F(GridColumns, AChangedRowWidensItsColumnsAndTheLastTakesTheRest)
{
    const int before = width(1);
    const QString longer = QStringLiteral("UM TEXTO MAIS LONGO");
    model.item(3, 1)->setText(longer);
    settle();
    EXPECT_GT(width(1), before);
    EXPECT_GE(width(1), needed(longer));
    expectRoomFilled();

    // a shorter text again keeps the width until the rows are read again
    const int widened = width(1);
    model.item(3, 1)->setText(QStringLiteral("B"));
    settle();
    EXPECT_EQ(width(1), widened);
    model.sort(0, Qt::DescendingOrder); // the rows laid out again, as a reload does
    settle();
    EXPECT_EQ(width(1), before) << "the rows laid out again are measured again";
    expectRoomFilled();
}

TEST_F(GridColumns, RowsLaidOutAgainKeyAfterKeyAreMeasuredOnceTheKeysPause)
{
    const int before = width(1);
    model.item(3, 1)->setText(QStringLiteral("UM TEXTO MAIS LONGO"));
    settle();
    const int widened = width(1);
    ASSERT_GT(widened, before);
    model.item(3, 1)->setText(QStringLiteral("B"));
    model.sort(0, Qt::DescendingOrder); // a first key: measured at once
    settle();
    ASSERT_EQ(width(1), before);

    model.item(3, 1)->setText(QStringLiteral("UM TEXTO MAIS LONGO")); // widens at once, as ever
    model.item(3, 1)->setText(QStringLiteral("B"));
    const QString wider = QStringLiteral("A UM NOME BEM MAIS COMPRIDO");
    {
        const QSignalBlocker quiet(model); // a cell the next key brings into view
        model.item(0, 0)->setText(wider);
    }
    model.sort(0, Qt::AscendingOrder); // the next key, right after
    settle();
    EXPECT_EQ(width(1), widened) << "measured while the keys still come";
    EXPECT_GE(width(0), needed(wider)) << "the rows in view widen at once";
    QTest::qWait(400);
    EXPECT_EQ(width(1), before) << "measured again once they paused";
    expectRoomFilled();
}

TEST_F(GridColumns, CellsChangedBehindTheModelsBackWidenOnlyTheColumnAskedFor)
{
    const int first = width(0);
    const int second = width(1);
    const QString longer = QStringLiteral("UM TEXTO MAIS LONGO");
    {
        const QSignalBlocker quiet(model);
        model.item(0, 0)->setText(longer);
        model.item(0, 1)->setText(longer);
    }
    dbw::widenColumnsForRowsInView(&grid, 1);
    settle();
    EXPECT_EQ(width(0), first);
    EXPECT_GE(width(1), needed(longer));
    EXPECT_GT(width(1), second);
    dbw::widenColumnsForRowsInView(&grid);
    settle();
    EXPECT_GE(width(0), needed(longer)) << "every column, when none is named";
    expectRoomFilled();
}

// The widths of texts measured before are kept for the next measuring, in the font they were
// measured in: a larger font measures them anew.
TEST_F(GridColumns, TextsAreMeasuredAgainInANewFont)
{
    const QString longer = QStringLiteral("UMA ESCOLA DE NOME COMPRIDO");
    model.item(3, 0)->setText(longer);
    settle();
    const int before = width(0);
    ASSERT_GE(before, needed(longer));
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid.setFont(larger);
    model.sort(0, Qt::DescendingOrder); // the rows laid out again, as a reload does
    settle();
    EXPECT_GE(width(0), needed(longer));
    EXPECT_GT(width(0), before);
    expectRoomFilled();
}

TEST_F(GridColumns, AnAddedRowWidensAndAResizeKeepsTheColumns)
{
    const QString longer = QStringLiteral("UMA ESCOLA DE NOME COMPRIDO");
    model.appendRow({new QStandardItem(longer), new QStandardItem(QStringLiteral("B")),
                     new QStandardItem(QStringLiteral("C"))});
    settle();
    EXPECT_GE(width(0), needed(longer));
    const int first = width(0);
    grid.resize(700, 300);
    settle();
    EXPECT_EQ(width(0), first);
    expectRoomFilled();
}

} // namespace
