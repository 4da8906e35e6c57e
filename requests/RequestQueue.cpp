/*
 * Keeps one waiting list for each school, grade and shift. add turns each request's three names
 * into ids through three NameTables, with a cache of triples as stored. It packs queue, urgency
 * and day into one sort word. rank sorts all entries once, numbers them, fills each queue's member
 * list and builds a key index. After rank, place moves a single request and renumbers only the
 * queues it left and joined, while placeOf answers by binary search on the key index.
 */
#include "requests/RequestQueue.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataError.h"
#include "requests/AllRowsInView.h"

#include <algorithm>
#include <limits>

namespace requests {

// Each table is given the text that an empty name reads in it.
RequestQueue::RequestQueue() : m_schools(noSchool()), m_grades(noGrade()), m_shifts(noShift()) {}

void RequestQueue::add(int key, Waiting waiting, const QString& school, const QString& grade,
                       const QString& shift, const QDate& served)
{
    // Converting to UTF-8 sends both overloads through the same stored-name cache and the same
    // path.
    add(key, waiting, QByteArrayView(school.toUtf8()), QByteArrayView(grade.toUtf8()),
        QByteArrayView(shift.toUtf8()), served);
}

void RequestQueue::add(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade,
                       QByteArrayView shift, const QDate& served)
{
    // A request that does not wait never gets an entry; m_waiting counts the entries that do.
    if (waiting == Waiting::No)
        return;
    m_entries.push_back(entryOf(key, waiting, school, grade, shift, served));
    ++m_waiting;
}

RequestQueue::Entry RequestQueue::entryOf(int key, Waiting waiting, QByteArrayView school,
                                          QByteArrayView grade, QByteArrayView shift, const QDate& served)
{
    // The stored-names cache is asked first, with queueOf as the fallback it calls to work out the
    // queue.
    const int queue =
        m_queueOfStored.valueOf(school, grade, shift, [&] { return queueOf(school, grade, shift); });
    // a request without a date of service after those with one
    constexpr qint64 lastDay = (qint64(1) << 31) - 1; // past any real Julian day
    // The clamp keeps the day within 31 bits; a missing date takes the largest value, so it sorts
    // last.
    const qint64 day = served.isValid() ? std::clamp<qint64>(served.toJulianDay(), 0, lastDay) : lastDay;
    // The queue is in the top 32 bits, bit 31 is 0 for urgent and 1 otherwise, and the day is in
    // the low 31 bits. Queue 2, urgent, day 2460000 gives (2<<32)|2460000, and the same request
    // not urgent adds 2^31. Every urgent entry of a queue therefore comes before every other, and
    // entries group by queue.
    return {key, queue, (quint64(queue) << 32) | (quint64(waiting != Waiting::Urgent) << 31) | quint64(day)};
}

int RequestQueue::queueOf(QByteArrayView school, QByteArrayView grade, QByteArrayView shift)
{
    const int s = m_schools.id(school);
    const int g = m_grades.id(grade);
    const int t = m_shifts.id(shift);
    // Each id takes 21 bits, so triples of ids below 2^21 give distinct words.
    const quint64 names = (quint64(s) << 42) | (quint64(g) << 21) | quint64(t);
    auto found = m_queueOf.constFind(names);
    if (found == m_queueOf.constEnd()) {
        // A triple not met before gets the next queue index.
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
        // Equal order words fall back to the key, so two requests of the same queue, urgency and
        // day go by code.
        return a.order != b.order ? a.order < b.order : a.key < b.key;
    });
    // The counts are reset so that rank may run again over the same entries.
    for (Queue& queue : m_queues)
        queue.count = 0;
    m_members.assign(m_queues.size(), {});
    for (const Ranked& r : ranked) {
        Entry& entry = m_entries[static_cast<size_t>(r.entry)];
        // Positions start at 1 and follow the sorted order within each queue, so the position
        // minus 1 is the entry's index in m_members; place relies on that.
        entry.position = ++m_queues[static_cast<size_t>(entry.queue)].count;
        m_members[static_cast<size_t>(entry.queue)].push_back(r.entry);
    }
    m_byKey.clear();
    m_byKey.reserve(m_entries.size());
    // Pairs sorted by key let place and placeOf use lower_bound; the sort is skipped when keys
    // were added in order.
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_byKey.emplace_back(m_entries[i].key, static_cast<int>(i));
    if (!std::is_sorted(m_byKey.begin(), m_byKey.end())) // rows read in key order already are
        std::sort(m_byKey.begin(), m_byKey.end());
}

bool RequestQueue::before(int entryA, int entryB) const
{
    const Entry& a = m_entries[static_cast<size_t>(entryA)];
    const Entry& b = m_entries[static_cast<size_t>(entryB)];
    // The same ordering as rank, so upper_bound in place agrees with the sorted members.
    return a.order != b.order ? a.order < b.order : a.key < b.key;
}

void RequestQueue::numberFrom(int queue, size_t place)
{
    const std::vector<int>& members = m_members[static_cast<size_t>(queue)];
    // Entries before the given index keep their numbers; from it on, position is index plus 1, and
    // the count becomes the list's size.
    for (size_t i = place; i < members.size(); ++i)
        m_entries[static_cast<size_t>(members[i])].position = static_cast<int>(i) + 1;
    m_queues[static_cast<size_t>(queue)].count = static_cast<int>(members.size());
}

void RequestQueue::place(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade,
                         QByteArrayView shift, const QDate& served)
{
    // Pairing with 0 finds the first pair for this key, since entry indexes are never negative.
    auto at = std::lower_bound(m_byKey.begin(), m_byKey.end(), std::pair(key, 0));
    int entry = at != m_byKey.end() && at->first == key ? at->second : -1;
    // A request still waiting leaves first: it is removed at position minus 1 and the rest are
    // renumbered. Its entry and its key pair stay, marked by queue -1.
    if (entry >= 0 && m_entries[static_cast<size_t>(entry)].queue >= 0) {
        Entry& left = m_entries[static_cast<size_t>(entry)];
        std::vector<int>& members = m_members[static_cast<size_t>(left.queue)];
        const auto place = static_cast<size_t>(left.position - 1);
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(place));
        numberFrom(left.queue, place);
        left.queue = -1;
        --m_waiting;
    }
    // A request that no longer waits stays known with queue -1, so placeOf returns none for it.
    if (waiting == Waiting::No)
        return;
    const Entry joined = entryOf(key, waiting, school, grade, shift, served);
    if (entry < 0) {
        entry = static_cast<int>(m_entries.size());
        m_entries.push_back(joined);
        // `at` is still the insertion point, as m_byKey has not changed since the search, so the
        // index stays sorted.
        m_byKey.insert(at, {key, entry});
    } else {
        m_entries[static_cast<size_t>(entry)] = joined;
    }
    ++m_waiting;
    // entryOf may have made a new queue, so m_members grows to match m_queues.
    m_members.resize(m_queues.size());
    std::vector<int>& members = m_members[static_cast<size_t>(joined.queue)];
    // upper_bound puts the entry after every member not ordered after it. Inserting at index 2 of
    // a five-member queue renumbers indexes 2 to 5 as positions 3 to 6, with count 6.
    const auto place = std::upper_bound(members.begin(), members.end(), entry,
                                        [this](int a, int b) { return before(a, b); });
    const auto from = static_cast<size_t>(place - members.begin());
    members.insert(place, entry);
    numberFrom(joined.queue, from);
}

std::optional<QueuePlace> RequestQueue::placeOf(int key) const
{
    const auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), std::pair(key, 0));
    if (it == m_byKey.end() || it->first != key)
        return std::nullopt;
    const Entry& entry = m_entries[static_cast<size_t>(it->second)];
    // A request that left its queue reports no place.
    if (entry.queue < 0)
        return std::nullopt;
    const Queue& queue = m_queues[static_cast<size_t>(entry.queue)];
    return QueuePlace{entry.position, queue.count, m_schools.shown(queue.school), m_grades.shown(queue.grade),
                      m_shifts.shown(queue.shift)};
}

RequestQueue requestQueue(ds::ClientDataSet& requests)
{
    RequestQueue queue;
    // An inactive dataset gives a queue that was never ranked; placeOf on it finds nothing.
    if (!requests.isActive())
        return queue;
    if (requests.isEditing())
        throw ds::DataError(
            QStringLiteral("The queue is read from saved rows, not while one is being edited"));
    const AllRowsInView all(requests);
    // Field indexes are looked up once, outside the row loop.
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
    // rank runs once, after every waiting row is in.
    queue.rank();
    return queue;
}

void placeCurrent(RequestQueue& queue, ds::ClientDataSet& requests)
{
    auto text = [&](const char* name) {
        // The field's text goes to UTF-8 so a saved row takes the same path as rows read as
        // stored.
        return requests.fieldByName(QLatin1String(name)).asString().toUtf8();
    };
    const QByteArray school = text("NOME_ESCOLAS");
    const QByteArray grade = text("NOMES_SERIES");
    const QByteArray shift = text("NOMES_TURNOS");
    // A status that no longer waits makes place drop the request from its queue.
    queue.place(requests.fieldByName(QStringLiteral("CODIGO")).asInteger(),
                waitingOf(QByteArrayView(text("STATUS"))), school, grade, shift,
                requests.fieldByName(QStringLiteral("DATA_ATENDIMENTO")).asDate());
}

QString shortPlaceText(const QueuePlace& place)
{
    // The position fills %1 and the count %2: 3 and 17 give "3º de 17".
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
