/*
 * Asks the attachment's server for three database facts in one getInfo call and reads the reply.
 * The reply is a run of items, each a tag byte, a two-byte little-endian length and that many
 * value bytes, ending at isc_info_end. A truncated, failed or overrunning item becomes an Error,
 * as does a reply lacking the next transaction number or a valid creation date.
 */
#include "platform/firebird/FbDatabaseInfo.h"

#include "platform/firebird/FbApi.h"
#include "platform/firebird/FbConnection.h"

#include <cstring>

namespace fb {

using namespace detail;

namespace {

// An integer of the info buffer: little-endian, of the length given.
qint64 integerAt(const unsigned char* p, int length)
{
    quint64 value = 0;
    for (int i = 0; i < length; ++i)
        value |= static_cast<quint64>(p[i]) << (8 * i);
    // Example: length 2 with bytes 0xFF 0xFF gives 0xFFFF; the top bit of the last byte is set, so
    // every higher bit is filled and the result is -1.
    if (length > 0 && length < 8 && (p[length - 1] & 0x80))
        value |= ~quint64{0} << (8 * length); // negative: extend the sign
    return static_cast<qint64>(value);
}

} // namespace

DatabaseInfo databaseInfo(Connection& connection)
{
    Firebird::IAttachment* attachment = connection.handle();
    if (!attachment)
        throw Error(QStringLiteral("The database connection is not open"));
    static const unsigned char items[] = {isc_info_oldest_active, isc_info_next_transaction,
                                          isc_info_creation_date, isc_info_end};
    // Every bound check in the loop below keeps the reader inside these bytes.
    unsigned char buffer[128];
    checked([&](auto* s) { attachment->getInfo(s, sizeof items, items, sizeof buffer, buffer); });
    DatabaseInfo info;
    for (const unsigned char* p = buffer; p < buffer + sizeof buffer && *p != isc_info_end;) {
        const unsigned char item = *p++;
        // The p + 2 test makes sure both length bytes lie inside the buffer.
        if (item == isc_info_truncated || item == isc_info_error || p + 2 > buffer + sizeof buffer)
            throw Error(QStringLiteral("The server did not tell the database's transactions"));
        const int length = static_cast<int>(integerAt(p, 2));
        p += 2;
        if (p + length > buffer + sizeof buffer)
            throw Error(QStringLiteral("The server did not tell the database's transactions"));
        switch (item) {
        case isc_info_oldest_active:
            info.oldestActive = integerAt(p, length);
            break;
        case isc_info_next_transaction:
            info.nextTransaction = integerAt(p, length);
            break;
        case isc_info_creation_date:
            // A stamp of any other length leaves created invalid, which the final check turns into
            // an Error.
            if (length == sizeof(ISC_TIMESTAMP)) {
                ISC_TIMESTAMP stamp;
                std::memcpy(&stamp, p, sizeof stamp);
                // timestamp_time counts ten-thousandths of a second; dividing by 10 gives
                // milliseconds, so 360000000 becomes 36000000 ms, which is 10:00.
                info.created =
                    QDateTime(QDate::fromJulianDay(stamp.timestamp_date + kJulianDayOfFirebirdEpoch),
                              QTime::fromMSecsSinceStartOfDay(static_cast<int>(stamp.timestamp_time / 10)));
            }
            break;
        default:
            break;
        }
        p += length;
    }
    // oldestActive is not checked: a zero there is returned as it came.
    if (info.nextTransaction == 0 || !info.created.isValid())
        throw Error(QStringLiteral("The server did not tell the database's transactions"));
    return info;
}

} // namespace fb
