// Workstations giving seats at the same moment: the database lets no vacancy row give more
// seats than the school reported, on the embedded engine and on the loopback server.
#include "data/DemoDatabase.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "requests/SeatReservations.h"
#include "tests/seats/SeatsFixture.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using namespace requests;
using testing_support::execOn;
using testing_support::scalarOn;

namespace {

// The database a test runs on: the demo file, or a database of its own on the loopback server.
struct Target
{
    // The first field is left empty and database holds either a file path or host:path; every
    // workstation attaches with these.
    fb::AttachParams params;
    QString serverPath; // removed at the end; empty for the demo file
};

// Returns nothing when no test server is configured, which makes the server test skip. Otherwise
// it builds a fresh database named after the process id, removing any file left by an earlier run
// with the same id first.
std::optional<Target> serverTarget()
{
    const auto server = testing_support::TestServer::fromEnvironment();
    if (!server)
        return std::nullopt;
    const QString path =
        server->directory + QStringLiteral("/seats-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(path);
    const fb::AttachParams params{
        QString(), server->hostname + u':' + path, QStringLiteral("SYSDBA"), server->password, {}};
    createSchemaDatabase(params.database, params.userName, params.password);
    return Target{params, path};
}

// A workstation: a connection of its own, attached on first use.
std::unique_ptr<ds::SqlConnection> workstation(const fb::AttachParams& params)
{
    auto connection = std::make_unique<ds::SqlConnection>();
    // When the connection connects, this replaces its attach parameters with the target's, so each
    // workstation attaches separately to the same database.
    connection->setBeforeConnect([params](fb::AttachParams& p) { p = params; });
    return connection;
}

void addRows(const fb::AttachParams& params, int vacancy, int seats, int firstRequest, int requests)
{
    // Adds one vacancy with the given number of seats, plus requests numbered from firstRequest
    // onward, each AGUARDANDO and named CRIANCA with its code.
    execOn(params,
           QStringLiteral("insert into VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS) values (%1, "
                          "'E.M. CORRIDA', 'EJA', 'NOTURNO', %2)")
               .arg(vacancy)
               .arg(seats));
    for (int r = firstRequest; r < firstRequest + requests; ++r)
        execOn(params, QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, STATUS) values (%1, "
                                      "'CRIANCA %1', 'AGUARDANDO')")
                           .arg(r));
}

SeatRequest seat(int vacancy, int request)
{
    // Only vacancy and request change between calls; user, times, channel and outcome are always
    // the same.
    SeatRequest wanted;
    wanted.vacancy = vacancy;
    wanted.request = request;
    wanted.user = QStringLiteral("VIDA");
    wanted.when = QDateTime(QDate(2026, 12, 11), QTime(10, 0));
    wanted.deadline = QDate(2026, 12, 16);
    wanted.channel = QStringLiteral("TELEFONE");
    wanted.outcome = QStringLiteral("ATENDEU");
    return wanted;
}

int taken(const fb::AttachParams& params, int vacancy)
{
    // Released rows are left out, so the count is the seats a vacancy has given.
    return scalarOn(params,
                    QStringLiteral("select count(*) from VAGA_RESERVA where VAGA_CODIGO = %1 and SITUACAO "
                                   "<> 'LIBERADA'")
                        .arg(vacancy))
        .toInt();
}

// One workstation holds the last seat in a transaction still open while another asks for it:
// the second waits, and is refused when the first commits, or gets the seat when it rolls back.
void lastSeatWhileAnotherHoldsIt(const fb::AttachParams& params)
{
    // Runs twice on separate rows, each vacancy having one seat: 9001 with requests 9101 and 9102
    // for the commit case, and 9002 with 9201 and 9202 for the rollback case.
    for (const bool commit : {true, false}) {
        const int vacancy = commit ? 9001 : 9002;
        const int first = commit ? 9101 : 9201;
        addRows(params, vacancy, 1, first, 2);
        fb::Connection holder;
        holder.attach(params);
        fb::Transaction open = holder.startTransaction();
        {
            // The holder takes the single seat inside a transaction that is still open.
            fb::Statement insert(open,
                                 QStringLiteral("insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, "
                                                "CODIGO_ENCAMINHAMENTO, SITUACAO) values (next value for "
                                                "SEQ_VAGA_RESERVA, %1, %2, 'RESERVADA')")
                                     .arg(vacancy)
                                     .arg(first));
            insert.execute();
        }
        const auto other = workstation(params);
        // Runs asynchronously so the test thread can end the holder's transaction; other is
        // captured by reference and outlives asked.get().
        std::future<ReserveOutcome> asked = std::async(
            std::launch::async, [&] { return reserveSeat(other.get(), seat(vacancy, first + 1)).outcome; });
        // Still waiting after 500 ms shows the request does not get an answer while the holder's
        // insert is uncommitted.
        EXPECT_EQ(asked.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout)
            << "the second workstation waits for the first";
        if (commit)
            open.commit();
        else
            open.rollback();
        // After a commit the seat is gone; after a rollback the second workstation gets it. Either
        // way exactly one seat is taken.
        EXPECT_EQ(asked.get(), commit ? ReserveOutcome::SeatGone : ReserveOutcome::Reserved) << commit;
        EXPECT_EQ(taken(params, vacancy), 1) << commit;
        holder.detach();
    }
}

// Several workstations reserve at once, again and again, over rows of few seats: every seat is
// given, none twice, and each refusal says the seat was gone.
void storm(const fb::AttachParams& params)
{
    // 5 + 3 + 1 gives 9 seats in all, against 48 requests.
    const struct
    {
        int vacancy;
        int seats;
    } rows[] = {{9011, 5}, {9012, 3}, {9013, 1}};
    constexpr int kWorkstations = 4;
    constexpr int kTriesEach = 12; // 48 asks for 9 seats
    int request = 9300;
    for (const auto& row : rows) {
        // Each vacancy gets its own block of 48 requests: 9300 to 9347, 9348 to 9395 and 9396 to
        // 9443.
        addRows(params, row.vacancy, row.seats, request, kWorkstations * kTriesEach);
        request += kWorkstations * kTriesEach;
    }
    // Each thread opens its connection first and then waits here, so all four start reserving
    // together.
    std::latch start(kWorkstations);
    std::atomic<int> reserved = 0;
    std::atomic<int> gone = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w) {
        threads.emplace_back([&, w] {
            const auto connection = workstation(params);
            start.arrive_and_wait();
            for (int t = 0; t < kTriesEach; ++t) {
                // Spreads the asks over the three vacancies and picks a child no one else asks
                // for. For example, w=1 and t=4 give row 2 and child 9300+96+12+4=9412, which lies
                // inside vacancy 9013's block.
                const int row = (w + t) % 3;
                const int child = 9300 + row * kWorkstations * kTriesEach + w * kTriesEach + t;
                try {
                    // Any outcome other than Reserved or SeatGone, and any fb::Error, counts as a
                    // failure.
                    const ReserveOutcome outcome =
                        reserveSeat(connection.get(), seat(rows[row].vacancy, child)).outcome;
                    (outcome == ReserveOutcome::Reserved   ? reserved
                     : outcome == ReserveOutcome::SeatGone ? gone
                                                           : failed)++;
                } catch (const fb::Error&) {
                    ++failed;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Every one of the 48 asks must end as Reserved (9) or SeatGone (39).
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(reserved, 9);
    EXPECT_EQ(gone, kWorkstations * kTriesEach - 9);
    for (const auto& row : rows)
        EXPECT_EQ(taken(params, row.vacancy), row.seats) << row.vacancy;
    EXPECT_EQ(
        scalarOn(params, QStringLiteral("select count(*) from ENCAMINHAMENTO where STATUS = 'ENCAMINHADO' "
                                        "and CODIGO >= 9300"))
            .toInt(),
        9)
        << "only the children given a seat are referred";
}

TEST_F(SeatsTest, TwoWorkstationsAndTheLastSeat)
{
    // Uses the embedded demo file as SYSDBA with an empty password.
    lastSeatWhileAnotherHoldsIt({QString(), demo->databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
}

TEST_F(SeatsTest, AStormOfReservations)
{
    storm({QString(), demo->databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
}

TEST(SeatsOnTheServer, TwoWorkstationsAndTheLastSeatThenAStorm)
{
    const std::optional<Target> target = serverTarget();
    if (!target)
        GTEST_SKIP() << "QN_TEST_SERVER not set";
    // Both scenarios share one database, because their vacancy codes and request codes do not
    // overlap.
    lastSeatWhileAnotherHoldsIt(target->params);
    storm(target->params);
    // The database file is removed only after both scenarios have run.
    QFile::remove(target->serverPath);
}

} // namespace
