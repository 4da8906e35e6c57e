/*
 * Wraps one prepared Firebird statement through the engine's object API. The constructor rewrites
 * :name parameters to positional "?", prepares the text or takes a kept statement, and records
 * each output column's type, offsets and length within one output buffer. bind stores QVariant
 * values by name or position; execute and open write them into the input message, then run the
 * statement or open a cursor whose next() fills the output buffer, from which the readers decode
 * cells directly. execute and open clear m_reusable before calling the engine and set it again
 * only on success, and a kept statement goes back to its connection only while it is set.
 */
#include "platform/firebird/FbStatement.h"

#include "platform/firebird/FbApi.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbInputMessage.h"
#include "platform/firebird/FbTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace fb {

using namespace detail;

namespace {

constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kStatementExecProcedure = 8;
constexpr int kSqlDialect = 3;

// Most bytes one character takes in the charset; a column's byte length divided by it gives the
// declared character count, e.g. a UTF-8 CHAR(10) of 40 bytes gives 10. Any other charset counts
// as one byte per character.
unsigned bytesPerChar(unsigned charset)
{
    switch (charset) {
    case kCharsetUtf8:
        return 4;
    case 3: // UNICODE_FSS
        return 3;
    default:
        return 1;
    }
}

ColumnType columnType(unsigned sqlType, int subType, int scale)
{
    // The low bit of a Firebird SQL type marks a nullable column, so it is cleared before
    // matching. Scaled integers map to Double and are scaled when read.
    switch (sqlType & ~1u) {
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_TEXT:
        return ColumnType::FixedText;
    case SQL_SHORT:
        return scale == 0 ? ColumnType::SmallInt : ColumnType::Double;
    case SQL_LONG:
        return scale == 0 ? ColumnType::Integer : ColumnType::Double;
    case SQL_INT64:
        return scale == 0 ? ColumnType::BigInt : ColumnType::Double;
    case SQL_FLOAT:
        return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_TIMESTAMP:
        return ColumnType::Timestamp;
    case SQL_BLOB:
        return subType == 1 ? ColumnType::TextBlob : ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::Other;
    }
}

// A fixed-text cell holds the text and then blanks up to its byte length; keep as many
// characters as the column declares, so the padding reads as the column's width.
QByteArrayView firstChars(const char* data, unsigned byteLength, unsigned chars)
{
    unsigned pos = 0;
    // Steps over whole UTF-8 sequences by their lead byte: below 0x80 one byte, below 0xE0 two,
    // below 0xF0 three, otherwise four. For CHAR(3) holding "é" (C3 A9 then ten blanks in 12
    // bytes), three characters end at byte 4, keeping "é" and two blanks.
    for (unsigned n = 0; n < chars && pos < byteLength; ++n) {
        const auto lead = static_cast<unsigned char>(data[pos]);
        pos += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return QByteArrayView(data, std::min(pos, byteLength));
}

double applyScale(qint64 raw, int scale)
{
    double v = static_cast<double>(raw);
    // Divides once per decimal place, e.g. raw 12345 with scale -2 gives 123.45; a scale of zero
    // or above leaves the value as it is.
    for (int i = 0; i < -scale; ++i)
        v /= 10.0;
    return v;
}

} // namespace

QString positionalSql(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // Quoted literals and quoted names are copied unchanged, so a colon inside them, as in
        // '10:30', is not taken for a parameter.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char(':') && i + 1 < n &&
                   (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

Statement::Statement(Transaction& transaction, const QString& sql, Reuse reuse)
    : m_transaction(transaction), m_attachNumber(transaction.connection().attachNumber())
{
    // When the statement is Kept, this rewritten UTF-8 text is the key under which it is looked up
    // and later stored.
    const QByteArray text = positionalSql(sql, &m_parameterNames).toUtf8();
    Connection& connection = transaction.connection();
    Firebird::IAttachment* attachment = connection.handle();
    if (!attachment)
        throw Error(QStringLiteral("The database connection is not open"));
    // A statement kept on the connection for the identical text is taken over; when none comes
    // back, m_statement stays null and the text is prepared below.
    if (reuse == Reuse::Kept) {
        m_keptText = text;
        m_statement = connection.takeKept(text);
    }
    if (!m_statement) {
        m_statement = checked([&](auto* s) {
            // Prepared in SQL dialect 3, with the output metadata fetched along with the prepare.
            return attachment->prepare(s, transaction.handle(), 0, text.constData(), kSqlDialect,
                                       Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        });
    }
    try {
        m_type = checked([&](auto* s) { return m_statement->getType(s); });
        m_outMeta = checked([&](auto* s) { return m_statement->getOutputMetadata(s); });
        const unsigned count = checked([&](auto* s) { return m_outMeta->getCount(s); });
        m_columns.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            Column col;
            // The column's metadata calls share one Status, which is checked once after all of
            // them.
            Status st;
            col.name = QString::fromUtf8(m_outMeta->getAlias(st.get(), i));
            col.relation = QString::fromUtf8(m_outMeta->getRelation(st.get(), i));
            const unsigned type = m_outMeta->getType(st.get(), i);
            col.scale = m_outMeta->getScale(st.get(), i);
            col.type = columnType(type, m_outMeta->getSubType(st.get(), i), col.scale);
            col.offset = m_outMeta->getOffset(st.get(), i);
            col.nullOffset = m_outMeta->getNullOffset(st.get(), i);
            col.byteLength = m_outMeta->getLength(st.get(), i);
            col.charLength = col.byteLength / bytesPerChar(m_outMeta->getCharSet(st.get(), i));
            col.nullable = m_outMeta->isNullable(st.get(), i);
            st.check();
            m_columns.push_back(std::move(col));
        }
        // The output buffer holds a whole output message, zero-filled; each column's offset and
        // nullOffset point into it.
        m_outBuffer.assign(checked([&](auto* s) { return m_outMeta->getMessageLength(s); }), 0);
        m_values.resize(m_parameterNames.size());
        // With no :name in the text, the count of input parameters comes from the prepared
        // statement, and each gets an empty name so positions 0 to count-1 can be bound.
        if (m_parameterNames.isEmpty()) {
            // "?" written directly in the text still needs a value each
            Firebird::IMessageMetadata* in =
                checked([&](auto* s) { return m_statement->getInputMetadata(s); });
            const unsigned inCount = checked([&](auto* s) { return in->getCount(s); });
            in->release();
            for (unsigned i = 0; i < inCount; ++i)
                m_parameterNames.append(QString());
            m_values.resize(inCount);
        }
    } catch (...) {
        if (m_outMeta)
            m_outMeta->release();
        m_statement->release();
        throw;
    }
}

Statement::~Statement()
{
    Status status;
    // A cursor still open is closed first; if closing fails, the statement is not returned to the
    // connection.
    if (m_cursor) {
        m_cursor->close(status.get());
        if (status.failed()) {
            m_cursor->release();
            m_reusable = false;
        }
    }
    if (m_outMeta)
        m_outMeta->release();
    // Only a Kept statement whose calls all succeeded goes back to the connection, tagged with the
    // attachment number it was prepared on; it is not freed here.
    if (!m_keptText.isEmpty() && m_reusable) {
        m_transaction.connection().keep(m_keptText, m_statement, m_attachNumber);
        return;
    }
    m_statement->free(status.get());
    if (status.failed())
        m_statement->release();
}

void Statement::bind(const QString& name, const QVariant& value)
{
    bool found = false;
    // Every position carrying the name gets the value, since a name may appear several times; the
    // loop does not stop at the first match.
    for (qsizetype i = 0; i < m_parameterNames.size(); ++i) {
        if (m_parameterNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_values[static_cast<size_t>(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Statement::bind(int position, const QVariant& value)
{
    if (position < 0 || static_cast<size_t>(position) >= m_values.size())
        throw Error(QStringLiteral("Parameter %1 out of range").arg(position));
    m_values[static_cast<size_t>(position)] = value;
}

void Statement::writeInput()
{
    Firebird::IMessageMetadata* declared = checked([&](auto* s) { return m_statement->getInputMetadata(s); });
    Firebird::IAttachment* attachment = m_transaction.connection().handle();
    // Blob parameters are written through this callback: a new blob is created in the statement's
    // transaction, filled in segments of at most 32768 bytes, closed, and its id copied into the
    // message at idData. A 70000-byte value goes as 32768, 32768 and 4464 bytes.
    auto writeBlob = [&](const QByteArray& bytes, unsigned char* idData) {
        ISC_QUAD id;
        Firebird::IBlob* blob = checked(
            [&](auto* s) { return attachment->createBlob(s, m_transaction.handle(), &id, 0, nullptr); });
        Status bs;
        for (qsizetype pos = 0; pos < bytes.size() && !bs.failed(); pos += 32768) {
            const auto chunk = static_cast<unsigned>(std::min<qsizetype>(32768, bytes.size() - pos));
            blob->putSegment(bs.get(), chunk, bytes.constData() + pos);
        }
        // On a failed segment the blob is cancelled, and the segment's error, taken before the
        // cancel, is the one thrown.
        if (bs.failed()) {
            Error error = bs.toError();
            Status cs;
            blob->cancel(cs.get());
            if (cs.failed())
                blob->release();
            throw error;
        }
        blob->close(bs.get());
        bs.check();
        std::memcpy(idData, &id, sizeof id);
    };
    try {
        // The declared input metadata is released on both paths; the message is built from it and
        // the bound values on each run.
        m_input.build(declared, m_values, writeBlob);
    } catch (...) {
        declared->release();
        throw;
    }
    declared->release();
}

qint64 Statement::execute()
{
    // An open cursor is closed before the statement runs again.
    close();
    // Cleared until the run succeeds, so an exception below keeps the statement from being reused.
    m_reusable = false;
    writeInput();
    // Only EXECUTE PROCEDURE with output columns is given the output message, which fills
    // m_outBuffer as the single row the readers then see.
    const bool procedure = m_type == kStatementExecProcedure && !m_columns.empty();
    checked([&](auto* s) {
        m_statement->execute(s, m_transaction.handle(), m_input.metadata(), m_input.data(),
                             procedure ? m_outMeta : nullptr, procedure ? m_outBuffer.data() : nullptr);
    });
    const auto changed =
        static_cast<qint64>(checked([&](auto* s) { return m_statement->getAffectedRecords(s); }));
    m_reusable = true;
    return changed;
}

void Statement::open()
{
    close();
    m_reusable = false;
    writeInput();
    m_cursor = checked([&](auto* s) {
        return m_statement->openCursor(s, m_transaction.handle(), m_input.metadata(), m_input.data(),
                                       m_outMeta, 0);
    });
    m_reusable = true;
}

bool Statement::next()
{
    if (!m_cursor)
        throw Error(QStringLiteral("The statement has no open cursor"));
    const int result = checked([&](auto* s) { return m_cursor->fetchNext(s, m_outBuffer.data()); });
    // Any result other than RESULT_OK, such as the end of the rows, gives false.
    return result == Firebird::IStatus::RESULT_OK;
}

void Statement::close()
{
    if (!m_cursor)
        return;
    // The member is cleared before closing, so even a failed close leaves no cursor for a second
    // close or the destructor.
    Firebird::IResultSet* cursor = m_cursor;
    m_cursor = nullptr;
    Status status;
    cursor->close(status.get());
    if (status.failed()) {
        cursor->release();
        status.check();
    }
}

int Statement::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool Statement::isNull(int column) const
{
    // The null indicator is a short at nullOffset, nonzero for NULL.
    return *reinterpret_cast<const short*>(m_outBuffer.data() + m_columns[column].nullOffset) != 0;
}

QByteArrayView Statement::textBytes(int column) const
{
    const Column& col = m_columns[column];
    const auto* data = reinterpret_cast<const char*>(cell(column));
    // A VARCHAR cell starts with a two-byte length followed by that many bytes; a CHAR cell is cut
    // to its declared characters; other types give an empty view.
    if (col.type == ColumnType::Text) {
        unsigned short len;
        std::memcpy(&len, data, sizeof len);
        return QByteArrayView(data + sizeof len, len);
    }
    if (col.type == ColumnType::FixedText)
        return firstChars(data, col.byteLength, col.charLength);
    return {};
}

qint64 Statement::integer(int column) const
{
    const unsigned char* data = cell(column);
    switch (m_columns[column].type) {
    case ColumnType::SmallInt: {
        qint16 v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case ColumnType::Integer: {
        qint32 v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case ColumnType::BigInt: {
        qint64 v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case ColumnType::Boolean:
        return *data ? 1 : 0;
    default:
        return value(column).toLongLong();
    }
}

qint64 Statement::julianDay(int column) const
{
    ISC_DATE d; // a timestamp starts with its date part
    std::memcpy(&d, cell(column), sizeof d);
    // The stored date counts days from Firebird's epoch; adding that epoch's Julian day gives the
    // number QDate::fromJulianDay takes.
    return static_cast<qint64>(d) + kJulianDayOfFirebirdEpoch;
}

int Statement::msecsSinceMidnight(int column) const
{
    ISC_TIME t;
    const unsigned char* data = cell(column);
    // A timestamp stores its date first, so its time starts sizeof(ISC_DATE) bytes in.
    std::memcpy(&t, data + (m_columns[column].type == ColumnType::Timestamp ? sizeof(ISC_DATE) : 0),
                sizeof t);
    // ISC_TIME counts ten-thousandths of a second, so 10:00 is 360000000 and becomes 36000000
    // milliseconds.
    return static_cast<int>(t / 10);
}

QByteArray Statement::blob(int column) const
{
    ISC_QUAD id;
    std::memcpy(&id, cell(column), sizeof id);
    Firebird::IAttachment* attachment = m_transaction.connection().handle();
    Firebird::IBlob* handle =
        checked([&](auto* s) { return attachment->openBlob(s, m_transaction.handle(), &id, 0, nullptr); });
    QByteArray bytes;
    char buffer[32768];
    Status st;
    // Segments are read through the 32 KiB buffer and appended while the result is RESULT_OK or
    // RESULT_SEGMENT, the latter for a segment longer than the buffer; any other result ends the
    // loop, and the status tells a failure from the blob's end.
    for (;;) {
        unsigned length = 0;
        const int result = handle->getSegment(st.get(), sizeof buffer, buffer, &length);
        if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT) {
            bytes.append(buffer, length);
            continue;
        }
        break;
    }
    // On failure the handle is released without closing and the read error is thrown.
    if (st.failed()) {
        Error error = st.toError();
        handle->release();
        throw error;
    }
    handle->close(st.get());
    st.check();
    return bytes;
}

QVariant Statement::value(int column) const
{
    if (isNull(column))
        return {};
    const Column& col = m_columns[column];
    const unsigned char* data = cell(column);
    switch (col.type) {
    case ColumnType::Text:
    case ColumnType::FixedText:
        return QString::fromUtf8(textBytes(column));
    case ColumnType::SmallInt:
    case ColumnType::Integer:
        return static_cast<int>(integer(column));
    case ColumnType::BigInt:
        return integer(column);
    case ColumnType::Boolean:
        return *data != 0;
    case ColumnType::Float: {
        float f;
        std::memcpy(&f, data, sizeof f);
        return static_cast<double>(f);
    }
    case ColumnType::Double: {
        // Scaled integers are read by their stored width of 2, 4 or 8 bytes and then scaled; an
        // unscaled Double column holds an 8-byte double.
        if (col.scale != 0) {
            qint64 raw = 0;
            if (col.byteLength == 2) {
                qint16 v;
                std::memcpy(&v, data, 2);
                raw = v;
            } else if (col.byteLength == 4) {
                qint32 v;
                std::memcpy(&v, data, 4);
                raw = v;
            } else {
                std::memcpy(&raw, data, 8);
            }
            return applyScale(raw, col.scale);
        }
        double d;
        std::memcpy(&d, data, sizeof d);
        return d;
    }
    case ColumnType::Date:
        return QDate::fromJulianDay(julianDay(column));
    case ColumnType::Time:
        return QTime::fromMSecsSinceStartOfDay(msecsSinceMidnight(column));
    case ColumnType::Timestamp:
        return QDateTime(QDate::fromJulianDay(julianDay(column)),
                         QTime::fromMSecsSinceStartOfDay(msecsSinceMidnight(column)));
    case ColumnType::TextBlob:
        return QString::fromUtf8(blob(column));
    case ColumnType::Blob:
        return blob(column);
    // Types not decoded here give an invalid QVariant, the same as NULL.
    case ColumnType::Other:
        break;
    }
    return {};
}

} // namespace fb
