#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ds {
class ClientDataSet;
class SqlConnection;
} // namespace ds

// The seats given from the queue (table VAGA_RESERVA): a seat of a vacancy row reserved for a
// request, then confirmed or released. The database itself refuses a seat beyond the vacancy
// row's QTD_VAGAS, whichever workstation or program asks.
namespace requests {

QString seatTable(); // VAGA_RESERVA

// The states of a seat.
QString seatReserved();  // "RESERVADA"
QString seatConfirmed(); // "CONFIRMADA"
QString seatReleased();  // "LIBERADA"
QStringList seatStates();

// "a vaga acabou de ser ocupada em outra estação"
QString seatTakenElsewhere();

// The seats of one vacancy row held by requests.
struct SeatCount
{
    int reserved = 0;
    int confirmed = 0;
    int taken() const { return reserved + confirmed; }
};

// By vacancy row (VAGA_CODIGO); a row without seats given is absent.
QHash<int, SeatCount> seatCounts(ds::SqlConnection* connection);
// What the school reported less the seats reserved or confirmed; below zero when the school
// reported fewer seats after some were given.
qint64 freeSeats(qint64 reported, const SeatCount& count);

struct DemandRow;

// Fills each demand row's seats given from the queue, its names matched as the demand table
// matches them (case and blanks aside).
void addSeatsGiven(ds::SqlConnection* connection, std::vector<DemandRow>& rows);
// The vacancy row of these names that has a seat free (the first such by key), or else the
// first of them; none when no vacancy row has these names.
std::optional<int> vacancyOf(ds::SqlConnection* connection, const QString& school, const QString& grade,
                             const QString& shift);

// The day that many working days (Monday to Friday) after the given one.
QDate addWorkingDays(const QDate& from, int days);
constexpr int kDefaultDeadlineDays = 3;

struct Vacancy
{
    int code = 0;
    QString school;
    QString grade;
    QString shift;
    qint64 reported = 0; // QTD_VAGAS, null as 0
    SeatCount seats;
    qint64 free() const { return freeSeats(reported, seats); }
};

// The vacancy row as stored now, with its seats; none when the row is gone.
std::optional<Vacancy> readVacancy(ds::SqlConnection* connection, int code);

// A child waiting in the queue of a vacancy.
struct Candidate
{
    int request = 0;
    int position = 0; // 1 for the first in the queue
    QString child;
    QDate birth;
    QDate served;
    QString status;
    QString lastContact; // "dd/MM/yyyy RESULTADO", empty when none was recorded
};

// The first `count` requests waiting for this school, grade and shift, by the queue's rule
// ("URGENTE" first, then date of service, then key), among every row the dataset holds. Names
// that differ only in case or blanks are one name, as in the queue.
std::vector<Candidate> nextChildren(ds::ClientDataSet& requests, const QString& school, const QString& grade,
                                    const QString& shift, int count);
// Fills each candidate's latest contact attempt.
void readLastContacts(ds::SqlConnection* connection, std::vector<Candidate>& candidates);

struct SeatRequest
{
    int vacancy = 0;
    int request = 0;
    QString user;
    QDateTime when;
    QDate deadline;
    QString choiceReason; // why a child other than the first; empty for the first
    QString channel;      // of the contact attempt logged with the seat
    QString outcome;
};

enum class ReserveOutcome {
    Reserved,
    SeatGone,    // no seat left: another workstation took the last one
    RequestTaken // the request is no longer waiting, or holds a seat already
};

struct ReserveResult
{
    ReserveOutcome outcome = ReserveOutcome::Reserved;
    int seat = 0; // the seat's key when reserved
};

// In one transaction: the seat reserved (the database checks the free seats), the request
// referred to the seat's school, grade and shift ("ENCAMINHADO"), a contact attempt logged with
// the deadline. Nothing stays when a step fails; other failures are thrown as fb::Error.
ReserveResult reserveSeat(ds::SqlConnection* connection, const SeatRequest& request);

// A seat given, with its request.
struct Seat
{
    int code = 0;
    int vacancy = 0;
    int request = 0;
    QString child;
    QString school;
    QString grade;
    QString shift;
    QString state;
    QDate reservedOn;
    QDate deadline;
    QString user;
};

// The seats reserved whose deadline ended before today, by deadline then key.
std::vector<Seat> overdueSeats(ds::SqlConnection* connection, const QDate& today);
// The seats of a vacancy row held by requests (reserved or confirmed), the oldest first.
std::vector<Seat> seatsOfVacancy(ds::SqlConnection* connection, int vacancy);
// The seat a request holds (reserved or confirmed), if any.
std::optional<Seat> seatOfRequest(ds::SqlConnection* connection, int request);

// The family came: the seat confirmed and the request "ESTUDANDO". False when the seat was no
// longer reserved.
bool confirmSeat(ds::SqlConnection* connection, int seat, const QString& user, const QDateTime& when);
// The statuses a request may go back to when its seat is released.
QStringList statusesAfterRelease();
// Each seat released with the reason, its request put to the status, all in one transaction.
// Returns how many were released (a seat no longer reserved or confirmed is left as it is).
int releaseSeats(ds::SqlConnection* connection, const std::vector<int>& seats, const QString& reason,
                 const QString& status, const QString& user, const QDateTime& when);

} // namespace requests
