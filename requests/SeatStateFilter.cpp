/*
 * Turns a seat-state choice into a query over ENCAMINHAMENTO and returns the matching request
 * codes in ascending order. The two choices that are not states become exists or not exists tests
 * on VAGA_RESERVA. Every other choice compares each request's current seat state with a bound
 * parameter. The current state comes from the subquery in kCurrentState. For example, a request
 * with seats LIBERADA (code 5) and RESERVADA (code 3) counts as RESERVADA.
 */
#include "requests/SeatStateFilter.h"

#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "requests/SeatReservations.h"

namespace requests {

namespace {

QString anySeat()
{
    return QStringLiteral("QUALQUER");
}

QString noSeat()
{
    return QStringLiteral("SEM RESERVA");
}

// The state of each request's seat: the live one first, then the latest.
const char* const kCurrentState =
    "(select first 1 r.SITUACAO from VAGA_RESERVA r where r.CODIGO_ENCAMINHAMENTO = e.CODIGO order by "
    "case when r.SITUACAO in ('RESERVADA', 'CONFIRMADA') then 0 else 1 end, r.CODIGO desc)";

} // namespace

QStringList seatStateChoices()
{
    return QStringList{anySeat()} + seatStates() + QStringList{noSeat()};
}

std::vector<int> requestsWithSeatState(ds::SqlConnection* connection, const QString& choice)
{
    std::vector<int> keys;
    // An unknown text returns an empty list before any SQL is built, so only the listed states can
    // reach the parameter.
    if (!seatStateChoices().contains(choice))
        return keys;
    QString condition;
    if (choice == anySeat())
        condition =
            QStringLiteral("exists (select 1 from VAGA_RESERVA r where r.CODIGO_ENCAMINHAMENTO = e.CODIGO)");
    else if (choice == noSeat())
        condition = QStringLiteral(
            "not exists (select 1 from VAGA_RESERVA r where r.CODIGO_ENCAMINHAMENTO = e.CODIGO)");
    else
        condition = QLatin1String(kCurrentState) + QStringLiteral(" = :situacao");
    ds::SqlQuery query(connection, QStringLiteral("select e.CODIGO from ENCAMINHAMENTO e where ") +
                                       condition + QStringLiteral(" order by e.CODIGO"));
    // The parameter is bound only in the one case whose condition names :situacao.
    if (choice != anySeat() && choice != noSeat())
        query.setParam(QStringLiteral("situacao"), choice);
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) { keys.push_back(row.value(0).toInt()); });
    return keys;
}

} // namespace requests
