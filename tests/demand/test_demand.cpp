/*
 * Checks the demand-versus-vacancies screen, from its plain helpers up to the running window and
 * its printed report. The first test gives hand-made rows to demand::situationText,
 * DemandRow::balance and requests::demandBars. The window tests open TFrm_Demanda_Vagas over the
 * demo database through the ScreenTest fixture and compare rowsShown, barsShown and the totals
 * label with SQL counts. Filters are driven through the combo boxes, and a double click passes a
 * filter built by registerFilter to the register opener, which a test can replace. The last test
 * lays out documents::demandReport from a DemandModel without any window.
 */
#include "data/U_datamodulo.h"
#include "demand/DemandModel.h"
#include "demand/U_demanda_vagas.h"
#include "documents/DemandReport.h"
#include "platform/report/ModelSource.h"
#include "requests/DemandTable.h"
#include "shell/ReferralScreens.h"
#include "tests/support/ScreenTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace screen_driver;
using requests::DemandRow;

namespace {

TEST(DemandTable, ShortageIdleAndTheChartsBars)
{
    // Each row is school, grade, shift, then vacancies, waiting and referred, the order the sums
    // below read them in; row 0 has 2 seats for 5 waiting children.
    const std::vector<DemandRow> rows = {
        {QStringLiteral("A"), QStringLiteral("G1"), QStringLiteral("M"), 2, 5, 0},
        {QStringLiteral("A"), QStringLiteral("G2"), QStringLiteral("M"), 3, 0, 1},
        {QStringLiteral("B"), QStringLiteral("G1"), QStringLiteral("M"), 4, 4, 0},
    };
    // Row 0's balance is vacancies minus waiting, 2 - 5 = -3, so it is short of seats; row 1 has 3
    // seats and nobody waiting, a balance of +3, and reads as idle seats.
    EXPECT_EQ(demand::situationText(rows[0]), QStringLiteral("FALTAM VAGAS"));
    EXPECT_EQ(rows[0].balance(), -3);
    EXPECT_EQ(demand::situationText(rows[1]), QStringLiteral("VAGAS OCIOSAS"));
    // A balance of zero, 4 seats for 4 children, gives no situation text at all.
    EXPECT_EQ(demand::situationText(rows[2]), QString()) << "as many seats as children";

    // With two schools in the rows there is one bar per school, summed over its rows: A gets 2 + 3
    // = 5 vacancies and 5 + 0 = 5 waiting, and A comes before B.
    const std::vector<requests::DemandBar> bySchool = requests::demandBars(rows);
    ASSERT_EQ(bySchool.size(), 2u);
    EXPECT_EQ(bySchool[0].category, QStringLiteral("A"));
    EXPECT_EQ(bySchool[0].vacancies, 5);
    EXPECT_EQ(bySchool[0].waiting, 5);
    EXPECT_EQ(bySchool[1].category, QStringLiteral("B"));

    // When all the rows belong to one school the bars split by grade instead, one per grade, in
    // the order G1, G2.
    const std::vector<requests::DemandBar> byGrade = requests::demandBars({rows[0], rows[1]});
    ASSERT_EQ(byGrade.size(), 2u) << "one school: its grades";
    EXPECT_EQ(byGrade[0].category, QStringLiteral("G1"));
    EXPECT_EQ(byGrade[1].category, QStringLiteral("G2"));
    // No rows give no bars at all.
    EXPECT_TRUE(requests::demandBars({}).empty());
}

// The window tests run on the demo database that the ScreenTest fixture provides; sql reads a
// single number from it, so the totals can be compared with what the window shows.
class DemandWindowTest : public testing_support::ScreenTest
{
protected:
    // scalar returns a variant, and the sums compared with it are qint64, so it is read as a long
    // long.
    qint64 sql(const QString& query) const { return scalar(query).toLongLong(); }
};

// Over the demo database the window agrees with the database, whatever filter the shared
// datasets were left with, and leaves that filter in place.
TEST_F(DemandWindowTest, AgreesWithTheDatabaseAndLeavesTheSharedFiltersAlone)
{
    // The pupils' datasets belong to the shared data module, so the window has to work with
    // whatever filter another screen left on them; here a filter on names starting with Z is set
    // before the window opens.
    dm->sqlaluno->open();
    dm->cdsaluno->open();
    dm->cdsaluno->setFilter(QStringLiteral("NOME_ALUNO like 'Z%'"));
    dm->cdsaluno->setFiltered(true);
    // The filtered count is kept so the test can show afterwards that the window neither cleared
    // nor changed the filter.
    const int leftInView = dm->cdsaluno->recordCount();

    TFrm_Demanda_Vagas window;
    showScreen(&window);
    qint64 vacancies = 0;
    qint64 waiting = 0;
    qint64 referred = 0;
    // With no filter chosen, the totals summed over the rows shown must cover the whole database.
    for (const DemandRow& row : window.rowsShown()) {
        vacancies += row.vacancies;
        waiting += row.waiting;
        referred += row.referred;
    }
    // coalesce turns the sum over an empty VAGAS table into 0, so an empty table still compares
    // with a zero total.
    EXPECT_EQ(vacancies, sql(QStringLiteral("select coalesce(sum(QTD_VAGAS), 0) from VAGAS")));
    // A child counts as waiting when its referral status is AGUARDANDO or URGENTE, and as referred
    // only when it is ENCAMINHADO.
    EXPECT_EQ(waiting, sql(QStringLiteral(
                           "select count(*) from ENCAMINHAMENTO where STATUS in ('AGUARDANDO', 'URGENTE')")));
    EXPECT_EQ(referred,
              sql(QStringLiteral("select count(*) from ENCAMINHAMENTO where STATUS = 'ENCAMINHADO'")));
    EXPECT_TRUE(dm->cdsaluno->filtered());
    EXPECT_EQ(dm->cdsaluno->recordCount(), leftInView);
    // The totals label opens with the vacancy sum, for instance "Total: 12 vagas" when the rows
    // add up to twelve seats.
    EXPECT_TRUE(child<QLabel>(&window, "lblTotais")
                    ->text()
                    .startsWith(QStringLiteral("Total: %1 vagas").arg(vacancies)));
    // An empty list of dialog texts means the window opened without any message box.
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Choosing a school in cbEscola narrows the rows to that school and switches the chart from one
// bar per school to one bar per grade.
TEST_F(DemandWindowTest, FiltersNarrowTheTableAndTheChartTurnsToGrades)
{
    TFrm_Demanda_Vagas window;
    showScreen(&window);
    screenshot(&window, QStringLiteral("demanda_vagas"));
    ASSERT_FALSE(window.rowsShown().empty());
    // The school is taken from the first row shown, so the test follows whatever the demo data
    // holds.
    const QString school = window.rowsShown().front().school;
    auto* escola = child<QComboBox>(&window, "cbEscola");
    escola->setCurrentText(school);
    for (const DemandRow& row : window.rowsShown())
        EXPECT_EQ(row.school, school);
    // A bar named after the chosen school would mean the chart still groups by school.
    for (const requests::DemandBar& bar : window.barsShown())
        EXPECT_NE(bar.category, school) << "bars by grade";

    screenshot(&window, QStringLiteral("demanda_vagas_escola"));
    // the printed demand of one school, kept beside the pictures when they are kept
    const QString shots = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    QTemporaryDir scratch;
    const QString pdf =
        QDir(shots.isEmpty() ? scratch.path() : shots).filePath(QStringLiteral("demanda_vagas_escola.pdf"));
    // exportPdf must report success and leave a file that is not empty.
    EXPECT_TRUE(window.printedReport()->exportPdf(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    auto* turno = child<QComboBox>(&window, "cbTurno");
    // Index 1 is the first shift in the list; each row shown then carries that shift, with the
    // school filter still in place.
    turno->setCurrentIndex(1);
    for (const DemandRow& row : window.rowsShown())
        EXPECT_EQ(row.shift, turno->currentText());
    // Putting both combos back to index 0 must bring back the chart by school, which the test
    // tells apart by its having more than one bar.
    escola->setCurrentIndex(0);
    turno->setCurrentIndex(0);
    EXPECT_GT(window.barsShown().size(), 1u) << "every school again";
}

// A double click on a grid row passes the window and a filter on that row's school, grade and
// shift to the register opener.
TEST_F(DemandWindowTest, ADoubleClickOpensTheRequestsOfThatRow)
{
    TFrm_Demanda_Vagas window;
    QStringList filters;
    // The opener is replaced, so no register window opens; the lambda records each filter and
    // checks that the window passes itself as the owner.
    window.setRegisterOpener([&](QWidget* owner, const QString& filter) {
        EXPECT_EQ(owner, &window);
        filters << filter;
    });
    showScreen(&window);
    auto* grid = child<QTableView>(&window, "grdDemanda");
    // Sorting by waiting, descending, puts a row with children waiting at the top; column 0 of
    // that row holds the school name.
    grid->sortByColumn(demand::DemandModel::Waiting, Qt::DescendingOrder);
    const QModelIndex first = grid->model()->index(0, 0);
    const QString school = first.data().toString();
    const QString grade = first.siblingAtColumn(demand::DemandModel::Grade).data().toString();
    const QString shift = first.siblingAtColumn(demand::DemandModel::Shift).data().toString();
    // Emitting doubleClicked acts as the user's double click without needing the row's position on
    // screen.
    emit grid->doubleClicked(first);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0],
              QStringLiteral("NOME_ESCOLAS = '%1' and NOMES_SERIES = '%2' and NOMES_TURNOS = '%3'")
                  .arg(school, grade, shift));

    // With noSchool() the school clause is left out, and the apostrophe in D'ARC is doubled to
    // D''ARC so the quoted SQL literal stays whole.
    EXPECT_EQ(TFrm_Demanda_Vagas::registerFilter(
                  {requests::noSchool(), QStringLiteral("1 ANO"), QStringLiteral("D'ARC"), 0, 1, 0}),
              QStringLiteral("NOMES_SERIES = '1 ANO' and NOMES_TURNOS = 'D''ARC'"));
}

// F7, a filter, a double click on a row, a request added in the register, "Sair" back: the
// table keeps its rows and filter and counts the new request; "Atualizar" works.
TEST_F(DemandWindowTest, TheRegisterOpenedFromARowLeavesTheWindowShowingItsFigures)
{
    // Signed in as VIDA; the demand window opens modally from shell::openDemandWindow below, so
    // every check on it runs inside the onNextModal callback.
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    QWidget shell;
    showScreen(&shell);
    DemandRow before;
    bool checked = false;
    // The callback runs when the next modal window opens, here the demand window; a second
    // callback inside it handles the register that the double click opens.
    onNextModal([&](QWidget* opened) {
        auto* window = static_cast<TFrm_Demanda_Vagas*>(opened);
        auto* escola = child<QComboBox>(window, "cbEscola");
        auto* grid = child<QTableView>(window, "grdDemanda");
        ASSERT_FALSE(window->rowsShown().empty());
        // The school filter is set before the double click so the test can check that it survives
        // the round trip through the register.
        escola->setCurrentText(window->rowsShown().front().school);
        before = window->rowsShown().front();
        const size_t rows = window->rowsShown().size();
        const QString totals = child<QLabel>(window, "lblTotais")->text();

        onNextModal([&](QWidget* requests) {
            EXPECT_EQ(requests->objectName(), QStringLiteral("Frm_Cad_Aluno"));
            // The register opens on the pupils' dataset filtered to exactly the row that was
            // double-clicked.
            EXPECT_EQ(dm->cdsaluno->filter(), TFrm_Demanda_Vagas::registerFilter(before));
            // The new request gets the row's school, grade and shift and status AGUARDANDO, so it
            // counts as one more child waiting in that row.
            click(requests, "bntnovo");
            typeInto(child<QLineEdit>(requests, "dbnome"), QStringLiteral("CRIANCA DA DEMANDA"));
            pick(child<QComboBox>(requests, "db_look_escola"), before.school);
            pick(child<QComboBox>(requests, "db_look_serie"), before.grade);
            pick(child<QComboBox>(requests, "db_look_turno"), before.shift);
            pick(child<QComboBox>(requests, "dbstatus"), QStringLiteral("AGUARDANDO"));
            dialogs->answer(dlg::Button::Yes); // should the name look repeated
            click(requests, "bntgravar");
            click(requests, "bntsair");
        });
        const QModelIndex first = grid->model()->index(0, 0);
        emit grid->doubleClicked(first);

        // Back from the register, the window must show the same number of rows and the same
        // school, with the new request counted in the first row's waiting and its vacancies
        // unchanged.
        ASSERT_EQ(window->rowsShown().size(), rows) << "the table emptied itself";
        EXPECT_EQ(escola->currentText(), before.school);
        const DemandRow& after = window->rowsShown().front();
        EXPECT_EQ(after.school, before.school);
        EXPECT_EQ(after.waiting, before.waiting + 1) << "the request just added";
        EXPECT_EQ(after.vacancies, before.vacancies);
        // The totals label has changed with the new request and has not been reset to zero
        // vacancies.
        EXPECT_NE(child<QLabel>(window, "lblTotais")->text(), totals);
        EXPECT_FALSE(child<QLabel>(window, "lblTotais")->text().startsWith(QStringLiteral("Total: 0 vagas")));

        // Boxes left from the register are cleared so that btnAtualizar can be shown to raise no
        // message of its own.
        dialogs->clear();
        click(window, "btnAtualizar");
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        // Refreshing recounts from the database and must give the same rows and the same count,
        // the added request included.
        EXPECT_EQ(window->rowsShown().size(), rows);
        EXPECT_EQ(window->rowsShown().front().waiting, before.waiting + 1);
        checked = true;
        // Leaving closes the modal window, which lets openDemandWindow return.
        click(window, "btnSair");
    });
    shell::openDemandWindow(&shell);
    // A failed ASSERT inside the callback only returns from the lambda, so checked is what proves
    // the callback ran to its end.
    EXPECT_TRUE(checked);
    // After it closes, the window has closed the pupils' dataset it opened.
    EXPECT_FALSE(dm->cdsaluno->isActive()) << "the window closes what it opened";
    // The saved request is in the database exactly once.
    EXPECT_EQ(
        sql(QStringLiteral("select count(*) from ENCAMINHAMENTO where NOME_ALUNO = 'CRIANCA DA DEMANDA'")),
        1);
}

// The printed report lists the rows in the model's order, repeats the title and the captions on
// its pages, and puts the totals and the chart at the end.
TEST_F(DemandWindowTest, ThePrintedTableFollowsTheGridsOrderWithTheChartAfter)
{
    std::vector<DemandRow> rows;
    // Sixty schools named ESCOLA 00 to ESCOLA 59, zero-padded to two digits; school i has i
    // vacancies and 60 - i waiting, so ESCOLA 00 has 0 seats for 60 children and reads FALTAM
    // VAGAS, while ESCOLA 30 balances at zero.
    for (int i = 0; i < 60; ++i)
        rows.push_back({QStringLiteral("ESCOLA %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1 ANO"),
                        QStringLiteral("MATUTINO"), i, 60 - i, 0});
    demand::DemandModel model;
    model.setRows(rows);
    // ModelSource feeds the report from the model, so the printed rows come in the model's row
    // order.
    const report::ModelSource source(model);
    // A plain white image is enough for the chart, because the test looks only at where text is
    // placed.
    QImage chart(200, 100, QImage::Format_RGB32);
    chart.fill(Qt::white);
    const auto printed = documents::demandReport(source, QStringLiteral("Total: x"), chart, false);
    const report::ReportLayout layout = printed->layout();
    // Sixty detail rows must spill onto a second page.
    ASSERT_GE(layout.pages.size(), 2u) << "60 rows take more than a page";
    for (const report::LayoutPage& page : layout.pages) {
        EXPECT_NE(page.findText(QStringLiteral("DEMANDA X VAGAS")), nullptr)
            << "title on page " << page.number;
        // A page with detail bands must repeat the column captions; a page holding only the totals
        // and the chart need not.
        if (!page.bandsOfType(report::BandType::Detail).empty()) {
            EXPECT_NE(page.findText(QStringLiteral("AGUARDANDO")), nullptr)
                << "captions on page " << page.number;
        }
    }
    const report::LayoutPage& first = layout.pages.front();
    const report::PlacedItem* row0 = first.findText(QStringLiteral("ESCOLA 00"));
    const report::PlacedItem* row1 = first.findText(QStringLiteral("ESCOLA 01"));
    ASSERT_TRUE(row0 && row1);
    // On the first page ESCOLA 00 sits above ESCOLA 01, the order they have in the model.
    EXPECT_LT(row0->rectMm.top(), row1->rectMm.top());
    EXPECT_NE(first.findText(QStringLiteral("FALTAM VAGAS")), nullptr);
    // The totals text passed in appears on the last page.
    EXPECT_NE(layout.pages.back().findText(QStringLiteral("Total: x")), nullptr)
        << "totals and chart at the end";
}

} // namespace
