/*
 * Builds the fixed pick-lists the screens offer. The status, shift and grade lists are
 * function-local statics, made once and returned by reference. The registration grade list is a
 * one-time copy of the grade list with one entry dropped. The school lists and the base years are
 * new on every call; the school ones start from the deployment's full list, so they follow its
 * order and prefixes.
 */
#include "common/PickLists.h"

#include "common/Deployment.h"

namespace picklists {

const QStringList& statusList()
{
    // Alphabetical. Filters compare these texts exactly, so an edit must keep the spelling the
    // register stores.
    static const QStringList items = {
        QStringLiteral("AGUARDANDO"), QStringLiteral("ENCAMINHADO"),   QStringLiteral("ESTUDANDO"),
        QStringLiteral("JA AVISADO"), QStringLiteral("NAO ATENDE"),    QStringLiteral("OUTROS"),
        QStringLiteral("SEM VAGA"),   QStringLiteral("TRANSFERENCIA"), QStringLiteral("TROCA"),
        QStringLiteral("URGENTE"),
    };
    return items;
}

const QStringList& shiftList()
{
    static const QStringList items = {
        QStringLiteral("MATUTINO"),
        QStringLiteral("VESPERTINO"),
        QStringLiteral("NOTURNO"),
        QStringLiteral("INTEGRAL"),
    };
    return items;
}

const QStringList& gradeList()
{
    static const QStringList items = {
        QStringLiteral("MATERNAL I"),
        QStringLiteral("MATERNAL II"),
        QStringLiteral("MATERNAL III"),
        QStringLiteral("1° PERIODO"),
        QStringLiteral("2° PERIODO"),
        QStringLiteral("1° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("2° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("3° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("4° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("5° E. FUNDAMENTAL 1 - INICIAL"),
        QStringLiteral("6° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("7° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("8° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("9° E. FUNDAMENTAL 2 - FINAL"),
        QStringLiteral("1° E. MEDIO"),
        QStringLiteral("2° E. MEDIO"),
        QStringLiteral("3° E. MEDIO"),
        QStringLiteral("INTEGRAL"),
        QStringLiteral("EJA"),
    };
    return items;
}

const QStringList& registrationGradeList()
{
    // The grade list without "INTEGRAL".
    static const QStringList items = [] {
        // The lambda runs once, on the first call. It copies gradeList, so that list keeps
        // "INTEGRAL"; removeAll drops every copy of it (one here), leaving 18.
        QStringList grades = gradeList();
        grades.removeAll(QStringLiteral("INTEGRAL"));
        return grades;
    }();
    return items;
}

QStringList baseYearList(int currentYear)
{
    // The registration runs for the next year: a list fixed at 2025 left no right year from 2026.
    QStringList years;
    // Inclusive at both ends: for a current year Y the list ends at Y + 1 and gains one entry a
    // year. It is empty only when Y + 1 comes before the fixed first year.
    for (int year = 2023; year <= currentYear + 1; ++year)
        years.append(QString::number(year));
    return years;
}

QStringList schoolsWithOthers()
{
    QStringList schools = deployment::fullSchoolList();
    // The 31 schools copied, then "OUTRO(A)S" as the 32nd; fullSchoolList itself is not changed.
    schools << QStringLiteral("OUTRO(A)S");
    return schools;
}

QStringList vacancyLookupSchools()
{
    QStringList schools = deployment::fullSchoolList();
    qsizetype lastState = -1;
    // Keeps the index of the last "E.E. " entry seen. In the full list the state schools sit at
    // indices 11 to 18, so the scan ends on 18, "E.E. TIRADENTES".
    for (qsizetype i = 0; i < schools.size(); ++i) {
        if (schools.at(i).startsWith(u"E.E. "))
            lastState = i;
    }
    // With no "E.E. " school at all, the list comes back whole.
    if (lastState >= 0)
        schools.removeAt(lastState);
    return schools;
}

} // namespace picklists
