// "Convocar": the window a clerk gives a seat from, opened from the vacancy register.
#include "demand/DemandModel.h"
#include "demand/U_demanda_vagas.h"
#include "documents/Document.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "referral/U_convocar.h"
#include "referral/U_reservas_vencidas.h"
#include "referral/U_vagas.h"
#include "tests/seats/SeatsFixture.h"
#include "tests/support/DemoDataModule.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace requests;
using namespace screen_driver;

namespace {

// Fixture for the Convocar window on vacancy 9001, which has 2 seats and four requests. Request
// 9103 is moved to another school, so the queue holds only 9101, 9102 and 9104.
class ConvocarWindow : public SeatsTest
{
protected:
    void SetUp() override
    {
        SeatsTest::SetUp();
        addVacancy(9001, 2);
        // The dates of service fix the queue order. 9102 is URGENTE and leads despite the latest
        // date, then 9101 (2026-02-01), then 9104 (2026-03-01).
        addRequest(9101, QStringLiteral("AGUARDANDO"), QStringLiteral("2026-02-01"));
        addRequest(9102, QStringLiteral("URGENTE"), QStringLiteral("2026-06-01"));
        addRequest(9103, QStringLiteral("AGUARDANDO"), QStringLiteral("2026-01-15"));
        // 9103 keeps the earliest date but now asks for E.M. OUTRA, so it stays out of this
        // vacancy's queue.
        exec(QStringLiteral("update ENCAMINHAMENTO set BAIRRO = 'CENTRO', NOME_ESCOLAS = 'E.M. OUTRA' where "
                            "CODIGO = 9103"));
        addRequest(9104, QStringLiteral("AGUARDANDO"), QStringLiteral("2026-03-01"));
    }
    void TearDown() override
    {
        // The window is destroyed before the base teardown runs.
        window.reset();
        SeatsTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<TFrm_Convocar>(9001);
        // The window reads the fixture's clock, so ages and deadlines are fixed. Per the assertion
        // message, that gives "6 Anos" for a birth on 04/05/2020 seen on 11/12/2026.
        window->setClock(&ScreenTest::now);
        // The preview hook stands in for showing the document. It records each document's name,
        // and what the window's cdsconvocado dataset holds at that moment, into printed.
        window->setPreview([this](const documents::Document& document, QWidget*) {
            previewed << document.objectName();
            const QString pictures = qEnvironmentVariable("QN_SCREENSHOT_DIR");
            // A PDF of the document is written only when QN_SCREENSHOT_DIR is set.
            if (!pictures.isEmpty()) {
                EXPECT_TRUE(document.QuickRep1().exportPdf(pictures +
                                                           QStringLiteral("/convocar_encaminhamento.pdf")));
            }
            // what the document prints: the request as the reservation left it
            auto* referred = window->findChild<ds::ClientDataSet*>(QStringLiteral("cdsconvocado"));
            ASSERT_NE(referred, nullptr);
            // Name, status and school joined with '/', so one string shows the request as the
            // document saw it.
            printed = referred->fieldByName(QStringLiteral("NOME_ALUNO")).value().toString() + u'/' +
                      referred->fieldByName(QStringLiteral("STATUS")).value().toString() + u'/' +
                      referred->fieldByName(QStringLiteral("NOME_ESCOLAS")).value().toString();
        });
        showScreen(window.get());
    }
    // Finds a child of the window by object name, cast to T.
    template <typename T = QWidget> T* w(const char* name) const { return child<T>(window.get(), name); }
    // Reads one column of the queue grid from top to bottom. Column 0 holds the position and
    // column 1 the request code.
    QStringList column(int c) const
    {
        QStringList out;
        auto* grid = w<QTableWidget>("grdFila");
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, c)->text();
        return out;
    }

    std::unique_ptr<TFrm_Convocar> window;
    QStringList previewed;
    QString printed;
};

TEST_F(ConvocarWindow, ListsTheQueueWithTheFirstSelectedAndReservesIt)
{
    open();
    EXPECT_EQ(w<QLabel>("lblVaga")->text(), QStringLiteral("E.M. ESCOLA DAS VAGAS / MATERNAL II / MATUTINO"));
    // Free seats are the seats less reserved and confirmed ones: 2 - 0 - 0 = 2 here.
    EXPECT_EQ(w<QLabel>("lblSaldo")->text(),
              QStringLiteral("Vagas: 2    Reservadas: 0    Confirmadas: 0    Livres: 2"));
    EXPECT_EQ(column(1),
              (QStringList{QStringLiteral("9102"), QStringLiteral("9101"), QStringLiteral("9104")}));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("1º"), QStringLiteral("2º"), QStringLiteral("3º")}));
    EXPECT_EQ(column(3)[0], QStringLiteral("6 Anos ")) << "born 04/05/2020, on 11/12/2026";
    EXPECT_EQ(w<QTableWidget>("grdFila")->currentRow(), 0);
    // The default deadline, 16/12/2026, which also matches addSeat's default.
    EXPECT_EQ(w<QLabel>("lblPrazo")->text(), QStringLiteral("até 16/12/2026"));
    screenshot(window.get(), QStringLiteral("convocar"));

    // Reserving takes the selected row, the first in the queue, so no reason is asked for.
    click(window.get(), "Reservar");
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_EQ(previewed, QStringList{QStringLiteral("Frm_encaminhamento_vaga")}) << "the referral, at once";
    // The document already sees the request as ENCAMINHADO at this school, so the reservation was
    // written before the preview ran.
    EXPECT_EQ(printed, QStringLiteral("CRIANCA 9102/ENCAMINHADO/E.M. ESCOLA DAS VAGAS"));
    EXPECT_EQ(text(QStringLiteral("select STATUS || '/' || USUARIO from ENCAMINHAMENTO where CODIGO = 9102")),
              QStringLiteral("ENCAMINHADO/VIDA"));
    // PRAZO '2026-12-16' is the default deadline shown before the click.
    EXPECT_EQ(count(seatTable(), QStringLiteral("CODIGO_ENCAMINHAMENTO = 9102 and SITUACAO = 'RESERVADA' and "
                                                "PRAZO = '2026-12-16'")),
              1);
    // the list again, without the child referred
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("9101"), QStringLiteral("9104")}));
    EXPECT_EQ(w<QLabel>("lblSaldo")->text(),
              QStringLiteral("Vagas: 2    Reservadas: 1    Confirmadas: 0    Livres: 1"));
}

TEST_F(ConvocarWindow, AnotherChildThanTheFirstOnlyWithAReasonAndALongerDeadline)
{
    open();
    // Row 2 is 9104, the third in the queue.
    w<QTableWidget>("grdFila")->selectRow(2);
    click(window.get(), "Reservar");
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("Para convocar outra criança que não a primeira da "
                                         "fila, escreva o motivo da escolha.")});
    // The refusal writes no seat at all.
    EXPECT_EQ(count(seatTable(), QStringLiteral("1=1")), 0);
    dialogs->clear();
    typeInto(w<QLineEdit>("edtMotivo"), QStringLiteral("IRMAO NA MESMA ESCOLA"));
    // Five working days from Friday 11/12/2026 skip the weekend and end on Friday 18/12. The label
    // follows the spin box at once.
    w<QSpinBox>("spnDiasPrazo")->setValue(5);
    EXPECT_EQ(w<QLabel>("lblPrazo")->text(), QStringLiteral("até 18/12/2026"));
    click(window.get(), "Reservar");
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_EQ(
        text(QStringLiteral("select CODIGO_ENCAMINHAMENTO || '/' || PRAZO || '/' || MOTIVO_ESCOLHA from "
                            "VAGA_RESERVA")),
        QStringLiteral("9104/2026-12-18/IRMAO NA MESMA ESCOLA"));
}

// Another workstation takes the last seat while the window is open: told so, the list again.
TEST_F(ConvocarWindow, TheLastSeatTakenElsewhere)
{
    // With one seat, the seat written below by SQL after the window opened plays the other
    // workstation. The window still shows the seat as free until it tries to reserve.
    exec(QStringLiteral("update VAGAS set QTD_VAGAS = 1 where VAGA_CODIGO = 9001"));
    addRequest(9105, QStringLiteral("ENCAMINHADO"));
    open();
    EXPECT_TRUE(w<QPushButton>("Reservar")->isEnabled());
    addSeat(9901, 9001, 9105, QStringLiteral("RESERVADA"));
    click(window.get(), "Reservar");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("a vaga acabou de ser ocupada em outra estação")});
    EXPECT_TRUE(previewed.isEmpty());
    // The refused reservation left 9102 untouched.
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9102")),
              QStringLiteral("URGENTE"));
    // After the refusal the balance is read again: 1 - 1 - 0 = 0 free, and the button is disabled.
    EXPECT_EQ(w<QLabel>("lblSaldo")->text(), QStringLiteral("Vagas: 1    Reservadas: 1    Confirmadas: 0    "
                                                            "Livres: 0    (não há vaga livre)"));
    EXPECT_FALSE(w<QPushButton>("Reservar")->isEnabled());
    EXPECT_EQ(column(1).size(), 3) << "the queue is still shown";
}

TEST_F(ConvocarWindow, TheVacancyRegisterOpensItForTheSelectedRowWithF9)
{
    // One reserved seat on vacancy 9001 makes the register show LIVRES=1, that is 2 seats less 1
    // reserved.
    addRequest(9105, QStringLiteral("ENCAMINHADO"));
    addSeat(9901, 9001, 9105, QStringLiteral("RESERVADA"));
    TFrm_Cad_Vagas vagas;
    showScreen(&vagas);
    // Locating the row makes it current, and the grid read below and Convocar both act on it.
    ASSERT_TRUE(dm->cdsvagas->locate(QStringLiteral("VAGA_CODIGO"), 9001, false, false));
    // the free and reserved seats beside the figure the school reported
    auto* grid = child<QTableView>(&vagas, "dbgrid_vagas");
    QStringList shown;
    // Reads the first four column headers with the current row's values.
    for (int c = 0; c < 4; ++c)
        shown << grid->model()->headerData(c, Qt::Horizontal).toString() + u'=' +
                     grid->model()->index(grid->currentIndex().row(), c).data().toString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ESCOLA=E.M. ESCOLA DAS VAGAS"), QStringLiteral("QTD V=2"),
                                  QStringLiteral("LIVRES=1"), QStringLiteral("RESERV.=1")}));
    screenshot(&vagas, QStringLiteral("vagas_com_reservas"));
    auto* convocar = child<QToolButton>(&vagas, "Convocar");
    EXPECT_EQ(convocar->shortcut(), QKeySequence(Qt::Key_F9));
    QStringList seen;
    // The Convocar window is modal, so it is inspected and closed from this handler, which runs
    // once it appears.
    onNextModal([&](QWidget* modal) {
        seen << modal->objectName() << child<QLabel>(modal, "lblVaga")->text();
        leave(modal);
    });
    click(&vagas, "Convocar");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Frm_Convocar"),
                                 QStringLiteral("E.M. ESCOLA DAS VAGAS / MATERNAL II / MATUTINO")}));
    click(&vagas, "bnteditar");
    // Convocar is disabled while the register row is being edited. Cancel returns the register to
    // browsing.
    EXPECT_FALSE(convocar->isEnabled()) << "not while a row is edited";
    click(&vagas, "bntcancelar");
}

TEST_F(ConvocarWindow, ConfirmingThenReleasingWithAReasonOffersTheNextChild)
{
    // With a single seat, reserving it disables Reservar, and releasing it frees the seat for the
    // next child.
    exec(QStringLiteral("update VAGAS set QTD_VAGAS = 1 where VAGA_CODIGO = 9001"));
    open();
    click(window.get(), "Reservar");
    ASSERT_EQ(window->seats().size(), 1u);
    EXPECT_EQ(w<QTableWidget>("grdReservas")->item(0, 2)->text(), QStringLiteral("CRIANCA 9102"));
    EXPECT_FALSE(w<QPushButton>("Reservar")->isEnabled()) << "the only seat is reserved";

    click(window.get(), "ConfirmarMatricula");
    // Confirming turns the seat to the confirmed state, sets the request to ESTUDANDO and updates
    // the seats grid.
    EXPECT_EQ(text(QStringLiteral("select SITUACAO from VAGA_RESERVA")), seatConfirmed());
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9102")),
              QStringLiteral("ESTUDANDO"));
    EXPECT_EQ(w<QTableWidget>("grdReservas")->item(0, 3)->text(), seatConfirmed());

    // no reason, nothing released
    click(window.get(), "Liberar");
    // A release without a reason is refused and leaves the seat confirmed.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Escreva o motivo da liberação da vaga.")});
    EXPECT_EQ(text(QStringLiteral("select SITUACAO from VAGA_RESERVA")), seatConfirmed());
    dialogs->clear();

    typeInto(w<QLineEdit>("edtMotivoLiberacao"), QStringLiteral("MUDOU DE CIDADE"));
    // The status chosen here is what the released request gets, OUTROS below.
    pick(w<QComboBox>("cbStatusLiberacao"), QStringLiteral("OUTROS"));
    // The answer is set before the click because the question is modal. Yes accepts the offer to
    // call 9101, the next in the queue.
    dialogs->answer(dlg::Button::Yes);
    previewed.clear();
    click(window.get(), "Liberar");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].title, QStringLiteral("Convocar o próximo"));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A vaga de CRIANCA 9102 foi liberada. Convocar o "
                                                           "próximo da fila, CRIANCA 9101?")});
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9102")),
              QStringLiteral("OUTROS"));
    EXPECT_EQ(
        text(QStringLiteral("select MOTIVO_LIBERACAO from VAGA_RESERVA where CODIGO_ENCAMINHAMENTO = 9102")),
        QStringLiteral("MUDOU DE CIDADE"));
    // Accepting reserves the seat for 9101 and previews its referral at once.
    EXPECT_EQ(previewed, QStringList{QStringLiteral("Frm_encaminhamento_vaga")});
    EXPECT_EQ(
        text(QStringLiteral("select CODIGO_ENCAMINHAMENTO from VAGA_RESERVA where SITUACAO = 'RESERVADA'")),
        QStringLiteral("9101"))
        << "the next child has the seat";
}

TEST_F(ConvocarWindow, TheOverdueReservationsAreReleasedInOneStepAfterAQuestion)
{
    // Under the fixture's clock, the 2026-12-01 deadline has passed and the 2026-12-11 one falls
    // on that same day. So only seat 9901 is overdue.
    addRequest(9105, QStringLiteral("ENCAMINHADO"));
    addRequest(9106, QStringLiteral("ENCAMINHADO"));
    addSeat(9901, 9001, 9105, QStringLiteral("RESERVADA"), QStringLiteral("2026-12-01"));
    addSeat(9902, 9001, 9106, QStringLiteral("RESERVADA"), QStringLiteral("2026-12-11"));
    TFrm_Reservas_Vencidas list;
    list.setClock(&ScreenTest::now);
    showScreen(&list);
    auto* grid = child<QTableWidget>(&list, "grid_reservas");
    ASSERT_EQ(grid->rowCount(), 1) << "a deadline of today has not passed";
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("CRIANCA 9105"));
    EXPECT_EQ(grid->item(0, 7)->text(), QStringLiteral("01/12/2026"));
    screenshot(&list, QStringLiteral("reservas_vencidas"));

    // Answering No first shows that the question alone changes nothing.
    dialogs->answer(dlg::Button::No);
    click(&list, "Liberar");
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("Liberar as 1 vaga(s) reservada(s) com prazo vencido? "
                                         "Os pedidos voltam para NAO ATENDE.")});
    EXPECT_EQ(count(seatTable(), QStringLiteral("SITUACAO = 'RESERVADA'")), 2) << "answered no";
    dialogs->clear();
    dialogs->answer(dlg::Button::Yes);
    click(&list, "Liberar");
    // Yes releases the overdue seat with the fixed reason and returns its request to NAO ATENDE.
    // The list then empties and disables Liberar.
    EXPECT_EQ(dialogs->texts().last(), QStringLiteral("1 vaga(s) liberada(s)."));
    EXPECT_EQ(
        text(QStringLiteral("select SITUACAO || '/' || MOTIVO_LIBERACAO from VAGA_RESERVA where CODIGO = "
                            "9901")),
        QStringLiteral("LIBERADA/PRAZO VENCIDO SEM A FAMILIA COMPARECER"));
    EXPECT_EQ(text(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 9105")),
              QStringLiteral("NAO ATENDE"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(&list, "Liberar")->isEnabled());
}

// "Demanda x Vagas" adds up the seats given over the vacancy rows of one school, grade and shift
// however spelt, and its row's "Convocar" opens the window for the row with a seat free.
TEST_F(ConvocarWindow, TheDemandWindowShowsTheSeatsGivenAndConvocaFromARow)
{
    // The school's two vacancy rows, one spelt in lower case with a double blank, add up to 1 + 3
    // = 4 seats. Reserved is 1 (9901). Free is 4 - 1 reserved - 1 confirmed = 2. Waiting is 3:
    // 9101, 9102 and 9104.
    exec(QStringLiteral("update VAGAS set QTD_VAGAS = 1 where VAGA_CODIGO = 9001"));
    addVacancy(9002, 3, QStringLiteral("e.m. escola das  vagas"), grade(), shift());
    addRequest(9105, QStringLiteral("ENCAMINHADO"));
    addRequest(9106, QStringLiteral("ESTUDANDO"));
    addSeat(9901, 9001, 9105, QStringLiteral("RESERVADA"));
    addSeat(9902, 9002, 9106, QStringLiteral("CONFIRMADA"));
    TFrm_Demanda_Vagas demand;
    // The demand window opens Convocar through this callback. The test hands it openConvocar, the
    // same function the OldDatabase test passes it.
    demand.setConvocarOpener(
        [](QWidget* owner, std::optional<int> vacancy) { openConvocar(owner, vacancy); });
    showScreen(&demand);
    auto* grid = child<QTableView>(&demand, "grdDemanda");
    int line = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, demand::DemandModel::School).data().toString() == school())
            line = r;
    }
    ASSERT_GE(line, 0);
    QStringList figures;
    for (int c = demand::DemandModel::Vacancies; c <= demand::DemandModel::Waiting; ++c)
        figures << grid->model()->headerData(c, Qt::Horizontal).toString() + u'=' +
                       grid->model()->index(line, c).data().toString();
    EXPECT_EQ(figures, (QStringList{QStringLiteral("VAGAS=4"), QStringLiteral("RESERV.=1"),
                                    QStringLiteral("LIVRES=2"), QStringLiteral("AGUARDANDO=3")}));

    // The current row is the school's demand row, so Convocar acts on it.
    grid->setCurrentIndex(grid->model()->index(line, 0));
    auto* convocar = demand.findChild<QAction*>(QStringLiteral("Convocar"));
    ASSERT_NE(convocar, nullptr);
    EXPECT_TRUE(grid->actions().contains(convocar)) << "in the grid's menu";
    QStringList seen;
    onNextModal([&](QWidget* modal) {
        seen << child<QLabel>(modal, "lblSaldo")->text();
        leave(modal);
    });
    // Vacancy 9001 has no seat free (1 seat, 1 reserved), so Convocar opens 9002: 3 seats, 1
    // confirmed, 2 free.
    convocar->trigger();
    EXPECT_EQ(seen, QStringList{QStringLiteral("Vagas: 3    Reservadas: 0    Confirmadas: 1    Livres: 2")})
        << "the row with a seat free, not the first";
}

class OldDatabase : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        // The demo database built with the old schema, which, per the messages checked below, has
        // no VAGA_RESERVA table.
        demo = std::make_unique<testing_support::DemoDataModule>(true, now().date(),
                                                                 testing_support::Schema::Old);
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};

TEST_F(OldDatabase, ConvocarSaysWhatIsMissingAndTheVacancyRegisterWorks)
{
    TFrm_Cad_Vagas vagas;
    showScreen(&vagas);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    click(&vagas, "Convocar");
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts()[0].startsWith(QStringLiteral(
        "Este banco de dados ainda não tem as vagas reservadas da fila (tabela VAGA_RESERVA)")))
        << dialogs->texts()[0].toStdString();
    EXPECT_TRUE(dialogs->texts()[0].contains(QStringLiteral("quenara-db upgrade")));
    // The explaining message is shown instead of the Convocar window, which must not be left open.
    EXPECT_FALSE(QApplication::activeModalWidget() &&
                 QApplication::activeModalWidget()->objectName() == QStringLiteral("Frm_Convocar"));
    dialogs->clear();
    openOverdueSeats(&vagas);
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts()[0].contains(QStringLiteral("(tabela VAGA_RESERVA)")));
    // the demand window shows no seat figures and its Convocar says what is missing
    {
        TFrm_Demanda_Vagas demand;
        demand.setConvocarOpener(
            [](QWidget* owner, std::optional<int> vacancy) { openConvocar(owner, vacancy); });
        showScreen(&demand);
        auto* grid = child<QTableView>(&demand, "grdDemanda");
        ASSERT_GT(grid->model()->rowCount(), 0);
        // With no seat table, the Free column stays empty rather than showing a number.
        EXPECT_EQ(grid->model()->index(0, demand::DemandModel::Free).data().toString(), QString());
        grid->setCurrentIndex(grid->model()->index(0, 0));
        dialogs->clear();
        demand.findChild<QAction*>(QStringLiteral("Convocar"))->trigger();
        ASSERT_EQ(dialogs->texts().size(), 1);
        EXPECT_TRUE(dialogs->texts()[0].contains(QStringLiteral("(tabela VAGA_RESERVA)")));
        leave(&demand);
    }
    // the register's own work goes on
    dialogs->clear();
    // The register's filter still runs on the old schema without any message.
    click(&vagas, "bntfiltro");
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_GT(dm->cdsvagas->recordCount(), 0);
}

} // namespace
