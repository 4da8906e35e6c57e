/*
 * Turns text typed by a user into dates, times, integers, floats and date-times, reading dates day
 * first. Any text it rejects throws ConversionError with a Portuguese message, and displayTextOf
 * turns stored values back into text in the same layouts.
 */
#include "platform/dataset/Conversions.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace ds {

QString notADate(const QString& text)
{
    return QStringLiteral("'%1' não é uma data válida").arg(text);
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' não é um número inteiro válido").arg(text);
}

QDate toDate(const QString& text)
{
    // Blanks are tolerated around the numbers: a masked editor pads a one-digit day or
    // month with a leading blank.
    static const QRegularExpression pattern(QStringLiteral("^ *(\\d{1,2}) */ *(\\d{1,2}) */ *(\\d{4}) *$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        // Day, month and year come from captures 1, 2 and 3. Text that matches but names no real
        // day, such as a 31st in a 30-day month, still throws.
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        if (date.isValid())
            return date;
    }
    throw ConversionError(notADate(text));
}

QTime toTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The text is trimmed, then read with seconds first and without them next; H takes a one- or
    // two-digit hour.
    for (const auto* format : {"H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    throw ConversionError(QStringLiteral("'%1' não é uma hora válida").arg(text));
}

int toInteger(const QString& text)
{
    // Leading blanks are allowed but trailing ones are not: "  -12" gives -12 and "12 " throws.
    // Values beyond int, or too long for toLongLong, throw as well.
    static const QRegularExpression pattern(QStringLiteral("^ *([+-]?\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        bool ok = false;
        const qlonglong value = match.captured(1).toLongLong(&ok);
        if (ok && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    }
    throw ConversionError(notAnInteger(text));
}

double toFloat(const QString& text)
{
    bool ok = false;
    // A comma is read as the decimal point, so "3,5" gives 3.5. Infinite and NaN results throw.
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(text));
    return value;
}

QDateTime toDateTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^ *(\\d{1,2}) */ *(\\d{1,2}) */ *(\\d{4})(?: +(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)? *$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) {
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
        // Time and seconds are optional. An absent capture is an empty string whose toInt is 0, so
        // a date alone gives midnight.
        const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    throw ConversionError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
}

bool isBlankDateText(const QString& text)
{
    // Text made only of blanks, slashes, colons and underscores counts as blank, and so does empty
    // text.
    for (QChar c : text) {
        if (!c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char(':') && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

QString displayTextOf(const QVariant& value, FieldType type)
{
    // A null value shows as empty text. Time shows without seconds and Blob as a fixed label.
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

} // namespace ds
