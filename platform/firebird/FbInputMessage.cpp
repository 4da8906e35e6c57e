/*
 * Builds a Firebird input message from QVariant values in two passes. First, a metadata builder
 * copied from the statement's declared parameters retypes each non-null, non-blob value to the
 * type its QVariant carries, with integers as INT64 and texts as UTF-8 VARCHARs of their own
 * length. The resulting metadata then sizes a zero-filled buffer. In the second pass, each value's
 * null flag and bytes are written at the offsets that metadata gives, and blob parameters are
 * filled through the caller's BlobWriter.
 */
#include "platform/firebird/FbInputMessage.h"

#include "platform/firebird/FbApi.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace fb {

using namespace detail;

namespace {

constexpr unsigned kCharsetUtf8 = 4;

QByteArray bytesOf(const QVariant& value)
{
    // A QByteArray goes as its own bytes; any other value goes as its text, in UTF-8.
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
}

// The type and length a value travels as; texts are given their bytes.
struct Slot
{
    unsigned type = SQL_VARYING;
    unsigned length = 0;
};

Slot slotFor(const QVariant& value, QByteArray& text, unsigned position)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        // All four integer kinds share one 64-bit slot; writeValue reads them back with
        // toLongLong.
        return {SQL_INT64, sizeof(qint64)};
    case QMetaType::Bool:
        return {SQL_BOOLEAN, 1};
    case QMetaType::Double:
        return {SQL_DOUBLE, sizeof(double)};
    case QMetaType::QDate:
        return {SQL_TYPE_DATE, sizeof(ISC_DATE)};
    case QMetaType::QTime:
        return {SQL_TYPE_TIME, sizeof(ISC_TIME)};
    case QMetaType::QDateTime:
        return {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)};
    default:
        break;
    }
    // Any other type, such as a QString, travels as text; text keeps these bytes so writeValue
    // writes exactly what was measured here.
    text = bytesOf(value);
    // The message counts parameters from 1, hence position + 1.
    if (text.size() > kMaxTextParameterBytes)
        throw Error(QStringLiteral("Um texto de %1 bytes não cabe num parâmetro do banco de dados (no máximo "
                                   "%2 bytes, parâmetro %3); nada foi enviado.")
                        .arg(text.size())
                        .arg(kMaxTextParameterBytes)
                        .arg(position + 1));
    // An empty text still gets a one-byte slot; writeValue then writes a length of 0 into it.
    return {SQL_VARYING, static_cast<unsigned>(std::max<qsizetype>(1, text.size()))};
}

void writeValue(unsigned type, const QVariant& value, const QByteArray& text, unsigned char* data,
                const InputMessage::BlobWriter& writeBlob)
{
    switch (type) {
    case SQL_INT64: {
        const qint64 n = value.toLongLong();
        std::memcpy(data, &n, sizeof n);
        break;
    }
    case SQL_BOOLEAN:
        *data = value.toBool() ? 1 : 0;
        break;
    case SQL_DOUBLE: {
        const double d = value.toDouble();
        std::memcpy(data, &d, sizeof d);
        break;
    }
    case SQL_TYPE_DATE: {
        const auto d = static_cast<ISC_DATE>(value.toDate().toJulianDay() - kJulianDayOfFirebirdEpoch);
        std::memcpy(data, &d, sizeof d);
        break;
    }
    case SQL_TYPE_TIME: {
        // Firebird times count ten-thousandths of a second: 12:00 is 43200000 ms, written as
        // 432000000.
        const auto t = static_cast<ISC_TIME>(value.toTime().msecsSinceStartOfDay() * 10);
        std::memcpy(data, &t, sizeof t);
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt = value.toDateTime();
        ISC_TIMESTAMP ts;
        ts.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - kJulianDayOfFirebirdEpoch);
        ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay() * 10);
        std::memcpy(data, &ts, sizeof ts);
        break;
    }
    case SQL_BLOB:
        writeBlob(bytesOf(value), data);
        break;
    default: { // SQL_VARYING, whose length slotFor has bounded
        // A VARCHAR slot begins with its byte count in 16 bits, followed by the bytes; the
        // kMaxTextParameterBytes check keeps that count in range.
        const auto length = static_cast<unsigned short>(text.size());
        std::memcpy(data, &length, sizeof length);
        std::memcpy(data + sizeof length, text.constData(), length);
        break;
    }
    }
}

} // namespace

InputMessage::~InputMessage()
{
    release();
}

void InputMessage::release()
{
    if (m_metadata) {
        m_metadata->release();
        m_metadata = nullptr;
    }
}

void InputMessage::build(Firebird::IMessageMetadata* declared, const std::vector<QVariant>& values,
                         const BlobWriter& writeBlob)
{
    // Released and cleared first, so a build that throws leaves neither metadata nor a buffer from
    // an earlier build.
    release();
    m_buffer.clear();
    const auto count = static_cast<unsigned>(values.size());
    // texts[i] carries parameter i's bytes from the first pass to the second.
    std::vector<QByteArray> texts(values.size());
    Firebird::IMetadataBuilder* builder = checked([&](auto* s) { return declared->getBuilder(s); });
    try {
        for (unsigned i = 0; i < count; ++i) {
            const QVariant& value = values[i];
            // Clearing the low bit drops Firebird's nullable flag, so the type compares with the
            // plain SQL_ constants.
            const unsigned declaredType = checked([&](auto* s) { return declared->getType(s, i); }) & ~1u;
            if (declaredType == SQL_BLOB)
                continue; // the id of a blob written with the value
            // A null value keeps its declared type; only its null flag is set in the second pass.
            if (value.isNull()) {
                if (declaredType == SQL_NULL) // "? is null": give it a type that holds nothing
                    checked([&](auto* s) { builder->setType(s, i, SQL_VARYING + 1); });
                continue;
            }
            const Slot slot = slotFor(value, texts[i], i);
            // The +1 marks the slot nullable, so the null flag written later is honoured; scale 0
            // makes integers whole numbers.
            checked([&](auto* s) { builder->setType(s, i, slot.type + 1); });
            checked([&](auto* s) { builder->setScale(s, i, 0); });
            checked([&](auto* s) { builder->setLength(s, i, slot.length); });
            if (slot.type == SQL_VARYING)
                checked([&](auto* s) { builder->setCharSet(s, i, kCharsetUtf8); });
        }
        m_metadata = checked([&](auto* s) { return builder->getMetadata(s); });
    } catch (...) {
        builder->release();
        throw;
    }
    builder->release();

    // Zero-filled, so the slots of null values hold zeros.
    m_buffer.assign(checked([&](auto* s) { return m_metadata->getMessageLength(s); }), 0);
    for (unsigned i = 0; i < count; ++i) {
        Status st;
        // One status serves these three queries and is checked once, after all of them.
        const unsigned offset = m_metadata->getOffset(st.get(), i);
        const unsigned nullOffset = m_metadata->getNullOffset(st.get(), i);
        const unsigned type = m_metadata->getType(st.get(), i) & ~1u;
        st.check();
        const QVariant& value = values[i];
        // A null flag of -1 marks a null value, and 0 marks a present one.
        const short nullFlag = value.isNull() ? -1 : 0;
        std::memcpy(m_buffer.data() + nullOffset, &nullFlag, sizeof nullFlag);
        // Blob parameters, skipped while building, reach writeValue here with their declared
        // SQL_BLOB type; writeBlob stores the value and writes the blob's id into the slot.
        if (!value.isNull())
            writeValue(type, value, texts[i], m_buffer.data() + offset, writeBlob);
    }
}

} // namespace fb
