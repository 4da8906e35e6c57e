/*
 * Adds up vacancy seats and the requests that wait or were referred, per school, grade and shift,
 * then turns the totals into sorted rows and into chart bars. DemandBuilder gets an id for each of
 * the three names from its NameTable. It packs the three ids into one key and keeps one Counts
 * entry per key in m_counts, reached through m_indexOf. demandTable feeds every vacancy row first
 * and the counted request rows second. demandBars then works on the rows that rows() returns.
 */
#include "requests/DemandTable.h"

#include "platform/dataset/ClientDataSet.h"
#include "requests/AllRowsInView.h"
#include "requests/RequestStatus.h"

#include <QByteArray>

#include <algorithm>

namespace requests {

// Finds or adds the entry for one school, grade and shift. fromVacancies goes to each NameTable as
// its preferred flag, so a vacancy row's spelling of a name replaces a request's. The reference
// stays good only until a new entry is pushed, since push_back may move m_counts.
DemandBuilder::Counts& DemandBuilder::counts(QByteArrayView school, QByteArrayView grade,
                                             QByteArrayView shift, bool fromVacancies)
{
    const std::array<int, 3> ids{m_schools.id(school, fromVacancies), m_grades.id(grade, fromVacancies),
                                 m_shifts.id(shift, fromVacancies)};
    // Each id takes 21 bits, so keys stay distinct while every id is below 2^21; ids {1, 2, 3}
    // give (1 << 42) | (2 << 21) | 3.
    const quint64 key = (quint64(ids[0]) << 42) | (quint64(ids[1]) << 21) | quint64(ids[2]);
    const auto found = m_indexOf.constFind(key);
    if (found != m_indexOf.constEnd())
        return m_counts[*found];
    // The position is stored rather than the address, because a position stays valid when m_counts
    // grows.
    m_indexOf.insert(key, m_counts.size());
    m_counts.push_back(Counts{ids});
    return m_counts.back();
}

void DemandBuilder::addVacancies(QByteArrayView school, QByteArrayView grade, QByteArrayView shift,
                                 qint64 seats)
{
    counts(school, grade, shift, true).vacancies += seats;
}

namespace {

enum class Demand { None, Waiting, Referred };

Demand demandOf(QByteArrayView status)
{
    // Any status for which waitingOf does not answer Waiting::No counts as waiting; only a trimmed
    // "ENCAMINHADO" counts as referred.
    if (waitingOf(status) != Waiting::No)
        return Demand::Waiting;
    return status.trimmed() == "ENCAMINHADO" ? Demand::Referred : Demand::None;
}

} // namespace

void DemandBuilder::addRequest(QByteArrayView school, QByteArrayView grade, QByteArrayView shift,
                               QByteArrayView status)
{
    const Demand demand = demandOf(status);
    if (demand == Demand::None)
        return;
    // The lambda gives m_indexOfStored the position of the entry counts() finds or adds, as the
    // distance of its address from m_counts.data(). The element is indexed only after the lambda
    // has run, so a vector that counts() moved is still read correctly.
    Counts& c = m_counts[m_indexOfStored.valueOf(school, grade, shift, [&] {
        return static_cast<size_t>(&counts(school, grade, shift, false) - m_counts.data());
    })];
    c.waiting += demand == Demand::Waiting ? 1 : 0;
    c.referred += demand == Demand::Referred ? 1 : 0;
}

std::vector<DemandRow> DemandBuilder::rows() const
{
    std::vector<DemandRow> out;
    out.reserve(m_counts.size());
    for (const Counts& c : m_counts) {
        out.push_back({m_schools.shown(c.ids[0]), m_grades.shown(c.ids[1]), m_shifts.shown(c.ids[2]),
                       c.vacancies, c.waiting, c.referred});
    }
    // Names compare ignoring case: school, then grade, then shift. A tie on all three returns
    // false, which keeps the comparison a strict ordering.
    std::sort(out.begin(), out.end(), [](const DemandRow& a, const DemandRow& b) {
        for (auto [x, y] : {std::pair{&a.school, &b.school}, {&a.grade, &b.grade}, {&a.shift, &b.shift}}) {
            const int c = x->compare(*y, Qt::CaseInsensitive);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return out;
}

namespace {

int field(ds::ClientDataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QLatin1String(name)).index();
}

} // namespace

std::vector<DemandRow> demandTable(ds::ClientDataSet& vacancies, ds::ClientDataSet& requests)
{
    DemandBuilder builder;
    {
        // Each pair of braces ends its AllRowsInView before the next dataset is read.
        const AllRowsInView all(vacancies);
        const int school = field(vacancies, "ESCOLA");
        const int grade = field(vacancies, "SERIE");
        const int shift = field(vacancies, "TURNO");
        const int seats = field(vacancies, "QTD_VAGAS");
        for (const int r : vacancies.rowsInStoreOrder()) {
            builder.addVacancies(vacancies.textBytes(r, school), vacancies.textBytes(r, grade),
                                 vacancies.textBytes(r, shift), vacancies.value(r, seats).toLongLong());
        }
    }
    {
        const AllRowsInView all(requests);
        const int school = field(requests, "NOME_ESCOLAS");
        const int grade = field(requests, "NOMES_SERIES");
        const int shift = field(requests, "NOMES_TURNOS");
        const int status = field(requests, "STATUS");
        for (const int r : requests.rowsInStoreOrder()) {
            // the texts read where the dataset keeps them: a copy of each would cost more than the sum
            const QByteArrayView state = requests.textBytes(r, status);
            if (demandOf(state) == Demand::None)
                continue; // most requests: their names are not read
            builder.addRequest(requests.textBytes(r, school), requests.textBytes(r, grade),
                               requests.textBytes(r, shift), state);
        }
    }
    return builder.rows();
}

bool ofOneSchool(const std::vector<DemandRow>& rows)
{
    return !rows.empty() && std::all_of(rows.begin(), rows.end(),
                                        [&](const DemandRow& r) { return r.school == rows.front().school; });
}

std::vector<DemandBar> demandBars(const std::vector<DemandRow>& rows)
{
    // Bars come in the order each category first appears in rows. Rows (A, 1º) and (A, 2º) are of
    // one school and give bars 1º and 2º. Adding (B, 1º) gives bars A and B instead, with A
    // summing its two rows; referred is never carried into a bar.
    const bool oneSchool = ofOneSchool(rows);
    std::vector<DemandBar> bars;
    QHash<QString, size_t> indexOf;
    for (const DemandRow& row : rows) {
        const QString& category = oneSchool ? row.grade : row.school;
        auto found = indexOf.constFind(category);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(category, bars.size());
            bars.push_back({category});
        }
        DemandBar& bar = bars[*found];
        bar.vacancies += row.vacancies;
        bar.waiting += row.waiting;
    }
    return bars;
}

} // namespace requests
