#include "platform/dataset/ColumnStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ds;

namespace {

using Cell = std::optional<QByteArray>;

// An empty text given as no bytes at all, as a value read from the database may come.
QByteArrayView bytesOf(const QByteArray& text)
{
    return text.isEmpty() ? QByteArrayView() : QByteArrayView(text);
}

// A text column loaded row by row and the same cells kept plainly beside it.
struct Loaded
{
    ColumnStore store;
    std::vector<Cell> expected;

    void append(const Cell& cell)
    {
        if (cell)
            store.appendBytes(0, bytesOf(*cell));
        else
            store.appendNull(0);
        store.endRow();
        expected.push_back(cell);
    }
    void set(int row, const Cell& cell)
    {
        if (cell)
            store.setBytes(row, 0, bytesOf(*cell));
        else
            store.setNull(row, 0);
        expected[static_cast<size_t>(row)] = cell;
    }
    int rows() const { return store.rowCount(); }
};

void expectSame(const Loaded& loaded, const char* when)
{
    const ColumnStore::Column& column = loaded.store.column(0);
    std::vector<int> startingWithA;
    const std::vector<uint8_t>& firstBytes = column.firstBytes(loaded.rows());
    ASSERT_EQ(firstBytes.size(), static_cast<size_t>(loaded.rows())) << when;
    for (int row = 0; row < loaded.rows(); ++row) {
        const Cell& cell = loaded.expected[static_cast<size_t>(row)];
        ASSERT_EQ(column.isNull(row), !cell) << when << ", row " << row;
        const auto firstByte = static_cast<uint8_t>(!cell || cell->isEmpty() ? 0 : cell->front());
        EXPECT_EQ(firstBytes[static_cast<size_t>(row)], firstByte) << when << ", row " << row;
        if (!cell) {
            EXPECT_EQ(column.bytes(row).data(), nullptr) << when << ", row " << row;
            continue;
        }
        ASSERT_EQ(column.bytes(row).toByteArray(), *cell) << when << ", row " << row;
        EXPECT_NE(column.bytes(row).data(), nullptr) << when << ", row " << row << ": empty is not null";
        if (cell->startsWith('A'))
            startingWithA.push_back(row);
    }
    auto startsWithA = [](QByteArrayView bytes) { return bytes.startsWith('A'); };
    // the rows of a view, taken backwards: kept in the order they come
    std::vector<int> backwards(static_cast<size_t>(loaded.rows()));
    for (int row = 0; row < loaded.rows(); ++row)
        backwards[static_cast<size_t>(row)] = loaded.rows() - 1 - row;
    column.keepBytes(backwards, startsWithA);
    EXPECT_EQ(backwards, std::vector<int>(startingWithA.rbegin(), startingWithA.rend())) << when;
}

Cell text(int length, char first = 'A')
{
    QByteArray bytes(length, 'x');
    if (length > 0)
        bytes[0] = first;
    return bytes;
}

Loaded textColumn()
{
    Loaded loaded;
    loaded.store.reset({{QStringLiteral("NOME"), FieldType::String, 0, false, false, {}}});
    return loaded;
}

// Cells of every kind a run can hold or must keep apart: empty, null, the longest a row's length
// counts and one byte more, multi-byte text, and one larger than a whole block.
TEST(ColumnStoreText, KeepsEveryCellAsLoadedAcrossRunsAndBlocks)
{
    Loaded loaded = textColumn();
    const std::vector<Cell> kinds = {text(1),
                                     text(0),
                                     std::nullopt,
                                     text(255, 'A'),
                                     text(256),
                                     text(300, 'B'),
                                     QByteArray("AÇÃO ÁGUA"),
                                     text(17, 'C')};
    unsigned seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    // enough bytes for several blocks, and runs cut at odd places by the long cells
    for (int i = 0; i < 30000; ++i)
        loaded.append(kinds[next() % kinds.size()]);
    loaded.append(text(3 << 20));
    for (int i = 0; i < 40; ++i)
        loaded.append(kinds[next() % kinds.size()]);
    expectSame(loaded, "loaded");
    loaded.store.shrink();
    expectSame(loaded, "shrunk");
}

// A value changed after loading is kept apart, and the rows after it in its run still find
// theirs; rows appended later begin runs of their own. The first bytes kept for a search follow.
TEST(ColumnStoreText, ChangedAndAppendedRowsKeepTheirNeighbours)
{
    Loaded loaded = textColumn();
    for (int i = 0; i < 100; ++i)
        loaded.append(i % 9 == 0 ? Cell() : text(i % 40, static_cast<char>('A' + i % 3)));
    loaded.append(text(700)); // kept apart at loading
    loaded.store.shrink();
    expectSame(loaded, "loaded"); // each row's first byte kept from here on
    const struct
    {
        int row;
        Cell value;
    } changes[] = {{0, text(5)},         {1, text(0)},   {2, std::nullopt},     {2, text(300)},
                   {15, text(255, 'B')}, {16, text(1)},  {17, QByteArray("Á")}, {100, text(2)},
                   {100, std::nullopt},  {50, text(40)}, {50, text(3, 'B')}};
    for (const auto& change : changes)
        loaded.set(change.row, change.value);
    expectSame(loaded, "changed");
    for (int i = 0; i < 40; ++i) {
        const int row = loaded.store.appendRow();
        loaded.expected.emplace_back();
        if (i % 3 != 0)
            loaded.set(row, text(i * 10, 'A'));
    }
    for (int i = 0; i < 20; ++i)
        loaded.append(text(i, 'A'));
    expectSame(loaded, "appended");
    for (int i = 0; i < 5; ++i) // into the run begun by the last row appended
        loaded.append(text(3 + i, 'Q'));
    expectSame(loaded, "appended after the first bytes were read");
}

// Fixed columns (numbers, dates) hold their value beside a null bit, loaded and changed.
TEST(ColumnStoreFixed, HoldsValuesAndNulls)
{
    ColumnStore store;
    store.reset({{QStringLiteral("N"), FieldType::Integer, 0, false, false, {}}});
    for (int i = 0; i < 200; ++i) {
        if (i % 7 == 0)
            store.appendNull(0);
        else
            store.appendInt32(0, i - 100);
        store.endRow();
    }
    store.setNull(1, 0);
    store.setInt32(7, 0, -5);
    store.setInt32(8, 0, 0);
    for (int row = 0; row < 200; ++row) {
        const bool isNull = (row % 7 == 0 && row != 7) || row == 1;
        ASSERT_EQ(store.isNull(row, 0), isNull) << row;
        if (!isNull) {
            EXPECT_EQ(store.int32(row, 0), row == 7 ? -5 : row == 8 ? 0 : row - 100) << row;
        }
    }
}

} // namespace
