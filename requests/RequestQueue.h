#pragma once

#include "requests/NameTable.h"
#include "requests/RequestStatus.h"
#include "requests/StoredNames.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace ds {
class ClientDataSet;
}

namespace requests {

// Where a waiting request stands in its queue.
struct QueuePlace
{
    int position = 0; // 1 for the first
    int count = 0;    // waiting in the same queue
    QString school;   // as the requests write it; "(SEM ESCOLA)" when none was picked
    QString grade;
    QString shift;

    friend bool operator==(const QueuePlace&, const QueuePlace&) = default;
};

// The waiting list of each school, grade and shift: "URGENTE" first, then by date of service
// (a request without one after those with one), then by key. Requests with no school picked
// queue by grade and shift among themselves. Names that differ only in case or in blanks are
// one name, as in the demand table.
class RequestQueue final
{
public:
    RequestQueue();

    void add(int key, Waiting waiting, const QString& school, const QString& grade, const QString& shift,
             const QDate& served);
    // The same with the names as stored (UTF-8).
    void add(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade, QByteArrayView shift,
             const QDate& served);
    // Positions are known once every request is in.
    void rank();
    // Once ranked: one request saved (or gone, with Waiting::No) brought up to date; only the
    // queue it left and the one it joined are numbered again.
    void place(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade, QByteArrayView shift,
               const QDate& served);
    void drop(int key) { place(key, Waiting::No, {}, {}, {}, {}); }

    std::optional<QueuePlace> placeOf(int key) const;
    int waitingCount() const { return m_waiting; }

private:
    struct Entry
    {
        int key;
        int queue;     // -1: no longer waiting
        quint64 order; // queue, urgent first, day of service: one word decides almost every pair
        int position = 0;
    };
    struct Queue
    {
        int school;
        int grade;
        int shift;
        int count = 0;
    };

    // The queue of three names, however they are spelt.
    int queueOf(QByteArrayView school, QByteArrayView grade, QByteArrayView shift);
    // The entry of a request as add and place build it.
    Entry entryOf(int key, Waiting waiting, QByteArrayView school, QByteArrayView grade, QByteArrayView shift,
                  const QDate& served);
    bool before(int entryA, int entryB) const;
    void numberFrom(int queue, size_t place);

    NameTable m_schools;
    NameTable m_grades;
    NameTable m_shifts;
    QHash<quint64, int> m_queueOf;    // the three name ids
    StoredNames<int> m_queueOfStored; // the queue of the three names as stored
    std::vector<Queue> m_queues;
    std::vector<Entry> m_entries;            // in the order they were added
    std::vector<std::vector<int>> m_members; // each queue's entries in their order, once ranked
    int m_waiting = 0;
    std::vector<std::pair<int, int>> m_byKey; // key, entry
};

// The queues over every row the dataset holds, whatever its filter. Throws ds::DataError while
// a row is being edited (reading past the filter would post it); an inactive dataset has empty
// queues.
RequestQueue requestQueue(ds::ClientDataSet& requests);

// The current row of requests, just saved, brought into the queues (ranked).
void placeCurrent(RequestQueue& queue, ds::ClientDataSet& requests);

// "3º de 17 na fila: ESCOLA / SERIE / TURNO"
QString placeText(const QueuePlace& place);
// "3º de 17", for a grid column.
QString shortPlaceText(const QueuePlace& place);
// The rule in one sentence, for the screen.
QString queueRule();

} // namespace requests
