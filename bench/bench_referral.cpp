// The referral register on a table of requests (100,000 unless the first argument says
// otherwise): opening it the way a user does, and typing into its name search.
#include "bench/BenchSupport.h"
#include "bench/ReportingDialogs.h"
#include "data/U_datamodulo.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"
#include "platform/widgets/DBGrid.h"
#include "referral/U_Cad_Alunos.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace bench;

namespace {

// Each opening next to a raw fetch; the medians of seven keep a busy moment of the machine from
// deciding the ratio.
constexpr int kOpenings = 7;

// What the user may wait for a keystroke to show: 5 ms at 100,000 rows, 8 ms at 300,000,
// in proportion between and beyond.
double keystrokeBudget(int rows)
{
    return std::max(5.0, 5.0 + 3.0 * (rows - 100000) / 200000.0);
}

// Counts the paints of the watched widget.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Whether the grid shows a place in the queue on one of its first rows.
bool placesShown(TFrm_Cad_Aluno& screen)
{
    QAbstractItemModel* model = screen.findChild<dbw::DBGrid*>(QStringLiteral("dbgrid_aluno"))->model();
    const int fila = model->columnCount() - 1;
    for (int row = 0; row < std::min(50, model->rowCount()); ++row) {
        if (!model->index(row, fila).data().toString().isEmpty())
            return true;
    }
    return false;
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

        // F2 as the user presses it: the register's datasets closed (as "Sair" leaves them),
        // then the window created, shown and its list painted; each next to a raw fetch. The
        // first opening reads every request; the later ones find them held and read only what
        // changed. The places in the queue fill in right after the list's first paint: timed apart.
        std::unique_ptr<TFrm_Cad_Aluno> screen;
        std::vector<double> raws;
        std::vector<double> opens;
        std::vector<double> withPlaces;
        for (int i = 0; i < kOpenings; ++i) {
            screen.reset();
            for (ds::SqlQuery* query : {dm->sqlaluno, dm->sqlvagas, dm->sqlpresidente})
                query->close();
            for (ds::ClientDataSet* cds : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente})
                cds->close();
            raws.push_back(rawFetch.run());
            PaintCounter gridPaints;
            const auto start = Clock::now();
            screen = std::make_unique<TFrm_Cad_Aluno>();
            screen->findChild<dbw::DBGrid*>(QStringLiteral("dbgrid_aluno"))
                ->viewport()
                ->installEventFilter(&gridPaints);
            screen->show();
            QApplication::processEvents();
            opens.push_back(msSince(start));
            if (gridPaints.paints == 0)
                std::printf("the list was not painted\n");
            QApplication::processEvents();
            withPlaces.push_back(msSince(start));
            if (!placesShown(*screen))
                std::printf("the list shows no place in the queue\n");
        }
        const double raw = median(raws);
        report("raw_fetch", raw, "ms");
        if (dm->cdsaluno->recordCount() != rows)
            std::printf("register shows %d rows\n", dm->cdsaluno->recordCount());
        reportGoal("open_register_first", opens.front(), "ms", raw, 1.1);
        report("open_register_first_with_places", withPlaces.front(), "ms");
        const std::vector<double> later(opens.begin() + 1, opens.end());
        const std::vector<double> laterWithPlaces(withPlaces.begin() + 1, withPlaces.end());
        reportGoal("open_register_again", median(later), "ms", raw, 0.1);
        report("open_register_again_with_places", median(laterWithPlaces), "ms");

        // A click into the search box starts from the whole list: what changed is read again.
        auto* box = screen->findChild<QLineEdit*>(QStringLiteral("Editbusca"));
        std::vector<double> clicks;
        for (int i = 0; i < kOpenings; ++i) {
            const auto start = Clock::now();
            QTest::mouseClick(box, Qt::LeftButton);
            QApplication::processEvents();
            clicks.push_back(msSince(start));
        }
        reportGoal("search_box_click", median(clicks), "ms", raw, 0.1);

        // Typing a name and taking two letters back, each key until the grid is repainted.
        std::vector<double> keys;
        for (int round = 0; round < 3; ++round) {
            box->clear();
            QApplication::processEvents();
            for (const Qt::Key key : {Qt::Key_M, Qt::Key_A, Qt::Key_R, Qt::Key_I, Qt::Key_A, Qt::Key_Space,
                                      Qt::Key_S, Qt::Key_Backspace, Qt::Key_Backspace}) {
                const auto start = Clock::now();
                QTest::keyClick(box, key);
                QApplication::processEvents();
                keys.push_back(msSince(start));
            }
        }
        const double budget = keystrokeBudget(rows);
        report("name_search_keystroke_budget", budget, "ms");
        reportGoal("name_search_keystroke", median(keys), "ms", budget, 1);
        report("name_search_keystroke_slowest", *std::max_element(keys.begin(), keys.end()), "ms");

        screen.reset();
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
