// The demand table: seats and requests added up by school, grade and shift.
#include "requests/DemandTable.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

using requests::DemandBuilder;
using requests::DemandRow;

// One line of the vacancy register as handed to addVacancies. Lines for the same school, grade and
// shift add their seats into one row, as the "seats of several lines add up" case shows with 2 + 3
// = 5.
struct Vacancy
{
    const char* school;
    const char* grade;
    const char* shift;
    qint64 seats;
};
// One request as handed to addRequest. In these cases AGUARDANDO and URGENTE count as waiting and
// ENCAMINHADO as referred. ESTUDANDO and SEM VAGA count nowhere, and a request with such a status
// makes no row of its own.
struct Request
{
    const char* school;
    const char* grade;
    const char* shift;
    const char* status;
};
// A row the builder must return. Rows are compared by position, so the order of these entries is
// part of what each case checks.
struct Expected
{
    const char* school;
    const char* grade;
    const char* shift;
    qint64 vacancies;
    int waiting;
    int referred;
};

struct Case
{
    const char* name;
    std::vector<Vacancy> vacancies;
    std::vector<Request> requests;
    std::vector<Expected> rows;
};

// DemandRow holds QStrings, so the UTF-8 literals are converted before comparing. Non-ASCII
// spellings then compare correctly too.
QString text(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(DemandTable, AddsUpSeatsAndRequestsBySchoolGradeAndShift)
{
    // In the third case the one URGENTE and two AGUARDANDO give waiting 3 and the ENCAMINHADO
    // gives referred 1. ESTUDANDO adds nothing, and the SEM VAGA request at E.M. B yields no row,
    // so exactly one row comes out. The last case shows empty names coming back as the
    // placeholders "(SEM ESCOLA)", "(SEM SERIE)" and "(SEM TURNO)".
    const Case cases[] = {
        {"seats and nobody waiting",
         {{"E.M. A", "1 ANO", "MATUTINO", 10}},
         {},
         {{"E.M. A", "1 ANO", "MATUTINO", 10, 0, 0}}},
        {"waiting and no seats on record",
         {},
         {{"E.M. A", "1 ANO", "MATUTINO", "AGUARDANDO"}},
         {{"E.M. A", "1 ANO", "MATUTINO", 0, 1, 0}}},
        {"urgent waits too, referred counts apart, other statuses nowhere",
         {{"E.M. A", "1 ANO", "MATUTINO", 2}},
         {{"E.M. A", "1 ANO", "MATUTINO", "URGENTE"},
          {"E.M. A", "1 ANO", "MATUTINO", "AGUARDANDO"},
          {"E.M. A", "1 ANO", "MATUTINO", "AGUARDANDO"},
          {"E.M. A", "1 ANO", "MATUTINO", "ENCAMINHADO"},
          {"E.M. A", "1 ANO", "MATUTINO", "ESTUDANDO"},
          {"E.M. B", "1 ANO", "MATUTINO", "SEM VAGA"}},
         {{"E.M. A", "1 ANO", "MATUTINO", 2, 3, 1}}},
        {"seats of several lines add up",
         {{"E.M. A", "1 ANO", "MATUTINO", 2}, {"E.M. A", "1 ANO", "MATUTINO", 3}},
         {},
         {{"E.M. A", "1 ANO", "MATUTINO", 5, 0, 0}}},
        {"case and blanks do not split a name; the register's spelling is shown",
         {{"E.M.  Ana   Neri ", "1 ANO", "MATUTINO", 4}},
         {{"e.m. ana neri", "1 ano", " matutino", "AGUARDANDO"},
          {"E.M. ANA NERI", "1 ANO", "MATUTINO", "AGUARDANDO"}},
         {{"E.M. Ana Neri", "1 ANO", "MATUTINO", 4, 2, 0}}},
        {"a request's spelling when the register has none",
         {},
         {{" cmei  sol", "MATERNAL I", "INTEGRAL", "AGUARDANDO"},
          {"CMEI SOL", "MATERNAL I", "INTEGRAL", "URGENTE"}},
         {{"cmei sol", "MATERNAL I", "INTEGRAL", 0, 2, 0}}},
        {"grades and shifts tell rows apart",
         {{"E.M. A", "1 ANO", "MATUTINO", 1}, {"E.M. A", "1 ANO", "VESPERTINO", 1}},
         {{"E.M. A", "2 ANO", "MATUTINO", "AGUARDANDO"}},
         {{"E.M. A", "1 ANO", "MATUTINO", 1, 0, 0},
          {"E.M. A", "1 ANO", "VESPERTINO", 1, 0, 0},
          {"E.M. A", "2 ANO", "MATUTINO", 0, 1, 0}}},
        {"no school picked, no grade, no shift",
         {},
         {{"", "1 ANO", "MATUTINO", "AGUARDANDO"}, {"E.M. A", "", "", "AGUARDANDO"}},
         {{"(SEM ESCOLA)", "1 ANO", "MATUTINO", 0, 1, 0}, {"E.M. A", "(SEM SERIE)", "(SEM TURNO)", 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh builder for each case, so totals from one case never reach the next.
        DemandBuilder builder;
        for (const Vacancy& v : c.vacancies)
            builder.addVacancies(v.school, v.grade, v.shift, v.seats);
        for (const Request& r : c.requests)
            builder.addRequest(r.school, r.grade, r.shift, r.status);
        // In the "grades and shifts" case the expected order is 1 ANO MATUTINO, then 1 ANO
        // VESPERTINO, then 2 ANO MATUTINO. The indexed comparison below checks that order as well
        // as the figures.
        const std::vector<DemandRow> rows = builder.rows();
        // ASSERT rather than EXPECT ends this case at a size mismatch, so the loop never indexes
        // past the shorter vector.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Expected& e = c.rows[i];
            EXPECT_EQ(rows[i].school, text(e.school));
            EXPECT_EQ(rows[i].grade, text(e.grade));
            EXPECT_EQ(rows[i].shift, text(e.shift));
            EXPECT_EQ(rows[i].vacancies, e.vacancies);
            EXPECT_EQ(rows[i].waiting, e.waiting);
            EXPECT_EQ(rows[i].referred, e.referred);
        }
    }
}

} // namespace
