#include "platform/dataset/ColumnStore.h"

#include "platform/dataset/DataError.h"

#include <cstdlib>
#include <new>

namespace ds {

namespace {

bool isFixed32(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Boolean || type == FieldType::Date ||
           type == FieldType::Time;
}

constexpr uint32_t kBlockSize = 1u << 20;

char* resized(char* data, size_t size)
{
    char* moved = static_cast<char*>(std::realloc(data, size));
    if (!moved)
        throw std::bad_alloc();
    return moved;
}

} // namespace

// ---- Column --------------------------------------------------------------------------------

ColumnStore::Column::Column(FieldType type) : m_type(type), m_fixed(isFixed32(type)) {}

ColumnStore::Column::Column(Column&& other) noexcept
    : m_type(other.m_type), m_fixed(other.m_fixed), m_refs(std::move(other.m_refs)),
      m_present(std::move(other.m_present)), m_blocks(std::move(other.m_blocks))
{
    other.m_blocks.clear();
}

ColumnStore::Column& ColumnStore::Column::operator=(Column&& other) noexcept
{
    if (this != &other) {
        release();
        m_type = other.m_type;
        m_fixed = other.m_fixed;
        m_refs = std::move(other.m_refs);
        m_present = std::move(other.m_present);
        m_blocks = std::move(other.m_blocks);
        other.m_blocks.clear();
    }
    return *this;
}

ColumnStore::Column::~Column()
{
    release();
}

void ColumnStore::Column::release()
{
    for (const Block& block : m_blocks)
        std::free(block.data);
    m_blocks.clear();
}

QByteArrayView ColumnStore::Column::longCell(const unsigned char* p)
{
    // lengths of 128 bytes and more take 7 bits per byte, the low ones first
    uint32_t length = 0;
    int shift = 0;
    while (*p & 0x80) {
        length |= static_cast<uint32_t>(*p++ & 0x7F) << shift;
        shift += 7;
    }
    length |= static_cast<uint32_t>(*p++) << shift;
    return QByteArrayView(reinterpret_cast<const char*>(p), length);
}

void ColumnStore::Column::appendOtherBytes(QByteArrayView bytes)
{
    if (m_fixed) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data(), std::min<size_t>(sizeof v, static_cast<size_t>(bytes.size())));
        appendInt32(v);
        return;
    }
    m_refs.push_back(store(bytes));
}

void ColumnStore::Column::setNull(int row)
{
    const auto r = static_cast<size_t>(row);
    if (m_fixed) {
        m_refs[r] = 0;
        m_present[r >> 6] &= ~(uint64_t{1} << (r & 63));
    } else {
        m_refs[r] = kNull;
    }
}

void ColumnStore::Column::setInt32(int row, int32_t value)
{
    if (!m_fixed) {
        setBytes(row, QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        return;
    }
    const auto r = static_cast<size_t>(row);
    m_refs[r] = static_cast<uint32_t>(value);
    m_present[r >> 6] |= uint64_t{1} << (r & 63);
}

void ColumnStore::Column::setBytes(int row, QByteArrayView bytes)
{
    if (m_fixed) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data(), std::min<size_t>(sizeof v, static_cast<size_t>(bytes.size())));
        setInt32(row, v);
        return;
    }
    m_refs[static_cast<size_t>(row)] = store(bytes);
}

// Appends the length and the bytes to the last block, or to a new one, and returns where
// they start: the block's number in the high bits, the place inside it in the low ones.
uint32_t ColumnStore::Column::store(QByteArrayView bytes)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    unsigned char header[5];
    size_t headerSize = 0;
    for (uint32_t rest = length;; rest >>= 7) {
        if (rest < 0x80) {
            header[headerSize++] = static_cast<unsigned char>(rest);
            break;
        }
        header[headerSize++] = static_cast<unsigned char>(0x80 | (rest & 0x7F));
    }
    const size_t need = headerSize + length;
    if (m_blocks.empty() || m_blocks.back().used + need > kBlockSize) {
        if (m_blocks.size() >= (kNull >> kWithinBits))
            throw DataError(QStringLiteral("Too much data in one column"));
        // a cell larger than a block gets one of its own, which nothing is appended to later
        const auto capacity = static_cast<uint32_t>(
            std::max<size_t>(need, m_blocks.empty() ? std::max<size_t>(256, need) : kBlockSize));
        m_blocks.push_back(Block{resized(nullptr, capacity), 0, capacity});
    } else if (m_blocks.back().used + need > m_blocks.back().capacity) {
        Block& last = m_blocks.back();
        const auto capacity = static_cast<uint32_t>(
            std::min<size_t>(kBlockSize, std::max<size_t>(size_t{last.capacity} * 2, last.used + need)));
        last.data = resized(last.data, capacity);
        last.capacity = capacity;
    }
    Block& block = m_blocks.back();
    const uint32_t ref = (static_cast<uint32_t>(m_blocks.size() - 1) << kWithinBits) | block.used;
    std::memcpy(block.data + block.used, header, headerSize);
    if (length > 0)
        std::memcpy(block.data + block.used + headerSize, bytes.data(), length);
    block.used += static_cast<uint32_t>(need);
    return ref;
}

void ColumnStore::Column::shrink()
{
    m_refs.shrink();
    m_present.shrink_to_fit();
    if (!m_blocks.empty() && m_blocks.back().used < m_blocks.back().capacity && m_blocks.back().used > 0) {
        Block& last = m_blocks.back();
        last.data = resized(last.data, last.used);
        last.capacity = last.used;
    }
    m_blocks.shrink_to_fit();
}

// ---- ColumnStore ---------------------------------------------------------------------------

void ColumnStore::reset(const std::vector<FieldDef>& fields)
{
    m_columns.clear();
    m_rows = 0;
    m_columns.reserve(fields.size());
    for (const FieldDef& field : fields)
        m_columns.emplace_back(field.type);
}

int ColumnStore::appendRow()
{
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
    for (int c = 0; c < columnCount(); ++c) {
        if (values.isNull(c))
            setNull(row, c);
        else
            setBytes(row, c, values.bytes(c));
    }
}

} // namespace ds
