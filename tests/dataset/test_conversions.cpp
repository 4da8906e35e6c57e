/*
 * Pins down the text-to-value conversions in ds: toDate, toInteger, toFloat, toDateTime and
 * toTime. For each one the tests give inputs that must be accepted, with the value each must
 * yield. They also give inputs that must be rejected with a ConversionError whose message quotes
 * the whole input between apostrophes and adds a fixed Portuguese phrase. Date cases and the
 * simple error cases run as parameterized suites, where each case's name field becomes its test
 * name. The date-time and time tests loop over inline lists instead. The last test checks what()
 * as UTF-8 bytes.
 */
#include "platform/dataset/Conversions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// One accepted date: name labels the instance, text is what toDate reads, and date is the value it
// must return.
struct DateCase
{
    const char* name;
    const char* text;
    QDate date;
};

class ToDateTest : public testing::TestWithParam<DateCase>
{
};

TEST_P(ToDateTest, ReadsDayMonthYear)
{
    // The UTF-8 literal becomes a QString first because toDate takes a QString.
    EXPECT_EQ(ds::toDate(QString::fromUtf8(GetParam().text)), GetParam().date);
}

// The cases show the day/month/year order, one or two digits for day and month, and a leading
// blank as an input mask leaves it. "5/3/2024" must read as 5 March, not 3 May.
INSTANTIATE_TEST_SUITE_P(Cases, ToDateTest,
                         testing::Values(DateCase{"TwoDigitDayAndMonth", "05/03/2024", QDate(2024, 3, 5)},
                                         DateCase{"OneDigitDayAndMonth", "5/3/2024", QDate(2024, 3, 5)},
                                         DateCase{"MaskPaddedDay", " 5/03/2024", QDate(2024, 3, 5)},
                                         DateCase{"LeapDay", "29/02/2024", QDate(2024, 2, 29)},
                                         DateCase{"LastDayOfYear", "31/12/1999", QDate(1999, 12, 31)}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             // gtest accepts only letters, digits and underscores in instance
                             // names, and every name given here already uses only these.
                             return std::string(info.param.name);
                         });

// One input that must be rejected. All three error suites share this type.
struct BadTextCase
{
    const char* name;
    const char* text;
};

class ToDateErrorTest : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(ToDateErrorTest, QuotesTheWholeText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    // FAIL() returns from the test body, so a conversion that returns normally is reported once.
    // Any exception other than ConversionError is left to propagate, and gtest counts it as a
    // failure.
    try {
        ds::toDate(text);
        FAIL() << "no error raised";
    } catch (const ds::ConversionError& error) {
        // The expected message is built from the input itself, so even a blank mask such as "  /
        // /    " must be quoted unchanged.
        EXPECT_EQ(error.message(), u'\'' + text + u"' não é uma data válida");
    }
}

// Rejected dates include a blank mask, an empty text, impossible days or months, a two-digit year,
// ISO order and a partly typed year.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToDateErrorTest,
    testing::Values(BadTextCase{"EmptyMask", "  /  /    "}, BadTextCase{"Empty", ""},
                    BadTextCase{"NoSuchDay", "31/02/2024"}, BadTextCase{"MonthThirteen", "01/13/2024"},
                    BadTextCase{"TwoDigitYear", "05/03/24"}, BadTextCase{"IsoOrder", "2024-03-05"},
                    BadTextCase{"HalfTyped", "05/03/2   "}),
    [](const testing::TestParamInfo<BadTextCase>& info) { return std::string(info.param.name); });

// Leading zeros are accepted. 2147483647 is the largest 32-bit value, and the error suite rejects
// 2147483648, one above it.
TEST(ToIntegerTest, ReadsSignedDecimals)
{
    EXPECT_EQ(ds::toInteger(QStringLiteral("42")), 42);
    EXPECT_EQ(ds::toInteger(QStringLiteral("-7")), -7);
    EXPECT_EQ(ds::toInteger(QStringLiteral("007")), 7);
    EXPECT_EQ(ds::toInteger(QStringLiteral("2147483647")), 2147483647);
}

class ToIntegerErrorTest : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(ToIntegerErrorTest, QuotesTheWholeText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        ds::toInteger(text);
        FAIL() << "no error raised";
    } catch (const ds::ConversionError& error) {
        EXPECT_EQ(error.message(), u'\'' + text + u"' não é um número inteiro válido");
    }
}

// Only whole decimal text is accepted: letters after the digits, a decimal point and an int32
// overflow are all refused.
INSTANTIATE_TEST_SUITE_P(Cases, ToIntegerErrorTest,
                         testing::Values(BadTextCase{"Empty", ""}, BadTextCase{"Letters", "abc"},
                                         BadTextCase{"TrailingLetter", "12a"}, BadTextCase{"Decimal", "1.5"},
                                         BadTextCase{"TooLarge", "2147483648"}),
                         [](const testing::TestParamInfo<BadTextCase>& info) {
                             return std::string(info.param.name);
                         });

// Either ',' or '.' works as the decimal mark, surrounding blanks are ignored and exponents are
// accepted. Exact equality is sound because 1.5, -2.25 and 1000 are exact in binary.
TEST(ToFloatTest, ReadsEitherDecimalSeparator)
{
    EXPECT_EQ(ds::toFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(ds::toFloat(QStringLiteral(" -2.25 ")), -2.25);
    EXPECT_EQ(ds::toFloat(QStringLiteral("1e3")), 1000.0);
}

class ToFloatErrorTest : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(ToFloatErrorTest, QuotesTheWholeText)
{
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        ds::toFloat(text);
        FAIL() << "no error raised";
    } catch (const ds::ConversionError& error) {
        EXPECT_EQ(error.message(), u'\'' + text + u"' não é um número válido");
    }
}

// inf and nan are refused as values. 1e999 lies beyond the double range, and "1,5.2" uses both
// marks.
INSTANTIATE_TEST_SUITE_P(Cases, ToFloatErrorTest,
                         testing::Values(BadTextCase{"Empty", ""}, BadTextCase{"Letters", "abc"},
                                         BadTextCase{"Infinity", "inf"}, BadTextCase{"NotANumber", "nan"},
                                         BadTextCase{"Overflow", "1e999"},
                                         BadTextCase{"TwoSeparators", "1,5.2"}),
                         [](const testing::TestParamInfo<BadTextCase>& info) {
                             return std::string(info.param.name);
                         });

// A date without a time gives midnight, and a time may have one-digit hours and optional seconds.
TEST(ToDateTimeTest, ReadsADateAndAnOptionalTime)
{
    EXPECT_EQ(ds::toDateTime(QStringLiteral("15/03/2026")), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_EQ(ds::toDateTime(QStringLiteral("5/3/2026 9:30")), QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    EXPECT_EQ(ds::toDateTime(QStringLiteral("15/03/2026 23:59:58")),
              QDateTime(QDate(2026, 3, 15), QTime(23, 59, 58)));
    // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining bad inputs. "24:00" and a
    // bare hour are refused.
    for (const char* bad : {"", "31/02/2026", "15/03/2026 24:00", "15/03/2026 9", "2026-03-15"}) {
        try {
            ds::toDateTime(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ds::ConversionError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("'%1' não é uma data e hora válida").arg(QString::fromUtf8(bad)));
        }
    }
}

TEST(ToTimeTest, ReadsHoursMinutesAndSecondsAndSaysInPortugueseWhatItCannot)
{
    EXPECT_EQ(ds::toTime(QStringLiteral(" 9:30")), QTime(9, 30));
    EXPECT_EQ(ds::toTime(QStringLiteral("23:59:58")), QTime(23, 59, 58));
    // A blank time mask, hour 24, minute 61 and words are all refused with the same message form.
    for (const char* bad : {"", "  :  ", "24:00", "9:61", "nove"}) {
        try {
            ds::toTime(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ds::ConversionError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("'%1' não é uma hora válida").arg(QString::fromUtf8(bad)));
        }
    }
}

// notAnInteger builds the message text that ConversionError carries. what() must return that text
// as UTF-8 bytes, so the non-ASCII input and the accented letters of the phrase come out as
// multi-byte sequences.
TEST(ConversionErrorTest, WhatIsUtf8)
{
    const ds::ConversionError error(ds::notAnInteger(QStringLiteral("Ç")));
    EXPECT_STREQ(error.what(), "'\xc3\x87' n\xc3\xa3o \xc3\xa9 um n\xc3\xbamero inteiro v\xc3\xa1lido");
}

} // namespace
