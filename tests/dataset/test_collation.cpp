/*
 * Checks that the byte sort keys built by appendTextSortKey order texts exactly as compareText
 * does, and that sortRows orders rows as a stable sort under rowSortsBefore would. keyOf turns one
 * text into its key, and compareKeys compares two keys byte by byte. sign reduces both sides of
 * every expectation to -1, 0 or 1, so only the direction of each comparison is checked. Keys of
 * two fields placed end to end are also checked against a comparison made field by field.
 * sampleRows builds the seeded store that the row sorting test uses.
 */
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/SortOrder.h"
#include "platform/dataset/TextCollation.h"

#include <QByteArray>
#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace ds;

namespace {

// Only the sign of a comparison is promised, so results are cut down to -1, 0 or 1; e.g. sign(-17)
// is 0 - 1 = -1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// std::string::compare goes through char_traits<char>, which compares bytes as unsigned values. On
// a common prefix the shorter key sorts first, which is how a sort key stored as bytes is meant to
// be read.
int compareKeys(const std::string& a, const std::string& b)
{
    return sign(a.compare(b));
}

// appendTextSortKey appends to what it is given, so each text starts from an empty string to get a
// key of its own.
std::string keyOf(const QByteArray& text)
{
    std::string key;
    appendTextSortKey(text, key);
    return key;
}

// Texts that meet every rule of the order: case, accents, prefixes, digits, signs, letters
// beyond Latin-1, a zero byte, and characters whose weight needs more than one byte.
const std::vector<QByteArray> kTexts = {
    QByteArray(),
    QByteArray("A"),
    QByteArray("a"),
    QByteArray("AGUA"),
    QByteArray("agua"),
    QByteArray("ÁGUA"),
    QByteArray("ágUA"),
    QByteArray("AGUAS"),
    QByteArray("AGU"),
    QByteArray("B"),
    QByteArray("CA"),
    QByteArray("ÇA"),
    QByteArray("CONCEIÇÃO"),
    QByteArray("CONCEICAO"),
    QByteArray("1° PERIODO"),
    QByteArray("1 PERIODO"),
    QByteArray("MARIA SILVA"),
    QByteArray("MARIA SILVA "),
    QByteArray("MARIA  SILVA"),
    QByteArray("ß"),
    QByteArray("ı"),
    QByteArray("I"),
    QByteArray("Ω"),
    QByteArray("ω"),
    QByteArray("日本"),
    QByteArray("\xF0\x9F\x98\x80"), // beyond the 16-bit range
    QByteArray("\xC3"),             // a lead byte alone
    QByteArray("A\0B", 3),
    QByteArray("A\0", 2),
    QByteArray("A\0\0", 3),
    QByteArray("~"),
    QByteArray("\x7F"),
};

// Each ordered pair of the 32 texts, each text with itself included, gives 1024 checks. The hex of
// both texts labels a failure because several of them hold bytes that cannot be printed.
TEST(TextSortKey, OrdersAsTheTextComparison)
{
    for (const QByteArray& a : kTexts) {
        for (const QByteArray& b : kTexts) {
            EXPECT_EQ(compareKeys(keyOf(a), keyOf(b)), sign(compareText(a, b)))
                << a.toHex().constData() << " against " << b.toHex().constData();
        }
    }
}

// The 6 texts give 6^4 = 1296 pairs of rows. For example, "AB"|"" against "A"|"ÁB" must take its
// sign from compareText("AB", "A") alone, so the second field's key must never outweigh a first
// field that differs.
TEST(TextSortKey, KeysOfSeveralFieldsOrderFieldByField)
{
    // Every pair of two-field rows: the first field decides unless it ties.
    const std::vector<QByteArray> some = {QByteArray("AB"), QByteArray("ab"),     QByteArray("A"),
                                          QByteArray("ÁB"), QByteArray("A\0", 2), QByteArray()};
    for (const QByteArray& a1 : some) {
        for (const QByteArray& a2 : some) {
            for (const QByteArray& b1 : some) {
                for (const QByteArray& b2 : some) {
                    const int first = sign(compareText(a1, b1));
                    // The second field is consulted only when the first ties, as with "AB"|"A"
                    // against "AB"|"ab".
                    const int expected = first != 0 ? first : sign(compareText(a2, b2));
                    EXPECT_EQ(compareKeys(keyOf(a1) + keyOf(a2), keyOf(b1) + keyOf(b2)), expected)
                        << a1.toHex().constData() << "|" << a2.toHex().constData() << " against "
                        << b1.toHex().constData() << "|" << b2.toHex().constData();
                }
            }
        }
    }
}

// Rows of texts that share long beginnings, differ in case and accents, repeat, or are
// missing, with a date and a number beside them.
ColumnStore sampleRows()
{
    // A text field of width 60, a date and an integer give sort fields of three kinds with nulls
    // in each.
    const std::vector<FieldDef> fields = {{QStringLiteral("NOME"), FieldType::String, 60, false, false, {}},
                                          {QStringLiteral("DATA"), FieldType::Date, 0, false, false, {}},
                                          {QStringLiteral("N"), FieldType::Integer, 0, false, false, {}}};
    // The trailing nullptr is one of the 15 entries that std::size counts, so about one row in 15
    // leaves NOME unset, and therefore null. "" gives an empty text that is not null.
    const char* names[] = {"MARIA DA CONCEIÇÃO SILVA",
                           "MARIA DA CONCEICAO SILVA",
                           "maria da conceição silva",
                           "MARIA DA CONCEIÇÃO",
                           "MARIA DA CONCEIÇÃO SILVA SANTOS",
                           "MARIA",
                           "",
                           "JOSÉ",
                           "JOSE",
                           "ÁGUEDA",
                           "AGUEDA",
                           "Agueda",
                           "1° PERIODO",
                           "1 PERIODO",
                           nullptr};
    ColumnStore store;
    store.reset(fields);
    unsigned seed = 7;
    // A fixed linear congruential sequence seeded with 7 makes the rows the same on every run. The
    // comma expression stores the new seed and then yields bits 8 to 23, a value from 0 to 65535.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int i = 0; i < 400; ++i) {
        const int row = store.appendRow();
        if (const char* name = names[next() % std::size(names)])
            store.setBytes(row, 0, QByteArrayView(name));
        // About four rows in five get a date from 1 to 20 January 2026 (addDays 0 to 19), so many
        // rows tie on the date. The rest stay null.
        if (next() % 5)
            store.setValue(row, 1, QDate(2026, 1, 1).addDays(static_cast<int>(next() % 20)));
        // next() % 9 - 4 gives -4 to 4; roughly one row in seven keeps a null number.
        if (next() % 7)
            store.setInt32(row, 2, static_cast<int32_t>(next() % 9) - 4);
    }
    return store;
}

TEST(SortRows, AgreesWithTheRowComparisonAndKeepsTiesInTheirOrder)
{
    const ColumnStore store = sampleRows();
    std::vector<int> rows(static_cast<size_t>(store.rowCount()));
    // Rows start in index order 0, 1, 2 and so on, so rows that tie must come out in ascending
    // index order.
    std::iota(rows.begin(), rows.end(), 0);
    // The lists cover each field alone and also orders in which later fields break ties, such as
    // {1, 0, 2}.
    for (const std::vector<int>& fields :
         std::vector<std::vector<int>>{{0}, {1}, {2}, {0, 1}, {1, 0, 2}, {2, 0}}) {
        std::vector<int> expected = rows;
        // std::stable_sort keeps rows that tie in their given order. sortRows must therefore be
        // stable, not just consistent with rowSortsBefore.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](int a, int b) { return rowSortsBefore(store, fields, a, b); });
        EXPECT_EQ(sortRows(store, fields, rows), expected)
            << "fields " << fields.size() << " from " << fields[0];
    }
}

} // namespace
