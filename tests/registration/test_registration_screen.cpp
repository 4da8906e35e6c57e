// The yearly registration screen: its editors, searches, counters, age, stamps and guards.
#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "registration/U_cad_escolar_anual.h"
#include "tests/registration/AnnualFixture.h"
#include "tests/support/CpfBoxCheck.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Fixture for the yearly registration screen, built on AnnualTest's database and dialog fakes. It
// gives short accessors for the screen's widgets, its actions, the dataset filter and the two
// counter labels, so each test reads as a sequence of user steps.
class RegistrationScreenTest : public AnnualTest
{
protected:
    // Tests that seed or change rows call useKnownRegistrations and exec before open, so the
    // screen reads those rows when it opens. Rows added afterwards show up only once Filtro
    // fetches again, as the Filtro test checks with its ninth row.
    void open()
    {
        screen = std::make_unique<TFrm_Cad_Escolar_Anual>();
        // The clock is pinned to AnnualTest::now, so the stamped date, the ages and the year list
        // all come out the same on every run; the test comments take today as 11/12/2026.
        screen->setClock(&AnnualTest::now);
        // Instead of showing a report, the preview callback only appends the document's object
        // name to previewed, so print tests can check which report was asked for and how often.
        screen->setPreview(
            [this](const documents::Document& document, QWidget*) { previewed << document.objectName(); });
        showScreen(screen.get());
    }
    // The screen is destroyed before AnnualTest::TearDown runs, so it is gone before the base
    // fixture does its own cleanup.
    void TearDown() override
    {
        screen.reset();
        AnnualTest::TearDown();
    }
    // Finds a named child of the screen, typed as QLineEdit unless another type is given, as in
    // w("Editbusca") for the search box.
    template <typename T = QLineEdit> T* w(const char* name) const { return child<T>(screen.get(), name); }
    // Returns nullptr when no action has that object name, so the guard test can assert that each
    // action exists before it triggers it.
    QAction* action(const char* name) const { return screen->findChild<QAction*>(QLatin1String(name)); }
    // Returns the filter text only while filtering is on and an empty string otherwise, so a check
    // for "NOME_ALUNO like '%'" tells the screen's match-all filter apart from no filter at all.
    QString filter() const
    {
        ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
        return cds->filtered() ? cds->filter() : QString();
    }
    // lbl_total_aluno and lbl_total are the two counters. The tests expect the school filter to
    // set both, Filtro to reset only lbl_total_aluno, and the name search to change neither.
    QString totalAluno() const { return w<QLabel>("lbl_total_aluno")->text(); }
    QString total() const { return w<QLabel>("lbl_total")->text(); }
    // Reads a column of the dataset's current row as text, whether that row is browsed, inserted
    // or being edited.
    QString field(const char* name) const
    {
        return dm->cds_cad_escolar_anual->fieldByName(QLatin1String(name)).asString();
    }

    std::unique_ptr<TFrm_Cad_Escolar_Anual> screen;
    // Object names of the documents sent to the preview, in the order they were asked for; it
    // stays empty while nothing prints.
    QStringList previewed;
};

// Copies every item text of a combo in index order, including empty items, and returns an empty
// list for an empty combo.
QStringList itemsOf(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

TEST_F(RegistrationScreenTest, OpensWithEveryRowBothCountersAndTheFirstAge)
{
    useKnownRegistrations();
    open();
    ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("CADASTRO ESCOLAR"));
    EXPECT_EQ(w<QLabel>("lblmenu")->text(), QStringLiteral("Cadastro Escolar"));
    EXPECT_EQ(cds->recordCount(), 8);
    // The match-all name filter is set on open, so all 8 rows show and both counters read 8.
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    EXPECT_EQ(totalAluno(), QStringLiteral("8"));
    EXPECT_EQ(total(), QStringLiteral("8"));
    EXPECT_EQ(field("NOME_ALUNO"), known::AnaClara);
    // Age from the first row's birth date against the pinned clock: 2026 - 2022 = 4, and the March
    // birthday has already passed by December. The label keeps a trailing space.
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("4 Anos ")); // born 10/03/2022
    EXPECT_TRUE(dm->cdspresidente->isActive());
    EXPECT_TRUE(dm->cds_cad_cronograma_escolar->isActive());
    EXPECT_EQ(QApplication::focusWidget(), w("Editbusca"));
    // In browse state Gravar and Cancelar are off and every other button is on.
    const std::pair<const char*, bool> buttons[] = {
        {"bntnovo", true},      {"bntgravar", false},   {"bnteditar", true},  {"bntexcluir", true},
        {"bntcancelar", false}, {"bntpesquisar", true}, {"bntfiltrar", true}, {"bntsair", true}};
    QStringList order;
    // The order is read from the toolbar layout and non-button items are skipped, so the check
    // covers where the buttons sit, not the order in which they were created.
    QLayout* toolbar = w<QWidget>("TBPadrao")->layout();
    for (int i = 0; i < toolbar->count(); ++i)
        if (auto* b = qobject_cast<QToolButton*>(toolbar->itemAt(i)->widget()))
            order << b->text();
    EXPECT_EQ(order,
              (QStringList{QStringLiteral("Novo"), QStringLiteral("Gravar"), QStringLiteral("Editar"),
                           QStringLiteral("Excluir"), QStringLiteral("Cancelar"), QStringLiteral("Pesquisar"),
                           QStringLiteral("Filtro"), QStringLiteral("Sair")}));
    for (const auto& [name, enabled] : buttons)
        EXPECT_EQ(w<QToolButton>(name)->isEnabled(), enabled) << name;
    // The name editor and the registration-number combo stay disabled until Novo or Editar opens a
    // row.
    EXPECT_FALSE(w<dbw::DBEdit>("dbnome")->isEnabled());
    EXPECT_FALSE(w<dbw::DBComboBox>("dbcontrole")->isEnabled());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(RegistrationScreenTest, EditorsMasksAndPickLists)
{
    open();
    // Each expected mask goes through the same EditMask::parse as the editor's mask and is
    // compared as a Qt input mask. The test therefore checks the mask that takes effect, and
    // dbdata's empty string means no mask.
    const QString date = QStringLiteral("!99/99/0000;1;_");
    const QString phone = QStringLiteral("!\\(99\\)00000-0000;1;_");
    const std::pair<const char*, QString> masks[] = {{"dbdata", QString()},
                                                     {"dbdatanasc", date},
                                                     {"dbcontato1", phone},
                                                     {"dbcontato2", phone},
                                                     {"dbcpf", QStringLiteral("000\\.000\\.000\\-00;1;_")}};
    for (const auto& [editor, mask] : masks)
        EXPECT_EQ(w<dbw::DBEdit>(editor)->editMask().qtInputMask(), dbw::EditMask::parse(mask).qtInputMask())
            << editor;
    // Every listed editor forces upper case. dbdata is left out, and the saved name in the Novo
    // test comes back upper-cased from lower-case typing.
    for (const char* upper :
         {"dbusuario", "dbnome", "dbdatanasc", "dbendereco", "dbbairro", "dbmae", "dbcontato1", "dbpai",
          "dbcontato2", "dbcpf", "dbnis", "dbnumsus", "dbdeficiencia"})
        EXPECT_EQ(w<dbw::DBEdit>(upper)->charCase(), dbw::CharCase::Upper) << upper;

    QStringList numbers;
    for (int i = 1; i <= 100; ++i)
        numbers << QString::number(i);
    // The school editor offers the municipal list plus a trailing empty item, so a row can be
    // saved without a school. db_escola_5, the filter combo, has no empty item.
    QStringList schools = deployment::municipalSchoolList();
    schools << QString();
    const QStringList yesNo = {QStringLiteral("SIM"), QStringLiteral("NAO")};
    // With the clock at 2026 the year list runs 2023 to 2027: three years back and one ahead.
    const std::pair<const char*, QStringList> lists[] = {
        {"dbsituacao", {QStringLiteral("ATIVO"), QStringLiteral("INATIVO")}},
        // today is 11/12/2026: the coming year is the last
        {"dbanobase",
         {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026"),
          QStringLiteral("2027")}},
        {"dbrecebe", yesNo},
        {"dbescola", schools},
        {"dbturno", picklists::shiftList()},
        {"dbserie", picklists::registrationGradeList()},
        {"dbdecltrab", yesNo},
        {"dbdeclendereco", {QStringLiteral("AGUA"), QStringLiteral("LUZ"), QStringLiteral("OUTROS")}},
        {"dbcontrole", numbers},
    };
    for (const auto& [name, items] : lists) {
        EXPECT_EQ(itemsOf(w<dbw::DBComboBox>(name)), items) << name;
        // None of the combos is editable, so only listed values can be stored.
        EXPECT_FALSE(w<dbw::DBComboBox>(name)->isEditable()) << name;
    }
    EXPECT_EQ(itemsOf(w<QComboBox>("db_escola_5")), deployment::municipalSchoolList());
    // The filter combo opens with nothing picked; Filtrar with no pick filters on an empty school
    // name.
    EXPECT_EQ(w<QComboBox>("db_escola_5")->currentIndex(), -1);
    EXPECT_EQ(w<QComboBox>("db_escola_5")->toolTip(), QStringLiteral("NOME DA ESCOLA"));
    EXPECT_EQ(w<QWidget>("Button3")->toolTip(), QStringLiteral("FILTRAR"));

    auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("NUM"), QStringLiteral("NOME"), QStringLiteral("ESCOLA")}));

    QStringList menus;
    // Menu titles and their items go into one flat list, with items indented by two spaces, so a
    // single comparison covers both the menus and the order of their entries.
    for (QAction* a : w<QMenuBar>("MainMenu1")->actions()) {
        menus << a->text();
        for (QAction* item : a->menu()->actions())
            menus << u"  " + item->text();
    }
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Relatorios"),
                                  QStringLiteral("  Formulário de Cadastro Escolar- CMEI"),
                                  QStringLiteral("Pesquisas"), QStringLiteral("  Alunos - Cartao Sus"),
                                  QStringLiteral("  Alunos - Ficha")}));
    QStringList popup;
    for (QAction* a : w<QMenu>("PopupMenu1")->actions())
        popup << a->text();
    EXPECT_EQ(popup, (QStringList{QStringLiteral("Editar"), QStringLiteral("Imprimir"),
                                  QStringLiteral("Exportar para CSV...")}));
}

// Enter walks the editors in the screen's order, the search group and the list before the
// registration number; the user's box is never entered.
TEST_F(RegistrationScreenTest, EnterWalksTheTabOrder)
{
    open();
    // Novo puts the dataset into insert state first. The walk then starts from dbdata, where
    // Editar would put the focus.
    click(screen.get(), "bntnovo");
    w<dbw::DBEdit>("dbdata")->setFocus();
    QStringList walked{QApplication::focusWidget()->objectName()};
    // 25 Enter presses give 26 focus names, counting the start. Events are processed after each
    // key so that the focus change has settled before it is read.
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    // dbusuario is absent because it stays disabled. After dbdeficiencia the walk leaves the
    // record editors for the search box, the school filter, its button and the grid, and ends on
    // dbcontrole.
    const QStringList expected = {
        QStringLiteral("dbdata"),       QStringLiteral("dbnome"),         QStringLiteral("dbdatanasc"),
        QStringLiteral("dbsituacao"),   QStringLiteral("dbanobase"),      QStringLiteral("dbendereco"),
        QStringLiteral("dbbairro"),     QStringLiteral("dbmae"),          QStringLiteral("dbcontato1"),
        QStringLiteral("dbpai"),        QStringLiteral("dbcontato2"),     QStringLiteral("dbcpf"),
        QStringLiteral("dbnis"),        QStringLiteral("dbrecebe"),       QStringLiteral("dbnumsus"),
        QStringLiteral("dbescola"),     QStringLiteral("dbturno"),        QStringLiteral("dbserie"),
        QStringLiteral("dbdecltrab"),   QStringLiteral("dbdeclendereco"), QStringLiteral("dbdeficiencia"),
        QStringLiteral("Editbusca"),    QStringLiteral("db_escola_5"),    QStringLiteral("Button3"),
        QStringLiteral("dbgrid_aluno"), QStringLiteral("dbcontrole")};
    EXPECT_EQ(walked, expected);
    // The row is still in insert state after the walk, so no Enter along the way triggered Gravar.
    EXPECT_TRUE(dm->cds_cad_escolar_anual->isEditing()) << "Enter pressed no button";
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Each search replaces the whole filter. The school filter sets both counters; the name
// search leaves them as they were.
TEST_F(RegistrationScreenTest, TheNameSearchAndTheSchoolFilter)
{
    useKnownRegistrations();
    open();
    const struct
    {
        const char* what;
        // Text typed into the box is upper-cased and gets a trailing %. A leading % widens it to a
        // match anywhere, and a quote is doubled, so "marcos d'" becomes 'MARCOS D''%'.
        QString typed;  // into Editbusca, or empty for the school filter
        QString school; // picked in db_escola_5 before "Filtrar"; "-" for none picked
        QString filter;
        QStringList found; // in the dataset's order
    } cases[] = {
        {"a prefix",
         QStringLiteral("MAR"),
         {},
         QStringLiteral("NOME_ALUNO like 'MAR%'"),
         {known::Marcos, known::Mariana}},
        {"only the start of the name",
         QStringLiteral("OLIVEIRA"),
         {},
         QStringLiteral("NOME_ALUNO like 'OLIVEIRA%'"),
         {}},
        {"anywhere after a %",
         QStringLiteral("%OLIVEIRA"),
         {},
         QStringLiteral("NOME_ALUNO like '%OLIVEIRA%'"),
         {known::Joao, known::Mariana}},
        {"a quote doubled",
         QStringLiteral("marcos d'"),
         {},
         QStringLiteral("NOME_ALUNO like 'MARCOS D''%'"),
         {known::Marcos}},
        {"a school",
         {},
         QStringLiteral("E.M. PAULO FREIRE"),
         QStringLiteral("NOME_ESCOLA = 'E.M. PAULO FREIRE'"),
         {known::Antonio, known::Carlos, known::Marcos}},
        {"no school picked", {}, QStringLiteral("-"), QStringLiteral("NOME_ESCOLA = ''"), {known::SemEscola}},
        {"a school without registrations",
         {},
         QStringLiteral("E.M. VILA NOVA"),
         QStringLiteral("NOME_ESCOLA = 'E.M. VILA NOVA'"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first clicks Filtro, so it starts from the unfiltered list. listedBefore keeps
        // lbl_total as Filtro left it.
        click(screen.get(), "bntfiltrar");
        const QString listedBefore = total();
        // An empty school means a typed name search. "-" means clicking Filtrar without picking,
        // which gives NOME_ESCOLA = ''.
        if (c.school.isEmpty()) {
            typeInto(w("Editbusca"), c.typed);
        } else {
            if (c.school != u"-")
                pick(w<QComboBox>("db_escola_5"), c.school);
            click(screen.get(), "Button3");
        }
        EXPECT_EQ(filter(), c.filter);
        EXPECT_EQ(namesInView(), c.found);
        const QString found = QString::number(c.found.size());
        // A name search leaves lbl_total_aluno at the 8 that Filtro set and lbl_total unchanged. A
        // school filter sets both to the rows found, for example 3 for E.M. PAULO FREIRE and 0 for
        // E.M. VILA NOVA.
        EXPECT_EQ(totalAluno(), c.school.isEmpty() ? QStringLiteral("8") : found);
        EXPECT_EQ(total(), c.school.isEmpty() ? listedBefore : found);
    }
    // The name search after the school filter replaces it.
    typeInto(w("Editbusca"), QStringLiteral("A"));
    EXPECT_EQ(namesInView(), (QStringList{known::AnaClara, known::Antonio}));
    EXPECT_EQ(total(), QStringLiteral("0")) << "left as the last school filter set it";
}

TEST_F(RegistrationScreenTest, FiltroBringsEveryRowBackAndLeavesTheListCounter)
{
    useKnownRegistrations();
    open();
    // The school filter sets lbl_total to 3. The later name search leaves it there, which is what
    // the assertion checks before Filtro.
    pick(w<QComboBox>("db_escola_5"), QStringLiteral("CMEI PEQUENO PRINCIPE"));
    click(screen.get(), "Button3");
    typeInto(w("Editbusca"), QStringLiteral("ANA"));
    ASSERT_EQ(total(), QStringLiteral("3"));
    // This row is inserted behind the screen's back. Seeing 9 rows after Filtro shows that Filtro
    // fetches from the database again instead of only clearing the filter.
    exec(QStringLiteral("insert into CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) values (9, 'OUTRO POSTO')"));
    click(screen.get(), "bntfiltrar");
    EXPECT_EQ(dm->cds_cad_escolar_anual->recordCount(), 9) << "fetched anew";
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    EXPECT_TRUE(w("Editbusca")->text().isEmpty());
    EXPECT_EQ(w<QComboBox>("db_escola_5")->currentIndex(), -1);
    EXPECT_EQ(totalAluno(), QStringLiteral("9"));
    // Filtro clears the search box and the school pick and resets lbl_total_aluno to 9, but
    // lbl_total still shows the school filter's 3.
    EXPECT_EQ(total(), QStringLiteral("3"));
}

// A row without a birth date, or no row at all, still opens with both counters.
TEST_F(RegistrationScreenTest, OpeningWithoutAFirstBirthDateOrWithoutRows)
{
    const struct
    {
        const char* what;
        const char* sql;
        QString counters;
    } cases[] = {
        {"no birth date", "update CAD_ESCOLAR_ANUAL set DATA_NASC = null", QStringLiteral("8")},
        {"no row", "delete from CAD_ESCOLAR_ANUAL", QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reseeds the known rows and then applies its SQL before open. Sair at the end
        // closes the screen, so the next open starts fresh.
        useKnownRegistrations();
        exec(QLatin1String(c.sql));
        open();
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'|').toStdString();
        // With no birth date on the first row, or no row at all, the age label stays empty and no
        // error dialog appears.
        EXPECT_TRUE(w<QLabel>("lb_idade")->text().isEmpty());
        EXPECT_EQ(totalAluno(), c.counters);
        EXPECT_EQ(total(), c.counters);
        EXPECT_EQ(QApplication::focusWidget(), w("Editbusca"));
        click(screen.get(), "bntsair");
    }
}

TEST_F(RegistrationScreenTest, TheAgeFollowsTheGridButNotTheNavigator)
{
    useKnownRegistrations();
    open();
    auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
    grid->setFocus();
    // Moving through the grid with the keyboard updates the age: the second row's birth date
    // 02/05/2019 gives 2026 - 2019 = 7.
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(field("NOME_ALUNO"), known::Antonio);
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("7 Anos ")); // 02/05/2019
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(field("NOME_ALUNO"), known::Beatriz);
    EXPECT_TRUE(w<QLabel>("lb_idade")->text().isEmpty()) << "no birth date, no age";
    // Row 5, column 1 is the sixth row in dataset order. A mouse click there lands on the row
    // whose 15/01/2011 birth date gives 15 (January has passed).
    const QRect marcos = grid->visualRect(grid->model()->index(5, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, marcos.center());
    QApplication::processEvents();
    EXPECT_EQ(field("NOME_ALUNO"), known::Marcos);
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("15 Anos ")); // 15/01/2011
    // the navigator moves the row and leaves the label
    w<QWidget>("DBNavigator1")->findChildren<QToolButton*>().first()->click();
    QApplication::processEvents();
    EXPECT_EQ(field("NOME_ALUNO"), known::AnaClara);
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("15 Anos "));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

TEST_F(RegistrationScreenTest, NovoAndEditarStampTheDateAndTheUser)
{
    open();
    click(screen.get(), "bntnovo");
    // The key for the new row is already set when Novo is clicked, so the later database check can
    // find the row by it.
    const int key = field("CODIGO").toInt();
    EXPECT_GT(key, 12);
    // Novo stamps the pinned clock's date. It is saved as 2026-12-11, and the lower-case name
    // typed below is saved upper-cased.
    EXPECT_EQ(w<dbw::DBEdit>("dbdata")->text(), QStringLiteral("11/12/2026"));
    EXPECT_EQ(w<dbw::DBEdit>("dbusuario")->text(), QStringLiteral("ESCOLA"));
    EXPECT_FALSE(w<dbw::DBEdit>("dbusuario")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbnome"));
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("nova inscricao"));
    pick(w<dbw::DBComboBox>("dbescola"), QStringLiteral("E.M. CORA CORALINA"));
    pick(w<dbw::DBComboBox>("dbcontrole"), QStringLiteral("7"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    EXPECT_EQ(
        count(QStringLiteral("CODIGO = %1 and NOME_ALUNO = 'NOVA INSCRICAO' and DATA_ATENDIMENTO = "
                             "'2026-12-11' and USUARIO = 'ESCOLA' and NOME_ESCOLA = 'E.M. CORA CORALINA' "
                             "and CONTROLE_INTERNO = '7'")
                  .arg(key)),
        1);
    EXPECT_TRUE(w<QToolButton>("bntnovo")->isEnabled());

    // Another user edits it: the user changes, the date stays.
    signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    ASSERT_TRUE(dm->cds_cad_escolar_anual->locate(QStringLiteral("CODIGO"), key, false, false));
    click(screen.get(), "bnteditar");
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbdata"));
    EXPECT_EQ(w<dbw::DBEdit>("dbusuario")->text(), QStringLiteral("SUPORTE"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(count(QStringLiteral("CODIGO = %1 and USUARIO = 'SUPORTE' and DATA_ATENDIMENTO = '2026-12-11'")
                        .arg(key)),
              1);
}

TEST_F(RegistrationScreenTest, ABlankNameIsRefusedAndTheFocusGoesToTheDate)
{
    open();
    click(screen.get(), "bntnovo");
    // A name of only spaces counts as blank, so the check looks past whitespace. The row stays
    // open with Gravar still enabled, and the focus goes to the date, not the name.
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("   "));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O campo nome é obrigatório")});
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbdata"));
    EXPECT_TRUE(dm->cds_cad_escolar_anual->isEditing());
    EXPECT_TRUE(w<QToolButton>("bntgravar")->isEnabled());
}

TEST_F(RegistrationScreenTest, ACpfIsCheckedOnlyWhenComplete)
{
    open();
    click(screen.get(), "bntnovo");
    // The shared helper leaves 123.456.789-08 in dbcpf. The save below shows that a CPF failing
    // the check does not block Gravar.
    expectCpfCheckedOnlyWhenComplete(w<dbw::DBEdit>("dbcpf"), w<dbw::DBEdit>("dbnis"), *dialogs);
    // An invalid CPF is still saved.
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("CPF ERRADO"));
    // The dialogs from the CPF checks are cleared first, so only what Gravar shows is left.
    dialogs->clear();
    click(screen.get(), "bntgravar");
    EXPECT_EQ(count(QStringLiteral("NOME_ALUNO = 'CPF ERRADO' and CPF = '123.456.789-08'")), 1);
}

// While a row is being typed nothing may reload or refilter the list under it, nor print it.
TEST_F(RegistrationScreenTest, WhileARowIsOpenTheListWaitsAndNothingPrints)
{
    useKnownRegistrations();
    open();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("EM DIGITACAO"));

    // While a row is open, every button that would reload, refilter, open another row or leave is
    // disabled.
    for (const char* name : {"bntpesquisar", "bntfiltrar", "bntnovo", "bnteditar", "bntexcluir", "bntsair"})
        EXPECT_FALSE(w<QToolButton>(name)->isEnabled()) << name;
    const char* actions[] = {"FormulriodeCadastroEscolarCMEI1", "AlunosCartaoSus1", "Editar1", "Imprimir1"};
    for (const char* name : actions) {
        QAction* a = action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        // Each disabled action is also triggered directly, which shows that the handler itself
        // refuses while a row is open, not just the menu state.
        a->trigger();
    }
    // The search text and the school filter entered during editing must not touch the open row.
    // The filter, the counter and the typed name stay as they were.
    tryClick(screen.get(), "bntfiltrar");
    tryClick(screen.get(), "bntpesquisar");
    pick(w<QComboBox>("db_escola_5"), QStringLiteral("E.M. PAULO FREIRE"));
    click(screen.get(), "Button3");
    typeInto(w("Editbusca"), QStringLiteral("MAR"));

    EXPECT_TRUE(previewed.isEmpty());
    EXPECT_TRUE(dm->cds_cad_escolar_anual->isEditing());
    EXPECT_EQ(field("NOME_ALUNO"), QStringLiteral("EM DIGITACAO"));
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    EXPECT_EQ(totalAluno(), QStringLiteral("8"));
    EXPECT_TRUE(dialogs->texts().isEmpty());

    click(screen.get(), "bntgravar");
    EXPECT_EQ(count(QStringLiteral("NOME_ALUNO = 'EM DIGITACAO'")), 1);
    // the last search typed meanwhile applies once the row is saved
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like 'MAR%'"));
    EXPECT_EQ(namesInView(), (QStringList{known::Marcos, known::Mariana}));
    for (const char* name : actions)
        EXPECT_TRUE(action(name)->isEnabled()) << name;
}

TEST_F(RegistrationScreenTest, TheSchoolFilterTypedWhileEditingWaitsForCancelar)
{
    useKnownRegistrations();
    open();
    click(screen.get(), "bntnovo");
    pick(w<QComboBox>("db_escola_5"), QStringLiteral("E.M. PAULO FREIRE"));
    click(screen.get(), "Button3");
    // lbl_total keeps 8 while the row is open. Cancelar drops the new row, as the 8 rows still in
    // the table show, and then applies the school filter with both counters at 3.
    EXPECT_EQ(total(), QStringLiteral("8"));
    click(screen.get(), "bntcancelar");
    EXPECT_EQ(filter(), QStringLiteral("NOME_ESCOLA = 'E.M. PAULO FREIRE'"));
    EXPECT_EQ(totalAluno(), QStringLiteral("3"));
    EXPECT_EQ(total(), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("1=1")), 8);
}

TEST_F(RegistrationScreenTest, AFailedSaveIsNotReportedAsSavedAndTheRowIsKept)
{
    useKnownRegistrations();
    open();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("CHAVE REPETIDA"));
    // Code 1 already belongs to a known row, so the insert fails on the key. The screen then shows
    // a failure message instead of the success one and keeps the typed row open.
    dm->cds_cad_escolar_anual->fieldByName(QStringLiteral("CODIGO")).setAsInteger(1); // taken
    click(screen.get(), "bntgravar");
    EXPECT_FALSE(dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
    ASSERT_FALSE(dialogs->texts().isEmpty());
    EXPECT_TRUE(dialogs->texts().last().startsWith(QStringLiteral("Registro NAO foi salvo")));
    EXPECT_TRUE(dm->cds_cad_escolar_anual->isEditing());
    EXPECT_EQ(w<dbw::DBEdit>("dbnome")->text(), QStringLiteral("CHAVE REPETIDA"));
    EXPECT_EQ(count(QStringLiteral("NOME_ALUNO = 'CHAVE REPETIDA'")), 0);
}

TEST_F(RegistrationScreenTest, TwoRegistrationsMayShareTheirNumber)
{
    useKnownRegistrations();
    open();
    for (const QString& name : {QStringLiteral("PRIMEIRO"), QStringLiteral("SEGUNDO")}) {
        click(screen.get(), "bntnovo");
        typeInto(w<dbw::DBEdit>("dbnome"), name);
        pick(w<dbw::DBComboBox>("dbcontrole"), QStringLiteral("1"));
        click(screen.get(), "bntgravar");
    }
    // Registration numbers are not unique. Two new rows with number 1 plus one known row that
    // already had it give 3.
    EXPECT_EQ(count(QStringLiteral("CONTROLE_INTERNO = '1'")), 3);
}

TEST_F(RegistrationScreenTest, ExcluirAsksAndDeletes)
{
    useKnownRegistrations();
    open();
    // The first answer is No: exactly one question is shown and nothing is deleted. With Yes the
    // current row, code 1, is removed from both the table and the dataset.
    dialogs->answer(dlg::Button::No);
    click(screen.get(), "bntexcluir");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].title, QStringLiteral("Excluir Cadastro"));
    EXPECT_EQ(dialogs->shown()[0].text, QStringLiteral("Deseja Excluir o cadastro?"));
    EXPECT_EQ(count(QStringLiteral("1=1")), 8);
    dialogs->answer(dlg::Button::Yes);
    click(screen.get(), "bntexcluir");
    EXPECT_EQ(count(QStringLiteral("CODIGO = 1")), 0);
    EXPECT_EQ(dm->cds_cad_escolar_anual->recordCount(), 7);
}

// Another workstation changed the row since it was read: the delete is refused and said so.
TEST_F(RegistrationScreenTest, AFailedDeleteIsReportedAndTheRowStays)
{
    useKnownRegistrations();
    open();
    // The row is changed in the database after the screen read it, so the delete finds a different
    // row. The two texts are the question and the failure message.
    exec(QStringLiteral("update CAD_ESCOLAR_ANUAL set BAIRRO = 'OUTRO' where CODIGO = 1"));
    dialogs->answer(dlg::Button::Yes);
    click(screen.get(), "bntexcluir");
    ASSERT_EQ(dialogs->texts().size(), 2);
    EXPECT_TRUE(dialogs->texts().last().startsWith(QStringLiteral("Registro NAO foi excluido")));
    EXPECT_EQ(count(QStringLiteral("CODIGO = 1")), 1);
    EXPECT_EQ(dm->cds_cad_escolar_anual->recordCount(), 8);
}

TEST_F(RegistrationScreenTest, TheTitleBarClosesOnlyThroughTheGuard)
{
    open();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("NAO PERDER"));
    // Closing through the title bar while a row is open is refused with a message, and the typed
    // name survives. After Cancelar the close goes through and all three datasets are closed.
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Salve ou cancele as operações antes de sair")});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(w<dbw::DBEdit>("dbnome")->text(), QStringLiteral("NAO PERDER"));
    click(screen.get(), "bntcancelar");
    EXPECT_TRUE(screen->close());
    for (ds::ClientDataSet* cds :
         {dm->cds_cad_escolar_anual, dm->cdspresidente, dm->cds_cad_cronograma_escolar})
        EXPECT_FALSE(cds->isActive());
}

TEST_F(RegistrationScreenTest, TheFormPrintsFromTheMenuAndTheGridAndTheContextEditarEdits)
{
    useKnownRegistrations();
    open();
    // The menu report and the popup's Imprimir both preview the same report, one preview each.
    action("FormulriodeCadastroEscolarCMEI1")->trigger();
    action("Imprimir1")->trigger();
    EXPECT_EQ(previewed,
              (QStringList{QStringLiteral("Frm_Rel_Cad_Escolar"), QStringLiteral("Frm_Rel_Cad_Escolar")}));
    action("AlunosFicha1")->trigger(); // opens nothing
    // AlunosFicha1 opens no window, so the screen is still the active modal widget.
    EXPECT_EQ(QApplication::activeModalWidget(), screen.get());
    // The popup's Editar works like the Editar button: the dataset goes into Edit state and the
    // focus moves to dbdata.
    action("Editar1")->trigger();
    EXPECT_EQ(dm->cds_cad_escolar_anual->state(), ds::DataSetState::Edit);
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbdata"));
}

TEST_F(RegistrationScreenTest, PesquisarAndCartaoSusResetFirstThenOpenTheirSearch)
{
    useKnownRegistrations();
    open();
    const struct
    {
        std::function<void()> command;
        QString opens;
    } cases[] = {
        {[this] { click(screen.get(), "bntpesquisar"); }, QStringLiteral("Frm_Pes_Cad_Escolar_Anual")},
        {[this] { action("AlunosCartaoSus1")->trigger(); }, QStringLiteral("Frm_Pes_Cad_Escolar_Anual_SUS")},
    };
    // Each case starts with a name search active and a row renamed in the database. The callback
    // records the filter and row count at the moment the search window opens, then closes it, so
    // the checks show that the reset happened before the window opened.
    for (const auto& c : cases) {
        typeInto(w("Editbusca"), QStringLiteral("MAR"));
        exec(QStringLiteral("update CAD_ESCOLAR_ANUAL set NOME_ALUNO = 'MARIANA OLIVEIRA' where CODIGO = 3"));
        QString opened;
        QString filterSeen;
        int rowsSeen = -1;
        onNextModal([&](QWidget* search) {
            opened = search->objectName();
            filterSeen = filter();
            rowsSeen = dm->cds_cad_escolar_anual->recordCount();
            leave(search);
        });
        c.command();
        EXPECT_EQ(opened, c.opens);
        // When the search window appears, the match-all filter is back, all 8 rows are visible and
        // the search box is empty.
        EXPECT_EQ(filterSeen, QStringLiteral("NOME_ALUNO like '%'"));
        EXPECT_EQ(rowsSeen, 8);
        EXPECT_TRUE(w("Editbusca")->text().isEmpty());
    }
}

} // namespace
