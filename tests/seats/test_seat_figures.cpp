// The seats given from the queue in the figures: the console's filter by the state of a
// request's seat, with the list it prints, and the printed "Demanda x Vagas".
#include "console/U_pesquisa_relatorios.h"
#include "demand/U_demanda_vagas.h"
#include "documents/Document.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "requests/SeatStateFilter.h"
#include "tests/seats/SeatsFixture.h"
#include "tests/support/DemoDataModule.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace screen_driver;

namespace {

// Requests 9201 to 9206 at the fixture's school: each seat state, a seat released then given
// again, a confirmed seat with a later one released (as isql may write it), and no seat.
class SeatFigures : public SeatsTest
{
protected:
    void SetUp() override
    {
        SeatsTest::SetUp();
        // Vacancy 9001 reports 6 seats, and seats 9911 to 9917 all point at it, so the demand
        // test's expected VAGAS=6, RESERV.=2 and LIVRES=2 are worked out from these rows.
        addVacancy(9001, 6);
        // Every request starts AGUARDANDO; 9206 gets no seat row, so it is the one request
        // expected under SEM RESERVA.
        for (int request = 9201; request <= 9206; ++request)
            addRequest(request, QStringLiteral("AGUARDANDO"));
        addSeat(9911, 9001, 9201, QStringLiteral("RESERVADA"));
        addSeat(9912, 9001, 9202, QStringLiteral("CONFIRMADA"));
        addSeat(9913, 9001, 9203, QStringLiteral("LIBERADA"));
        // 9204 has a released row and then a reserved one, and 9205 a confirmed row and then a
        // released one; the filter tests expect 9204 under RESERVADA and 9205 under CONFIRMADA, so
        // a released row does not hide a live seat of the same request, whichever row has the
        // higher code.
        addSeat(9914, 9001, 9204, QStringLiteral("LIBERADA"));
        addSeat(9915, 9001, 9204, QStringLiteral("RESERVADA"));
        addSeat(9916, 9001, 9205, QStringLiteral("CONFIRMADA"));
        addSeat(9917, 9001, 9205, QStringLiteral("LIBERADA"));
    }
    void TearDown() override
    {
        // The screen is destroyed before the base fixture tears down, the reverse of the order in
        // which SetUp and openConsole built them.
        console.reset();
        SeatsTest::TearDown();
    }
    void openConsole()
    {
        // Builds the console on the test's fixed clock and replaces its preview with a hook, so
        // printing appends to printed instead of opening a window.
        console = std::make_unique<TFrm_Pesquisas>();
        console->setClock(&ScreenTest::now);
        console->setPreview([this](const documents::Document& document, QWidget*) {
            const report::ReportLayout layout = document.QuickRep1().layout();
            // Walks every page in layout order and keeps each text that starts with CRIANCA 92,
            // which matches the fixture's children CRIANCA 9201 and onward and leaves the rest of
            // the demo data out.
            for (const report::LayoutPage& page : layout.pages)
                for (const report::PlacedItem& item : page.items)
                    if (item.text().startsWith(QStringLiteral("CRIANCA 92")))
                        printed << item.text();
        });
        showScreen(console.get());
    }
    // The fixture's requests in view.
    static std::set<int> ownKeysInView()
    {
        std::set<int> keys;
        const int key = dm->cdsaluno->fieldIndex(QStringLiteral("CODIGO"));
        // Reads CODIGO from every row the console's dataset holds but keeps only 9200 to 9299, so
        // rows from the rest of the demo data never enter the comparison.
        for (int row = 0; row < dm->cdsaluno->recordCount(); ++row) {
            const int code = dm->cdsaluno->value(row, key).toInt();
            if (code >= 9200 && code < 9300)
                keys.insert(code);
        }
        return keys;
    }

    // Null until openConsole creates it.
    std::unique_ptr<TFrm_Pesquisas> console;
    // Filled by the preview hook; it is appended to on each print and never cleared.
    QStringList printed;
};

TEST_F(SeatFigures, TheConsoleFiltersByTheStateOfTheRequestsSeat)
{
    // The condition 1 = 1 matches every ENCAMINHAMENTO row, so requests is the number of all
    // requests, while withSeat counts requests with at least one seat row in any state, including
    // rows outside the fixture.
    const int requests = count(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("1 = 1"));
    const int withSeat =
        scalar(QStringLiteral("select count(distinct CODIGO_ENCAMINHAMENTO) from VAGA_RESERVA")).toInt();
    // The fixture alone gives five requests with a seat, 9201 to 9205.
    ASSERT_GE(withSeat, 5);
    // For each choice, own is the set of fixture requests expected in view, and total is the
    // expected row count. A total of -1 means the count equals own's size, so only the fixture's
    // requests may have that state; for example, RESERVADA expects exactly 2 rows.
    const struct
    {
        const char* choice;
        std::set<int> own;
        int total;
    } cases[] = {
        {"QUALQUER", {9201, 9202, 9203, 9204, 9205}, withSeat},
        {"RESERVADA", {9201, 9204}, -1},
        {"CONFIRMADA", {9202, 9205}, -1},
        {"LIBERADA", {9203}, -1},
        {"SEM RESERVA", {9206}, requests - withSeat},
    };
    openConsole();
    auto* pickList = child<QComboBox>(console.get(), "db_reserva_vaga");
    EXPECT_TRUE(pickList->isEnabled());
    EXPECT_EQ(pickList->placeholderText(), QStringLiteral("RESERVA DA VAGA"));
    EXPECT_EQ(child<QPushButton>(console.get(), "btn_filtra_reserva")->text(),
              QStringLiteral("Filtrar - Reserva"));
    // Each choice is applied by clicking btn_filtra_reserva, and the count label Label38 must show
    // the same number as the dataset's row count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        pick(pickList, QLatin1String(c.choice));
        click(console.get(), "btn_filtra_reserva");
        EXPECT_EQ(ownKeysInView(), c.own);
        // QUALQUER expects withSeat rows, which is every request with any seat and not every
        // request. SEM RESERVA expects the rest: with 20 requests of which 5 have seats, it
        // expects 15.
        const int total = c.total >= 0 ? c.total : static_cast<int>(c.own.size());
        EXPECT_EQ(dm->cdsaluno->recordCount(), total);
        EXPECT_EQ(child<QLabel>(console.get(), "Label38")->text(), QString::number(total));
    }
    // None of the five filters may show a dialog.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();

    // the printed list is the requests in view
    pick(pickList, QStringLiteral("RESERVADA"));
    click(console.get(), "btn_filtra_reserva");
    // Button1 prints the current view; the hook catches 9201 and then 9204, in the same order as
    // the filtered rows.
    click(console.get(), "Button1");
    EXPECT_EQ(printed, (QStringList{QStringLiteral("CRIANCA 9201"), QStringLiteral("CRIANCA 9204")}));

    // a seat given since counts at the next click; "Limpar Filtro" empties the pick-list
    addSeat(9918, 9001, 9206, QStringLiteral("CONFIRMADA"));
    // 9918 was added after the console opened, and the next click already counts 9206 as
    // confirmed.
    pick(pickList, QStringLiteral("CONFIRMADA"));
    click(console.get(), "btn_filtra_reserva");
    EXPECT_EQ(ownKeysInView(), (std::set<int>{9202, 9205, 9206}));
    // btlimpafiltro sets the pick-list back to no choice (index -1) and brings back every request
    // that has a name.
    click(console.get(), "btlimpafiltro");
    EXPECT_EQ(pickList->currentIndex(), -1);
    EXPECT_EQ(dm->cdsaluno->recordCount(),
              count(QStringLiteral("ENCAMINHAMENTO"), QStringLiteral("NOME_ALUNO is not null")));
}

TEST_F(SeatFigures, TheRequestsBySeatStateReadTheCurrentSeat)
{
    // The choices come in this order, with QUALQUER first and SEM RESERVA last.
    EXPECT_EQ(
        requests::seatStateChoices(),
        (QStringList{QStringLiteral("QUALQUER"), QStringLiteral("RESERVADA"), QStringLiteral("CONFIRMADA"),
                     QStringLiteral("LIBERADA"), QStringLiteral("SEM RESERVA")}));
    // Only 9203 counts as released, because 9204 and 9205 each still have a live seat next to
    // their released one.
    EXPECT_EQ(requests::requestsWithSeatState(dm->conexao, QStringLiteral("LIBERADA")),
              std::vector<int>{9203});
    EXPECT_EQ(requests::requestsWithSeatState(dm->conexao, QStringLiteral("RESERVADA")),
              (std::vector<int>{9201, 9204}));
    // A request status passed as if it were a seat state matches no request.
    EXPECT_TRUE(requests::requestsWithSeatState(dm->conexao, QStringLiteral("ENCAMINHADO")).empty())
        << "a status is not a seat state";
    // released now: the request counts as released
    exec(QStringLiteral("update VAGA_RESERVA set SITUACAO = 'LIBERADA' where CODIGO = 9915"));
    // With both of its rows now released, 9204 joins 9203, and the codes come back in ascending
    // order.
    EXPECT_EQ(requests::requestsWithSeatState(dm->conexao, QStringLiteral("LIBERADA")),
              (std::vector<int>{9203, 9204}));
    EXPECT_EQ(requests::requestsWithSeatState(dm->conexao, QStringLiteral("RESERVADA")),
              std::vector<int>{9201});
}

// The printed table's row for a queue: its figures under their captions.
QStringList printedFigures(const report::ReportLayout& layout, const QString& school,
                           const QStringList& captions)
{
    // Uses the first page that shows the school's name and returns an empty list if no page does.
    for (const report::LayoutPage& page : layout.pages) {
        const report::PlacedItem* name = page.findText(school);
        if (!name)
            continue;
        QStringList figures;
        for (const QString& caption : captions) {
            // For each caption, the figure is the item on the same line as the school's name (tops
            // within 0.01 mm) and in the caption's column (lefts within 0.01 mm). A caption
            // missing from the page, or a column with nothing on that line, gives '?'.
            const report::PlacedItem* heading = page.findText(caption);
            QString figure = QStringLiteral("?");
            // When several items match, the last one in page order wins.
            for (const report::PlacedItem& item : page.items) {
                if (heading && qAbs(item.rectMm.top() - name->rectMm.top()) < 0.01 &&
                    qAbs(item.rectMm.left() - heading->rectMm.left()) < 0.01)
                    figure = item.text();
            }
            // Entries read like VAGAS=6, so a failed comparison shows which column differs.
            figures << caption + u'=' + figure;
        }
        return figures;
    }
    return {};
}

TEST_F(SeatFigures, ThePrintedDemandShowsTheSeatsReservedAndFreeWithNothingCut)
{
    TFrm_Demanda_Vagas demand;
    showScreen(&demand);
    const std::unique_ptr<report::Report> printed = demand.printedReport();
    // AGUARDANDO=6 counts all six fixture requests, with or without a seat, since every one of
    // them keeps STATUS AGUARDANDO.
    const report::ReportLayout layout = printed->layout();
    // 6 reported, 2 reserved (9201, 9204) and 2 confirmed (9202, 9205): 2 free
    EXPECT_EQ(printedFigures(layout, school(),
                             {QStringLiteral("VAGAS"), QStringLiteral("RESERV."), QStringLiteral("LIVRES"),
                              QStringLiteral("AGUARDANDO"), QStringLiteral("ENCAMINHADOS"),
                              QStringLiteral("SALDO")}),
              (QStringList{QStringLiteral("VAGAS=6"), QStringLiteral("RESERV.=2"), QStringLiteral("LIVRES=2"),
                           QStringLiteral("AGUARDANDO=6"), QStringLiteral("ENCAMINHADOS=0"),
                           QStringLiteral("SALDO=0")}));
    // every name, whole, somewhere on the pages: the columns hold them
    std::set<QString> texts;
    // Texts are compared as whole items, so a name that was shortened or split across items is not
    // found.
    for (const report::LayoutPage& page : layout.pages)
        for (const report::PlacedItem& item : page.items)
            texts.insert(item.text());
    // School, grade and shift of every row the screen shows must each appear printed somewhere.
    for (const requests::DemandRow& row : demand.rowsShown()) {
        for (const QString& name : {row.school, row.grade, row.shift})
            EXPECT_TRUE(texts.count(name)) << "cut: " << name.toStdString();
    }
    // All twelve column captions, RESERV. and LIVRES among them, must be printed.
    for (const char* caption : {"ESCOLA", "SERIE", "TURNO", "VAGAS", "RESERV.", "LIVRES", "AGUARDANDO",
                                "ENCAMINHADOS", "SALDO", "SITUACAO", "VAGAS OCIOSAS", "FALTAM VAGAS"})
        EXPECT_TRUE(texts.count(QLatin1String(caption))) << caption;
    // If QN_SCREENSHOT_DIR is set, the PDF is kept there; otherwise it goes to a temporary
    // directory that QTemporaryDir deletes when scratch goes out of scope.
    const QString shots = qEnvironmentVariable("QN_SCREENSHOT_DIR");
    QTemporaryDir scratch;
    EXPECT_TRUE(printed->exportPdf(QDir(shots.isEmpty() ? scratch.path() : shots)
                                       .filePath(QStringLiteral("demanda_vagas_reservas.pdf"))));
}

// Runs the screens on a demo database built with the Old schema, on which the console reports that
// VAGA_RESERVA is missing.
class SeatFiguresOnAnOldDatabase : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<testing_support::DemoDataModule>(true, now().date(),
                                                                 testing_support::Schema::Old);
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};

TEST_F(SeatFiguresOnAnOldDatabase, TheSeatFilterSaysWhatIsMissingAndThePrintedDemandIsAsBefore)
{
    {
        // The console lives in its own block, so it is left and destroyed before the demand screen
        // is built.
        TFrm_Pesquisas console;
        console.setClock(&ScreenTest::now);
        showScreen(&console);
        // Both the seat pick-list and its button must be disabled and must explain in their
        // tooltip which table is missing.
        for (QWidget* part : {static_cast<QWidget*>(child<QComboBox>(&console, "db_reserva_vaga")),
                              static_cast<QWidget*>(child<QPushButton>(&console, "btn_filtra_reserva"))}) {
            EXPECT_FALSE(part->isEnabled()) << part->objectName().toStdString();
            EXPECT_TRUE(part->toolTip().startsWith(QStringLiteral(
                "Este banco de dados ainda não tem as vagas reservadas da fila (tabela VAGA_RESERVA)")))
                << part->toolTip().toStdString();
        }
        // The status filter must still work without the seat table.
        pick(child<QComboBox>(&console, "edtStatus"), QStringLiteral("AGUARDANDO"));
        click(&console, "btn_filtra_status");
        EXPECT_GT(dm->cdsaluno->recordCount(), 0) << "the other filters work";
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        leave(&console);
    }
    TFrm_Demanda_Vagas demand;
    showScreen(&demand);
    const report::ReportLayout layout = demand.printedReport()->layout();
    ASSERT_FALSE(layout.pages.empty());
    const report::LayoutPage& first = layout.pages.front();
    // Without the seat table, RESERV. and LIVRES are absent from the first page.
    EXPECT_EQ(first.findText(QStringLiteral("RESERV.")), nullptr);
    EXPECT_EQ(first.findText(QStringLiteral("LIVRES")), nullptr);
    const report::PlacedItem* waiting = first.findText(QStringLiteral("AGUARDANDO"));
    ASSERT_NE(waiting, nullptr);
    // The test expects AGUARDANDO's left edge 173 mm to the right of ESCOLA's, within 0.01 mm.
    EXPECT_NEAR(waiting->rectMm.left() - first.findText(QStringLiteral("ESCOLA"))->rectMm.left(), 173, 0.01)
        << "the columns where they were";
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
}

} // namespace
