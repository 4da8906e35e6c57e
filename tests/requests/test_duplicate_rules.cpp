// The rules that find a child asked for twice.
#include "requests/DuplicateRequests.h"

#include <QDate>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using requests::ChildIdentity;
using requests::SameBy;
using requests::SameByRules;

TEST(DuplicateKeys, NamesAndDocumentsAsTheRulesReadThem)
{
    // The name key drops accents, upper-cases and collapses or trims blanks, so "José  da silva "
    // becomes "JOSE DA SILVA". A name of blanks alone gives a null key rather than an
    // empty-but-valid one.
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("José  da silva "), QStringLiteral("JOSE DA SILVA")},
        {QStringLiteral("  CONCEIÇÃO\tARAÚJO"), QStringLiteral("CONCEICAO ARAUJO")},
        {QStringLiteral("   "), QString()},
    };
    for (const auto& [typed, key] : names)
        EXPECT_EQ(requests::nameKey(typed), key) << typed.toStdString();
    // The document key keeps only the digits of a complete number, so the masked and bare forms
    // give the same key. A number typed in part gives no key. So do the two all-one-digit numbers,
    // and a missing one.
    const std::pair<QString, QString> documents[] = {
        {QStringLiteral("529.982.247-25"), QStringLiteral("52998224725")},
        {QStringLiteral("52998224725"), QStringLiteral("52998224725")}, // typed before the mask
        {QStringLiteral("529.982.2  -  "), QString()},                  // in part
        {QStringLiteral("000.000.000-00"), QString()},                  // "not known"
        {QStringLiteral("111.111.111-11"), QString()},
        {QString(), QString()},
    };
    for (const auto& [stored, key] : documents)
        EXPECT_EQ(requests::documentKey(stored), key) << stored.toStdString();
}

// sameChild returns the set of rules by which the two records match, so one pair can match by
// several rules at once, as the last case shows.
TEST(DuplicateRules, EachRuleAlone)
{
    const QDate birth(2021, 5, 4);
    // The fields are, in order, key, name, birth date, CPF and NIS, as the cases below fill them.
    const ChildIdentity base{1, QStringLiteral("JOSE DA SILVA"), birth, QStringLiteral("529.982.247-25"),
                             QStringLiteral("123.456.789-01")};
    // An empty SameByRules in the expected column means the two records are not the same child by
    // any rule.
    const struct
    {
        const char* name;
        ChildIdentity other;
        SameByRules expected;
    } cases[] = {
        {"same cpf",
         {2, QStringLiteral("OUTRO"), QDate(), QStringLiteral("529.982.247-25"), QString()},
         SameBy::Cpf},
        {"same nis",
         {2, QStringLiteral("OUTRO"), QDate(), QString(), QStringLiteral("12345678901")},
         SameBy::Nis},
        {"same name and birth, accents, case and blanks aside",
         {2, QStringLiteral("josé  da  Silva"), birth, QString(), QString()},
         SameBy::NameAndBirth},
        {"same name, another birth", {2, QStringLiteral("JOSE DA SILVA"), birth.addDays(1), {}, {}}, {}},
        {"same name, no birth", {2, QStringLiteral("JOSE DA SILVA"), QDate(), {}, {}}, {}},
        {"a cpf typed in part",
         {2, QStringLiteral("OUTRO"), QDate(), QStringLiteral("529.982.247-  "), {}},
         {}},
        {"the cpf in the nis box is not the same nis",
         {2, QStringLiteral("OUTRO"), QDate(), QString(), QStringLiteral("529.982.247-25")},
         {}},
        {"cpf and name together",
         {2, QStringLiteral("JOSE DA SILVA"), birth, QStringLiteral("52998224725"), QString()},
         SameBy::Cpf | SameBy::NameAndBirth},
    };
    // Name-and-birth needs a valid birth date on both sides, so the same name with no birth
    // matches nothing. A NIS is only compared with a NIS, so a value equal to the base's CPF in
    // the NIS slot does not match.
    for (const auto& c : cases)
        EXPECT_EQ(requests::sameChild(base, c.other), c.expected) << c.name;
}

// duplicateGroups links requests through any rule transitively and returns only groups of two or
// more.
TEST(DuplicateGroups, LinkThroughAnyRule)
{
    // Builds a request whose child has no NIS, so only CPF and name-with-birth can link these
    // requests.
    auto request = [](int key, const char* name, QDate birth, const char* cpf) {
        requests::RequestSummary r;
        r.child = {key, QString::fromUtf8(name), birth, QString::fromLatin1(cpf), QString()};
        return r;
    };
    const QDate birth(2020, 1, 2);
    // 7 and 3 share a CPF; 3 and 9 a name and birth date: one group of three, by key
    const std::vector<requests::RequestSummary> requests = {
        request(7, "ZULEICA", QDate(), "529.982.247-25"),
        request(3, "ANA", birth, "52998224725"),
        request(9, "ana", birth, ""),
        request(4, "ANA", birth.addDays(9), ""),
        request(5, "BRUNO", birth, "000.000.000-00"),
        request(6, "CARLA", birth, "000.000.000-00"),
        request(2, "BIA", QDate(2019, 1, 1), ""),
        request(8, "BÍA", QDate(2019, 1, 1), ""),
    };
    // Request 4 has another birth date. Requests 5 and 6 share only a CPF that gives no key, so
    // neither joins anyone. That leaves the group {3, 7, 9} and the pair {2, 8}, which match once
    // the accent in "BÍA" is dropped.
    const auto groups = requests::duplicateGroups(requests);
    ASSERT_EQ(groups.size(), 2u);
    // Within a group the keys come in ascending order, so 3, 7, 9 even though 7 was listed first.
    std::vector<std::vector<int>> keys;
    for (const auto& group : groups) {
        keys.emplace_back();
        for (const auto& r : group)
            keys.back().push_back(r.child.key);
    }
    // by the first one's name: ANA before BIA
    EXPECT_EQ(keys[0], (std::vector<int>{3, 7, 9}));
    EXPECT_EQ(keys[1], (std::vector<int>{2, 8}));
}

} // namespace
