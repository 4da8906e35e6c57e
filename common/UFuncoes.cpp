/*
 * Checks CPF check digits and works out whole-year ages from two dates.
 */
#include "common/UFuncoes.h"

#include <cstdlib>

int cpfCheckDigit(int sum)
{
    // Truncating remainder: a negative sum can only come from texts with more than eleven
    // digits, and it yields 0.
    const int r = sum % 11;
    // A first sum of 162 leaves 162 % 11 = 8, giving 11 - 8 = 3; remainders 0 and 1 give 0.
    return r < 2 ? 0 : 11 - r;
}

bool TestaCpf(const QString& text)
{
    // The last two characters are the check digits and the loop never reads them; separators may
    // sit anywhere before them.
    const qsizetype bodyLength = text.size() - 2;
    int s1 = 0;
    int s2 = 0;
    int k = 0;
    for (qsizetype i = 0; i < bodyLength; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'/' || ch == u'-' || ch == u'.')
            continue;
        if (ch < u'0' || ch > u'9')
            throw ConversionError(ds::notAnInteger(QString(ch)));
        const int digit = ch.unicode() - u'0';
        ++k;
        // For "111.444.777-35", s1 weighs the nine digits 10 down to 2 (sum 162, d1 = 3) and s2
        // weighs them 11 down to 3 (sum 198). The first check digit then adds 2 × 3, so 198 + 6 =
        // 204, remainder 6, d2 = 5, and "35" matches.
        s1 += digit * (11 - k);
        s2 += digit * (12 - k);
    }
    const int d1 = cpfCheckDigit(s1);
    const int d2 = cpfCheckDigit(s2 + 2 * d1);
    return QString::number(d1) + QString::number(d2) == text.right(2);
}

int ageInYears(const QDate& birth, const QDate& today)
{
    constexpr qint64 msPerDay = 86'400'000;
    constexpr qint64 msPerYear = 31'557'600'000; // 365.25 days
    // Days times milliseconds, divided by a 365.25-day year: 2557 days gives 7 years and 2556 days
    // gives 6. llabs makes the order of the dates irrelevant.
    const qint64 diff = std::llabs((today.toJulianDay() - birth.toJulianDay()) * msPerDay);
    return static_cast<int>(diff / msPerYear);
}

QString ageText(const QDate& birth, const QDate& today)
{
    return QString::number(ageInYears(birth, today)) + u" Anos ";
}
