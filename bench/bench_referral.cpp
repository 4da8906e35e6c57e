// The referral register on a table of requests (100,000 unless the first argument says
// otherwise): opening it the way a user does, a click into its search box, typing into its name
// search, and "Gravar" of one request.
#include "bench/BenchSupport.h"
#include "bench/KeystrokeFloor.h"
#include "bench/ReportingDialogs.h"
#include "data/U_datamodulo.h"
#include "forms/RecordMessages.h"
#include "platform/dialogs/DialogService.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "platform/widgets/DBGrid.h"
#include "referral/U_Cad_Alunos.h"

#include <QAbstractButton>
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

// The keys typed into the name search: a name, and two letters taken back.
const std::vector<int> kTypedKeys = {Qt::Key_M,     Qt::Key_A, Qt::Key_R,         Qt::Key_I,        Qt::Key_A,
                                     Qt::Key_Space, Qt::Key_S, Qt::Key_Backspace, Qt::Key_Backspace};
constexpr int kTypingRounds = 7;

// One request's UPDATE and commit, bare, of the value it holds (so the screen's copy stays
// current): what "Gravar" is compared with.
double bareSave(fb::Connection& connection, int key, const QVariant& obs)
{
    const auto start = Clock::now();
    fb::Transaction tx = connection.startTransaction();
    fb::Statement st(tx, QStringLiteral("UPDATE ENCAMINHAMENTO SET OBS = ? WHERE CODIGO = ?"));
    st.bind(0, obs);
    st.bind(1, key);
    if (st.execute() != 1)
        std::puts("bare update missed the row");
    tx.commit();
    return msSince(start);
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
    dlg::setDialogService(std::make_unique<bench::ReportingDialogs>(QStringList{record_messages::saved()}));
    {
        RequestsDatabase db(rows);
        RawFetch rawFetch(db.path());
        rawFetch.run(); // the engine's cache warmed for both

        dm = new Tdm;
        dm->setConfigPath(db.configPath());
        dm->start();

        // F2 as the user presses it: the register's datasets closed (as "Sair" leaves them),
        // then the window created, shown and its list painted; each next to a raw fetch. The
        // first openings read every request (the requests held dropped before each, as a program
        // just started holds none); the later ones find them held and read only what changed.
        // The places in the queue fill in right after the list's first paint: timed apart.
        std::unique_ptr<TFrm_Cad_Aluno> screen;
        std::vector<double> raws;
        std::vector<double> firsts;
        std::vector<double> firstsWithPlaces;
        std::vector<double> opens;
        std::vector<double> withPlaces;
        releaseFreeMemory();
        const size_t rssBeforeFirst = residentBytes();
        const size_t anonBeforeFirst = anonymousResidentBytes();
        size_t rssAfterFirst = 0;
        size_t anonAfterFirst = 0;
        size_t anonHeld = 0;
        auto closeScreen = [&] {
            screen.reset();
            for (ds::SqlQuery* query : {dm->sqlaluno, dm->sqlvagas, dm->sqlpresidente})
                query->close();
            for (ds::ClientDataSet* cds : {dm->cdsaluno, dm->cdsvagas, dm->cdspresidente})
                cds->close();
        };
        auto openScreen = [&](std::vector<double>& times, std::vector<double>& timesWithPlaces) {
            closeScreen();
            raws.push_back(rawFetch.run());
            PaintCounter gridPaints;
            const auto start = Clock::now();
            screen = std::make_unique<TFrm_Cad_Aluno>();
            screen->findChild<dbw::DBGrid*>(QStringLiteral("dbgrid_aluno"))
                ->viewport()
                ->installEventFilter(&gridPaints);
            screen->show();
            QApplication::processEvents();
            times.push_back(msSince(start));
            if (gridPaints.paints == 0)
                std::printf("the list was not painted\n");
            QApplication::processEvents();
            timesWithPlaces.push_back(msSince(start));
            if (!placesShown(*screen))
                std::printf("the list shows no place in the queue\n");
        };
        for (int i = 0; i < kOpenings; ++i) {
            if (i > 0) {
                closeScreen();
                if (i == 1) { // after "Sair": the requests held, the window gone
                    releaseFreeMemory();
                    anonHeld = anonymousResidentBytes();
                }
                forgetHeldRows(*dm->cdsaluno);
            }
            openScreen(firsts, firstsWithPlaces);
            if (i == 0) {
                rssAfterFirst = residentBytes();
                anonAfterFirst = anonymousResidentBytes();
            }
        }
        for (int i = 0; i < kOpenings; ++i)
            openScreen(opens, withPlaces);
        const double raw = median(raws);
        report("raw_fetch", raw, "ms");
        if (dm->cdsaluno->recordCount() != rows)
            std::printf("register shows %d rows\n", dm->cdsaluno->recordCount());
        report("open_register_first_of_process", firsts.front(), "ms");
        reportGoal("open_register_first", median(firsts), "ms", raw, 1.1);
        report("open_register_first_with_places", median(firstsWithPlaces), "ms");
        reportGoal("open_register_again", median(opens), "ms", raw, 0.1);
        // What the first F2 added to the process, against the text of the requests it holds: all
        // of it, and what it holds of its own (the libraries' code and fonts brought in left out).
        const double text = static_cast<double>(db.textBytes()) / (1 << 20);
        report("memory_rss_rise_first_open", static_cast<double>(rssAfterFirst - rssBeforeFirst) / (1 << 20),
               "MiB");
        reportGoal("memory_own_rise_first_open",
                   static_cast<double>(anonAfterFirst - anonBeforeFirst) / (1 << 20), "MiB", text, 1.5);
        // What stays once the window is closed: the requests held for the next opening.
        reportGoal("memory_own_held_after_sair", static_cast<double>(anonHeld - anonBeforeFirst) / (1 << 20),
                   "MiB", text, 1.5);
        report("open_register_again_with_places", median(withPlaces), "ms");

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

        // Typing a name and taking two letters back, each key until the grid is repainted; Qt's
        // own floor for the same keys in a window of the same size, a round of each in turn.
        const int columns =
            screen->findChild<dbw::DBGrid*>(QStringLiteral("dbgrid_aluno"))->model()->columnCount();
        const KeystrokeFloor floor(rows, columns, screen->size());
        const TypingMedians typing = typeBesideFloor(box, floor, kTypedKeys, kTypingRounds);
        report("bare_qt_keystroke", typing.floor, "ms");
        reportGoal("name_search_keystroke", typing.screen, "ms", typing.floor, 1.2);
        report("name_search_keystroke_slowest", typing.screenSlowest, "ms");

        // "Gravar" of one request through the screen (its queue line brought up to date), next
        // to a bare UPDATE and commit of the same row.
        box->clear();
        QApplication::processEvents();
        dm->cdsaluno->moveTo(dm->cdsaluno->recordCount() / 2);
        const int key = dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
        auto* editar = screen->findChild<QAbstractButton*>(QStringLiteral("bnteditar"));
        auto* gravar = screen->findChild<QAbstractButton*>(QStringLiteral("bntgravar"));
        fb::Connection connection;
        connection.attach({QString(), db.path(), QStringLiteral("SYSDBA"), QString(), {}});
        std::vector<double> bares;
        std::vector<double> repaints;
        std::vector<double> saves;
        std::vector<double> painted;
        for (int n = 1; n <= kOpenings; ++n) {
            bares.push_back(
                bareSave(connection, key, dm->cdsaluno->fieldByName(QStringLiteral("OBS")).value()));
            auto start = Clock::now();
            screen->update();
            QApplication::processEvents();
            repaints.push_back(msSince(start));
            editar->click();
            dm->cdsaluno->fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("GRAVADO %1").arg(n));
            QApplication::processEvents(); // the form shown open for editing before "Gravar" is clicked
            start = Clock::now();
            gravar->click(); // returns once the box is answered
            saves.push_back(msSince(start));
            QApplication::processEvents();
            painted.push_back(msSince(start));
            if (dm->cdsaluno->isEditing())
                std::puts("the save left the row open");
        }
        connection.detach();
        const double bare = median(bares);
        report("save_bare_update", bare, "ms");
        reportGoal("save_request_on_screen", median(saves), "ms", bare, 2);
        // The editors turn read-only again, so the whole form is drawn anew: against the bare
        // save and the same window drawn again with nothing saved.
        report("window_repaint", median(repaints), "ms");
        reportGoal("save_request_painted", median(painted), "ms", bare + median(repaints), 2);

        screen.reset();
        delete dm;
        dm = nullptr;
    }
    fb::Connection::shutdownEngine();
    return 0;
}
