#include "platform/dataset/TextCollation.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ds;

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

int compareKeys(const std::string& a, const std::string& b)
{
    return sign(a.compare(b));
}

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

TEST(TextSortKey, OrdersAsTheTextComparison)
{
    for (const QByteArray& a : kTexts) {
        for (const QByteArray& b : kTexts) {
            EXPECT_EQ(compareKeys(keyOf(a), keyOf(b)), sign(compareText(a, b)))
                << a.toHex().constData() << " against " << b.toHex().constData();
        }
    }
}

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
                    const int expected = first != 0 ? first : sign(compareText(a2, b2));
                    EXPECT_EQ(compareKeys(keyOf(a1) + keyOf(a2), keyOf(b1) + keyOf(b2)), expected)
                        << a1.toHex().constData() << "|" << a2.toHex().constData() << " against "
                        << b1.toHex().constData() << "|" << b2.toHex().constData();
                }
            }
        }
    }
}

} // namespace
