// Following requests on a large city's list: every place in the queues, the duplicate check on
// "Gravar", and the list of every group of likely repeats.
//   bench_following [row count]      (100,000 requests by default)
#include "bench/BenchSupport.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "requests/DuplicateRequests.h"
#include "requests/RequestQueue.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    const int rows = bench::rowCountArgument(argc, argv);
    {
        bench::RequestsDatabase db(rows);
        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();
        dm->sqlaluno->open();
        dm->cdsaluno->open();

        int waiting = 0;
        const double queue =
            bench::medianOf(7, [&] { waiting = requests::requestQueue(*dm->cdsaluno).waitingCount(); });
        std::fprintf(stderr, "rows: %d requests, %d waiting\n", rows, waiting);
        bench::reportGoal("queue_positions", queue, "ms", bench::budgetForRows(50, rows), 1);

        // The check on "Gravar" for a child typed again: a stored request's CPF, NIS, name and birth.
        dm->cdsaluno->moveTo(dm->cdsaluno->recordCount() / 2);
        auto text = [](const char* field) {
            return dm->cdsaluno->fieldByName(QLatin1String(field)).asString();
        };
        const requests::ChildIdentity child{0, text("NOME_ALUNO"),
                                            dm->cdsaluno->fieldByName(QStringLiteral("DATA_NASC")).asDate(),
                                            text("CPF"), text("NIS_ALUNO")};
        size_t matches = 0;
        const double check =
            bench::medianOf(21, [&] { matches = requests::findDuplicates(dm->conexao, child).size(); });
        std::fprintf(stderr, "duplicate check: %zu matches\n", matches);
        bench::reportGoal("duplicate_check", check, "ms", 50, 1);

        size_t groups = 0;
        const double listing = bench::medianOf(
            3, [&] { groups = requests::duplicateGroups(requests::storedRequests(dm->conexao)).size(); });
        std::fprintf(stderr, "duplicate groups: %zu\n", groups);
        bench::reportGoal("duplicate_groups", listing, "ms", bench::budgetForRows(2000, rows), 1);
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
