// The seats given from the queue: the free seats, the database's own refusal, the reservation
// in one transaction, the next children, confirming and releasing.
#include "requests/FollowUpTables.h"
#include "requests/SeatReservations.h"
#include "tests/seats/SeatsFixture.h"
#include "tests/support/DemoDataModule.h"

#include "platform/firebird/FbError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace requests;

namespace {

// Each case gets its own vacancy row, holding the reported figure, and one request for each seat.
// Released seats do not count, so free seats are the reported figure minus the reserved and
// confirmed ones.
TEST_F(SeatsTest, FreeSeatsAreTheReportedLessTheReservedAndConfirmed)
{
    const struct
    {
        const char* name;
        int reported; // -1: QTD_VAGAS null
        std::vector<const char*> seats;
        int reserved;
        int confirmed;
        // The expected free seats; for example, "several, the last taken" gives 3 reported minus 1
        // reserved minus 2 confirmed = 0.
        qint64 free;
    } cases[] = {
        {"no seat given", 3, {}, 0, 0, 3},
        {"one reserved", 3, {"RESERVADA"}, 1, 0, 2},
        {"several, the last taken", 3, {"RESERVADA", "CONFIRMADA", "CONFIRMADA"}, 1, 2, 0},
        {"released seats are free again", 2, {"LIBERADA", "LIBERADA", "RESERVADA"}, 1, 0, 1},
        {"only released", 1, {"LIBERADA"}, 0, 0, 1},
        {"no figure reported", -1, {}, 0, 0, 0},
    };
    // The keys are incremented before use, so the first case gets vacancy 9001 and request 9101,
    // while seat keys run on from 1 across all cases.
    int vacancy = 9000;
    int request = 9100;
    int seat = 1;
    // Holds each case's vacancy key at the case's index, so the check loop reads back the same
    // row.
    std::vector<int> vacancies;
    for (const auto& c : cases) {
        addVacancy(++vacancy, c.reported);
        vacancies.push_back(vacancy);
        for (const char* state : c.seats) {
            // Each seat gets its own request, because the database refuses a second seat for a
            // request that already holds one (see the next test).
            addRequest(++request, QStringLiteral("ENCAMINHADO"));
            addSeat(seat++, vacancy, request, QLatin1String(state));
        }
    }
    // One call reads the counts of every vacancy, keyed by vacancy code. QHash::value returns a
    // default-constructed SeatCount for a key that is absent, and the test expects zeros there.
    const QHash<int, SeatCount> counts = seatCounts(dm->conexao);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const SeatCount got = counts.value(vacancies[i]);
        EXPECT_EQ(got.reserved, c.reserved) << c.name;
        EXPECT_EQ(got.confirmed, c.confirmed) << c.name;
        // A null figure is passed as 0, so a vacancy with no reported figure has no free seats;
        // readVacancy's free() must agree.
        EXPECT_EQ(freeSeats(c.reported < 0 ? 0 : c.reported, got), c.free) << c.name;
        const std::optional<Vacancy> read = readVacancy(dm->conexao, vacancies[i]);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->free(), c.free) << c.name;
        EXPECT_EQ(read->school, school()) << c.name;
    }
    // Vacancy 8999 is never added, so the optional must be empty.
    EXPECT_FALSE(readVacancy(dm->conexao, 8999));
}

// What isql, an older copy of the program or a careless script writes is held to the same rule.
TEST_F(SeatsTest, TheDatabaseRefusesASeatBeyondTheReportedAndASecondSeatForARequest)
{
    // 9001 has one seat, 9002 has five, and 9003 has no reported figure.
    addVacancy(9001, 1);
    addVacancy(9002, 5);
    addVacancy(9003, -1);
    for (int r = 9101; r <= 9104; ++r)
        addRequest(r, QStringLiteral("AGUARDANDO"));
    // Seat 9901 takes 9001's only seat for request 9101.
    addSeat(9901, 9001, 9101, QStringLiteral("RESERVADA"));

    // Returns true only when the statement throws an fb::Error whose message names the given
    // exception or constraint. A statement that succeeds, or fails with another message, gives
    // false.
    auto refusedWith = [&](const QString& sql, const char* exception) {
        try {
            exec(sql);
        } catch (const fb::Error& error) {
            return error.message().contains(QLatin1String(exception));
        }
        return false;
    };
    const QString insert =
        QStringLiteral("insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, "
                       "SITUACAO) values (%1, %2, %3, '%4')");
    // Every attempt reuses key 9902; that works because each one is refused, and the insert that
    // succeeds later is the first to keep it.
    EXPECT_TRUE(
        refusedWith(insert.arg(9902).arg(9001).arg(9102).arg(QStringLiteral("RESERVADA")), "E_VAGA_ESGOTADA"))
        << "the last seat is taken";
    EXPECT_TRUE(refusedWith(insert.arg(9902).arg(9001).arg(9102).arg(QStringLiteral("CONFIRMADA")),
                            "E_VAGA_ESGOTADA"))
        << "confirmed at once is a seat too";
    EXPECT_TRUE(
        refusedWith(insert.arg(9902).arg(9003).arg(9102).arg(QStringLiteral("RESERVADA")), "E_VAGA_ESGOTADA"))
        << "no figure reported";
    // A vacancy row that does not exist is refused with the same exception as a full one.
    EXPECT_TRUE(
        refusedWith(insert.arg(9902).arg(8999).arg(9102).arg(QStringLiteral("RESERVADA")), "E_VAGA_ESGOTADA"))
        << "no such vacancy row";
    // 9002 still has room, so this refusal comes only from request 9101 already holding seat 9901.
    EXPECT_TRUE(refusedWith(insert.arg(9902).arg(9002).arg(9101).arg(QStringLiteral("RESERVADA")),
                            "E_PEDIDO_COM_VAGA"))
        << "the request holds a seat already";
    // OCUPADA is not an allowed state, so the table's check constraint refuses it.
    EXPECT_TRUE(
        refusedWith(insert.arg(9902).arg(9002).arg(9102).arg(QStringLiteral("OCUPADA")), "CK_VAGA_RESERVA"))
        << "an unknown state";

    // released, the seat goes to another child; the first cannot take it back
    exec(QStringLiteral("update VAGA_RESERVA set SITUACAO = 'LIBERADA' where CODIGO = 9901"));
    // With 9901 released, 9001's single seat is free again and request 9102 takes it.
    exec(insert.arg(9902).arg(9001).arg(9102).arg(QStringLiteral("RESERVADA")));
    // Setting 9901 back to RESERVADA would give two live seats on a vacancy that reports one.
    EXPECT_TRUE(
        refusedWith(QStringLiteral("update VAGA_RESERVA set SITUACAO = 'RESERVADA' where CODIGO = 9901"),
                    "E_VAGA_ESGOTADA"));
    EXPECT_TRUE(refusedWith(QStringLiteral("update VAGA_RESERVA set VAGA_CODIGO = 9003 where CODIGO = 9902"),
                            "E_VAGA_ESGOTADA"))
        << "moved to a row without seats";
    // Moving a live seat from reserved to confirmed keeps it on the same vacancy and is accepted.
    exec(QStringLiteral("update VAGA_RESERVA set SITUACAO = 'CONFIRMADA' where CODIGO = 9902"));
    // written without a key, the seat takes one from the sequence
    exec(QStringLiteral(
        "insert into VAGA_RESERVA (VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, SITUACAO) values (9002, "
        "9103, 'RESERVADA')"));
    // CODIGO > 0 shows that the insert without a key was given one.
    EXPECT_EQ(count(seatTable(), QStringLiteral("VAGA_CODIGO = 9002 and CODIGO > 0")), 1);
    // The two live seats are 9902 (confirmed) and the new seat on 9002; 9901 stays released.
    EXPECT_EQ(count(seatTable(), QStringLiteral("SITUACAO <> 'LIBERADA'")), 2);
    // a request deleted takes its seat along
    exec(QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 9102"));
    // The check looks by request, so the seat must be gone whatever its state.
    EXPECT_EQ(count(seatTable(), QStringLiteral("CODIGO_ENCAMINHAMENTO = 9102")), 0);
}

TEST_F(SeatsTest, ReservingRefersTheChildAndLogsTheContactInOneGo)
{
    // Two seats, with the school, grade and shift that the request and the contact note must take
    // over.
    addVacancy(9001, 2, QStringLiteral("E.M. ESCOLA DAS VAGAS"), QStringLiteral("MATERNAL II"),
               QStringLiteral("VESPERTINO"));
    // The school on the request is in lower case with a double space; the check on NOME_ESCOLAS
    // expects the vacancy's spelling, so the reservation writes the vacancy's names onto the
    // request.
    addRequest(9101, QStringLiteral("URGENTE"), QStringLiteral("2026-01-10"),
               QStringLiteral("e.m.  escola das vagas"), QStringLiteral("MATERNAL II"),
               QStringLiteral("VESPERTINO"));
    SeatRequest wanted = seatFor(9001, 9101);
    // Must come out in MOTIVO_ESCOLHA on the seat row.
    wanted.choiceReason = QStringLiteral("IRMAO JA ESTUDA NA ESCOLA");
    const ReserveResult result = reserveSeat(dm->conexao, wanted);
    ASSERT_EQ(result.outcome, ReserveOutcome::Reserved);
    EXPECT_GT(result.seat, 0);

    const QString seat = QStringLiteral(" from VAGA_RESERVA where CODIGO = %1").arg(result.seat);
    EXPECT_EQ(text(QStringLiteral("select SITUACAO") + seat), seatReserved());
    // PRAZO skips the weekend: three working days from the Friday of the message land on the
    // Wednesday.
    EXPECT_EQ(
        text(QStringLiteral("select VAGA_CODIGO || '/' || CODIGO_ENCAMINHAMENTO || '/' || USUARIO || '/' || "
                            "PRAZO || '/' || MOTIVO_ESCOLHA") +
             seat),
        QStringLiteral("9001/9101/VIDA/2026-12-16/IRMAO JA ESTUDA NA ESCOLA"))
        << "Friday 11/12 plus three working days";
    EXPECT_EQ(text(QStringLiteral("select STATUS || '/' || NOME_ESCOLAS || '/' || NOMES_SERIES || '/' || "
                                  "NOMES_TURNOS || '/' || USUARIO from ENCAMINHAMENTO where CODIGO = 9101")),
              QStringLiteral("ENCAMINHADO/E.M. ESCOLA DAS VAGAS/MATERNAL II/VESPERTINO/VIDA"));
    // The status change from URGENTE is logged in the request's history with its old and new
    // values.
    EXPECT_EQ(text(QStringLiteral("select VALOR_ANTERIOR || '>' || VALOR_NOVO || '/' || USUARIO from "
                                  "ENCAMINHAMENTO_HISTORICO where CODIGO_ENCAMINHAMENTO = 9101 and CAMPO = "
                                  "'STATUS' and OPERACAO = 'ALTERACAO'")),
              QStringLiteral("URGENTE>ENCAMINHADO/VIDA"));
    // The contact attempt has the same deadline as the seat, and a note naming the vacancy.
    EXPECT_EQ(
        text(QStringLiteral("select CANAL || '/' || RESULTADO || '/' || PRAZO_RESPOSTA || '/' || OBS from "
                            "TENTATIVA_CONTATO where CODIGO_ENCAMINHAMENTO = 9101")),
        QStringLiteral("TELEFONE/ATENDEU/2026-12-16/CONVOCADO PARA A VAGA: E.M. ESCOLA DAS VAGAS / "
                       "MATERNAL II / VESPERTINO"));
    // Two reported minus the one just reserved.
    EXPECT_EQ(readVacancy(dm->conexao, 9001)->free(), 1);
    const std::optional<Seat> held = seatOfRequest(dm->conexao, 9101);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->code, result.seat);
}

// A failure at any step, made by a trigger that refuses it, leaves nothing of the reservation.
TEST_F(SeatsTest, AFailureAtAnyStepLeavesNothingBehind)
{
    // One seat and one waiting request, so without a trigger the reservation would go through.
    addVacancy(9001, 1);
    addRequest(9101, QStringLiteral("AGUARDANDO"));
    exec(QStringLiteral("create exception E_FALHA_DE_TESTE 'falha de teste'"));
    // One entry per table the reservation writes; each trigger makes that write raise the test
    // exception whatever the data.
    const struct
    {
        const char* step;
        const char* table;
        const char* when;
    } steps[] = {
        {"the seat", "VAGA_RESERVA", "BEFORE INSERT"},
        {"the request referred", "ENCAMINHAMENTO", "BEFORE UPDATE"},
        {"the request's history", "ENCAMINHAMENTO_HISTORICO", "BEFORE INSERT"},
        {"the contact attempt", "TENTATIVA_CONTATO", "BEFORE INSERT"},
    };
    // Counted before any attempt, so each step must leave the history exactly as it was.
    const int history = count(historyTable(), QStringLiteral("1=1"));
    for (const auto& s : steps) {
        exec(QStringLiteral("create trigger TR_FALHA for %1 active %2 position 30 as begin exception "
                            "E_FALHA_DE_TESTE; end")
                 .arg(QLatin1String(s.table), QLatin1String(s.when)));
        try {
            reserveSeat(dm->conexao, seatFor(9001, 9101));
            // Reached only if reserveSeat returns at all, even with a refusal outcome; every step
            // must throw.
            ADD_FAILURE() << s.step << ": no failure";
        } catch (const fb::Error& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("E_FALHA_DE_TESTE"))) << s.step;
        }
        // Dropped before the checks so the next step can create a trigger under the same name.
        exec(QStringLiteral("drop trigger TR_FALHA"));
        EXPECT_EQ(count(seatTable(), QStringLiteral("1=1")), 0) << s.step;
        // The request keeps the status and user it was added with.
        EXPECT_EQ(
            text(QStringLiteral("select STATUS || '/' || USUARIO from ENCAMINHAMENTO where CODIGO = 9101")),
            QStringLiteral("AGUARDANDO/RH"))
            << s.step;
        EXPECT_EQ(count(historyTable(), QStringLiteral("1=1")), history) << s.step;
        EXPECT_EQ(count(contactTable(), QStringLiteral("CODIGO_ENCAMINHAMENTO = 9101")), 0) << s.step;
    }
    // and with every trigger gone, the same reservation goes through
    EXPECT_EQ(reserveSeat(dm->conexao, seatFor(9001, 9101)).outcome, ReserveOutcome::Reserved);
}

TEST_F(SeatsTest, AFullVacancyOrARequestNoLongerWaitingIsRefusedAndLeavesNothing)
{
    addVacancy(9001, 1);
    addVacancy(9002, 3);
    addRequest(9101, QStringLiteral("AGUARDANDO"));
    addRequest(9102, QStringLiteral("AGUARDANDO"));
    addRequest(9103, QStringLiteral("ENCAMINHADO"));
    addRequest(9104, QStringLiteral("URGENTE"));
    // Request 9101 takes 9001's only seat, and that seat drives the first two refusals.
    ASSERT_EQ(reserveSeat(dm->conexao, seatFor(9001, 9101)).outcome, ReserveOutcome::Reserved);
    const struct
    {
        const char* name;
        int vacancy;
        int request;
        ReserveOutcome outcome;
    } refused[] = {
        {"the last seat is gone", 9001, 9102, ReserveOutcome::SeatGone},
        {"referred already", 9002, 9103, ReserveOutcome::RequestTaken},
        {"holds a seat already", 9002, 9101, ReserveOutcome::RequestTaken},
    };
    // Contacts are counted per case, so each refusal must add no contact attempt.
    for (const auto& c : refused) {
        const int contacts = count(contactTable(), QStringLiteral("1=1"));
        EXPECT_EQ(reserveSeat(dm->conexao, seatFor(c.vacancy, c.request)).outcome, c.outcome) << c.name;
        EXPECT_EQ(count(contactTable(), QStringLiteral("1=1")), contacts) << c.name;
        // No seat may join this request to this vacancy.
        EXPECT_EQ(count(seatTable(), QStringLiteral("CODIGO_ENCAMINHAMENTO = %1 and VAGA_CODIGO = %2")
                                         .arg(c.request)
                                         .arg(c.vacancy)),
                  0)
            << c.name;
    }
    // The refused request 9102 keeps its waiting status.
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9102")),
              QStringLiteral("AGUARDANDO"));
    // An urgent request can still be reserved, so URGENTE counts as waiting.
    EXPECT_EQ(reserveSeat(dm->conexao, seatFor(9002, 9104)).outcome, ReserveOutcome::Reserved);
}

TEST_F(SeatsTest, TheNextChildrenFollowTheQueue)
{
    addRequest(9101, QStringLiteral("AGUARDANDO"), QStringLiteral("2026-01-10"));
    addRequest(9102, QStringLiteral("URGENTE"), QStringLiteral("2026-03-01"));
    addRequest(9103, QStringLiteral("AGUARDANDO"), QStringLiteral("2026-01-10"));
    // Stored with blanks and in lower case, yet it must still match the default school, grade and
    // shift.
    addRequest(9104, QStringLiteral(" AGUARDANDO "), QStringLiteral("2026-01-05"),
               QStringLiteral(" e.m. escola  das vagas"), QStringLiteral("maternal ii"),
               QStringLiteral("matutino "));
    // VESPERTINO is a different shift, 9106 is referred already, and 9108 has no school, so none
    // of the three may be listed.
    addRequest(9105, QStringLiteral("AGUARDANDO"), QStringLiteral("2025-01-01"), school(), grade(),
               QStringLiteral("VESPERTINO"));
    addRequest(9106, QStringLiteral("ENCAMINHADO"), QStringLiteral("2025-01-01"));
    addRequest(9107, QStringLiteral("AGUARDANDO"), QString());
    addRequest(9108, QStringLiteral("AGUARDANDO"), QStringLiteral("2025-01-01"), QString(), grade(), shift());
    // Two contacts for 9101; readLastContacts must show only the later one.
    exec(
        QStringLiteral("insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, RESULTADO) "
                       "values (9901, 9101, '2026-12-01', '10:00', 'NAO ATENDEU')"));
    exec(
        QStringLiteral("insert into TENTATIVA_CONTATO (CODIGO, CODIGO_ENCAMINHAMENTO, DATA, HORA, RESULTADO) "
                       "values (9902, 9101, '2026-12-03', '09:00', 'RECADO')"));
    reloadRequests();
    // None of the requests has this status, yet nextChildren must find them all and leave the
    // register filtered as it was.
    dm->cdsaluno->setFilter(QStringLiteral("status = 'ESTUDANDO'"));
    dm->cdsaluno->setFiltered(true);

    auto keys = [](const std::vector<Candidate>& candidates) {
        std::vector<int> out;
        for (const Candidate& c : candidates)
            out.push_back(c.request);
        return out;
    };
    std::vector<Candidate> all = nextChildren(*dm->cdsaluno, school(), grade(), shift(), 10);
    // 9101 and 9103 share a day, so the key breaks the tie; 9107 has no date and comes last.
    EXPECT_EQ(keys(all), (std::vector<int>{9102, 9104, 9101, 9103, 9107}))
        << "urgent first, then by day, then by key, no date last; whatever the register's filter";
    EXPECT_TRUE(dm->cdsaluno->filtered()) << "the filter comes back";
    std::vector<Candidate> first = nextChildren(*dm->cdsaluno, school(), grade(), shift(), 3);
    ASSERT_EQ(keys(first), (std::vector<int>{9102, 9104, 9101}));
    // Positions start at 1, so the third candidate is at position 3.
    EXPECT_EQ(first[2].position, 3);
    EXPECT_EQ(first[2].child, QStringLiteral("CRIANCA 9101"));
    EXPECT_EQ(first[2].served, QDate(2026, 1, 10));
    // Candidate 9104 was stored as " AGUARDANDO ".
    EXPECT_EQ(first[1].status, QStringLiteral("AGUARDANDO")) << "as stored, without the blanks";
    readLastContacts(dm->conexao, first);
    // The later contact, shown as day/month/year followed by its result.
    EXPECT_EQ(first[2].lastContact, QStringLiteral("03/12/2026 RECADO"));
    // 9102 has no contact, so its text stays empty.
    EXPECT_EQ(first[0].lastContact, QString());
    EXPECT_TRUE(nextChildren(*dm->cdsaluno, school(), grade(), QStringLiteral("NOTURNO"), 5).empty());
}

TEST_F(SeatsTest, ConfirmingAndReleasingASeat)
{
    addVacancy(9001, 1);
    addRequest(9101, QStringLiteral("AGUARDANDO"));
    addRequest(9102, QStringLiteral("AGUARDANDO"));
    const int seat = reserveSeat(dm->conexao, seatFor(9001, 9101)).seat;
    ASSERT_GT(seat, 0);
    // Only a reserved seat can be confirmed, so a second call on the same seat returns false.
    EXPECT_TRUE(confirmSeat(dm->conexao, seat, QStringLiteral("ESCOLA"), now()));
    EXPECT_FALSE(confirmSeat(dm->conexao, seat, QStringLiteral("ESCOLA"), now())) << "confirmed already";
    EXPECT_EQ(
        text(QStringLiteral("select SITUACAO || '/' || USUARIO_SITUACAO from VAGA_RESERVA where CODIGO = %1")
                 .arg(seat)),
        QStringLiteral("CONFIRMADA/ESCOLA"));
    // Confirming puts the request in ESTUDANDO.
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9101")),
              QStringLiteral("ESTUDANDO"));

    // Returns the number of seats released. The reason goes to MOTIVO_LIBERACAO and the status
    // argument becomes the request's status.
    EXPECT_EQ(releaseSeats(dm->conexao, {seat}, QStringLiteral("DESISTIU"), QStringLiteral("NAO ATENDE"),
                           QStringLiteral("VIDA"), now()),
              1);
    // A seat that is already released is not counted, and its reason and its request's status stay
    // as the first release left them.
    EXPECT_EQ(releaseSeats(dm->conexao, {seat}, QStringLiteral("DE NOVO"), QStringLiteral("OUTROS"),
                           QStringLiteral("VIDA"), now()),
              0)
        << "released already: the request keeps its status";
    EXPECT_EQ(
        text(QStringLiteral("select SITUACAO || '/' || MOTIVO_LIBERACAO from VAGA_RESERVA where CODIGO = %1")
                 .arg(seat)),
        QStringLiteral("LIBERADA/DESISTIU"));
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9101")),
              QStringLiteral("NAO ATENDE"));
    // A released seat is no longer the request's seat.
    EXPECT_FALSE(seatOfRequest(dm->conexao, 9101));
    // the seat is free for the next child
    EXPECT_EQ(reserveSeat(dm->conexao, seatFor(9001, 9102)).outcome, ReserveOutcome::Reserved);
}

TEST_F(SeatsTest, OverdueReservationsAreListedAndReleasedTogether)
{
    addVacancy(9001, 5);
    for (int r = 9101; r <= 9104; ++r)
        addRequest(r, QStringLiteral("ENCAMINHADO"));
    // Seats 1 and 3 have deadlines before the fixture's date, seat 2 has a deadline on that date,
    // and seat 4 is confirmed.
    addSeat(1, 9001, 9101, QStringLiteral("RESERVADA"), QStringLiteral("2026-12-10"));
    addSeat(2, 9001, 9102, QStringLiteral("RESERVADA"), QStringLiteral("2026-12-11"));
    addSeat(3, 9001, 9103, QStringLiteral("RESERVADA"), QStringLiteral("2026-12-01"));
    addSeat(4, 9001, 9104, QStringLiteral("CONFIRMADA"), QStringLiteral("2026-12-01"));
    // Sorted by deadline, earliest first, so seat 3 comes before seat 1.
    const std::vector<Seat> overdue = overdueSeats(dm->conexao, now().date());
    ASSERT_EQ(overdue.size(), 2u) << "the deadline of today has not passed; a confirmed seat has none";
    EXPECT_EQ(overdue[0].code, 3);
    EXPECT_EQ(overdue[1].code, 1);
    EXPECT_EQ(overdue[1].child, QStringLiteral("CRIANCA 9101"));
    EXPECT_EQ(overdue[1].school, school());
    EXPECT_EQ(releaseSeats(dm->conexao, {overdue[0].code, overdue[1].code}, QStringLiteral("PRAZO VENCIDO"),
                           QStringLiteral("NAO ATENDE"), QStringLiteral("VIDA"), now()),
              2);
    EXPECT_TRUE(overdueSeats(dm->conexao, now().date()).empty());
    // Requests 9102 and 9104 are left alone, because only the two overdue seats were released.
    EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO"),
                    QStringLiteral("CODIGO in (9101, 9103) and STATUS = 'NAO ATENDE'")),
              2);
}

// Runs without the fixture, since adding working days needs no database.
TEST(SeatDeadline, CountsWorkingDays)
{
    const struct
    {
        QDate from;
        int days;
        QDate to;
    } cases[] = {
        {QDate(2026, 12, 11), 1, QDate(2026, 12, 14)}, // Friday to Monday
        {QDate(2026, 12, 10), 3, QDate(2026, 12, 15)}, // Thursday over the weekend
        {QDate(2026, 12, 12), 1, QDate(2026, 12, 14)}, // from a Saturday
        {QDate(2026, 12, 14), 0, QDate(2026, 12, 14)}, {QDate(2026, 12, 14), 5, QDate(2026, 12, 21)},
    };
    // Saturday and Sunday are skipped both when starting and when counting, and zero days returns
    // the date itself; five days from a Monday land on the next Monday.
    for (const auto& c : cases)
        EXPECT_EQ(addWorkingDays(c.from, c.days), c.to)
            << c.from.toString(Qt::ISODate).toStdString() << " + " << c.days;
}

} // namespace
