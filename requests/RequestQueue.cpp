#include "requests/RequestQueue.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataError.h"
#include "requests/AllRowsInView.h"

#include <algorithm>
#include <limits>

namespace requests {

RequestQueue::RequestQueue() : m_schools(noSchool()), m_grades(noGrade()), m_shifts(noShift()) {}

void RequestQueue::add(int key, Waiting waiting, const QString& school, const QString& grade,
                       const QString& shift, const QDate& served)
{
    add(key, waiting, QByteArrayView(school.toUtf8()), QByteArrayView(grade.toUtf8()),
        QByteArrayView(shift.toUtf8()), served);
}

void RequestQueue::add(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade,
                       QByteArrayView shift, const QDate& served)
{
    if (waiting == Waiting::No)
        return;
    m_probe.assign(school.data(), static_cast<size_t>(school.size()));
    m_probe.push_back('\0');
    m_probe.append(grade.data(), static_cast<size_t>(grade.size()));
    m_probe.push_back('\0');
    m_probe.append(shift.data(), static_cast<size_t>(shift.size()));
    auto stored = m_queueOfStored.find(std::string_view(m_probe));
    if (stored == m_queueOfStored.end())
        stored = m_queueOfStored.emplace(m_probe, queueOf(school, grade, shift)).first;
    // a request without a date of service after those with one
    constexpr qint64 lastDay = (qint64(1) << 31) - 1; // past any real Julian day
    const qint64 day = served.isValid() ? std::clamp<qint64>(served.toJulianDay(), 0, lastDay) : lastDay;
    const int queue = stored->second;
    m_entries.push_back(
        {key, queue, (quint64(queue) << 32) | (quint64(waiting != Waiting::Urgent) << 31) | quint64(day)});
}

int RequestQueue::queueOf(QByteArrayView school, QByteArrayView grade, QByteArrayView shift)
{
    const int s = m_schools.id(school);
    const int g = m_grades.id(grade);
    const int t = m_shifts.id(shift);
    const quint64 names = (quint64(s) << 42) | (quint64(g) << 21) | quint64(t);
    auto found = m_queueOf.constFind(names);
    if (found == m_queueOf.constEnd()) {
        found = m_queueOf.insert(names, static_cast<int>(m_queues.size()));
        m_queues.push_back({s, g, t});
    }
    return *found;
}

void RequestQueue::rank()
{
    // Sorted as small records, the entries themselves stay where they are.
    struct Ranked
    {
        quint64 order;
        int key;
        int entry;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        ranked.push_back({m_entries[i].order, m_entries[i].key, static_cast<int>(i)});
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    for (Queue& queue : m_queues)
        queue.count = 0;
    for (const Ranked& r : ranked) {
        Entry& entry = m_entries[static_cast<size_t>(r.entry)];
        entry.position = ++m_queues[static_cast<size_t>(entry.queue)].count;
    }
    m_byKey.clear();
    m_byKey.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_byKey.emplace_back(m_entries[i].key, static_cast<int>(i));
    if (!std::is_sorted(m_byKey.begin(), m_byKey.end())) // rows read in key order already are
        std::sort(m_byKey.begin(), m_byKey.end());
}

std::optional<QueuePlace> RequestQueue::placeOf(int key) const
{
    const auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), std::pair(key, 0));
    if (it == m_byKey.end() || it->first != key)
        return std::nullopt;
    const Entry& entry = m_entries[static_cast<size_t>(it->second)];
    const Queue& queue = m_queues[static_cast<size_t>(entry.queue)];
    return QueuePlace{entry.position, queue.count, m_schools.shown(queue.school), m_grades.shown(queue.grade),
                      m_shifts.shown(queue.shift)};
}

RequestQueue requestQueue(ds::ClientDataSet& requests)
{
    RequestQueue queue;
    if (!requests.isActive())
        return queue;
    if (requests.isEditing())
        throw ds::DataError(
            QStringLiteral("The queue is read from saved rows, not while one is being edited"));
    const AllRowsInView all(requests);
    auto field = [&](const char* name) { return requests.fieldByName(QLatin1String(name)).index(); };
    const int key = field("CODIGO");
    const int status = field("STATUS");
    const int school = field("NOME_ESCOLAS");
    const int grade = field("NOMES_SERIES");
    const int shift = field("NOMES_TURNOS");
    const int served = field("DATA_ATENDIMENTO");
    for (const int r : requests.rowsInStoreOrder()) {
        // read as stored: on a large city's list building a value per cell costs more than the rest
        const Waiting waiting = waitingOf(requests.textBytes(r, status));
        if (waiting == Waiting::No)
            continue; // most requests: their names are not read
        queue.add(requests.value(r, key).toInt(), waiting, requests.textBytes(r, school),
                  requests.textBytes(r, grade), requests.textBytes(r, shift),
                  requests.value(r, served).toDate());
    }
    queue.rank();
    return queue;
}

QString shortPlaceText(const QueuePlace& place)
{
    return QStringLiteral("%1º de %2").arg(place.position).arg(place.count);
}

QString placeText(const QueuePlace& place)
{
    return shortPlaceText(place) +
           QStringLiteral(" na fila: %1 / %2 / %3").arg(place.school, place.grade, place.shift);
}

QString queueRule()
{
    return QStringLiteral("Na fila de espera entram os pedidos AGUARDANDO e URGENTE da mesma escola, série "
                          "e turno (sem escola escolhida, da mesma série e turno), os URGENTE primeiro e, "
                          "entre eles, pela data de atendimento e pelo código.");
}

} // namespace requests
