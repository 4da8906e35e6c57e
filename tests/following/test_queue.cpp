// A request's place in the waiting list of its school, grade and shift.
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "referral/QueueLine.h"
#include "requests/RequestQueue.h"
#include "tests/following/FollowingFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// Every test starts with exactly three waiting requests, 10, 11 and 12, in one school, grade and
// shift, and expected in that order. All other requests are referred and so take no place.
class QueueOnScreen : public FollowingTest
{
protected:
    void SetUp() override
    {
        FollowingTest::SetUp();
        // Referring every row first leaves no other waiting or urgent request that could share the
        // queue.
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'ENCAMINHADO'"));
        const char* rows[] = {
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-02' where CODIGO = "
            "10",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-03' where CODIGO = "
            "11",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-04' where CODIGO = "
            "12",
        };
        // The three rows get increasing DATA_ATENDIMENTO values, in the same order as their codes.
        for (const char* sql : rows)
            exec(QString::fromLatin1(sql));
        exec(
            QStringLiteral("update ENCAMINHAMENTO set NOME_ESCOLAS = 'CMEI PEQUENO PRINCIPE', NOMES_SERIES = "
                           "'MATERNAL II', NOMES_TURNOS = 'MATUTINO' where CODIGO in (10, 11, 12)"));
    }
    // Finds the row by CODIGO in cdsaluno and reads grid column 3 at the same index, so it relies
    // on the grid showing the dataset's rows in dataset order. "(not listed)" keeps a missing row
    // apart from a row with an empty place.
    QString gridPlace(int key) const
    {
        auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
        const int codigo = dm->cdsaluno->fieldIndex(QStringLiteral("CODIGO"));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (dm->cdsaluno->value(r, codigo).toInt() == key)
                return grid->model()->index(r, 3).data().toString();
        }
        return QStringLiteral("(not listed)");
    }
};

TEST_F(QueueOnScreen, BesideTheStatusInTheGridAndMovingUpWhenOneLeaves)
{
    open();
    // The places are computed after the first paint, so the events must be processed before they
    // can be read.
    QApplication::processEvents(); // the places come right after the list's first paint
    EXPECT_EQ(w<dbw::DBGrid>("dbgrid_aluno")->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("FILA"));
    EXPECT_EQ(w<QLabel>("lbl_regra_fila")->text(), requests::queueRule());
    select(11);
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("2º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    EXPECT_EQ(gridPlace(10), QStringLiteral("1º de 3"));
    EXPECT_EQ(gridPlace(12), QStringLiteral("3º de 3"));
    // Request 20 is in the list but has no place, so the result is an empty string, not "(not
    // listed)".
    EXPECT_EQ(gridPlace(20), QString()); // referred: not in a queue

    // the first is referred through the register: the others move up once it is saved
    select(10);
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("ENCAMINHADO"));
    // Picking a status does not move anyone before the save, so 11 is still second of three.
    EXPECT_EQ(gridPlace(11), QStringLiteral("2º de 3")) << "recomputed on saving, not while typing";
    click(screen.get(), "bntgravar");
    // The current row is now referred, so its label is empty. The two behind it move up to a count
    // of 2.
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(), QString());
    EXPECT_EQ(gridPlace(11), QStringLiteral("1º de 2"));
    EXPECT_EQ(gridPlace(12), QStringLiteral("2º de 2"));
    select(12);
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("2º de 2 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));

    // an urgent newcomer goes ahead of both, whatever the filter on the list
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("CRIANCA URGENTE"));
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("URGENTE"));
    pick(w<dbw::DBComboBox>("db_look_escola"), QStringLiteral("CMEI PEQUENO PRINCIPE"));
    pick(w<dbw::DBComboBox>("db_look_serie"), QStringLiteral("MATERNAL II"));
    pick(w<dbw::DBComboBox>("db_look_turno"), QStringLiteral("MATUTINO"));
    // Until the new row is saved it has no code, and so no place.
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(), QString()) << "a row not saved has no place yet";
    click(screen.get(), "bntgravar");
    // The urgent newcomer goes ahead of 11 and 12, which makes a count of 3.
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("1º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    // With the search filter showing only the newcomer, the place still counts 3. It is computed
    // over the whole queue, not over the filtered list.
    typeInto(w<QLineEdit>("Editbusca"), QStringLiteral("CRIANCA"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), 1);
    EXPECT_EQ(w<dbw::DBGrid>("dbgrid_aluno")->model()->index(0, 3).data().toString(),
              QStringLiteral("1º de 3"));
}

TEST_F(QueueOnScreen, TheWaitingListDocumentPrintsThePlace)
{
    open();
    select(12);
    QString printed;
    // printed is overwritten each time a document is previewed. "(none)" marks a document with no
    // "fila" item.
    onPreview = [&](const documents::Document& document) {
        const report::ReportLayout layout = document.QuickRep1().layout();
        const report::PlacedItem* place = layout.pages.at(0).findNamed(QStringLiteral("fila"));
        printed = place ? place->text() : QStringLiteral("(none)");
    };
    w<QAction>("ImprimirListadeEspera1")->trigger();
    EXPECT_EQ(printed, QStringLiteral("3º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    select(20);
    w<QAction>("ImprimirListadeEspera1")->trigger();
    // Request 20 is referred, so the second preview prints no place.
    EXPECT_EQ(printed, QStringLiteral("(none)")) << "a referred request has no place to print";
}

// The queue line on its own, over the requests and a grid that shows its place column.
class QueueLineAlone : public QueueOnScreen
{
protected:
    // The SQL dataset is opened before cdsaluno. The grid, its data source and the queue line all
    // take owner as parent. Columns are CODIGO and then the place column, which is why placeOf
    // reads column 1.
    void SetUp() override
    {
        QueueOnScreen::SetUp();
        dm->sqlaluno->open();
        dm->cdsaluno->open();
        grid = new dbw::DBGrid(&owner);
        grid->setDataSource(new dbw::DataSource(dm->cdsaluno, &owner));
        line = new referral::QueueLine(dm->cdsaluno, grid, &owner);
        grid->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")}, line->placeColumn()});
    }
    // Same lookup as gridPlace, but on this fixture's own two-column grid.
    QString placeOf(int key) const
    {
        const int codigo = dm->cdsaluno->fieldIndex(QStringLiteral("CODIGO"));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (dm->cdsaluno->value(r, codigo).toInt() == key)
                return grid->model()->index(r, 1).data().toString();
        }
        return QStringLiteral("(not listed)");
    }
    // Posts straight to the dataset without telling the queue line. Places therefore change only
    // when placeSaved or drop is called, which is exactly what the tests check.
    void setStatus(int key, const QString& status) const
    {
        select(key);
        dm->cdsaluno->edit();
        dm->cdsaluno->fieldByName(QStringLiteral("STATUS")).setAsString(status);
        dm->cdsaluno->post();
    }

    // Parent of the grid, its data source and the queue line. Destroying it with the fixture also
    // destroys them.
    QWidget owner;
    dbw::DBGrid* grid = nullptr;
    referral::QueueLine* line = nullptr;
};

TEST_F(QueueLineAlone, MovesOnlyWhatASaveOrADeleteMoves)
{
    const QString queue = QStringLiteral(" na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO");
    // Nothing is computed until recompute is called, and the label then shows the current row's
    // place.
    line->recompute();
    select(12);
    EXPECT_EQ(line->placeLabel()->text(), QStringLiteral("3º de 3") + queue);

    // the first referred and saved: the others move up, the label follows the current row
    setStatus(10, QStringLiteral("ENCAMINHADO"));
    // The current row is 10, since setStatus selects it. Being referred, it loses its place and
    // its label is cleared, while 11 and 12 move up.
    line->placeSaved(10);
    EXPECT_EQ(placeOf(10), QString());
    EXPECT_EQ(placeOf(11), QStringLiteral("1º de 2"));
    EXPECT_EQ(placeOf(12), QStringLiteral("2º de 2"));
    EXPECT_EQ(line->placeLabel()->text(), QString()) << "referred: no place";
    select(12);
    EXPECT_EQ(line->placeLabel()->text(), QStringLiteral("2º de 2") + queue);

    // saved while another row is current: every request read again
    setStatus(11, QStringLiteral("URGENTE"));
    setStatus(12, QStringLiteral("ENCAMINHADO"));
    // Two rows were posted but only 11 is reported. 12 still loses its place, which shows a save
    // rereads every request, not only the one named. 11, now urgent and alone, is "1º de 1".
    line->placeSaved(11);
    EXPECT_EQ(placeOf(11), QStringLiteral("1º de 1"));
    EXPECT_EQ(placeOf(12), QString());

    // a delete takes the request out of its queue
    line->drop(11);
    // drop clears the place of the deleted request.
    EXPECT_EQ(placeOf(11), QString());
}

TEST_F(QueueLineAlone, AfterPaintTheQueueIsReadWhenFirstAskedFor)
{
    // The grid is never shown, so no paint happens. The queue stays unread until something asks
    // for a place.
    line->recomputeAfterPaint();
    select(11);
    EXPECT_EQ(placeOf(11), QString()) << "not read before the list is painted";
    EXPECT_EQ(line->placeLabel()->text(), QString());
    // Asking for the current place reads the whole queue at once. That is why 12's place is filled
    // in right after.
    const std::optional<requests::QueuePlace> place = line->currentPlace();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->position, 2);
    EXPECT_EQ(place->count, 3);
    EXPECT_EQ(placeOf(12), QStringLiteral("3º de 3"));
    select(12);
    // Only the first seven characters are compared, which is the "3º de 3" part before the queue
    // name.
    EXPECT_EQ(line->placeLabel()->text().left(7), QStringLiteral("3º de 3"));
}

} // namespace
