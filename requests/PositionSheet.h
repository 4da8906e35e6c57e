#pragma once

#include "requests/PublicWaitingList.h"
#include "requests/SeatReservations.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ds {
class SqlConnection;
}

// What the family's sheet says about one request: where it stands and what happened to it, in
// plain words, without the child's name or documents.
namespace requests {

struct PositionSheetData
{
    StandingRequest request;
    std::optional<Standing> standing; // none: the request does not wait
    std::optional<Seat> seat;         // the seat reserved or confirmed for it, if any
    QStringList history;              // oldest first, one sentence each
    QString historyNote;              // when the database keeps no history: why it is missing
    QDateTime printedAt;
};

// The stored request with that code, read now; none when there is no such request.
std::optional<StandingRequest> storedRequest(ds::SqlConnection* connection, int code);

// Everything the sheet prints, read now (the queue with the other workstations' saves). None
// when there is no such request.
std::optional<PositionSheetData> positionSheetData(ds::SqlConnection* connection, int code,
                                                   const QDateTime& printedAt);

// One line of the request's history in plain words: "status mudou de AGUARDANDO para URGENTE".
QString plainHistoryLine(const QString& operation, const QString& field, const QString& before,
                         const QString& after);

// "3º de 17", or why the request is in no waiting list.
QString positionText(const PositionSheetData& data);
// "Vaga RESERVADA em ESCOLA / SÉRIE / TURNO; comparecer até 15/12/2026", or CONFIRMADA.
QString seatText(const Seat& seat);
// "2 pedido(s) URGENTE à frente", for a request that waits.
QString urgentAheadText(const Standing& standing);

} // namespace requests
