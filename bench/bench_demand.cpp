// "Demanda x Vagas" on a large city's queue: the table computed from the loaded datasets, and F7
// with the register closed, first and again, each next to a raw fetch.
#include "bench/BenchSupport.h"
#include "bench/ReportingDialogs.h"
#include "data/U_datamodulo.h"
#include "demand/U_demanda_vagas.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"
#include "requests/DemandTable.h"

#include <QApplication>

#include <memory>
#include <vector>

using namespace bench;

namespace {

// What a user takes for an answer at once, on 100,000 requests.
constexpr double kAtOnceMs = 100;
constexpr int kOpenings = 7;

} // namespace

int main(int argc, char** argv)
{
    const int rows = rowCountArgument(argc, argv);
    const bench::BenchEnvironment environment;
    QApplication app(argc, argv);
    dlg::setDialogService(std::make_unique<bench::ReportingDialogs>());
    {
        RequestsDatabase db(rows);
        RawFetch rawFetch(db.path());
        rawFetch.run(); // the engine's cache warmed for both
        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();

        // F7 opens the requests and the vacancies itself and closes them on "Sair". The first
        // openings read every request (the requests held dropped before each, as a program just
        // started holds none); the later ones find them held and read only what changed.
        std::unique_ptr<TFrm_Demanda_Vagas> window;
        std::vector<double> raws;
        std::vector<double> firsts;
        std::vector<double> opens;
        auto openWindow = [&](std::vector<double>& times, bool everyRequest) {
            if (window) {
                window->leave();
                window.reset();
            }
            if (everyRequest)
                forgetHeldRows(*dm->cdsaluno);
            raws.push_back(rawFetch.run());
            const auto start = Clock::now();
            window = std::make_unique<TFrm_Demanda_Vagas>();
            window->show();
            QApplication::processEvents();
            times.push_back(msSince(start));
        };
        for (int i = 0; i < kOpenings; ++i)
            openWindow(firsts, true);
        for (int i = 0; i < kOpenings; ++i)
            openWindow(opens, false);
        const double raw = median(raws);
        bench::report("raw_fetch", raw, "ms");
        bench::report("open_demand_first_of_process", firsts.front(), "ms");
        reportGoal("open_demand_first", median(firsts), "ms", raw, 1.1);
        reportGoal("open_demand_again", median(opens), "ms", raw, 0.1);

        size_t lines = 0;
        const double table =
            medianOf(5, [&] { lines = requests::demandTable(*dm->cdsvagas, *dm->cdsaluno).size(); });
        std::fprintf(stderr, "%d requests, %zu table lines\n", rows, lines);
        reportGoal("demand_table", table, "ms", budgetForRows(kAtOnceMs, rows), 1);
        window->leave();
        window.reset();
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
