// Opening and leaving the console, its age label, and what it leaves on the requests.
#include "platform/widgets/DBGrid.h"
#include "referral/U_Cad_Alunos.h"
#include "shell/PictureButton.h"
#include "shell/U_principal.h"
#include "tests/console/ConsoleFixture.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using Opening = ConsoleTest;

// Starts from what another screen may leave, then checks that opening replaces the filter, sets
// the period from the first of the fixture's month to its day, selects the first row, shows its
// age and opens the datasets.
TEST_F(Opening, ShowsEveryRequestWithANameTheCurrentMonthAndTheFirstAge)
{
    // what another screen left: a filter, a closed dataset, a request without a name
    exec(QStringLiteral("insert into ENCAMINHAMENTO (CODIGO, DATA_ATENDIMENTO) values (9001, '2026-12-10')"));
    dm->cdsaluno->setFilter(QStringLiteral("status = 'URGENTE'"));
    dm->cdsaluno->setFiltered(true);
    open();
    const int named = count(QStringLiteral("NOME_ALUNO is not null"));
    // The inserted row is the only one without a name, so the console's filter hides exactly that
    // row.
    EXPECT_EQ(named, count(QStringLiteral("1=1")) - 1);
    EXPECT_EQ(console->windowTitle(), QStringLiteral("FORMULARIO DE PESQUISAS  E FILTROS"));
    EXPECT_EQ(w<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 11));
    // A like test on a null name is not true, so this filter drops the nameless row.
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    EXPECT_EQ(dm->cdsaluno->recordCount(), named);
    EXPECT_EQ(total(), QString::number(named));
    for (QComboBox* list : console->findChildren<QComboBox*>())
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(dm->cdsaluno->recNo(), 0);
    // recNo 0 is the first row in DATA_ATENDIMENTO order; the whole years from this birth date to
    // the fixture's day give 3.
    EXPECT_EQ(birthOf(0), QDate(2023, 10, 3));
    EXPECT_EQ(age(), QStringLiteral("3 Anos ")); // on 11/12/2026
    for (ds::ClientDataSet* opened :
         {dm->cdsaluno, dm->cdsescola, dm->cdsserie, dm->cdsturno, dm->cdspresidente})
        EXPECT_TRUE(opened->isActive()) << opened->objectName().toStdString();
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Two starting states: the first request without a birth date, or no requests at all; either way
// opening shows no dialog and no age, and still resets the filter and the total.
TEST_F(Opening, WithoutARequestOrABirthDateItStillResetsAndCounts)
{
    const struct
    {
        const char* name;
        QString change;
    } cases[] = {
        {"first request without birth date",
         QStringLiteral("update ENCAMINHAMENTO set DATA_NASC = null where DATA_ATENDIMENTO = "
                        "(select min(DATA_ATENDIMENTO) from ENCAMINHAMENTO)")},
        {"no request", QStringLiteral("delete from ENCAMINHAMENTO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes accumulate: the delete of the second case runs on the database the first
        // case already altered.
        exec(c.change);
        dm->cdsaluno->setFilter(QStringLiteral("status = 'URGENTE'"));
        dm->cdsaluno->setFiltered(true);
        open();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        EXPECT_TRUE(age().isEmpty());
        EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
        EXPECT_EQ(total(), QString::number(count(QStringLiteral("NOME_ALUNO is not null"))));
        // Destroys this screen before the next case builds a new one.
        console.reset();
    }
}

// Blanks the third row's birth date, then moves through the grid with arrow keys and clicks,
// checking that the age label follows each row and clears for the row without a birth date.
TEST_F(Opening, TheAgeFollowsTheGridByClickAndArrowKeys)
{
    open();
    // the third request in view loses its birth date
    const int key = dm->cdsaluno->fieldIndex(QStringLiteral("CODIGO"));
    const int third = dm->cdsaluno->value(2, key).toInt();
    exec(QStringLiteral("update ENCAMINHAMENTO set DATA_NASC = null where CODIGO = %1").arg(third));
    // The reset reads the table again so the blanked birth date reaches the dataset; the ASSERT
    // checks that the same request is still third.
    click(console.get(), "btlimpafiltro");
    ASSERT_EQ(dm->cdsaluno->value(2, key).toInt(), third);
    auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 1);
    EXPECT_EQ(birthOf(1), QDate(2019, 8, 31));
    EXPECT_EQ(age(), QStringLiteral("7 Anos ")); // on 11/12/2026
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 2);
    EXPECT_FALSE(birthOf(2).isValid());
    EXPECT_TRUE(age().isEmpty());
    QTest::keyClick(grid, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 1);
    EXPECT_EQ(age(), QStringLiteral("7 Anos "));
    const QRect cell = grid->visualRect(grid->model()->index(5, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 5);
    EXPECT_EQ(birthOf(5), QDate(2020, 1, 11));
    EXPECT_EQ(age(), QStringLiteral("6 Anos "));
    // a request without birth date shows no age rather than the one before
    ASSERT_FALSE(birthOf(2).isValid());
    const QRect thirdCell = grid->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, thirdCell.center());
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 2);
    EXPECT_TRUE(age().isEmpty());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// For each way of leaving, every dataset must be closed while cdsaluno keeps the status filter and
// its DATA_ATENDIMENTO ordering.
TEST_F(Opening, LeavingClosesTheDatasetsAndLeavesTheFilterForTheNextScreen)
{
    const struct
    {
        const char* name;
        std::function<void(QWidget*)> leave;
    } ways[] = {
        {"Sair", [](QWidget* screen) { click(screen, "btSair"); }},
        {"close button", [](QWidget* screen) { EXPECT_TRUE(screen->close()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        open();
        pick(w("edtStatus"), QStringLiteral("URGENTE"));
        click(console.get(), "btn_filtra_status");
        way.leave(console.get());
        EXPECT_FALSE(console->isVisible());
        for (ds::ClientDataSet* opened :
             {dm->cdsaluno, dm->cdsescola, dm->cdsserie, dm->cdsturno, dm->cdspresidente})
            EXPECT_FALSE(opened->isActive()) << opened->objectName().toStdString();
        EXPECT_EQ(filter(), QStringLiteral("status = 'URGENTE'"));
        EXPECT_EQ(dm->cdsaluno->indexFieldNames(), QStringLiteral("DATA_ATENDIMENTO"));
        console.reset();
    }
    // the register opens on the filter left and resets it as it shows
    dm->sqlaluno->open();
    // Opened with the filter still set, cdsaluno holds only the URGENTE requests.
    dm->cdsaluno->open();
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("STATUS = 'URGENTE'")));
    dm->cdsaluno->close();
    TFrm_Cad_Aluno registerScreen;
    showScreen(&registerScreen);
    // Once shown, the register sees every request, named or not.
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("1=1")));
}

// Runs inside one modal session of the main window: when the sector opens, the callback opens the
// console by the menu action, by F3 and by the picture button, each preceded by leaveNextModal
// with opened, then leaves the sector.
TEST_F(Opening, TheSchoolLifeSectorOpensItByMenuKeyAndPicture)
{
    TFrmPrincipal principal;
    QStringList opened;
    onNextModal([&](QWidget* sector) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(sector));
        leaveNextModal(&opened);
        principal.findChild<QAction*>(QStringLiteral("Pesquisas1"))->trigger();
        // The sector is made active again before F3 is sent to it.
        sector->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sector));
        leaveNextModal(&opened);
        QTest::keyClick(sector, Qt::Key_F3);
        leaveNextModal(&opened);
        principal.findChild<PictureButton*>(QStringLiteral("img2"))->click();
        leave(sector);
    });
    principal.exec();
    // Each of the three routes must have opened the console once.
    EXPECT_EQ(opened, QStringList(3, QStringLiteral("Frm_Pesquisas")));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Captures the console as opened and again after the four-list group filter with values read from
// the table.
TEST_F(Opening, Screenshots)
{
    open();
    screenshot(console.get(), QStringLiteral("pesquisas_abertura"));
    pick(w("db_escola_5"),
         scalar(QStringLiteral("select first 1 NOME_ESCOLAS from ENCAMINHAMENTO")).toString());
    pick(w("db_serie_5"),
         scalar(QStringLiteral("select first 1 NOMES_SERIES from ENCAMINHAMENTO")).toString());
    pick(w("db_turno_5"),
         scalar(QStringLiteral("select first 1 NOMES_TURNOS from ENCAMINHAMENTO")).toString());
    pick(w("db_status_5"), scalar(QStringLiteral("select first 1 STATUS from ENCAMINHAMENTO")).toString());
    click(console.get(), "Button3");
    screenshot(console.get(), QStringLiteral("pesquisas_filtro"));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

} // namespace
