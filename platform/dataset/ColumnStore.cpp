/*
 * Stores a dataset's rows column by column: Integer, Boolean, Date and Time cells as 32-bit values
 * with a presence bit, every other cell as bytes. Loaded bytes lie in runs of sixteen rows, one
 * after another in Blocks, and each row keeps a one-byte length. A cell over 255 bytes, and every
 * value set after loading, goes to a second Blocks behind a variable-length header and is found by
 * row through a sorted list or a map. Blocks hands out 32-bit places (block number above, offset
 * in the low 20 bits) rather than pointers that could move. Rows are loaded by appending to every
 * column in turn; later changes are written apart and old bytes are never reclaimed.
 */
#include "platform/dataset/ColumnStore.h"

#include "platform/dataset/DataError.h"

#include <cstdlib>
#include <new>

namespace ds {

namespace {

// These four types are kept as their 32-bit value; every other type as bytes.
bool isFixed32(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Boolean || type == FieldType::Date ||
           type == FieldType::Time;
}

// realloc with a null pointer allocates. On failure bad_alloc is thrown, and the old block, still
// valid, stays in the list.
char* resized(char* data, size_t size)
{
    char* moved = static_cast<char*>(std::realloc(data, size));
    if (!moved)
        throw std::bad_alloc();
    return moved;
}

} // namespace

// ---- Blocks --------------------------------------------------------------------------------

ColumnStore::Column::Blocks& ColumnStore::Column::Blocks::operator=(Blocks&& other) noexcept
{
    // A self-move does nothing. Otherwise this side's blocks are freed before taking the other's,
    // and the other's list is emptied so its destructor frees nothing.
    if (this != &other) {
        release();
        m_list = std::move(other.m_list);
        other.m_list.clear();
    }
    return *this;
}

void ColumnStore::Column::Blocks::release()
{
    for (const Block& block : m_list)
        std::free(block.data);
    m_list.clear();
}

void ColumnStore::Column::Blocks::addBlock(size_t capacity)
{
    // A place keeps kWithinBits for the offset, so only 2^(32-20) = 4096 blocks can be numbered.
    if (m_list.size() >= (size_t{1} << (32 - kWithinBits)))
        throw DataError(QStringLiteral("Too much data in one column"));
    m_list.push_back(Block{resized(nullptr, capacity), 0, static_cast<uint32_t>(capacity)});
}

void ColumnStore::Column::Blocks::grow(size_t size)
{
    if (m_list.empty()) {
        addBlock(std::max<size_t>(256, size)); // a small table stays small
        return;
    }
    Block& last = m_list.back();
    // The last block is grown by doubling, capped at kBlockSize, while the bytes still fit within
    // a full block: with 200 of 256 used and 100 more wanted, capacity becomes max(512, 300) =
    // 512. realloc may move it, which is why places are kept rather than pointers.
    if (last.capacity < kBlockSize && last.used + size <= kBlockSize) {
        const size_t capacity =
            std::min<size_t>(kBlockSize, std::max<size_t>(size_t{last.capacity} * 2, last.used + size));
        last.data = resized(last.data, capacity);
        last.capacity = static_cast<uint32_t>(capacity);
        return;
    }
    // a cell larger than a block gets one of its own, which nothing is appended to later
    addBlock(std::max<size_t>(size, kBlockSize));
}

// Called at each run's start so all of a run's bytes share one block, because inRun adds offsets
// to the run's start pointer. It only starts blocks; makeRoom still grows the capacity.
void ColumnStore::Column::Blocks::startBlockUnless(size_t room)
{
    if (m_list.empty())
        addBlock(256);
    else if (m_list.back().used + room > kBlockSize)
        addBlock(kBlockSize);
}

void ColumnStore::Column::Blocks::shrink()
{
    if (m_list.empty())
        return;
    Block& last = m_list.back();
    // An empty last block is left as it is rather than resized to zero bytes.
    if (last.used < last.capacity && last.used > 0) {
        last.data = resized(last.data, last.used);
        last.capacity = last.used;
    }
    m_list.shrink_to_fit();
}

// ---- Column --------------------------------------------------------------------------------

ColumnStore::Column::Column(FieldType type) : m_type(type), m_fixed(isFixed32(type)) {}

ColumnStore::Column::Column(Column&& other) noexcept = default;
ColumnStore::Column& ColumnStore::Column::operator=(Column&& other) noexcept = default;
ColumnStore::Column::~Column() = default;

// Reads the header that storeApart writes: 300 is stored as 0xAC 0x02 and read as 44 from the
// first byte's low seven bits plus 2 << 7 = 256.
QByteArrayView ColumnStore::Column::withLength(const char* cell)
{
    // the length first, 7 bits to a byte, the low ones first
    const auto* p = reinterpret_cast<const unsigned char*>(cell);
    uint32_t length = 0;
    int shift = 0;
    while (*p & 0x80) {
        length |= static_cast<uint32_t>(*p++ & 0x7F) << shift;
        shift += 7;
    }
    length |= static_cast<uint32_t>(*p++) << shift;
    return QByteArrayView(reinterpret_cast<const char*>(p), length);
}

QByteArrayView ColumnStore::Column::apart(size_t r) const
{
    const auto row = static_cast<uint32_t>(r);
    // A value set after loading is looked up first, so it overrides a loaded long cell of the same
    // row. Otherwise the row must be in m_loadedApart, which is sorted because rows are appended
    // in order.
    if (!m_changedApart.empty()) {
        const auto changed = m_changedApart.find(row);
        if (changed != m_changedApart.end())
            return withLength(m_apartBytes.at(changed->second));
    }
    const auto loaded = std::lower_bound(m_loadedApart.begin(), m_loadedApart.end(), row,
                                         [](const auto& entry, uint32_t key) { return entry.first < key; });
    return withLength(m_apartBytes.at(loaded->second));
}

void ColumnStore::Column::beginRunIfDue(size_t row)
{
    // Rows 0, 16, 32 and so on open a run; 16 × 255 = 4080 bytes of room are kept so the whole run
    // fits in one block.
    if ((row & (kRun - 1)) != 0)
        return;
    // a whole run of the longest cells fits in the block it begins in
    m_runs.startBlockUnless(kRun * kLongest);
    m_runStarts.push_back(m_runs.end());
}

void ColumnStore::Column::appendNull()
{
    // A null fixed cell still takes a 0 value; a null byte cell takes length 0 and is not apart,
    // so the run's offsets are unchanged.
    if (m_fixed) {
        const size_t row = m_values.size();
        m_values.push_back(0);
        appendBit(m_present, row, false);
        return;
    }
    const size_t row = m_lengths.size();
    beginRunIfDue(row);
    m_lengths.push_back(0);
    appendBit(m_present, row, false);
    appendBit(m_apart, row, false);
}

void ColumnStore::Column::appendOtherBytes(QByteArrayView bytes)
{
    if (m_fixed) {
        // A fixed column takes at most the first four bytes, zero-filled when there are fewer.
        int32_t v = 0;
        std::memcpy(&v, bytes.data(), std::min<size_t>(sizeof v, static_cast<size_t>(bytes.size())));
        appendInt32(v);
        return;
    }
    const size_t row = m_lengths.size();
    beginRunIfDue(row);
    const auto length = static_cast<size_t>(bytes.size());
    // Over 255 bytes the cell is stored apart, and its length in the run stays 0.
    const bool isLong = length > kLongest;
    if (isLong) {
        m_loadedApart.emplace_back(static_cast<uint32_t>(row), storeApart(bytes));
    } else {
        m_runs.makeRoom(length);
        m_runs.append(bytes.data(), length);
    }
    m_lengths.push_back(isLong ? 0 : static_cast<uint8_t>(length));
    appendBit(m_present, row, true);
    appendBit(m_apart, row, isLong);
}

void ColumnStore::Column::setNull(int row)
{
    const auto r = static_cast<size_t>(row);
    if (m_fixed)
        m_values[r] = 0;
    // Only the presence bit is cleared: a byte cell's length and its bytes stay where they are,
    // and bytes() checks null first.
    setBit(m_present, r, false);
    setFirstByte(r, {});
}

void ColumnStore::Column::setInt32(int row, int32_t value)
{
    // A byte column stores the integer as its four raw bytes.
    if (!m_fixed) {
        setBytes(row, QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        return;
    }
    const auto r = static_cast<size_t>(row);
    m_values[r] = static_cast<uint32_t>(value);
    setBit(m_present, r, true);
}

void ColumnStore::Column::setBytes(int row, QByteArrayView bytes)
{
    if (m_fixed) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data(), std::min<size_t>(sizeof v, static_cast<size_t>(bytes.size())));
        setInt32(row, v);
        return;
    }
    // the row's length stays in its run: the rows after it find their bytes by it
    const auto r = static_cast<size_t>(row);
    // Every changed cell goes apart, even a short one, because rewriting its run length would
    // shift where each later row of the run finds its bytes. The map entry is replaced and the
    // previous bytes stay in m_apartBytes.
    m_changedApart[static_cast<uint32_t>(row)] = storeApart(bytes);
    setBit(m_present, r, true);
    setBit(m_apart, r, true);
    setFirstByte(r, bytes);
}

const std::vector<uint8_t>& ColumnStore::Column::firstBytes(int rowCount) const
{
    const auto count = static_cast<size_t>(rowCount);
    // Only rows past those already cached are read, so repeated calls cost nothing once caught up;
    // a fixed column must never be asked.
    size_t r = m_firstBytes.size();
    if (r >= count)
        return m_firstBytes;
    Q_ASSERT(!m_fixed);
    m_firstBytes.resize(count);
    // run by run, each row's bytes right after the row before's (a row kept apart keeps its
    // length in the run all the same)
    while (r < count) {
        // End of r's run, or count if sooner: r = 20 with count = 40 gives 32.
        const size_t end = std::min((r & ~(kRun - 1)) + kRun, count);
        // When resuming mid-run, inRun sums the lengths of the earlier rows in the run, so p
        // starts right at row r.
        const char* p = inRun(r).data(); // where the row's bytes start in its run
        for (; r < end; ++r) {
            const size_t length = m_lengths[r];
            if (isNull(static_cast<int>(r)))
                m_firstBytes[r] = 0;
            else if (isApart(r))
                m_firstBytes[r] = firstByteOf(apart(r));
            else
                m_firstBytes[r] = length == 0 ? 0 : static_cast<uint8_t>(*p);
            // Null cells and long loaded cells have length 0, and a cell changed later keeps its
            // loaded length, so stepping by it lands on the next row's bytes.
            p += length;
        }
    }
    return m_firstBytes;
}

void ColumnStore::Column::setFirstByte(size_t row, QByteArrayView bytes)
{
    // Only a row already cached is updated; later rows are read at the next call.
    if (row < m_firstBytes.size())
        m_firstBytes[row] = firstByteOf(bytes);
}

uint32_t ColumnStore::Column::storeApart(QByteArrayView bytes)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    // Up to five bytes, seven length bits each, with the high bit set on all but the last.
    char header[5];
    size_t headerSize = 0;
    for (uint32_t rest = length;; rest >>= 7) {
        if (rest < 0x80) {
            header[headerSize++] = static_cast<char>(rest);
            break;
        }
        header[headerSize++] = static_cast<char>(0x80 | (rest & 0x7F));
    }
    // Room for header and bytes is made together so both lie next to each other in one block, as
    // withLength reads them. The place is taken after makeRoom, since a new block may have begun.
    m_apartBytes.makeRoom(headerSize + length);
    const uint32_t place = m_apartBytes.end();
    m_apartBytes.append(header, headerSize);
    m_apartBytes.append(bytes.data(), length);
    return place;
}

void ColumnStore::Column::shrink()
{
    m_present.shrink_to_fit();
    m_values.shrink();
    // Lengths are trimmed to whole runs so inRun's 16-byte read stays in allocated memory.
    m_lengths.shrink(kRun);
    m_runStarts.shrink_to_fit();
    m_runs.shrink();
    m_apart.shrink_to_fit();
    m_apartBytes.shrink();
    m_loadedApart.shrink_to_fit();
}

// ---- ColumnStore ---------------------------------------------------------------------------

void ColumnStore::reset(const std::vector<FieldDef>& fields)
{
    // Drops every row and makes one empty column per field, in the fields' order.
    m_columns.clear();
    m_rows = 0;
    m_columns.reserve(fields.size());
    for (const FieldDef& field : fields)
        m_columns.emplace_back(field.type);
}

int ColumnStore::appendRow()
{
    // Every column gets a null before the count grows; the new row's index is returned.
    for (Column& c : m_columns)
        c.appendNull();
    return m_rows++;
}

void ColumnStore::shrink()
{
    for (Column& c : m_columns)
        c.shrink();
}

void ColumnStore::setValue(int row, int column, const QVariant& value)
{
    // The value goes through a one-cell RowBuilder so it is converted as a packed row would be; if
    // it converts to null, the cell is set null.
    RowBuilder builder;
    builder.begin(1);
    addCell(builder, value, col(column).type());
    const PackedRow cell = builder.finish();
    if (cell.isNull(0))
        setNull(row, column);
    else
        setBytes(row, column, cell.bytes(0));
}

void ColumnStore::appendValue(int column, const QVariant& value)
{
    RowBuilder builder;
    builder.begin(1);
    addCell(builder, value, col(column).type());
    const PackedRow cell = builder.finish();
    if (cell.isNull(0))
        appendNull(column);
    else
        appendBytes(column, cell.bytes(0));
}

QVariant ColumnStore::value(int row, int column) const
{
    return cellValueOf(StoredRow(*this, row), column, col(column).type());
}

PackedRow ColumnStore::pack(int row) const
{
    RowBuilder builder;
    builder.begin(columnCount());
    for (int c = 0; c < columnCount(); ++c) {
        if (isNull(row, c))
            builder.addNull();
        else
            builder.addBytes(bytes(row, c));
    }
    return builder.finish();
}

void ColumnStore::assign(int row, const PackedRow& values)
{
    // Written through setBytes, so each non-null cell of a byte column is stored apart.
    for (int c = 0; c < columnCount(); ++c) {
        if (values.isNull(c))
            setNull(row, c);
        else
            setBytes(row, c, values.bytes(c));
    }
}

} // namespace ds
