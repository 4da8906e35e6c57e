/*
 * Tests the platform helpers: IniFile's reading of sections, keys, defaults, missing files and
 * Latin-1 files; Brazilian Portuguese long and short dates; and Clock, with a fixed moment or the
 * system's.
 */
#include "platform/system/Clock.h"
#include "platform/system/IniFile.h"
#include "platform/system/Locale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeIni(const QTemporaryDir& dir, const QByteArray& text)
{
    // The QFile closes at the end of its scope, so the text is on disk before the path is
    // returned.
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
    return path;
}

TEST(IniFile, ReadsValuesAsTheyStand)
{
    QTemporaryDir dir;
    // Section "config" looked up as "CONFIG" and key "Database" looked up as "DATABASE" show
    // case-insensitive matching; the other two sections hold decoy DATABASE values, and lines end
    // in CRLF.
    const sys::IniFile ini(writeIni(dir, "; comment\r\n[Other]\r\nDATABASE=wrong\r\n[config]\r\n"
                                         "Database = /srv/db/banco.fdb \r\nPASSWORD=\r\nUSER_NAME=%HOME%\r\n"
                                         "HOSTNAME=srv:3050\r\n[CONFIG2]\r\nDATABASE=also wrong\r\n"));
    // The spaces around the value are trimmed.
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("DATABASE")),
              QStringLiteral("/srv/db/banco.fdb"));
    // A key present with an empty value gives the empty string, not the default.
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("PASSWORD"), QStringLiteral("x")),
              QString());
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("USER_NAME")), QStringLiteral("%HOME%"))
        << "no expansion";
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("HOSTNAME")),
              QStringLiteral("srv:3050"));
    // An absent key gives the default.
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("ROLE"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    const sys::IniFile ini(QStringLiteral("/nonexistent/config.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("DATABASE")), QString());
}

TEST(IniFile, AcceptsLatin1Files)
{
    QTemporaryDir dir;
    // The accented letters are written as single Latin-1 bytes, which are not valid UTF-8.
    const sys::IniFile ini(writeIni(dir, "[CONFIG]\nDATABASE=C:\\Educa\xe7\xe3o\\banco.fdb\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("CONFIG"), QStringLiteral("DATABASE")),
              QStringLiteral("C:\\Educação\\banco.fdb"));
}

TEST(Locale, BrazilianDates)
{
    EXPECT_EQ(sys::longDate(QDate(2026, 12, 11)), QStringLiteral("sexta-feira, 11 de dezembro de 2026"));
    EXPECT_EQ(sys::longDate(QDate(2026, 3, 2)), QStringLiteral("segunda-feira, 2 de março de 2026"));
    // Day and month are zero-padded, with the day first.
    EXPECT_EQ(sys::shortDate(QDate(2026, 3, 2)), QStringLiteral("02/03/2026"));
}

TEST(Clock, TakesTheGivenMomentOrTheSystemsOne)
{
    const QDateTime fixed(QDate(2026, 3, 2), QTime(23, 59, 30));
    const sys::Clock given([&fixed] { return fixed; });
    EXPECT_EQ(given.now(), fixed);
    EXPECT_EQ(given.today(), QDate(2026, 3, 2));

    // No function and an empty one both fall back to the system time, which is bracketed by two
    // readings of the current time.
    for (const sys::Clock& system : {sys::Clock(), sys::Clock(std::function<QDateTime()>())}) {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = system.now();
        EXPECT_LE(before, now);
        EXPECT_LE(now, QDateTime::currentDateTime());
    }
}

} // namespace
