/*
 * Keeps the seats of VAGA_RESERVA: counting them per vacancy row or per queue, finding a vacancy
 * row, listing the next children of a queue, and reserving, confirming and releasing seats
 * together with the request rows in ENCAMINHAMENTO they belong to. Every read runs in
 * readTransaction and every write in writeTransaction, which retries on conflict and attaches
 * again once if the database structure changed. reserveSeat turns the database's own refusals into
 * Refused, which unwinds out of the transaction before the commit. queueKey makes school, grade
 * and shift names comparable, so that seat counts and vacancy look-ups line up with the demand
 * table.
 */
#include "requests/SeatReservations.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "requests/AllRowsInView.h"
#include "requests/DemandTable.h"
#include "requests/NameTable.h"
#include "requests/RequestQueue.h"
#include "requests/StoredNames.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace requests {

namespace {

// A refusal the transaction ends with, told apart from a failure.
struct Refused
{
    // Thrown from inside a writeTransaction work function. It is not an fb::Error, so it passes
    // the retry catch, skips the commit, and reaches reserveSeat's own catch.
    ReserveOutcome outcome;
};

// Runs the work in one read-committed transaction and commits it. A connection whose database
// changed its structure since it attached (an upgrade added the seats' trigger) attaches again
// first, so that the triggers run as they are now. A conflict with another workstation's
// transaction is tried again: by then that one has ended and its seats are counted.
void writeTransaction(ds::SqlConnection* connection, const std::function<void(fb::Transaction&)>& work)
{
    // After this many attempts a conflict is rethrown to the caller.
    constexpr int kTries = 50;
    // Set inside the lambda when the structure check fails. The loop then renews the attachment
    // and runs the work again.
    bool renew = false;
    // Cleared after one renewal, so the structure is checked at most once per call and a second
    // change cannot make the loop reattach again.
    bool checkStructure = true;
    for (int attempt = 1;; ++attempt) {
        try {
            connection->run([&](fb::Connection& attachment) {
                fb::Transaction transaction = attachment.startTransaction();
                // Returning here skips both the work and the commit, so nothing is written through
                // the old attachment.
                if (checkStructure && connection->structureChangedSinceAttach(transaction)) {
                    renew = true;
                    return;
                }
                work(transaction);
                transaction.commit();
            });
            // Normal path: the work ran and was committed.
            if (!renew)
                return;
            // The renewal also uses up one attempt, because the loop counter still advances.
            connection->renewAttachment();
            renew = false;
            checkStructure = false;
        } catch (const fb::Error& error) {
            // On a conflict the whole work function runs again in a new transaction. Work must
            // therefore be repeatable and must reset any state it collects (see releaseSeats).
            if (!error.isConflict() || attempt == kTries)
                throw;
        }
    }
}

// Reads use the read transaction the attachment gives. They get no retry and no structure check.
void readTransaction(ds::SqlConnection* connection, const std::function<void(fb::Transaction&)>& work)
{
    connection->run([&](fb::Connection& attachment) {
        fb::Transaction transaction = attachment.startReadTransaction();
        work(transaction);
        transaction.commit();
    });
}

// Binds the values by position in the order given. Callers use the returned count as the number of
// rows changed, for example a result of 0 meaning that no row matched.
qint64 execute(fb::Transaction& transaction, const QString& sql, const std::vector<QVariant>& values)
{
    fb::Statement statement(transaction, sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i), values[i]);
    return statement.execute();
}

// An empty text is stored as null rather than as an empty string.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A database exception reaches the program as an fb::Error. The exception's name is found by a
// case-insensitive search of its message.
bool raised(const fb::Error& error, const char* exception)
{
    return error.message().contains(QLatin1String(exception), Qt::CaseInsensitive);
}

// Appended to SQL that compares trim(e.STATUS), so these statuses match even with trailing blanks.
const char* const kWaitingStatuses = "('AGUARDANDO', 'URGENTE')";

// The column indexes follow the select list of kSeatColumns exactly; changing one means changing
// the other.
Seat seatOf(const fb::Statement& row)
{
    Seat seat;
    seat.code = row.value(0).toInt();
    seat.vacancy = row.value(1).toInt();
    seat.request = row.value(2).toInt();
    seat.child = row.value(3).toString();
    seat.school = row.value(4).toString();
    seat.grade = row.value(5).toString();
    seat.shift = row.value(6).toString();
    seat.state = row.value(7).toString();
    seat.reservedOn = row.value(8).toDate();
    seat.deadline = row.value(9).toDate();
    seat.user = row.value(10).toString();
    return seat;
}

// Ends in a blank so that a where clause can be appended directly. The left join keeps a seat
// whose vacancy row is gone, with empty names. The inner join drops a seat whose request row is
// gone.
const char* const kSeatColumns =
    "select r.CODIGO, r.VAGA_CODIGO, r.CODIGO_ENCAMINHAMENTO, e.NOME_ALUNO, v.ESCOLA, v.SERIE, v.TURNO, "
    "r.SITUACAO, r.DATA, r.PRAZO, r.USUARIO from VAGA_RESERVA r join ENCAMINHAMENTO e on e.CODIGO = "
    "r.CODIGO_ENCAMINHAMENTO left join VAGAS v on v.VAGA_CODIGO = r.VAGA_CODIGO ";

} // namespace

QString seatTable()
{
    return QStringLiteral("VAGA_RESERVA");
}

QString seatReserved()
{
    return QStringLiteral("RESERVADA");
}

QString seatConfirmed()
{
    return QStringLiteral("CONFIRMADA");
}

QString seatReleased()
{
    return QStringLiteral("LIBERADA");
}

QStringList seatStates()
{
    return {seatReserved(), seatConfirmed(), seatReleased()};
}

QString seatTakenElsewhere()
{
    return QStringLiteral("a vaga acabou de ser ocupada em outra estação");
}

// Only reserved and confirmed rows are selected, so any state other than reserved is counted as
// confirmed. A vacancy row with no such seats never gets an entry.
QHash<int, SeatCount> seatCounts(ds::SqlConnection* connection)
{
    QHash<int, SeatCount> counts;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(
            transaction, QStringLiteral("select VAGA_CODIGO, SITUACAO, count(*) from VAGA_RESERVA where "
                                        "SITUACAO in ('RESERVADA', 'CONFIRMADA') group by 1, 2"));
        statement.open();
        while (statement.next()) {
            SeatCount& count = counts[statement.value(0).toInt()];
            const int seats = statement.value(2).toInt();
            if (statement.value(1).toString() == seatReserved())
                count.reserved = seats;
            else
                count.confirmed = seats;
        }
        statement.close();
    });
    return counts;
}

// For example, a school reports 10 seats while 3 are reserved and 8 confirmed: the result is -1.
qint64 freeSeats(qint64 reported, const SeatCount& count)
{
    return reported - count.taken();
}

namespace {

// One school, grade and shift however spelt, as the demand table's names are joined.
QString queueKey(const QString& school, const QString& grade, const QString& shift)
{
    // Blanks are collapsed and trimmed, an empty name becomes the placeholder for no name, and the
    // text is upper-cased. So " escola  a " and "Escola A" give the same key. The newline
    // separator keeps the three parts apart.
    auto tidy = [](const QString& name, const QString& empty) {
        const QString simple = name.simplified();
        return (simple.isEmpty() ? empty : simple).toUpper();
    };
    return tidy(school, noSchool()) + u'\n' + tidy(grade, noGrade()) + u'\n' + tidy(shift, noShift());
}

} // namespace

void addSeatsGiven(ds::SqlConnection* connection, std::vector<DemandRow>& rows)
{
    // Several vacancy rows can give the same key when only their spelling differs, so their counts
    // are added with += rather than assigned.
    QHash<QString, SeatCount> byQueue;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(
            transaction,
            QStringLiteral("select v.ESCOLA, v.SERIE, v.TURNO, r.SITUACAO, count(*) from VAGA_RESERVA r "
                           "join VAGAS v on v.VAGA_CODIGO = r.VAGA_CODIGO where r.SITUACAO in "
                           "('RESERVADA', 'CONFIRMADA') group by 1, 2, 3, 4"));
        statement.open();
        while (statement.next()) {
            SeatCount& count = byQueue[queueKey(statement.value(0).toString(), statement.value(1).toString(),
                                                statement.value(2).toString())];
            (statement.value(3).toString() == seatReserved() ? count.reserved : count.confirmed) +=
                statement.value(4).toInt();
        }
        statement.close();
    });
    // A row whose key has no seats gets zero counts. Every row is marked as having its seats
    // known.
    for (DemandRow& row : rows) {
        const SeatCount count = byQueue.value(queueKey(row.school, row.grade, row.shift));
        row.seatsKnown = true;
        row.reserved = count.reserved;
        row.confirmed = count.confirmed;
    }
}

std::optional<int> vacancyOf(ds::SqlConnection* connection, const QString& school, const QString& grade,
                             const QString& shift)
{
    // Vacancy rows are scanned by key. The first row with a free seat wins; otherwise the first
    // row whose names match is returned.
    const QString wanted = queueKey(school, grade, shift);
    std::optional<int> first;
    std::optional<int> withSeat;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(
            transaction,
            QStringLiteral(
                "select v.VAGA_CODIGO, v.ESCOLA, v.SERIE, v.TURNO, coalesce(v.QTD_VAGAS, 0) - (select "
                "count(*) from VAGA_RESERVA r where r.VAGA_CODIGO = v.VAGA_CODIGO and r.SITUACAO in "
                "('RESERVADA', 'CONFIRMADA')) from VAGAS v order by v.VAGA_CODIGO"));
        statement.open();
        // Once a row with a seat is found, the scan stops. next() is still called one more time
        // first, which only advances the cursor.
        while (statement.next() && !withSeat) {
            if (queueKey(statement.value(1).toString(), statement.value(2).toString(),
                         statement.value(3).toString()) != wanted)
                continue;
            if (!first)
                first = statement.value(0).toInt();
            // Free seats here are QTD_VAGAS, with null counted as 0, less the reserved and
            // confirmed seats of that row.
            if (statement.value(4).toLongLong() > 0)
                withSeat = statement.value(0).toInt();
        }
        statement.close();
    });
    return withSeat ? withSeat : first;
}

// Only Saturday and Sunday (dayOfWeek 6 and 7) are skipped. For example, from a Friday with 1 day
// the result is Monday; with 3 days it is Wednesday. Zero or fewer days return the given day
// unchanged.
QDate addWorkingDays(const QDate& from, int days)
{
    QDate day = from;
    while (days > 0) {
        day = day.addDays(1);
        if (day.dayOfWeek() <= 5)
            --days;
    }
    return day;
}

std::optional<Vacancy> readVacancy(ds::SqlConnection* connection, int code)
{
    std::optional<Vacancy> vacancy;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(
            transaction,
            QStringLiteral(
                "select v.ESCOLA, v.SERIE, v.TURNO, coalesce(v.QTD_VAGAS, 0), (select count(*) from "
                "VAGA_RESERVA r where r.VAGA_CODIGO = v.VAGA_CODIGO and r.SITUACAO = 'RESERVADA'), "
                "(select count(*) from VAGA_RESERVA r where r.VAGA_CODIGO = v.VAGA_CODIGO and "
                "r.SITUACAO = 'CONFIRMADA') from VAGAS v where v.VAGA_CODIGO = ?"));
        statement.bind(0, code);
        statement.open();
        // No row means the vacancy row is gone, and the result stays empty.
        if (statement.next())
            vacancy = Vacancy{code,
                              statement.value(0).toString(),
                              statement.value(1).toString(),
                              statement.value(2).toString(),
                              statement.value(3).toLongLong(),
                              {statement.value(4).toInt(), statement.value(5).toInt()}};
        statement.close();
    });
    return vacancy;
}

std::vector<Candidate> nextChildren(ds::ClientDataSet& requests, const QString& school, const QString& grade,
                                    const QString& shift, int count)
{
    std::vector<Candidate> candidates;
    // An inactive dataset or a count of zero or less gives an empty list without reading anything.
    if (!requests.isActive() || count <= 0)
        return candidates;
    // Editing is refused because the queue is built from saved rows only.
    if (requests.isEditing())
        throw ds::DataError(
            QStringLiteral("The queue is read from saved rows, not while one is being edited"));
    const AllRowsInView all(requests);
    auto field = [&](const char* name) { return requests.fieldByName(QLatin1String(name)).index(); };
    const int key = field("CODIGO");
    const int status = field("STATUS");
    const int schoolField = field("NOME_ESCOLAS");
    const int gradeField = field("NOMES_SERIES");
    const int shiftField = field("NOMES_TURNOS");
    const int served = field("DATA_ATENDIMENTO");
    // Names are compared through NameTable ids, not as text, so that spellings the table treats as
    // one name compare equal.
    NameTable schools(noSchool());
    NameTable grades(noGrade());
    NameTable shifts(noShift());
    const int wantedSchool = schools.id(school);
    const int wantedGrade = grades.id(grade);
    const int wantedShift = shifts.id(shift);

    struct InQueue
    {
        quint64 order; // urgent first, then the day of service
        int key;
        int row;
        bool operator<(const InQueue& other) const
        {
            return order != other.order ? order < other.order : key < other.key;
        }
    };
    std::vector<InQueue> queue;
    // 2^31 - 1 fits the 31 low bits of order. A request with no service date gets this value and
    // sorts after every dated request of the same urgency.
    constexpr qint64 lastDay = (qint64(1) << 31) - 1; // past any real Julian day: no date comes last
    // Remembers the answer for each stored triple of names, so the three NameTable look-ups run
    // once per distinct spelling rather than once per row.
    StoredNames<bool> sameQueue;                      // whether the three names as stored are the vacancy's
    for (const int r : requests.rowsInStoreOrder()) {
        const Waiting waiting = waitingOf(requests.textBytes(r, status));
        if (waiting == Waiting::No)
            continue;
        const QByteArrayView rowSchool = requests.textBytes(r, schoolField);
        const QByteArrayView rowGrade = requests.textBytes(r, gradeField);
        const QByteArrayView rowShift = requests.textBytes(r, shiftField);
        if (!sameQueue.valueOf(rowSchool, rowGrade, rowShift, [&] {
                return schools.id(rowSchool) == wantedSchool && grades.id(rowGrade) == wantedGrade &&
                       shifts.id(rowShift) == wantedShift;
            }))
            continue;
        const QDate day = requests.value(r, served).toDate();
        // The clamp keeps the Julian day inside 31 bits, so it can never spill into the urgency
        // bit.
        const qint64 julian = day.isValid() ? std::clamp<qint64>(day.toJulianDay(), 0, lastDay) : lastDay;
        // Bit 31 is set for requests that are not urgent. An urgent request on Julian day J sorts
        // as J, and a waiting one as 2^31 + J, so every urgent request comes before any waiting
        // one, whatever its date.
        queue.push_back({(quint64(waiting != Waiting::Urgent) << 31) | quint64(julian),
                         requests.value(r, key).toInt(), r});
    }
    // Only the first `shown` entries are sorted; the rest of the vector stays in no particular
    // order. Ties on order fall back to the request key.
    const auto shown = std::min(queue.size(), static_cast<size_t>(count));
    std::partial_sort(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(shown), queue.end());
    const int child = field("NOME_ALUNO");
    const int birth = field("DATA_NASC");
    for (size_t i = 0; i < shown; ++i) {
        const int r = queue[i].row;
        // Positions start at 1. The status is trimmed, and lastContact is left empty for
        // readLastContacts to fill.
        candidates.push_back({queue[i].key, static_cast<int>(i) + 1, requests.value(r, child).toString(),
                              requests.value(r, birth).toDate(), requests.value(r, served).toDate(),
                              requests.value(r, status).toString().trimmed(), QString()});
    }
    return candidates;
}

// A single prepared statement is rebound for each candidate. The latest attempt is chosen by date,
// then time, then key. The date is formatted as text and trimmed, so an empty result leaves just
// the date.
void readLastContacts(ds::SqlConnection* connection, std::vector<Candidate>& candidates)
{
    if (candidates.empty())
        return;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(
            transaction,
            QStringLiteral("select first 1 DATA, RESULTADO from TENTATIVA_CONTATO where "
                           "CODIGO_ENCAMINHAMENTO = ? order by DATA desc, HORA desc, CODIGO desc"));
        for (Candidate& candidate : candidates) {
            statement.bind(0, candidate.request);
            statement.open();
            if (statement.next())
                candidate.lastContact =
                    QString(statement.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
                            statement.value(1).toString())
                        .trimmed();
            statement.close();
        }
    });
}

ReserveResult reserveSeat(ds::SqlConnection* connection, const SeatRequest& request)
{
    ReserveResult result;
    try {
        writeTransaction(connection, [&](fb::Transaction& transaction) {
            int seat = 0;
            try {
                // The insert is where the database enforces the seat limit and the
                // one-live-seat-per-request rule. It reports them through the exceptions checked
                // below.
                fb::Statement insert(
                    transaction,
                    QStringLiteral(
                        "insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, DATA, "
                        "HORA, USUARIO, SITUACAO, PRAZO, MOTIVO_ESCOLHA, DATA_SITUACAO, "
                        "USUARIO_SITUACAO) values (next value for SEQ_VAGA_RESERVA, ?, ?, ?, ?, ?, "
                        "'RESERVADA', ?, ?, ?, ?) returning CODIGO"));
                // The order must follow the placeholders: vacancy, request, date, time, user,
                // deadline, reason, status date, status user. The reason is cut to 255 characters,
                // and an empty reason is stored as null.
                const std::vector<QVariant> values = {request.vacancy,
                                                      request.request,
                                                      request.when.date(),
                                                      request.when.time(),
                                                      request.user,
                                                      request.deadline,
                                                      orNull(request.choiceReason.left(255)),
                                                      request.when.date(),
                                                      request.user};
                for (size_t i = 0; i < values.size(); ++i)
                    insert.bind(static_cast<int>(i), values[i]);
                insert.execute();
                seat = insert.value(0).toInt();
            } catch (const fb::Error& error) {
                // These two refusals end the transaction as a ReserveOutcome rather than as a
                // failure.
                if (raised(error, "E_VAGA_ESGOTADA"))
                    throw Refused{ReserveOutcome::SeatGone};
                if (raised(error, "E_PEDIDO_COM_VAGA"))
                    throw Refused{ReserveOutcome::RequestTaken};
                // Any other error propagates. A conflict is retried by writeTransaction, and
                // anything else leaves reserveSeat as fb::Error.
                throw;
            }
            // the seat's names as the vacancy register writes them; the history trigger notes
            // the change under the clerk's login
            const qint64 referred = execute(
                transaction,
                QStringLiteral(
                    "update ENCAMINHAMENTO e set STATUS = 'ENCAMINHADO', NOME_ESCOLAS = (select "
                    "v.ESCOLA from VAGAS v where v.VAGA_CODIGO = ?), NOMES_SERIES = (select v.SERIE "
                    "from VAGAS v where v.VAGA_CODIGO = ?), NOMES_TURNOS = (select v.TURNO from VAGAS "
                    "v where v.VAGA_CODIGO = ?), USUARIO = ? where e.CODIGO = ? and trim(e.STATUS) "
                    "in ") +
                    QLatin1String(kWaitingStatuses),
                {request.vacancy, request.vacancy, request.vacancy, request.user, request.request});
            // No row changed means the request is missing or no longer waiting. Throwing here
            // discards the seat inserted above, because the commit never runs.
            if (referred == 0)
                throw Refused{ReserveOutcome::RequestTaken};
            // The insert selects from VAGAS, so a vacancy row that has gone leaves no contact
            // attempt and raises no error. The note text is cut to 255 characters.
            execute(
                transaction,
                QStringLiteral("insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, "
                               "USUARIO, CANAL, RESULTADO, OBS, PRAZO_RESPOSTA) select next value for "
                               "SEQ_TENTATIVA_CONTATO, ?, ?, ?, ?, ?, ?, left('CONVOCADO PARA A VAGA: ' || "
                               "coalesce(v.ESCOLA, '') || ' / ' || coalesce(v.SERIE, '') || ' / ' || "
                               "coalesce(v.TURNO, ''), 255), ? from VAGAS v where v.VAGA_CODIGO = ?"),
                {request.request, request.when.date(), request.when.time(), request.user, request.channel,
                 request.outcome, request.deadline, request.vacancy});
            // Set only at the end of the work, so a retried attempt overwrites it with the seat of
            // the attempt that commits.
            result.seat = seat;
        });
    } catch (const Refused& refused) {
        // On a refusal the seat key is reset to 0, since no seat was kept.
        result.outcome = refused.outcome;
        result.seat = 0;
    }
    return result;
}

namespace {

// The seats that a condition on one parameter selects, in the order it gives.
template <typename Value>
std::vector<Seat> seatsWhere(ds::SqlConnection* connection, const QString& condition, const Value& value)
{
    std::vector<Seat> seats;
    readTransaction(connection, [&](fb::Transaction& transaction) {
        fb::Statement statement(transaction, QLatin1String(kSeatColumns) + condition);
        statement.bind(0, value);
        statement.open();
        while (statement.next())
            seats.push_back(seatOf(statement));
        statement.close();
    });
    return seats;
}

} // namespace

// The comparison is strict: a seat whose deadline is today is not yet overdue.
std::vector<Seat> overdueSeats(ds::SqlConnection* connection, const QDate& today)
{
    return seatsWhere(
        connection,
        QStringLiteral("where r.SITUACAO = 'RESERVADA' and r.PRAZO < ? order by r.PRAZO, r.CODIGO"), today);
}

std::vector<Seat> seatsOfVacancy(ds::SqlConnection* connection, int vacancy)
{
    return seatsWhere(
        connection,
        QStringLiteral(
            "where r.VAGA_CODIGO = ? and r.SITUACAO in ('RESERVADA', 'CONFIRMADA') order by r.CODIGO"),
        vacancy);
}

std::optional<Seat> seatOfRequest(ds::SqlConnection* connection, int request)
{
    // the database keeps at most one live seat per request
    std::vector<Seat> seats = seatsWhere(connection,
                                         QStringLiteral("where r.CODIGO_ENCAMINHAMENTO = ? and r.SITUACAO in "
                                                        "('RESERVADA', 'CONFIRMADA') order by r.CODIGO desc"),
                                         request);
    if (seats.empty())
        return std::nullopt;
    // Ordering by key descending makes the newest live seat the one returned.
    return std::move(seats.front());
}

bool confirmSeat(ds::SqlConnection* connection, int seat, const QString& user, const QDateTime& when)
{
    bool confirmed = false;
    writeTransaction(connection, [&](fb::Transaction& transaction) {
        // Only a reserved seat changes. A seat that is already confirmed, released or missing
        // gives false.
        confirmed =
            execute(transaction,
                    QStringLiteral("update VAGA_RESERVA set SITUACAO = 'CONFIRMADA', DATA_SITUACAO = ?, "
                                   "USUARIO_SITUACAO = ? where CODIGO = ? and SITUACAO = 'RESERVADA'"),
                    {when.date(), user, seat}) > 0;
        // The request becomes "ESTUDANDO" only when the seat actually changed state.
        if (confirmed)
            execute(
                transaction,
                QStringLiteral("update ENCAMINHAMENTO set STATUS = 'ESTUDANDO', USUARIO = ? where CODIGO = "
                               "(select CODIGO_ENCAMINHAMENTO from VAGA_RESERVA where CODIGO = ?)"),
                {user, seat});
    });
    return confirmed;
}

QStringList statusesAfterRelease()
{
    return {QStringLiteral("NAO ATENDE"), QStringLiteral("AGUARDANDO"), QStringLiteral("URGENTE"),
            QStringLiteral("OUTROS"), QStringLiteral("SEM VAGA")};
}

int releaseSeats(ds::SqlConnection* connection, const std::vector<int>& seats, const QString& reason,
                 const QString& status, const QString& user, const QDateTime& when)
{
    int released = 0;
    writeTransaction(connection, [&](fb::Transaction& transaction) {
        // Reset on every run because a conflict reruns this lambda; without it a retried call
        // would count the same seats twice.
        released = 0;
        for (const int seat : seats) {
            // A seat already released, or missing, changes no row and is skipped. A key listed
            // twice is therefore counted once. The reason is cut to 255 characters.
            if (execute(
                    transaction,
                    QStringLiteral("update VAGA_RESERVA set SITUACAO = 'LIBERADA', MOTIVO_LIBERACAO = ?, "
                                   "DATA_SITUACAO = ?, USUARIO_SITUACAO = ? where CODIGO = ? and SITUACAO in "
                                   "('RESERVADA', 'CONFIRMADA')"),
                    {reason.left(255), when.date(), user, seat}) == 0)
                continue;
            ++released;
            // The request's status changes only for seats this call released.
            execute(transaction,
                    QStringLiteral("update ENCAMINHAMENTO set STATUS = ?, USUARIO = ? where CODIGO = (select "
                                   "CODIGO_ENCAMINHAMENTO from VAGA_RESERVA where CODIGO = ?)"),
                    {status, user, seat});
        }
    });
    return released;
}

} // namespace requests
