// "Demanda x Vagas" on a large city's queue: the table computed from the loaded datasets.
#include "bench/BenchSupport.h"
#include "data/U_datamodulo.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "requests/DemandTable.h"

#include <QCoreApplication>

using namespace bench;

namespace {

// What a user takes for an answer at once, on 100,000 requests.
constexpr double kAtOnceMs = 100;

} // namespace

int main(int argc, char** argv)
{
    const int rows = rowCountArgument(argc, argv);
    const bench::BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    {
        RequestsDatabase db(rows);
        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();
        for (auto [source, dataSet] : {std::pair{dm->sqlaluno, dm->cdsaluno}, {dm->sqlvagas, dm->cdsvagas}}) {
            source->open();
            dataSet->open();
        }
        size_t lines = 0;
        const double table =
            medianOf(5, [&] { lines = requests::demandTable(*dm->cdsvagas, *dm->cdsaluno).size(); });
        std::fprintf(stderr, "%d requests, %zu table lines\n", rows, lines);
        reportGoal("demand_table", table, "ms", budgetForRows(kAtOnceMs, rows), 1);
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
