// Following requests on a large city's list: every place in the queues, the duplicate check on
// "Gravar", and the list of every group of likely repeats.
//   bench_following [row count]      (100,000 requests by default)
#include "bench/BenchSupport.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "referral/DuplicateRequests.h"
#include "referral/RequestQueue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

template <typename F> double medianMs(int runs, F&& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = bench::Clock::now();
        run();
        times.push_back(bench::msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A figure with a fixed budget: the budget is its baseline, so the goal is a ratio of 1.
void reportBudget(const char* name, double value, const char* unit, double budget)
{
    std::printf("%s: %.2f %s (ratio %.2f, goal <= 1.00)\n", name, value, unit, value / budget);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir lockDir;
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", lockDir.path().toUtf8());
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (rows <= 0) {
        std::fprintf(stderr, "usage: %s [row count]\n", argv[0]);
        return 2;
    }
    {
        bench::RequestsDatabase db(rows);
        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();
        dm->sqlaluno->open();
        dm->cdsaluno->open();

        int waiting = 0;
        const double queue =
            medianMs(7, [&] { waiting = referral::requestQueue(*dm->cdsaluno).waitingCount(); });
        std::fprintf(stderr, "rows: %d requests, %d waiting\n", rows, waiting);
        reportBudget("queue_positions", queue, "ms", 50);

        // The check on "Gravar" for a child typed again: a stored request's CPF, NIS, name and birth.
        dm->cdsaluno->moveTo(dm->cdsaluno->recordCount() / 2);
        auto text = [](const char* field) {
            return dm->cdsaluno->fieldByName(QLatin1String(field)).asString();
        };
        const referral::ChildIdentity child{0, text("NOME_ALUNO"),
                                            dm->cdsaluno->fieldByName(QStringLiteral("DATA_NASC")).asDate(),
                                            text("CPF"), text("NIS_ALUNO")};
        size_t matches = 0;
        const double check =
            medianMs(21, [&] { matches = referral::findDuplicates(dm->conexao, child).size(); });
        std::fprintf(stderr, "duplicate check: %zu matches\n", matches);
        reportBudget("duplicate_check", check, "ms", 50);

        size_t groups = 0;
        const double listing = medianMs(
            3, [&] { groups = referral::duplicateGroups(referral::storedRequests(dm->conexao)).size(); });
        std::fprintf(stderr, "duplicate groups: %zu\n", groups);
        reportBudget("duplicate_groups", listing, "ms", 2000);
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
