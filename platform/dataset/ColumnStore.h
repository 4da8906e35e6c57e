#pragma once

#include "platform/dataset/ChunkedArray.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PackedRow.h"

#include <QByteArrayView>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ds {

// The rows of a client dataset kept column by column. Integers, dates, times and flags are
// plain 32-bit numbers with a bit for null; every other cell is its bytes (text as UTF-8)
// behind a length, packed one after the other in the column's blocks, and found through one
// 32-bit reference per row. A filter or sort on one field reads only that field's memory.
// A changed value is appended; its old bytes stay until the rows are reloaded.
class ColumnStore final
{
public:
    class Column final
    {
    public:
        explicit Column(FieldType type);
        Column(Column&& other) noexcept;
        Column& operator=(Column&& other) noexcept;
        ~Column();

        FieldType type() const { return m_type; }
        bool isNull(int row) const
        {
            const auto r = static_cast<size_t>(row);
            return m_fixed ? ((m_present[r >> 6] >> (r & 63)) & 1) == 0 : m_refs[r] == kNull;
        }
        QByteArrayView bytes(int row) const
        {
            const auto r = static_cast<size_t>(row);
            if (m_fixed)
                return isNull(row) ? QByteArrayView()
                                   : QByteArrayView(reinterpret_cast<const char*>(&m_refs[r]), 4);
            const uint32_t ref = m_refs[r];
            if (ref == kNull)
                return {};
            return cellAt(m_blocks.data(), ref);
        }
        int32_t int32(int row) const
        {
            if (m_fixed)
                return static_cast<int32_t>(m_refs[static_cast<size_t>(row)]);
            return wide<int32_t>(row);
        }
        int64_t int64(int row) const { return wide<int64_t>(row); }
        double real(int row) const { return wide<double>(row); }

        // Keeps, in their order, the rows whose cell is not null and whose bytes pass test: the
        // loop of a filter over a text column, with nothing looked up twice.
        template <typename Test> void keepBytes(std::vector<int>& rows, Test&& test) const
        {
            const uint32_t* const* chunks = m_refs.chunks();
            const Block* blocks = m_blocks.data();
            constexpr size_t mask = ChunkedArray<uint32_t>::kChunk - 1;
            size_t kept = 0;
            for (const int row : rows) {
                const auto r = static_cast<size_t>(row);
                const uint32_t ref = chunks[r >> ChunkedArray<uint32_t>::kShift][r & mask];
                rows[kept] = row; // kept only when the test passes: no branch to mispredict
                if (ref == kNull)
                    continue;
                kept += test(cellAt(blocks, ref)) ? 1 : 0;
            }
            rows.resize(kept);
        }
        // The rows below rowCount whose cell is not null and whose bytes pass test, in their
        // order: the same loop over every row, reading the column in sequence with no list of
        // all the rows to go through.
        template <typename Test> std::vector<int> findBytes(int rowCount, Test&& test) const
        {
            constexpr int kBatch = 1024; // a whole number of batches to a chunk of references
            static_assert(ChunkedArray<uint32_t>::kChunk % kBatch == 0);
            const Block* blocks = m_blocks.data();
            std::vector<int> hits;
            int found[kBatch];
            for (int start = 0; start < rowCount; start += kBatch) {
                const auto first = static_cast<size_t>(start);
                const uint32_t* refs = m_refs.chunks()[first >> ChunkedArray<uint32_t>::kShift] +
                                       (first & (ChunkedArray<uint32_t>::kChunk - 1));
                const int count = std::min(kBatch, rowCount - start);
                int kept = 0;
                for (int i = 0; i < count; ++i) {
                    const uint32_t ref = refs[i];
                    found[kept] = start + i; // kept only when the test passes: no branch to mispredict
                    if (ref == kNull)
                        continue;
                    kept += test(cellAt(blocks, ref)) ? 1 : 0;
                }
                hits.insert(hits.end(), found, found + kept);
            }
            return hits;
        }

    private:
        friend class ColumnStore;
        static constexpr uint32_t kNull = 0xFFFFFFFFu;
        static constexpr int kWithinBits = 20; // blocks of up to 1 MiB
        static constexpr uint32_t kWithinMask = (1u << kWithinBits) - 1;
        struct Block
        {
            char* data;
            uint32_t used;
            uint32_t capacity;
        };

        static QByteArrayView longCell(const unsigned char* p);
        // The bytes of a cell that is not null, found by its reference.
        static QByteArrayView cellAt(const Block* blocks, uint32_t ref)
        {
            const auto* p =
                reinterpret_cast<const unsigned char*>(blocks[ref >> kWithinBits].data) + (ref & kWithinMask);
            return *p < 0x80 ? QByteArrayView(reinterpret_cast<const char*>(p + 1), *p) : longCell(p);
        }
        template <typename T> T wide(int row) const
        {
            T v{};
            const QByteArrayView b = bytes(row);
            std::memcpy(&v, b.data(), std::min(sizeof v, static_cast<size_t>(b.size())));
            return v;
        }
        void appendNull()
        {
            const size_t row = m_refs.size();
            m_refs.push_back(m_fixed ? 0 : kNull);
            if (m_fixed && (row & 63) == 0)
                m_present.push_back(0);
        }
        void appendInt32(int32_t value)
        {
            const size_t row = m_refs.size();
            m_refs.push_back(static_cast<uint32_t>(value));
            if ((row & 63) == 0)
                m_present.push_back(0);
            m_present.back() |= uint64_t{1} << (row & 63);
        }
        void appendBytes(QByteArrayView bytes)
        {
            // the loading loop's common case, kept inline: a short text with room in the last block
            const auto length = static_cast<uint32_t>(bytes.size());
            if (!m_fixed && length < 0x80 && !m_blocks.empty()) {
                Block& block = m_blocks.back();
                if (block.used + 1 + length <= block.capacity) {
                    char* p = block.data + block.used;
                    *p = static_cast<char>(length);
                    std::memcpy(p + 1, bytes.data(), length);
                    m_refs.push_back((static_cast<uint32_t>(m_blocks.size() - 1) << kWithinBits) |
                                     block.used);
                    block.used += 1 + length;
                    return;
                }
            }
            appendOtherBytes(bytes);
        }
        void appendOtherBytes(QByteArrayView bytes);
        void setNull(int row);
        void setBytes(int row, QByteArrayView bytes);
        void setInt32(int row, int32_t value);
        uint32_t store(QByteArrayView bytes);
        void shrink();
        void release();

        FieldType m_type;
        bool m_fixed;                    // the value itself kept in m_refs
        ChunkedArray<uint32_t> m_refs;   // the value, or where the cell's length and bytes start
        std::vector<uint64_t> m_present; // fixed columns: one bit per row, set when not null
        std::vector<Block> m_blocks;
    };

    void reset(const std::vector<FieldDef>& fields);
    int rowCount() const { return m_rows; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int appendRow(); // every cell null
    void shrink();   // once loading is done: gives back the room kept for growth

    // Loading a row: one value or null for every column in turn, then endRow().
    void appendNull(int column) { col(column).appendNull(); }
    void appendBytes(int column, QByteArrayView bytes) { col(column).appendBytes(bytes); }
    void appendInt32(int column, int32_t value)
    {
        Column& c = col(column);
        if (c.m_fixed)
            c.appendInt32(value);
        else
            c.appendBytes(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
    }
    void appendValue(int column, const QVariant& value); // converted to the column's type
    int endRow() { return m_rows++; }

    const Column& column(int c) const { return m_columns[static_cast<size_t>(c)]; }
    bool isNull(int row, int column) const { return col(column).isNull(row); }
    QByteArrayView bytes(int row, int column) const { return col(column).bytes(row); }
    int32_t int32(int row, int column) const { return col(column).int32(row); }
    int64_t int64(int row, int column) const { return col(column).int64(row); }
    double real(int row, int column) const { return col(column).real(row); }

    void setNull(int row, int column) { col(column).setNull(row); }
    void setBytes(int row, int column, QByteArrayView bytes) { col(column).setBytes(row, bytes); }
    void setInt32(int row, int column, int32_t value) { col(column).setInt32(row, value); }
    void setValue(int row, int column, const QVariant& value); // converted to the column's type
    QVariant value(int row, int column) const;

    PackedRow pack(int row) const;                 // a copy of the row's values
    void assign(int row, const PackedRow& values); // the reverse

private:
    const Column& col(int column) const { return m_columns[static_cast<size_t>(column)]; }
    Column& col(int column) { return m_columns[static_cast<size_t>(column)]; }

    std::vector<Column> m_columns;
    int m_rows = 0;
};

// One stored row, read like a packed row.
class StoredRow final
{
public:
    StoredRow(const ColumnStore& store, int row) : m_store(&store), m_row(row) {}
    bool isNull(int cell) const { return m_store->isNull(m_row, cell); }
    QByteArrayView bytes(int cell) const { return m_store->bytes(m_row, cell); }
    int32_t int32(int cell) const { return m_store->int32(m_row, cell); }
    int64_t int64(int cell) const { return m_store->int64(m_row, cell); }
    double real(int cell) const { return m_store->real(m_row, cell); }

private:
    const ColumnStore* m_store;
    int m_row;
};

} // namespace ds
