#pragma once

#include "platform/dataset/ChunkedArray.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PackedRow.h"

#include <QByteArrayView>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ds {

// The rows of a client dataset kept column by column. Integers, dates, times and flags are
// plain 32-bit numbers with a bit for null. Every other cell is its bytes (text as UTF-8),
// those of sixteen rows in a run one after the other; a row keeps only its length in one byte
// and each run where it starts, so a held table costs little beyond its text. A cell longer than
// a byte can count, and a value changed after loading, is kept apart with its length before it.
// A filter or sort on one field reads only that field's memory. A changed value's old bytes
// stay until the rows are reloaded.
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
            return ((m_present[r >> 6] >> (r & 63)) & 1) == 0;
        }
        QByteArrayView bytes(int row) const
        {
            if (isNull(row))
                return {};
            const auto r = static_cast<size_t>(row);
            if (m_fixed)
                return QByteArrayView(reinterpret_cast<const char*>(&m_values[r]), 4);
            return isApart(r) ? apart(r) : inRun(r);
        }
        int32_t int32(int row) const
        {
            if (m_fixed)
                return static_cast<int32_t>(m_values[static_cast<size_t>(row)]);
            return wide<int32_t>(row);
        }
        int64_t int64(int row) const { return wide<int64_t>(row); }
        double real(int row) const { return wide<double>(row); }

        // Keeps, in their order, the rows whose cell is not null and whose bytes pass test: the
        // loop of a filter over a text column, with nothing looked up twice.
        template <typename Test> void keepBytes(std::vector<int>& rows, Test&& test) const
        {
            size_t kept = 0;
            for (const int row : rows) {
                rows[kept] = row; // kept only when the test passes: no branch to mispredict
                if (isNull(row))
                    continue;
                const auto r = static_cast<size_t>(row);
                kept += test(isApart(r) ? apart(r) : inRun(r)) ? 1 : 0;
            }
            rows.resize(kept);
        }
        // Each row's first byte below rowCount in a column of text, 0 for a null or empty cell:
        // what a search for a prefix reads before any row's bytes. Kept once asked for (a byte a
        // row, for the columns searched so) and set anew as cells change; rows appended since
        // are read at the next asking.
        const std::vector<uint8_t>& firstBytes(int rowCount) const;

    private:
        friend class ColumnStore;
        static constexpr int kRunShift = 4;
        static constexpr size_t kRun = size_t{1} << kRunShift; // rows whose bytes lie together
        static constexpr size_t kLongest = 255;                // bytes a row's length can count
        static constexpr int kWithinBits = 20;                 // blocks of up to 1 MiB
        static constexpr uint32_t kWithinMask = (1u << kWithinBits) - 1;
        static constexpr uint32_t kBlockSize = 1u << kWithinBits;
        struct Block
        {
            char* data;
            uint32_t used;
            uint32_t capacity;
        };
        // Bytes appended in blocks that never move once full; a place is the block's number in
        // the high bits and the offset inside it in the low ones.
        class Blocks final
        {
        public:
            Blocks() = default;
            Blocks(Blocks&& other) noexcept : m_list(std::move(other.m_list)) { other.m_list.clear(); }
            Blocks& operator=(Blocks&& other) noexcept;
            Blocks(const Blocks&) = delete;
            Blocks& operator=(const Blocks&) = delete;
            ~Blocks() { release(); }

            const char* at(uint32_t place) const
            {
                return m_list[place >> kWithinBits].data + (place & kWithinMask);
            }
            // Where the next byte appended will go.
            uint32_t end() const
            {
                return (static_cast<uint32_t>(m_list.size() - 1) << kWithinBits) | m_list.back().used;
            }
            // Room for size more bytes at the end: the last block grown while it may, or a new one.
            void makeRoom(size_t size)
            {
                if (m_list.empty() || m_list.back().used + size > m_list.back().capacity)
                    grow(size);
            }
            // A new block unless room more bytes can still go into the last one.
            void startBlockUnless(size_t room);
            void append(const char* data, size_t size) // after makeRoom
            {
                if (size == 0)
                    return; // an empty text may have no bytes at all to copy from
                Block& last = m_list.back();
                std::memcpy(last.data + last.used, data, size);
                last.used += static_cast<uint32_t>(size);
            }
            void shrink();

        private:
            void grow(size_t size);
            void addBlock(size_t capacity);
            void release();
            std::vector<Block> m_list;
        };

        bool isApart(size_t r) const { return ((m_apart[r >> 6] >> (r & 63)) & 1) != 0; }
        const char* runStart(size_t run) const { return m_runs.at(m_runStarts[run]); }
        // The bytes of a row kept in its run: after those of the rows before it in the run, whose
        // lengths are summed eight at a time. A run's sixteen lengths always have room in their
        // chunk (chunks grow from sixteen by doubling and shrink to whole runs), though those past
        // the last row are not set: they are masked off.
        QByteArrayView inRun(size_t r) const
        {
            const size_t first = r & ~(kRun - 1);
            const uint8_t* lengths = &m_lengths[first];
            const size_t before = r - first;
            uint64_t low = 0;
            uint64_t high = 0;
            std::memcpy(&low, lengths, 8);
            std::memcpy(&high, lengths + 8, 8);
            low &= before >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * before)) - 1;
            high &= before <= 8 ? 0 : (uint64_t{1} << (8 * (before - 8))) - 1;
            constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
            const uint64_t pairs = (low & kEvenBytes) + ((low >> 8) & kEvenBytes) + (high & kEvenBytes) +
                                   ((high >> 8) & kEvenBytes);
            const auto offset = static_cast<size_t>((pairs * 0x0001000100010001u) >> 48);
            return QByteArrayView(runStart(r >> kRunShift) + offset, lengths[before]);
        }
        QByteArrayView apart(size_t r) const;
        static QByteArrayView withLength(const char* p);
        template <typename T> T wide(int row) const
        {
            T v{};
            const QByteArrayView b = bytes(row);
            std::memcpy(&v, b.data(), std::min(sizeof v, static_cast<size_t>(b.size())));
            return v;
        }
        // One bit for the row in bits, set or not; a new word every 64 rows.
        static void appendBit(std::vector<uint64_t>& bits, size_t row, bool set)
        {
            if ((row & 63) == 0)
                bits.push_back(0);
            bits.back() |= uint64_t{set} << (row & 63);
        }
        static void setBit(std::vector<uint64_t>& bits, size_t row, bool set)
        {
            const uint64_t bit = uint64_t{1} << (row & 63);
            bits[row >> 6] = set ? (bits[row >> 6] | bit) : (bits[row >> 6] & ~bit);
        }
        void appendNull();
        void appendInt32(int32_t value)
        {
            const size_t row = m_values.size();
            m_values.push_back(static_cast<uint32_t>(value));
            appendBit(m_present, row, true);
        }
        void appendBytes(QByteArrayView bytes)
        {
            // the loading loop's common case, kept inline: a short cell in a run already begun
            const size_t row = m_lengths.size();
            const auto length = static_cast<size_t>(bytes.size());
            if (!m_fixed && length <= kLongest && (row & (kRun - 1)) != 0) {
                m_runs.makeRoom(length);
                m_runs.append(bytes.data(), length);
                m_lengths.push_back(static_cast<uint8_t>(length));
                appendBit(m_present, row, true);
                appendBit(m_apart, row, false);
                return;
            }
            appendOtherBytes(bytes);
        }
        void appendOtherBytes(QByteArrayView bytes);
        void beginRunIfDue(size_t row);
        void setNull(int row);
        void setBytes(int row, QByteArrayView bytes);
        void setFirstByte(size_t row, QByteArrayView bytes); // when firstBytes() keeps the row
        static uint8_t firstByteOf(QByteArrayView bytes)
        {
            return bytes.isEmpty() ? 0 : static_cast<uint8_t>(bytes.front());
        }
        void setInt32(int row, int32_t value);
        uint32_t storeApart(QByteArrayView bytes);
        void shrink();

        FieldType m_type;
        bool m_fixed;                    // the value itself kept in m_values
        std::vector<uint64_t> m_present; // one bit per row, set when not null
        // fixed columns
        ChunkedArray<uint32_t> m_values;
        // the others
        ChunkedArray<uint8_t> m_lengths;   // each row's bytes in its run (0 for a null or long cell)
        std::vector<uint32_t> m_runStarts; // where each run's bytes start in m_runs
        Blocks m_runs;
        std::vector<uint64_t> m_apart; // one bit per row, set when its bytes are kept apart
        Blocks m_apartBytes;           // each cell kept apart: its length, then its bytes
        std::vector<std::pair<uint32_t, uint32_t>> m_loadedApart; // row and place, by row
        std::unordered_map<uint32_t, uint32_t> m_changedApart;    // row and place, set after loading
        mutable std::vector<uint8_t> m_firstBytes;                // see firstBytes(); none until asked for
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
