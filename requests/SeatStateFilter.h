#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ds {
class SqlConnection;
}

// The requests picked by the state of their seat from the queue. A request's seat is the one
// it holds (reserved or confirmed), or else its latest one: a seat released and then given
// again counts by the seat given again.
namespace requests {

// "QUALQUER" (a seat in any state), "RESERVADA", "CONFIRMADA", "LIBERADA" and "SEM RESERVA"
// (no seat ever given).
QStringList seatStateChoices();

// The keys of the requests whose seat is in the state chosen, in key order; none for a text
// that is not a choice. Needs the seats' table.
std::vector<int> requestsWithSeatState(ds::SqlConnection* connection, const QString& choice);

} // namespace requests
