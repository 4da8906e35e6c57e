/*
 * Pins the contents of the fixed pick lists: their sizes, the exact order of the status and shift
 * lists, and chosen positions in the grade list. It also checks the degree sign in ordinals, the
 * registration list derived from the grade list, and the base years, which depend on the year
 * passed in.
 */
#include "common/PickLists.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace picklists;

TEST(PickListsTest, Counts)
{
    EXPECT_EQ(statusList().size(), 10);
    EXPECT_EQ(shiftList().size(), 4);
    EXPECT_EQ(gradeList().size(), 19);
    // The registration list is one shorter than the grade list because it leaves out a single
    // entry, INTEGRAL.
    EXPECT_EQ(registrationGradeList().size(), 18);
}

TEST(PickListsTest, StatusListInOrder)
{
    const QStringList expected = {QStringLiteral("AGUARDANDO"), QStringLiteral("ENCAMINHADO"),
                                  QStringLiteral("ESTUDANDO"),  QStringLiteral("JA AVISADO"),
                                  QStringLiteral("NAO ATENDE"), QStringLiteral("OUTROS"),
                                  QStringLiteral("SEM VAGA"),   QStringLiteral("TRANSFERENCIA"),
                                  QStringLiteral("TROCA"),      QStringLiteral("URGENTE")};
    EXPECT_EQ(statusList(), expected);
}

TEST(PickListsTest, ShiftListInOrder)
{
    const QStringList expected = {QStringLiteral("MATUTINO"), QStringLiteral("VESPERTINO"),
                                  QStringLiteral("NOTURNO"), QStringLiteral("INTEGRAL")};
    EXPECT_EQ(shiftList(), expected);
}

TEST(PickListsTest, GradeListLandmarks)
{
    const QStringList& grades = gradeList();
    // Only chosen indices are pinned. With 19 entries, INTEGRAL at 17 is second to last, just
    // before EJA at 18.
    EXPECT_EQ(grades.first(), QStringLiteral("MATERNAL I"));
    EXPECT_EQ(grades.at(2), QStringLiteral("MATERNAL III"));
    EXPECT_EQ(grades.at(5), QStringLiteral("1° E. FUNDAMENTAL 1 - INICIAL"));
    EXPECT_EQ(grades.at(13), QStringLiteral("9° E. FUNDAMENTAL 2 - FINAL"));
    EXPECT_EQ(grades.at(16), QStringLiteral("3° E. MEDIO"));
    EXPECT_EQ(grades.at(17), QStringLiteral("INTEGRAL"));
    EXPECT_EQ(grades.last(), QStringLiteral("EJA"));
    EXPECT_EQ(QSet<QString>(grades.begin(), grades.end()).size(), grades.size());
}

TEST(PickListsTest, OrdinalsUseTheDegreeSign)
{
    // U+00B0, not the masculine ordinal U+00BA that looks alike.
    const QString period = gradeList().at(3);
    EXPECT_EQ(period, QStringLiteral("1\u00b0 PERIODO"));
    int marked = 0;
    for (const QString& grade : gradeList()) {
        // Each entry is checked for the look-alike sign, while the count below fixes how many use
        // the right one.
        EXPECT_FALSE(grade.contains(QChar(0x00BA))) << grade.toStdString();
        if (grade.contains(QChar(0x00B0)))
            ++marked;
    }
    EXPECT_EQ(marked, 14);
}

TEST(PickListsTest, RegistrationGradesAreTheGradesWithoutIntegral)
{
    QStringList expected = gradeList();
    // The uniqueness check above guarantees a single INTEGRAL, so removeOne leaves 18 entries.
    expected.removeOne(QStringLiteral("INTEGRAL"));
    EXPECT_EQ(registrationGradeList(), expected);
    // Entries before INTEGRAL keep their index, so 3° E. MEDIO stays at 16, while EJA moves from
    // 18 to 17 and is still last.
    EXPECT_EQ(registrationGradeList().at(16), QStringLiteral("3° E. MEDIO"));
    EXPECT_EQ(registrationGradeList().last(), QStringLiteral("EJA"));
}

// The registration is for the coming year: the list keeps its first years and reaches the next.
TEST(PickListsTest, BaseYearsRunFrom2023ToNextYear)
{
    const struct
    {
        int year;
        QStringList expected;
    } cases[] = {
        {2024, {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025")}},
        {2026,
         {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026"),
          QStringLiteral("2027")}},
    };
    // The list runs from 2023 to year + 1, so 2026 gives 2027 - 2023 + 1 = 5 entries.
    for (const auto& c : cases)
        EXPECT_EQ(baseYearList(c.year), c.expected) << c.year;
}

} // namespace
