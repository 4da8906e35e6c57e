// A statement's input message for any parameters: every declared type, every kind of value,
// texts of every length. A text is carried whole (its bytes and their count read back from the
// buffer the message describes) or, past the client's limit, refused before anything is sent;
// every other value reads back as bound.
//
// The input is read as parameters, each one 6 bytes: the declared type, the kind of value, a
// length (3 bytes, for texts) and a byte that seeds the value; a text's characters repeat the
// rest of the input.

#include "fuzz/FuzzInput.h"
#include "platform/firebird/FbApi.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbInputMessage.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using namespace fb::detail;

// One declared parameter as the metadata builder takes it: SQL type, byte length, subtype and
// character set. A charset of 0 means no charset is set.
struct Declared
{
    unsigned type;
    unsigned length;
    int subType;
    unsigned charset;
};

// The parameter types statements of this program declare.
const Declared kDeclared[] = {
    {SQL_VARYING, 255 * 4, 0, 4}, // VARCHAR(255) in UTF8
    {SQL_VARYING, 20 * 4, 0, 4},  // VARCHAR(20)
    {SQL_TEXT, 10 * 4, 0, 4},     // CHAR(10)
    {SQL_LONG, 4, 0, 0},          {SQL_SHORT, 2, 0, 0},     {SQL_INT64, 8, 0, 0},
    {SQL_DOUBLE, 8, 0, 0},        {SQL_FLOAT, 4, 0, 0},     {SQL_TYPE_DATE, 4, 0, 0},
    {SQL_TYPE_TIME, 4, 0, 0},     {SQL_TIMESTAMP, 8, 0, 0}, {SQL_BOOLEAN, 1, 0, 0},
    {SQL_BLOB, 8, 1, 4},          {SQL_BLOB, 8, 0, 0},      {SQL_NULL, 0, 0, 0},
};

// The longest text tried: past 16 bits, and past a megabyte now and then.
constexpr qsizetype kLongestText = (1 << 20) + 16;

// Builds a text from a nine-character alphabet that mixes ASCII, accented letters, the three-byte
// euro sign, a quote and the LIKE wildcards. Each pattern byte plus its position picks the next
// character, so even a one-byte pattern cycles through the whole alphabet. With an empty pattern
// the seed stands in for every byte; for example, seed 0 and length 3 give "aÇã".
QString textOf(qsizetype length, const QByteArray& pattern, uint8_t seed)
{
    static const char16_t kChars[] = {u'a', u'Ç', u'ã', u'€', u' ', u'\'', u'%', u'_', u'0'};
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = pattern.isEmpty() ? seed : static_cast<uint8_t>(pattern[i % pattern.size()]);
        text += QChar(kChars[(byte + i) % std::size(kChars)]);
    }
    return text;
}

// The kind byte modulo 10 picks the type of value, and the seed fixes the value itself. Kind 0 is
// null, kind 8 is the text as UTF-8 bytes, and kind 9 is the text itself.
QVariant valueOf(uint8_t kind, qsizetype length, uint8_t seed, const QByteArray& pattern)
{
    switch (kind % 10) {
    case 0:
        return {};
    case 1:
        // Seed 255 is odd and gives -255 × 8388617 = -2139097335, which still fits in an int.
        return (seed % 2 ? -1 : 1) * static_cast<int>(seed) * 8388617; // up to nearly 2^31
    case 2:
        // Shifting the seed by up to 55 bits reaches from small values to nearly 64 bits. For
        // example, seed 200 is shifted by 32.
        return static_cast<qlonglong>(static_cast<quint64>(seed) << (seed % 56));
    case 3:
        return seed % 2 == 0;
    case 4:
        return seed * 1.25 - 100;
    case 5:
        // Years run from 1 up to 9946 (1 + 255 × 39), so dates far outside everyday ranges are
        // tried.
        return QDate(1 + seed * 39, 1 + seed % 12, 1 + seed % 28);
    case 6:
        return QTime(seed % 24, seed % 60, (seed * 7) % 60, (seed * 13) % 1000);
    case 7:
        return QDateTime(QDate(1900 + seed, 1 + seed % 12, 1 + seed % 28), QTime(seed % 24, seed % 60));
    case 8:
        return textOf(length, pattern, seed).toUtf8(); // bytes, as a blob or a text takes them
    default:
        return textOf(length, pattern, seed);
    }
}

// d.type + 1 sets the low bit, which Firebird reads as a nullable column; getType below strips it
// again with & ~1u. The builder is released once the metadata is taken, and the caller must
// release the metadata returned.
Firebird::IMessageMetadata* declaredMetadata(const std::vector<Declared>& declared)
{
    Firebird::IMetadataBuilder* builder = checked(
        [&](auto* s) { return master()->getMetadataBuilder(s, static_cast<unsigned>(declared.size())); });
    for (unsigned i = 0; i < declared.size(); ++i) {
        const Declared& d = declared[i];
        checked([&](auto* s) { builder->setType(s, i, d.type + 1); });
        checked([&](auto* s) { builder->setLength(s, i, d.length); });
        checked([&](auto* s) { builder->setSubType(s, i, d.subType); });
        if (d.charset)
            checked([&](auto* s) { builder->setCharSet(s, i, d.charset); });
    }
    Firebird::IMessageMetadata* metadata = checked([&](auto* s) { return builder->getMetadata(s); });
    builder->release();
    return metadata;
}

// Reads from a position in the buffer that may be unaligned, so memcpy is used instead of a
// pointer cast.
template <typename T> T read(const unsigned char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Byte arrays are taken as they are and anything else as the UTF-8 of its text. This matches the
// two text kinds of valueOf.
QByteArray bytesOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // At most 12 parameters of 6 bytes each are read. Up to 64 of the bytes after them become the
    // text pattern.
    constexpr size_t kParameterBytes = 6;
    const size_t count = std::min<size_t>(size / kParameterBytes, 12);
    const QByteArray pattern(reinterpret_cast<const char*>(data) + count * kParameterBytes,
                             static_cast<qsizetype>(std::min<size_t>(size - count * kParameterBytes, 64)));
    std::vector<Declared> declared;
    std::vector<QVariant> values;
    for (size_t p = 0; p < count; ++p) {
        const uint8_t* in = data + p * kParameterBytes;
        declared.push_back(kDeclared[in[0] % std::size(kDeclared)]);
        // Three little-endian bytes give up to 16777215. Reducing that modulo kLongestText + 1
        // lets every length from 0 to kLongestText occur.
        const qsizetype length = (in[2] | in[3] << 8 | in[4] << 16) % (kLongestText + 1);
        values.push_back(valueOf(in[1], length, in[5], pattern));
    }

    std::vector<QByteArray> blobs;
    // Keeps each blob's bytes in order and writes its sequence number as the 8-byte id, so the
    // blob cells can be matched back to their bytes.
    const fb::InputMessage::BlobWriter writeBlob = [&](const QByteArray& bytes, unsigned char* id) {
        const auto number = static_cast<quint64>(blobs.size());
        blobs.push_back(bytes);
        std::memcpy(id, &number, sizeof number);
    };
    bool tooLong = false;
    // Predicts refusal: build must throw only when some text bound to a non-blob parameter has
    // more UTF-8 bytes than fb::kMaxTextParameterBytes.
    for (size_t i = 0; i < values.size(); ++i) {
        const bool text =
            values[i].typeId() == QMetaType::QString || values[i].typeId() == QMetaType::QByteArray;
        if (text && declared[i].type != SQL_BLOB && bytesOf(values[i]).size() > fb::kMaxTextParameterBytes)
            tooLong = true;
    }

    Firebird::IMessageMetadata* declaredMeta = declaredMetadata(declared);
    fb::InputMessage message;
    try {
        message.build(declaredMeta, values, writeBlob);
    } catch (const fb::Error&) {
        declaredMeta->release();
        fuzz::require(tooLong); // refused only for a text past the limit
        return 0;
    }
    declaredMeta->release();
    fuzz::require(!tooLong);

    // Cells are read through the message's own metadata because values travel in the types the
    // message chose, not always the declared ones.
    Firebird::IMessageMetadata* meta = message.metadata();
    const std::vector<unsigned char>& buffer = message.buffer();
    // The buffer must be exactly the message length the metadata reports.
    fuzz::require(buffer.size() == checked([&](auto* s) { return meta->getMessageLength(s); }));
    size_t blobNumber = 0;
    for (unsigned i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        // Clearing the low bit compares the type without its nullable mark.
        const unsigned type = checked([&](auto* s) { return meta->getType(s, i); }) & ~1u;
        const unsigned offset = checked([&](auto* s) { return meta->getOffset(s, i); });
        const unsigned nullOffset = checked([&](auto* s) { return meta->getNullOffset(s, i); });
        const unsigned length = checked([&](auto* s) { return meta->getLength(s, i); });
        fuzz::require(nullOffset + sizeof(short) <= buffer.size());
        fuzz::require(offset + length <= buffer.size());
        const short nullFlag = read<short>(buffer.data() + nullOffset);
        // The null flag must be set exactly for null values. Null cells are not checked further.
        fuzz::require((nullFlag != 0) == value.isNull());
        if (value.isNull())
            continue;
        const unsigned char* cell = buffer.data() + offset;
        switch (type) {
        // A VARYING cell is a 2-byte length followed by the bytes. The length must equal the
        // value's UTF-8 size and fit the declared length.
        case SQL_VARYING: {
            const QByteArray bytes = bytesOf(value);
            const auto carried = read<unsigned short>(cell);
            fuzz::require(carried == bytes.size() && carried <= length);
            fuzz::require(std::memcmp(cell + sizeof carried, bytes.constData(), carried) == 0);
            break;
        }
        // Blobs are written in parameter order, so the nth blob cell must carry id n and the nth
        // recorded bytes.
        case SQL_BLOB:
            fuzz::require(read<quint64>(cell) == blobNumber && blobs[blobNumber] == bytesOf(value));
            ++blobNumber;
            break;
        case SQL_INT64:
            fuzz::require(read<qint64>(cell) == value.toLongLong());
            break;
        case SQL_BOOLEAN:
            fuzz::require((*cell != 0) == value.toBool());
            break;
        case SQL_DOUBLE:
            fuzz::require(read<double>(cell) == value.toDouble());
            break;
        // The date is stored as days from the Firebird epoch; adding kJulianDayOfFirebirdEpoch
        // turns it into a Julian day.
        case SQL_TYPE_DATE:
            fuzz::require(QDate::fromJulianDay(read<ISC_DATE>(cell) + kJulianDayOfFirebirdEpoch) ==
                          value.toDate());
            break;
        // The time is stored in units of 100 microseconds, so dividing by 10 gives milliseconds.
        case SQL_TYPE_TIME:
            fuzz::require(QTime::fromMSecsSinceStartOfDay(static_cast<int>(read<ISC_TIME>(cell) / 10)) ==
                          value.toTime());
            break;
        case SQL_TIMESTAMP: {
            const auto moment = read<ISC_TIMESTAMP>(cell);
            fuzz::require(QDateTime(QDate::fromJulianDay(moment.timestamp_date + kJulianDayOfFirebirdEpoch),
                                    QTime::fromMSecsSinceStartOfDay(
                                        static_cast<int>(moment.timestamp_time / 10))) == value.toDateTime());
            break;
        }
        default:
            fuzz::require(false); // a value travels in one of the types above
        }
    }
    // Every blob that was written must have been matched by a cell.
    fuzz::require(blobNumber == blobs.size());
    return 0;
}
