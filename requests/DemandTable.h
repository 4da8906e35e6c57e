#pragma once

#include "requests/NameTable.h"
#include "requests/StoredNames.h"
#include <QByteArrayView>

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace ds {
class ClientDataSet;
}

namespace requests {

// One school, grade and shift: the seats the vacancy register holds for it, and the requests
// waiting for a place there or referred there.
struct DemandRow
{
    QString school;
    QString grade;
    QString shift;
    qint64 vacancies = 0;
    int waiting = 0;  // "AGUARDANDO" and "URGENTE"
    int referred = 0; // "ENCAMINHADO"
    // The seats given from the queue, when the database keeps them.
    bool seatsKnown = false;
    int reserved = 0;
    int confirmed = 0;
    qint64 freeSeats() const { return vacancies - reserved - confirmed; }

    qint64 balance() const { return vacancies - waiting; }
    bool shortage() const { return waiting > vacancies; }
    bool idle() const { return vacancies > 0 && waiting == 0; }
};

// Adds up vacancies and requests by school, grade and shift. Names that differ only in case
// or in blanks (outer or repeated) are one name, shown as the vacancy register writes it, or
// else as the first request does. Requests of other statuses count nowhere. The texts come as
// UTF-8, the way the datasets keep them.
class DemandBuilder final
{
public:
    void addVacancies(QByteArrayView school, QByteArrayView grade, QByteArrayView shift, qint64 seats);
    void addRequest(QByteArrayView school, QByteArrayView grade, QByteArrayView shift, QByteArrayView status);
    // By school, grade and shift, as the names sort.
    std::vector<DemandRow> rows() const;

private:
    struct Counts
    {
        std::array<int, 3> ids;
        qint64 vacancies = 0;
        int waiting = 0;
        int referred = 0;
    };
    Counts& counts(QByteArrayView school, QByteArrayView grade, QByteArrayView shift, bool fromVacancies);

    NameTable m_schools{noSchool()};
    NameTable m_grades{noGrade()};
    NameTable m_shifts{noShift()};
    QHash<quint64, size_t> m_indexOf;
    StoredNames<size_t> m_indexOfStored; // a request's counts by its names as stored
    std::vector<Counts> m_counts;
};

// The table over every row the two datasets hold, whatever filter they are left with (the
// filter is put back afterwards).
std::vector<DemandRow> demandTable(ds::ClientDataSet& vacancies, ds::ClientDataSet& requests);

// One bar pair of the chart.
struct DemandBar
{
    QString category;
    qint64 vacancies = 0;
    int waiting = 0;
};

// Whether every row is of one school (the chart then shows its grades).
bool ofOneSchool(const std::vector<DemandRow>& rows);

// Per school, in the rows' order; per grade when every row is of one school.
std::vector<DemandBar> demandBars(const std::vector<DemandRow>& rows);

} // namespace requests
