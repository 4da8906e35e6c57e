// The report console on a large queue (100,000 requests unless the first argument says how
// many): F3 first and again, each next to a raw fetch; one keystroke of the name search against
// Qt's own floor; one group filter, filtered, counted and painted, against an answer at once.
#include "bench/BenchSupport.h"
#include "bench/KeystrokeFloor.h"
#include "bench/ReportingDialogs.h"
#include "console/U_pesquisa_relatorios.h"
#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include <memory>
#include <vector>

using namespace bench;

namespace {

// What a user takes for an answer at once.
constexpr double kAtOnceMs = 100;

// The median of several runs of measured, each after prepare (not timed), in milliseconds.
template <typename P, typename M> double medianMs(int runs, P&& prepare, M&& measured)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = Clock::now();
        measured();
        times.push_back(msSince(start));
    }
    return median(std::move(times));
}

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

        // F3: created (its datasets opened) and shown (the reset lists every request), then
        // "Sair". The first openings read every request (the requests held dropped before each,
        // as a program just started holds none); the later ones find them held and read only
        // what changed.
        constexpr int kOpenings = 7;
        std::unique_ptr<TFrm_Pesquisas> console;
        std::vector<double> raws;
        std::vector<double> firsts;
        std::vector<double> opens;
        auto openConsole = [&](std::vector<double>& times, bool everyRequest) {
            if (console) {
                console->leave();
                console.reset();
            }
            if (everyRequest)
                forgetHeldRows(*dm->cdsaluno);
            raws.push_back(rawFetch.run());
            const auto start = Clock::now();
            console = std::make_unique<TFrm_Pesquisas>();
            console->resize(1340, 720);
            console->show();
            QApplication::processEvents();
            times.push_back(msSince(start));
        };
        for (int i = 0; i < kOpenings; ++i)
            openConsole(firsts, true);
        for (int i = 0; i < kOpenings; ++i)
            openConsole(opens, false);
        const double raw = median(raws);
        report("raw_fetch", raw, "ms");
        report("open_console_first_of_process", firsts.front(), "ms");
        reportGoal("open_console_first", median(firsts), "ms", raw, 1.1);
        reportGoal("open_console_again", median(opens), "ms", raw, 0.1);
        auto* counter = console->findChild<QLabel*>(QStringLiteral("Label38"));
        if (counter->text().toInt() != rows)
            std::printf("console counts %s of %d requests\n", qPrintable(counter->text()), rows);

        // One keystroke in the name box: filter, and the grid painted again; Qt's own floor for
        // the same key in a window of the same size, a round of each in turn.
        auto* name = console->findChild<QLineEdit*>(QStringLiteral("edtbuscanome"));
        const int columns =
            console->findChild<QTableView*>(QStringLiteral("dbgrid_aluno"))->model()->columnCount();
        const KeystrokeFloor floor(rows, columns, console->size());
        const TypingMedians typing = typeBesideFloor(name, floor, {Qt::Key_M}, 7);
        report("bare_qt_keystroke", typing.floor, "ms");
        reportGoal("name_search_keystroke", typing.screen, "ms", typing.floor, 1.2);

        // The four-way group: school, grade, shift and status, counted and painted.
        const std::pair<const char*, const char*> picks[] = {
            {"db_escola_5", "CMEI PEQUENO PRINCIPE"},
            {"db_serie_5", "MATERNAL II"},
            {"db_turno_5", "MATUTINO"},
            {"db_status_5", "AGUARDANDO"},
        };
        for (const auto& [list, item] : picks) {
            auto* combo = console->findChild<QComboBox*>(QLatin1String(list));
            combo->setCurrentIndex(combo->findText(QString::fromUtf8(item)));
        }
        auto* filtrar = console->findChild<QPushButton*>(QStringLiteral("Button3"));
        const double group = medianMs(
            7, [] {},
            [&] {
                filtrar->click();
                QApplication::processEvents();
            });
        reportGoal("group_filter", group, "ms", kAtOnceMs, 1);
        if (counter->text().toInt() < 1)
            std::printf("the group filter found no request\n");

        console.reset();
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
