#pragma once

#include <QStringList>

// Fixed pick-lists built into the screens; filters compare their texts exactly.
namespace picklists {

const QStringList& statusList();            // 10 items
const QStringList& shiftList();             // "MATUTINO", "VESPERTINO", "NOTURNO", "INTEGRAL"
const QStringList& gradeList();             // 19 items
const QStringList& registrationGradeList(); // 18 items, annual registration
// The annual registration's base years: "2023" up to the year after the given one.
QStringList baseYearList(int currentYear);

// The school pick-lists of the requests and the vacancies, from the deployment's school list.
QStringList schoolsWithOthers();    // the full school list followed by "OUTRO(A)S" (32 items)
QStringList vacancyLookupSchools(); // the vacancy look-up's 30: the full list without its last state school

} // namespace picklists
