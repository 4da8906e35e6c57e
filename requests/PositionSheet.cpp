/*
 * Builds the family's position sheet for one request. storedRequest reads the request row by its
 * code. positionSheetData then adds the request's standing, taken from freshly read and ranked
 * waiting lists, and its seat when the seat table exists. It also adds its history as plain
 * sentences when the history table exists, or a note saying why there is none. The text helpers
 * turn that data into the printed phrases, so positionSheetData comes first.
 */
#include "requests/PositionSheet.h"

#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "requests/FollowUpTables.h"

namespace requests {

namespace {

// A blank or whitespace-only value reads "(vazio)"; any other is shown trimmed, so "  URGENTE "
// prints as "URGENTE".
QString shown(const QString& value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("(vazio)") : value.trimmed();
}

// Any field other than the three named ones, STATUS included, reads "status".
QString fieldWords(const QString& field)
{
    if (field == u"ESCOLA")
        return QStringLiteral("escola pedida");
    if (field == u"SERIE")
        return QStringLiteral("série pedida");
    if (field == u"TURNO")
        return QStringLiteral("turno pedido");
    return QStringLiteral("status");
}

} // namespace

std::optional<StandingRequest> storedRequest(ds::SqlConnection* connection, int code)
{
    ds::SqlQuery query(connection,
                       QStringLiteral("select CODIGO, NOME_ALUNO, DATA_NASC, DATA_ATENDIMENTO, STATUS, "
                                      "NOME_ESCOLAS, NOMES_SERIES, NOMES_TURNOS from ENCAMINHAMENTO "
                                      "where CODIGO = :codigo"));
    query.setParam(QStringLiteral("codigo"), code);
    // Stays empty when no row matches; if several rows came back, the last one fetched would be
    // kept.
    std::optional<StandingRequest> found;
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    found = StandingRequest{row.value(0).toInt(),    row.value(1).toString(),
                                            row.value(2).toDate(),   row.value(3).toDate(),
                                            row.value(4).toString(), row.value(5).toString(),
                                            row.value(6).toString(), row.value(7).toString()};
                });
    return found;
}

QString plainHistoryLine(const QString& operation, const QString& field, const QString& before,
                         const QString& after)
{
    // An inclusion only has a new value: ("INCLUSAO", "SERIE", "", "3º ANO") gives "série pedida:
    // 3º ANO", while a STATUS inclusion gets its own sentence.
    if (operation == u"INCLUSAO") {
        return field == u"STATUS" ? QStringLiteral("pedido registrado com o status %1").arg(shown(after))
                                  : QStringLiteral("%1: %2").arg(fieldWords(field), shown(after));
    }
    // An exclusion ignores the field and both values.
    if (operation == u"EXCLUSAO")
        return QStringLiteral("pedido excluído");
    // Every other operation string is read as a change, e.g. field "STATUS", "AGUARDANDO" to
    // "URGENTE" gives "status mudou de AGUARDANDO para URGENTE".
    return QStringLiteral("%1 mudou de %2 para %3").arg(fieldWords(field), shown(before), shown(after));
}

std::optional<PositionSheetData> positionSheetData(ds::SqlConnection* connection, int code,
                                                   const QDateTime& printedAt)
{
    std::optional<StandingRequest> request = storedRequest(connection, code);
    // With no such request, nothing else is read and there is no sheet.
    if (!request)
        return std::nullopt;
    PositionSheetData data;
    data.request = std::move(*request);
    // The whole queue is read and ranked now, so saves from other workstations count; the standing
    // stays empty when the request is in no waiting list.
    data.standing = standingOf(publicWaitingList(waitingRequests(connection)), code);
    data.printedAt = printedAt;
    // Without the seat table the seat stays empty and the sheet still prints.
    if (hasTable(connection, seatTable()))
        data.seat = seatOfRequest(connection, code);
    // Without the history table the sheet gets a note instead of lines and returns here.
    if (!hasTable(connection, historyTable())) {
        data.historyNote = QStringLiteral("O histórico do pedido não está disponível neste banco de dados.");
        return data;
    }
    ds::SqlQuery history(connection,
                         QStringLiteral("select DATA, OPERACAO, CAMPO, VALOR_ANTERIOR, VALOR_NOVO from "
                                        "ENCAMINHAMENTO_HISTORICO where CODIGO_ENCAMINHAMENTO = :codigo "
                                        "order by DATA, HORA, ID"));
    // DATA, HORA and then ID order the rows oldest first, with ID settling entries made in the
    // same second.
    history.setParam(QStringLiteral("codigo"), code);
    history.fetch(
        [](const fb::Statement&) {},
        [&](const fb::Statement& row) {
            // A null or invalid day reads "sem data" rather than an empty date.
            const QDate day = row.value(0).toDate();
            // The operation and field are trimmed because plainHistoryLine compares them exactly;
            // the two values go raw, since shown() trims them.
            data.history << QStringLiteral("%1: %2").arg(
                day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sem data"),
                plainHistoryLine(row.value(1).toString().trimmed(), row.value(2).toString().trimmed(),
                                 row.value(3).toString(), row.value(4).toString()));
        });
    // A history table with no rows for this request gets a note, so the section is never silently
    // blank.
    if (data.history.isEmpty())
        data.historyNote = QStringLiteral("Nenhuma mudança registrada para este pedido.");
    return data;
}

QString positionText(const PositionSheetData& data)
{
    // A waiting request prints "3º de 17"; any other prints its status, e.g. "fora da fila de
    // espera (status ATENDIDO)".
    if (data.standing)
        return shortPlaceText(data.standing->place);
    return QStringLiteral("fora da fila de espera (status %1)").arg(shown(data.request.status));
}

QString seatText(const Seat& seat)
{
    const QString place =
        QStringLiteral("Vaga %1 em %2 / %3 / %4").arg(seat.state, seat.school, seat.grade, seat.shift);
    // Only a reserved seat with a valid deadline gets "comparecer até"; a confirmed seat, or one
    // with no date, prints the place alone.
    if (seat.state != seatReserved() || !seat.deadline.isValid())
        return place;
    return place + QStringLiteral("; comparecer até ") + seat.deadline.toString(QStringLiteral("dd/MM/yyyy"));
}

QString urgentAheadText(const Standing& standing)
{
    return QStringLiteral("%1 pedido(s) URGENTE à frente").arg(standing.urgentAhead);
}

} // namespace requests
