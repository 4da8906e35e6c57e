// A request's place in the waiting list of its school, grade and shift.
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "requests/RequestQueue.h"
#include "tests/following/FollowingFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

class QueueOnScreen : public FollowingTest
{
protected:
    void SetUp() override
    {
        FollowingTest::SetUp();
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'ENCAMINHADO'"));
        const char* rows[] = {
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-02' where CODIGO = "
            "10",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-03' where CODIGO = "
            "11",
            "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', DATA_ATENDIMENTO = '2026-03-04' where CODIGO = "
            "12",
        };
        for (const char* sql : rows)
            exec(QString::fromLatin1(sql));
        exec(
            QStringLiteral("update ENCAMINHAMENTO set NOME_ESCOLAS = 'CMEI PEQUENO PRINCIPE', NOMES_SERIES = "
                           "'MATERNAL II', NOMES_TURNOS = 'MATUTINO' where CODIGO in (10, 11, 12)"));
    }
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
    QApplication::processEvents(); // the places come right after the list's first paint
    EXPECT_EQ(w<dbw::DBGrid>("dbgrid_aluno")->model()->headerData(3, Qt::Horizontal).toString(),
              QStringLiteral("FILA"));
    EXPECT_EQ(w<QLabel>("lbl_regra_fila")->text(), requests::queueRule());
    select(11);
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("2º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    EXPECT_EQ(gridPlace(10), QStringLiteral("1º de 3"));
    EXPECT_EQ(gridPlace(12), QStringLiteral("3º de 3"));
    EXPECT_EQ(gridPlace(20), QString()); // referred: not in a queue

    // the first is referred through the register: the others move up once it is saved
    select(10);
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("ENCAMINHADO"));
    EXPECT_EQ(gridPlace(11), QStringLiteral("2º de 3")) << "recomputed on saving, not while typing";
    click(screen.get(), "bntgravar");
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
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(), QString()) << "a row not saved has no place yet";
    click(screen.get(), "bntgravar");
    EXPECT_EQ(w<QLabel>("lbl_fila")->text(),
              QStringLiteral("1º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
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
    onPreview = [&](const documents::Document& document) {
        const report::ReportLayout layout = document.QuickRep1().layout();
        const report::PlacedItem* place = layout.pages.at(0).findNamed(QStringLiteral("fila"));
        printed = place ? place->text() : QStringLiteral("(none)");
    };
    w<QAction>("ImprimirListadeEspera1")->trigger();
    EXPECT_EQ(printed, QStringLiteral("3º de 3 na fila: CMEI PEQUENO PRINCIPE / MATERNAL II / MATUTINO"));
    select(20);
    w<QAction>("ImprimirListadeEspera1")->trigger();
    EXPECT_EQ(printed, QStringLiteral("(none)")) << "a referred request has no place to print";
}

} // namespace
