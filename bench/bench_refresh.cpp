// A held list of requests (100,000 unless the first argument says otherwise) brought up to date
// through the change log, against a raw fetch of every request in the same run; and what the
// log's trigger adds to a save.
#include "bench/BenchSupport.h"
#include "data/HeldTable.h"
#include "data/U_datamodulo.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

constexpr int kRuns = 7;
constexpr int kChangedRows = 100;

void exec(fb::Connection& connection, const QString& sql)
{
    fb::Transaction tx = connection.startTransaction();
    fb::Statement st(tx, sql);
    st.execute();
    tx.commit();
}

// One request's UPDATE and commit, as a save sends it, with and without the log's trigger.
void triggerFigures(fb::Connection& connection)
{
    auto updates = [&](int count) {
        std::vector<double> times;
        for (int n = 0; n < count; ++n) {
            const auto start = Clock::now();
            fb::Transaction tx = connection.startTransaction();
            fb::Statement st(tx, QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = ? WHERE CODIGO = ?"),
                             fb::Statement::Reuse::Kept);
            st.bind(0, QStringLiteral("SALVO %1").arg(n));
            st.bind(1, 1 + n % 50);
            st.execute();
            tx.commit();
            times.push_back(msSince(start));
        }
        return times;
    };
    // blocks side by side, so that both meet the same load of the machine
    std::vector<double> with;
    std::vector<double> without;
    for (int block = 0; block < 3; ++block) {
        const std::vector<double> on = updates(15);
        with.insert(with.end(), on.begin(), on.end());
        exec(connection, QStringLiteral("ALTER TRIGGER TR_ENCAMINHAMENTO_ALTERACAO INACTIVE"));
        connection.dropKept();
        const std::vector<double> off = updates(15);
        without.insert(without.end(), off.begin(), off.end());
        exec(connection, QStringLiteral("ALTER TRIGGER TR_ENCAMINHAMENTO_ALTERACAO ACTIVE"));
        connection.dropKept();
    }
    const double bare = median(without);
    report("save_update_without_log", bare, "ms");
    reportGoal("save_update_with_log", median(with), "ms", bare, 2);
}

// Changes rows in ten saves: half a new remark, half a new date, which moves them in the list.
void changeRows(fb::Connection& connection, int rows, int round, int total)
{
    for (int save = 0; save < 10; ++save) {
        fb::Transaction tx = connection.startTransaction();
        for (int n = save; n < rows; n += 10) {
            const int key = 1 + (n * 997 + round * 31) % total;
            fb::Statement st(tx,
                             n % 2 ? QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = ? WHERE CODIGO = ?")
                                   : QStringLiteral("UPDATE ENCAMINHAMENTO SET DATA_ATENDIMENTO = "
                                                    "DATA_ATENDIMENTO + 1, OBS = ? WHERE CODIGO = ?"),
                             fb::Statement::Reuse::Kept);
            st.bind(0, QStringLiteral("RODADA %1").arg(round));
            st.bind(1, key);
            st.execute();
        }
        tx.commit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = rowCountArgument(argc, argv);
    const bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    {
        RequestsDatabase db(rows);
        RawFetch rawFetch(db.path());
        rawFetch.run(); // the engine's cache warmed for both

        Tdm module;
        module.setConfigPath(db.configPath());
        module.start();
        HeldTable held(*module.cdsaluno, QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("CODIGO"));
        held.refresh();
        fb::Connection clerk;
        clerk.attach({QString(), db.path(), QStringLiteral("SYSDBA"), QString(), {}});

        std::vector<double> raws;
        std::vector<double> unchanged;
        std::vector<double> changed;
        for (int run = 0; run < kRuns; ++run) {
            raws.push_back(rawFetch.run());
            auto start = Clock::now();
            const HeldTable::Outcome idle = held.refresh();
            unchanged.push_back(msSince(start));
            changeRows(clerk, kChangedRows, run, rows);
            start = Clock::now();
            const HeldTable::Outcome outcome = held.refresh();
            changed.push_back(msSince(start));
            if (idle.wholeFetch || outcome.wholeFetch || outcome.changedKeys != kChangedRows)
                std::printf("refresh read %d keys, %s\n", outcome.changedKeys,
                            qPrintable(outcome.wholeFetch.value_or(QStringLiteral("by the log"))));
        }
        const double raw = median(raws);
        report("raw_fetch", raw, "ms");
        reportGoal("refresh_nothing_changed", median(unchanged), "ms", raw, 0.1);
        reportGoal("refresh_hundred_rows_changed", median(changed), "ms", raw, 0.1);

        triggerFigures(clerk);
        clerk.detach();
    }
    fb::Connection::shutdownEngine();
    return 0;
}
