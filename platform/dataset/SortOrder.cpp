/*
 * Puts row numbers of a column store into index order, and compares two rows in that same order. A
 * lone Integer, Boolean, Date or Time field sorts as packed 64-bit integers. Any other index
 * builds one byte string per row whose unsigned byte order is the index order, then sorts
 * references to those strings. rowSortsBefore compares the values directly instead of building
 * keys; both ways put nulls first.
 */
#include "platform/dataset/SortOrder.h"

#include "platform/dataset/TextCollation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace ds {

namespace {

// Types whose value the column holds as a 32-bit int, which the packed key of sortRows can carry.
bool isFixed32(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Boolean || type == FieldType::Date ||
           type == FieldType::Time;
}

template <typename T> int compareValues(T x, T y)
{
    // Gives -1, 0 or 1 without subtracting, which could overflow for int64 values.
    return (x > y) - (x < y);
}

void appendBigEndian(std::string& key, uint64_t value, int bytes)
{
    // Writes the low bytes of value, most significant first, so unsigned byte comparison orders
    // them as numbers; e.g. 0x12345678 with bytes 4 gives 12 34 56 78.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        key.push_back(static_cast<char>(value >> shift));
}

// One field's part of a row's key: 0 for null, else 1 and bytes in the field's order.
void appendFieldKey(std::string& key, const ColumnStore::Column& column, int row)
{
    if (column.isNull(row)) {
        key.push_back('\0');
        return;
    }
    key.push_back('\1');
    switch (column.type()) {
    case FieldType::Integer:
    case FieldType::Boolean:
    case FieldType::Date:
    case FieldType::Time:
        // Flipping the sign bit makes signed order match unsigned order: -1 becomes 0x7FFFFFFF and
        // 0 becomes 0x80000000, so negatives come first.
        appendBigEndian(key, static_cast<uint32_t>(column.int32(row)) ^ 0x80000000u, 4);
        break;
    case FieldType::DateTime:
        appendBigEndian(key, static_cast<uint64_t>(column.int64(row)) ^ (uint64_t{1} << 63), 8);
        break;
    case FieldType::Float: {
        const double d = column.real(row);
        const auto bits = std::bit_cast<uint64_t>(d == 0 ? 0.0 : d); // -0 ties with 0
        // A negative double gets every bit flipped, so a larger magnitude sorts lower; a
        // non-negative one gets the sign bit set, so it follows every negative.
        appendBigEndian(key, (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63), 8);
        break;
    }
    default:
        appendTextSortKey(column.bytes(row), key);
        break;
    }
}

// Refers into the shared key buffer by offset rather than by pointer, because the buffer may move
// while later keys are appended.
struct KeyRef
{
    uint64_t head[2]; // the key's first sixteen bytes, big-endian, zero-padded
    uint32_t offset;
    uint32_t length;
    int position; // in the rows given, for ties
};

uint64_t wordAt(const char* key, size_t length, size_t from)
{
    // Bytes past the key's end stay zero; e.g. with length 10 and from 8, only two bytes are
    // copied.
    unsigned char bytes[8] = {};
    if (length > from)
        std::memcpy(bytes, key + from, std::min<size_t>(8, length - from));
    uint64_t word = 0;
    for (const unsigned char b : bytes)
        word = (word << 8) | b;
    return word;
}

// Keys of the whole index laid end to end, compared sixteen bytes at once before the rest.
std::vector<int> sortByKeys(const ColumnStore& store, const std::vector<int>& fields,
                            const std::vector<int>& rows)
{
    std::string keys;
    keys.reserve(rows.size() * 48);
    std::vector<KeyRef> refs;
    refs.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t start = keys.size();
        for (const int f : fields)
            appendFieldKey(keys, store.column(f), rows[i]);
        refs.push_back({{0, 0},
                        static_cast<uint32_t>(start),
                        static_cast<uint32_t>(keys.size() - start),
                        static_cast<int>(i)});
    }
    // Taken only after every key is appended, since appending can reallocate keys.
    const char* base = keys.data();
    for (KeyRef& ref : refs) {
        ref.head[0] = wordAt(base + ref.offset, ref.length, 0);
        ref.head[1] = wordAt(base + ref.offset, ref.length, 8);
    }
    std::sort(refs.begin(), refs.end(), [base](const KeyRef& a, const KeyRef& b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        // With equal heads, a key of at most sixteen bytes is a prefix of the other, so only the
        // length decides.
        if (a.length > 16 && b.length > 16) {
            const int c =
                std::memcmp(base + a.offset + 16, base + b.offset + 16, std::min(a.length, b.length) - 16);
            if (c != 0)
                return c < 0;
        }
        if (a.length != b.length)
            return a.length < b.length;
        // Position as the last tie-break makes the order stable, which std::sort alone is not.
        return a.position < b.position;
    });
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const KeyRef& ref : refs)
        sorted.push_back(rows[static_cast<size_t>(ref.position)]);
    return sorted;
}

} // namespace

std::vector<int> sortRows(const ColumnStore& store, const std::vector<int>& fields, std::vector<int> rows)
{
    if (fields.empty())
        return rows;
    const ColumnStore::Column& first = store.column(fields.front());
    if (fields.size() > 1 || !isFixed32(first.type()))
        return sortByKeys(store, fields, rows);
    // One number or date: the value, nulls first, and the position in a single 64-bit key.
    std::vector<uint64_t> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const uint64_t value =
            first.isNull(row)
                ? 0
                : (static_cast<uint64_t>(static_cast<uint32_t>(first.int32(row)) ^ 0x80000000u) + 1);
        // A null gives value 0 and any other value gives 1 through 2^32, filling the top 33 bits,
        // while the position fills the low 31. A plain integer sort thus gives value order with
        // ties in the given order; e.g. -5 gives 0x7FFFFFFC, and null sorts before INT_MIN, which
        // gives 1.
        keys.push_back((value << 31) | i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const uint64_t key : keys)
        sorted.push_back(rows[static_cast<size_t>(key & 0x7FFFFFFFu)]);
    return sorted;
}

bool rowSortsBefore(const ColumnStore& store, const std::vector<int>& fields, int a, int b)
{
    for (const int f : fields) {
        const ColumnStore::Column& column = store.column(f);
        const bool na = column.isNull(a);
        const bool nb = column.isNull(b);
        if (na || nb) {
            if (na != nb)
                return na; // nulls first
            continue;
        }
        int c = 0;
        switch (column.type()) {
        case FieldType::Integer:
        case FieldType::Boolean:
        case FieldType::Date:
        case FieldType::Time:
            c = compareValues(column.int32(a), column.int32(b));
            break;
        case FieldType::DateTime:
            c = compareValues(column.int64(a), column.int64(b));
            break;
        case FieldType::Float:
            c = compareValues(column.real(a), column.real(b));
            break;
        default:
            c = compareText(column.bytes(a), column.bytes(b));
            break;
        }
        if (c != 0)
            return c < 0;
    }
    // All fields equal means not strictly before, which keeps this a strict weak order.
    return false;
}

} // namespace ds
