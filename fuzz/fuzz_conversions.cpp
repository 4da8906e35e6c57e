// Dates, times and numbers as typed: a text either converts or is refused with a
// ConversionError, and what converts reads back the same from its own display text.

#include "fuzz/FuzzInput.h"
#include "platform/dataset/Conversions.h"

#include <QString>

#include <cmath>

// Every converter is tried on the same text. A ConversionError means the text was refused and is
// ignored; any other exception leaves this function, and a failed require stops the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QDate date = ds::toDate(text);
        fuzz::require(date.isValid());
        // A converted date must read back the same from its own display text, so display and
        // parsing stay in step.
        fuzz::require(ds::toDate(ds::displayTextOf(date, ds::FieldType::Date)) == date);
    } catch (const ds::ConversionError&) {
    }
    try {
        const QTime time = ds::toTime(text);
        fuzz::require(time.isValid());
        // The time is written back in the 24-hour HH:mm:ss form, not through its display text.
        fuzz::require(ds::toTime(time.toString(QStringLiteral("HH:mm:ss"))) == time);
    } catch (const ds::ConversionError&) {
    }
    try {
        const QDateTime moment = ds::toDateTime(text);
        fuzz::require(moment.date().isValid() && moment.time().isValid());
    } catch (const ds::ConversionError&) {
    }
    try {
        const int value = ds::toInteger(text);
        fuzz::require(ds::toInteger(QString::number(value)) == value);
    } catch (const ds::ConversionError&) {
    }
    try {
        const double value = ds::toFloat(text);
        fuzz::require(std::isfinite(value));
        // Seventeen significant digits are enough for any finite double to print and read back as
        // the same value.
        fuzz::require(ds::toFloat(QString::number(value, 'g', 17)) == value);
    } catch (const ds::ConversionError&) {
    }
    // These calls check nothing; they only have to survive any text.
    ds::isBlankDateText(text);
    for (ds::FieldType type : {ds::FieldType::String, ds::FieldType::Date, ds::FieldType::Time,
                               ds::FieldType::DateTime, ds::FieldType::Blob})
        ds::displayTextOf(text, type);
    return 0;
}
