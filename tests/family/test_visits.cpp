// Visits linked to a request: listed on the register's "ATENDIMENTOS" page with the wait, the
// console's list of the requests whose families came most often, a database without the table,
// and the upgrade that adds it run twice.
#include "console/U_pesquisa_relatorios.h"
#include "data/SchemaUpgrade.h"
#include "documents/Document.h"
#include "platform/firebird/FbConnection.h"
#include "referral/U_Cad_Alunos.h"
#include "requests/RequestVisits.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Fixture with helpers for recording visits and reading the ATENDIMENTOS grid.
class Visits : public FamilyTest
{
protected:
    // Records a visit at the given date and time with place BALCAO and the lookup reason. The
    // returned id is then used to stamp the arrival and service times. Either stamp can be left
    // out, which leaves the visit without a wait.
    void visit(int request, const char* when, const char* arrived = nullptr,
               const char* served = nullptr) const
    {
        const int id = requests::recordVisit(
            dm->conexao, request,
            QDateTime::fromString(QLatin1String(when), QStringLiteral("dd/MM/yyyy HH:mm")),
            QStringLiteral("BALCAO"), requests::lookupReason());
        if (arrived)
            requests::stampArrival(dm->conexao, id,
                                   QTime::fromString(QLatin1String(arrived), QStringLiteral("HH:mm")));
        if (served)
            requests::stampServed(dm->conexao, id,
                                  QTime::fromString(QLatin1String(served), QStringLiteral("HH:mm")));
    }
    // A missing cell becomes an empty string, so a whole row can be compared as one list.
    static QStringList rowOf(const QTableWidget* grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    }
};

// From 9:00 to 10:05 is 65 minutes, written "1 h 05 min" with a two-digit minute. Service before
// arrival, or a missing time, gives an empty text rather than a number.
TEST(WaitText, FromArrivalToService)
{
    const struct
    {
        QTime arrived;
        QTime served;
        const char* text;
    } cases[] = {
        {QTime(9, 0), QTime(9, 25), "25 min"},
        {QTime(9, 0), QTime(10, 5), "1 h 05 min"},
        {QTime(9, 0), QTime(9, 0), "0 min"},
        {QTime(9, 30), QTime(9, 0), ""}, // served before arriving
        {QTime(), QTime(9, 0), ""},
        {QTime(9, 0), QTime(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requests::waitText(c.arrived, c.served), QLatin1String(c.text)) << c.text;
}

TEST_F(Visits, ListedNewestFirstWithTheWaitAndRecordedFromTheRegister)
{
    addChildren();
    // Two visits for 90003 and one for 90001. Only the first of the three has both times stamped.
    visit(90003, "02/12/2026 09:10", "09:00", "09:40");
    visit(90003, "05/12/2026 15:00");
    visit(90001, "06/12/2026 10:00", "10:00", "11:05");
    TFrm_Cad_Aluno screen;
    screen.setClock(&ScreenTest::now);
    showScreen(&screen);
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 90003, false, false));
    auto* pages = child<QTabWidget>(&screen, "PageControl1");
    pages->setCurrentWidget(child<QWidget>(&screen, "ATENDIMENTOS"));
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("ATENDIMENTOS"));
    auto* grid = child<QTableWidget>(&screen, "grid_atendimentos");
    ASSERT_EQ(grid->rowCount(), 2);
    // Newest visit first. The unstamped visit leaves arrival, service and wait empty. The reason
    // appears as CONSULTA.
    EXPECT_EQ(rowOf(grid, 0), (QStringList{QStringLiteral("05/12/2026"),
                                           QStringLiteral("15:00"),
                                           QStringLiteral("CONSULTA"),
                                           {},
                                           {},
                                           {},
                                           QStringLiteral("BALCAO")}));
    // The wait runs from arrival (09:00) to service (09:40), not from the visit's 09:10, which
    // gives 40 min.
    EXPECT_EQ(rowOf(grid, 1),
              (QStringList{QStringLiteral("02/12/2026"), QStringLiteral("09:10"), QStringLiteral("CONSULTA"),
                           QStringLiteral("09:00"), QStringLiteral("09:40"), QStringLiteral("40 min"),
                           QStringLiteral("BALCAO")}));

    // The button records a visit at the test clock, 11/12/2026 14:35, with reason ATENDIMENTO and
    // VIDA in the last column where the helper's visits show BALCAO.
    click(&screen, "btn_registrar_atendimento");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(rowOf(grid, 0), (QStringList{QStringLiteral("11/12/2026"),
                                           QStringLiteral("14:35"),
                                           QStringLiteral("ATENDIMENTO"),
                                           {},
                                           {},
                                           {},
                                           QStringLiteral("VIDA")}));
    // another request shows its own
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 90001, false, false));
    // Moving to another record reloads the grid with that request's visits only.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("1 h 05 min"));
    screenshot(&screen, QStringLiteral("atendimentos"));
    leave(&screen);
}

TEST_F(Visits, TheConsoleListsTheRequestsWhoseFamiliesCameMostOften)
{
    addChildren();
    for (const char* when : {"01/12/2026 09:00", "03/12/2026 09:00", "04/12/2026 09:00"})
        visit(90003, when);
    for (const char* when : {"01/12/2026 10:00", "08/12/2026 10:00"})
        visit(90001, when);
    for (const char* when : {"02/12/2026 10:00", "05/12/2026 10:00"})
        visit(90004, when);
    // A request with a single visit is left out, so the list has three entries.
    visit(90002, "09/12/2026 10:00"); // once: not listed

    const std::vector<requests::FrequentRequest> most = requests::mostVisitedRequests(dm->conexao);
    ASSERT_EQ(most.size(), 3u);
    // 90001 and 90004 both have two visits. 90001's latest (08/12) is later than 90004's (05/12),
    // so 90001 comes first.
    const int order[] = {90003, 90001, 90004}; // most visits, then the latest visit first
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(most[static_cast<size_t>(i)].request, order[i]) << i;
    EXPECT_EQ(most[0].visits, 3);
    EXPECT_EQ(most[0].last, QDate(2026, 12, 4));
    // The entry carries the child's full name from the request.
    EXPECT_EQ(most[1].child, QStringLiteral("MARIA DA SILVA SOUZA"));

    TFrm_Pesquisas console;
    console.setClock(&ScreenTest::now);
    showScreen(&console);
    int lines = -1;
    QString first;
    // The handler runs when the list opens as a modal. It reads the row count and the first row's
    // protocol and visit count, then picks the second row, 90001. The check after the click shows
    // that request became the console's current record.
    onNextModal([&](QWidget* window) {
        auto* table = window->findChild<QTableWidget*>(QStringLiteral("grid_pedidos"));
        lines = table->rowCount();
        first = table->item(0, 0)->text() + u'|' + table->item(0, 3)->text();
        table->selectRow(1);
        click(window, "btn_ir_pedido"); // closes the list and selects that request in the console
    });
    click(&console, "btn_mais_atendidos");
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(first, QStringLiteral("90003|3"));
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger(), 90001);
    leave(&console);
}

// Builds the demo data on the older schema, which has no ATENDIMENTO_PEDIDO table, then signs in
// as VIDA.
class OldDatabaseVisits : public Visits
{
protected:
    void SetUp() override
    {
        demo = std::make_unique<testing_support::DemoDataModule>(true, now().date(),
                                                                 testing_support::Schema::Old);
        signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    }
};

TEST_F(OldDatabaseVisits, ThePageAndTheConsoleSayWhatIsMissingAndNothingElseBreaks)
{
    // The notice names the database's own path, so it is built from demo->databasePath().
    const QString missing =
        QStringLiteral("Este banco de dados ainda não tem os atendimentos ligados aos pedidos (tabela "
                       "ATENDIMENTO_PEDIDO): ele foi criado por uma versão anterior do programa.\n\nPara "
                       "acrescentar, o administrador fecha o programa em todas as estações e roda:\n    "
                       "quenara-db upgrade %1\nou aplica com o isql-fb o script que quenara-db "
                       "upgrade-script imprime. O restante do programa funciona normalmente.")
            .arg(demo->databasePath());
    {
        TFrm_Cad_Aluno screen;
        screen.setClock(&ScreenTest::now);
        showScreen(&screen);
        auto* pages = child<QTabWidget>(&screen, "PageControl1");
        pages->setCurrentWidget(child<QWidget>(&screen, "ATENDIMENTOS"));
        EXPECT_EQ(child<QLabel>(&screen, "lbl_atendimentos_aviso")->text(), missing);
        // Without the table the grid is never created and a label shows the notice. The page
        // raises no dialog, while the console, below, shows the same text as a dialog.
        EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("grid_atendimentos")), nullptr);
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        leave(&screen);
    }
    TFrm_Pesquisas console;
    console.setClock(&ScreenTest::now);
    showScreen(&console);
    click(&console, "btn_mais_atendidos");
    EXPECT_EQ(dialogs->texts(), QStringList{missing});
    leave(&console);
}

// The step that adds the table, on a department's database with its rows: run twice, the second
// run changes nothing, and a visit recorded in between stays.
TEST(VisitsUpgrade, TwiceIsHarmless)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.fdb"));
    // A copy of the template database on the old schema, with its rows, so the step runs against
    // real data.
    testing_support::copyTemplateDatabase(path, true, QDate(2026, 12, 11), testing_support::Schema::Old);
    const fb::AttachParams params{QString(), path, QStringLiteral("SYSDBA"), QString(), {}};
    // Each run attaches a new connection, applies every parsed step and detaches. It then returns
    // the visits step's report, or an empty report if the step is missing, so that the checks fail
    // instead of dereferencing end().
    auto upgrade = [&] {
        fb::Connection connection;
        connection.attach(params);
        auto reports =
            schema_upgrade::upgrade(connection, schema_upgrade::parseSteps(schema_upgrade::upgradeScript()));
        connection.detach();
        const auto visits = std::find_if(reports.begin(), reports.end(), [](const auto& report) {
            return report.step == QStringLiteral("atendimentos ligados ao pedido");
        });
        EXPECT_NE(visits, reports.end());
        return visits == reports.end() ? schema_upgrade::StepReport{} : *visits;
    };
    // The request count taken before the upgrade, used to check that neither run touches existing
    // requests.
    const QVariant requests =
        testing_support::scalarOn(params, QStringLiteral("select count(*) from ENCAMINHAMENTO"));
    const schema_upgrade::StepReport first = upgrade();
    EXPECT_EQ(first.step, QStringLiteral("atendimentos ligados ao pedido"));
    EXPECT_EQ(first.outcome, schema_upgrade::Outcome::Applied);
    EXPECT_EQ(first.created,
              (QStringList{QStringLiteral("ATENDIMENTO_PEDIDO"), QStringLiteral("SEQ_ATENDIMENTO_PEDIDO")}));
    // A visit for request 3, inserted between the two runs, must survive the second run.
    testing_support::execOn(
        params, QStringLiteral("insert into ATENDIMENTO_PEDIDO (ID, CODIGO_ENCAMINHAMENTO, DATA) "
                               "values (next value for SEQ_ATENDIMENTO_PEDIDO, 3, '2026-12-11')"));
    const schema_upgrade::StepReport second = upgrade();
    EXPECT_EQ(second.outcome, schema_upgrade::Outcome::Present);
    EXPECT_EQ(schema_upgrade::describe(second),
              QStringList{QStringLiteral("atendimentos ligados ao pedido: já presente")});
    EXPECT_EQ(
        testing_support::scalarOn(params, QStringLiteral("select count(*) from ATENDIMENTO_PEDIDO")).toInt(),
        1);
    EXPECT_EQ(testing_support::scalarOn(params, QStringLiteral("select count(*) from ENCAMINHAMENTO")),
              requests);
    // a request deleted by any copy of the program takes its visits along
    testing_support::execOn(params, QStringLiteral("delete from ENCAMINHAMENTO where CODIGO = 3"));
    // Deleting request 3 leaves no visits, so the table's rows go with their request.
    EXPECT_EQ(
        testing_support::scalarOn(params, QStringLiteral("select count(*) from ATENDIMENTO_PEDIDO")).toInt(),
        0);
}

} // namespace
