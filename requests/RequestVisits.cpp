/*
 * Records and reads the visits linked to requests. findRequest finds a request by typed code, or
 * by CPF together with birth date. recordVisit inserts a visit under a sequence id, and
 * stampArrival and stampServed fill in its times later. visitsOf and mostVisitedRequests read
 * visits back, and each write runs in its own committed transaction through execute. waitText
 * turns the arrival and service times into a wait length.
 */
#include "requests/RequestVisits.h"

#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "requests/DuplicateRequests.h"
#include "requests/FollowUpTables.h"
#include "requests/RequestQueue.h"

#include <QVariant>

namespace requests {

namespace {

// One statement in a transaction of its own, committed.
void execute(ds::SqlConnection* connection, const QString& sql,
             const std::vector<std::pair<QString, QVariant>>& params)
{
    connection->run([&](fb::Connection& attachment) {
        fb::Transaction transaction = attachment.startTransaction();
        fb::Statement statement(transaction, sql);
        // Parameters are bound by name, so their order in the list does not matter.
        for (const auto& [name, value] : params)
            statement.bind(name, value);
        statement.execute();
        transaction.commit();
    });
}

int nextVisitId(ds::SqlConnection* connection)
{
    ds::SqlQuery query(connection,
                       QStringLiteral("select next value for SEQ_ATENDIMENTO_PEDIDO from RDB$DATABASE"));
    // Stays 0 if the sequence query returned no row.
    int id = 0;
    query.fetch([](const fb::Statement&) {}, [&](const fb::Statement& row) { id = row.value(0).toInt(); });
    return id;
}

QString maskedCpf(const QString& digits)
{
    // Expects eleven digits: "12345678901" gives "123.456.789-01".
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
}

} // namespace

QString requestVisitTable()
{
    return QStringLiteral("ATENDIMENTO_PEDIDO");
}

bool hasRequestVisits(ds::SqlConnection* connection)
{
    return hasTable(connection, requestVisitTable());
}

QString missingRequestVisitsText(ds::SqlConnection* connection)
{
    return missingTableText(connection, QStringLiteral("os atendimentos ligados aos pedidos"),
                            requestVisitTable());
}

QString lookupReason()
{
    return QStringLiteral("CONSULTA");
}

QString visitReason()
{
    return QStringLiteral("ATENDIMENTO");
}

std::optional<int> findRequest(ds::SqlConnection* connection, const QString& code, const QString& cpf,
                               const QDate& birth)
{
    const QString typedCode = code.trimmed();
    // A typed code wins: the CPF and the date are then ignored.
    if (!typedCode.isEmpty()) {
        bool number = false;
        const int key = typedCode.toInt(&number);
        // A code that is not a number, or is not positive, finds nothing and runs no query.
        if (!number || key <= 0)
            return std::nullopt;
        ds::SqlQuery query(connection,
                           QStringLiteral("select CODIGO from ENCAMINHAMENTO where CODIGO = :codigo"));
        query.setParam(QStringLiteral("codigo"), key);
        std::optional<int> found;
        query.fetch([](const fb::Statement&) {},
                    [&](const fb::Statement& row) { found = row.value(0).toInt(); });
        // Empty when no request has that code.
        return found;
    }
    const QString digits = documentKey(cpf);
    if (digits.isEmpty() || !birth.isValid())
        return std::nullopt; // the CPF alone, or the date alone, identifies nobody here
    // The register stores the CPF with its mask; rows typed before the mask hold the digits.
    ds::SqlQuery query(connection, QStringLiteral("select CODIGO, STATUS from ENCAMINHAMENTO where CPF in "
                                                  "(:cpf, :digitos) and DATA_NASC = :nascimento "
                                                  "order by CODIGO desc"));
    // Both the masked and the bare form are matched, so rows in either style are found.
    query.setParam(QStringLiteral("cpf"), maskedCpf(digits));
    query.setParam(QStringLiteral("digitos"), digits);
    query.setParam(QStringLiteral("nascimento"), birth);
    std::optional<int> newest;
    std::optional<int> newestWaiting;
    // Rows come in descending code order, so the first row is the newest request and the first
    // waiting one is the newest that waits. Codes 40 (ATENDIDO), 31 (AGUARDANDO) and 12 return 31;
    // with none waiting, 40 is returned.
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    const int key = row.value(0).toInt();
                    if (!newest)
                        newest = key;
                    if (!newestWaiting && waitingOf(row.value(1).toString()) != Waiting::No)
                        newestWaiting = key;
                });
    return newestWaiting ? newestWaiting : newest;
}

int recordVisit(ds::SqlConnection* connection, int request, const QDateTime& when, const QString& user,
                const QString& reason, std::optional<int> deskVisit)
{
    // The id is drawn before the insert so that the caller gets it back for the later stamps.
    const int id = nextVisitId(connection);
    execute(
        connection,
        QStringLiteral("insert into ATENDIMENTO_PEDIDO (ID, CODIGO_ENCAMINHAMENTO, CODATEND, DATA, HORA, "
                       "USUARIO, MOTIVO) values (:id, :pedido, :visita, :data, :hora, :usuario, :motivo)"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("pedido"), request},
         {QStringLiteral("visita"), deskVisit ? QVariant(*deskVisit) : QVariant()},
         {QStringLiteral("data"), when.date()},
         {QStringLiteral("hora"), when.time()},
         {QStringLiteral("usuario"), user.left(50)},
         {QStringLiteral("motivo"), reason}});
    return id;
}

void stampArrival(ds::SqlConnection* connection, int visit, const QTime& at)
{
    // Overwrites any earlier arrival time; an unknown id updates no row and raises nothing here.
    execute(connection, QStringLiteral("update ATENDIMENTO_PEDIDO set HORA_CHEGADA = :hora where ID = :id"),
            {{QStringLiteral("hora"), at}, {QStringLiteral("id"), visit}});
}

void stampServed(ds::SqlConnection* connection, int visit, const QTime& at)
{
    execute(connection,
            QStringLiteral("update ATENDIMENTO_PEDIDO set HORA_ATENDIMENTO = :hora where ID = :id"),
            {{QStringLiteral("hora"), at}, {QStringLiteral("id"), visit}});
}

std::vector<RequestVisit> visitsOf(ds::SqlConnection* connection, int request)
{
    ds::SqlQuery query(
        connection, QStringLiteral("select ID, CODIGO_ENCAMINHAMENTO, CODATEND, DATA, HORA, HORA_CHEGADA, "
                                   "HORA_ATENDIMENTO, USUARIO, MOTIVO from ATENDIMENTO_PEDIDO where "
                                   "CODIGO_ENCAMINHAMENTO = :pedido order by DATA desc, HORA desc, ID desc"));
    // Newest visit first, with ID settling visits stamped at the same time.
    query.setParam(QStringLiteral("pedido"), request);
    std::vector<RequestVisit> visits;
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    RequestVisit visit;
                    visit.id = row.value(0).toInt();
                    visit.request = row.value(1).toInt();
                    // A null CODATEND leaves deskVisit empty.
                    if (!row.value(2).isNull())
                        visit.deskVisit = row.value(2).toInt();
                    visit.day = row.value(3).toDate();
                    visit.at = row.value(4).toTime();
                    visit.arrived = row.value(5).toTime();
                    visit.served = row.value(6).toTime();
                    visit.user = row.value(7).toString().trimmed();
                    visit.reason = row.value(8).toString().trimmed();
                    visits.push_back(std::move(visit));
                });
    return visits;
}

QString waitText(const QTime& arrived, const QTime& served)
{
    // Empty when either time is missing or the service is earlier than the arrival; arriving at
    // 23:50 and being served at 00:10 gives empty.
    if (!arrived.isValid() || !served.isValid() || served < arrived)
        return {};
    // Whole minutes, with seconds dropped: 09:00:00 to 10:05:59 is 65, shown as "1 h 05 min", and
    // 42 stays "42 min".
    const int minutes = arrived.secsTo(served) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

std::vector<FrequentRequest> mostVisitedRequests(ds::SqlConnection* connection, int minVisits)
{
    ds::SqlQuery query(
        connection, QStringLiteral("select v.CODIGO_ENCAMINHAMENTO, count(*), max(v.DATA), e.NOME_ALUNO, "
                                   "e.STATUS from ATENDIMENTO_PEDIDO v join ENCAMINHAMENTO e on e.CODIGO = "
                                   "v.CODIGO_ENCAMINHAMENTO group by v.CODIGO_ENCAMINHAMENTO, e.NOME_ALUNO, "
                                   "e.STATUS having count(*) >= :minimo order by 2 desc, 3 desc, 1"));
    // Only requests with at least minVisits visits are kept, most visited first, then by latest
    // visit day, then by code.
    query.setParam(QStringLiteral("minimo"), minVisits);
    std::vector<FrequentRequest> requests;
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    requests.push_back({row.value(0).toInt(), row.value(1).toInt(), row.value(2).toDate(),
                                        row.value(3).toString().trimmed(),
                                        row.value(4).toString().trimmed()});
                });
    return requests;
}

} // namespace requests
