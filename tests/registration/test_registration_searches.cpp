// The registration search, the health-card search and the filter window.
#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "platform/widgets/DBGrid.h"
#include "registration/U_Pes_Cad_Escolar_Anual_sus.h"
#include "registration/U_cad_escolar_anual.h"
#include "registration/U_pesq_cad_escolar_anual.h"
#include "registration/U_pesq_escolar_anual_filtro.h"
#include "tests/registration/AnnualFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every search test starts from the known registrations with the shared registration dataset
// already open, and reads the filter and the order straight from that dataset rather than from the
// window.
class SearchTest : public AnnualTest
{
protected:
    void SetUp() override
    {
        AnnualTest::SetUp();
        // The expected names and counts in every case below come from this fixed set of rows,
        // eight of them before any filter.
        useKnownRegistrations();
        // As the registration screen leaves the dataset for its searches.
        dm->cds_cad_escolar_anual->open();
    }
    // The search is made without a parent and shown; the unique_ptr destroys it at the end of the
    // test even when an assertion returns early.
    template <class Search> std::unique_ptr<Search> open()
    {
        auto search = std::make_unique<Search>();
        showScreen(search.get());
        return search;
    }
    // Returns the filter text only while filtering is on, so an empty result stands both for no
    // filter and for a filter that is set but switched off.
    static QString filter()
    {
        ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
        return cds->filtered() ? cds->filter() : QString();
    }
};

// Reads the header text of every column of the grid's model, left to right.
QStringList titlesOf(dbw::DBGrid* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Lists every item text of the combo in its order, an empty item included.
QStringList itemsOf(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Checks the search window as it opens: titles, list contents, hints, the counter, and that
// nothing is chosen yet.
TEST_F(SearchTest, TheRegistrationSearchAsDesigned)
{
    auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
    EXPECT_EQ(search->windowTitle(), QStringLiteral("PESQUISA CADASTRO ESCOLAR"));
    // Label38 is the counter of rows in view; with no filter it shows all 8 known registrations.
    EXPECT_EQ(child<QLabel>(search.get(), "Label38")->text(), QStringLiteral("8"));
    QStringList groups;
    for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"})
        groups << child<QGroupBox>(search.get(), name)->title();
    // The first and fourth groups share a title; the fourth is told apart by holding only two
    // combos, school and shift.
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("ESCOLA - SERIE - TURNO"), QStringLiteral("ESCOLA"),
                           QStringLiteral("ESCOLA - SERIE"), QStringLiteral("ESCOLA - SERIE - TURNO")}));
    EXPECT_EQ(child<QGroupBox>(search.get(), "GroupBox4")->findChildren<QComboBox*>().size(), 2);
    // The grade combos hold every registration grade plus one empty last item, which the
    // school_grade_empty_item case picks.
    QStringList grades = picklists::registrationGradeList();
    grades << QString();
    for (const char* name : {"db_escola_5", "db_escola_1", "db_escola_2", "db_escola_3"}) {
        EXPECT_EQ(itemsOf(child<QComboBox>(search.get(), name)), deployment::municipalSchoolList()) << name;
        EXPECT_EQ(child<QComboBox>(search.get(), name)->toolTip(), QStringLiteral("NOME DA ESCOLA")) << name;
        // An index of -1 means no school is chosen, which is why a button pressed over an
        // untouched combo filters on an empty value.
        EXPECT_EQ(child<QComboBox>(search.get(), name)->currentIndex(), -1) << name;
    }
    for (const char* name : {"db_serie_5", "db_serie_2"}) {
        EXPECT_EQ(itemsOf(child<QComboBox>(search.get(), name)), grades) << name;
        EXPECT_EQ(child<QComboBox>(search.get(), name)->toolTip(), QStringLiteral("NOME DA SERIE")) << name;
    }
    for (const char* name : {"db_turno_5", "db_turno_3"}) {
        EXPECT_EQ(itemsOf(child<QComboBox>(search.get(), name)), picklists::shiftList()) << name;
        EXPECT_EQ(child<QComboBox>(search.get(), name)->toolTip(), QStringLiteral("NOME DO TURNO")) << name;
    }
    // All four group buttons carry the same hint.
    for (const char* name : {"Button3", "Button2", "Button4", "Button5"})
        EXPECT_EQ(child<QPushButton>(search.get(), name)->toolTip(), QStringLiteral("FILTRAR")) << name;
    // No sort choice starts checked; the sort test's case with no radio relies on this.
    for (const char* name : {"radioinscricao", "radionome", "radioserie"})
        EXPECT_FALSE(child<QRadioButton>(search.get(), name)->isChecked()) << name;
    EXPECT_EQ(
        titlesOf(child<dbw::DBGrid>(search.get(), "dbgrid_aluno")),
        (QStringList{QStringLiteral("INSCRICAO"), QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ESCOLA"),
                     QStringLiteral("NOME_SERIE"), QStringLiteral("NOME_TURNO")}));
    const std::pair<const char*, QString> hints[] = {
        {"btlimpafiltro", QStringLiteral("LIMPAR FILTROS")},
        {"btSair", QStringLiteral("SAIR")},
        {"edtbuscanome", QStringLiteral("% QUALQUER PALAVRA")},
        {"edtmae", QStringLiteral("% E NOME")},
        {"filtrar4", QStringLiteral("Clique aqui para Imprimir")}};
    for (const auto& [name, hint] : hints)
        EXPECT_EQ(child<QWidget>(search.get(), name)->toolTip(), hint) << name;
    // The abela1 action is the second print route triggered in the preview test.
    EXPECT_NE(search->findChild<QAction*>(QStringLiteral("abela1")), nullptr);
    leave(search.get());
}

// One group filter: the combos to pick and the button to press, the exact filter text that must
// result, and the names left in view.
struct FilterCase
{
    const char* name;
    const char* button;
    // Combo object name and item text; a combo not listed keeps index -1 and adds an empty quoted
    // value to the filter.
    std::vector<std::pair<const char*, QString>> picks;
    QString expression;
    QStringList found; // in name order
};

// Runs the same body once for each FilterCase given to it below.
class RegistrationSearchFilters : public SearchTest, public ::testing::WithParamInterface<FilterCase>
{
};

// Each group filter replaces the filter with its exact expression and counts what it finds.
TEST_P(RegistrationSearchFilters, FindExactlyTheRowsOfTheirExpression)
{
    const FilterCase& c = GetParam();
    auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
    // ZZZ in the name box would match nothing, so finding rows afterwards shows that the group
    // button replaced the box's filter instead of adding to it.
    typeInto(child<QLineEdit>(search.get(), "edtbuscanome"), QStringLiteral("ZZZ"));
    for (const auto& [combo, item] : c.picks)
        pick(child<QComboBox>(search.get(), combo), item);
    click(search.get(), c.button);
    EXPECT_EQ(filter(), c.expression);
    EXPECT_EQ(namesInView(), c.found);
    // Unlike the search boxes, a group button sets the counter to the rows it finds.
    EXPECT_EQ(child<QLabel>(search.get(), "Label38")->text(), QString::number(c.found.size()));
    leave(search.get());
}

// The parts are joined with "and" and no space before it, e.g. NOME_ESCOLA = 'CMEI PEQUENO
// PRINCIPE'and NOME_SERIE ='MATERNAL II'; an untouched combo gives an empty value that matches no
// row, except the school case with nothing picked, which finds the one registration without a
// school. Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(
    Groups, RegistrationSearchFilters,
    ::testing::Values(
        FilterCase{
            "school_grade_shift",
            "Button3",
            {{"db_escola_5", QStringLiteral("E.M. PAULO FREIRE")},
             {"db_serie_5", QStringLiteral("EJA")},
             {"db_turno_5", QStringLiteral("NOTURNO")}},
            QStringLiteral("NOME_ESCOLA = 'E.M. PAULO FREIRE'and NOME_SERIE ='EJA'and NOME_TURNO ='NOTURNO'"),
            {known::Carlos, known::Marcos}},
        FilterCase{
            "school_grade_shift_left_empty",
            "Button3",
            {{"db_escola_5", QStringLiteral("E.M. PAULO FREIRE")}, {"db_serie_5", QStringLiteral("EJA")}},
            QStringLiteral("NOME_ESCOLA = 'E.M. PAULO FREIRE'and NOME_SERIE ='EJA'and NOME_TURNO =''"),
            {}},
        FilterCase{"school",
                   "Button2",
                   {{"db_escola_1", QStringLiteral("CMEI PEQUENO PRINCIPE")}},
                   QStringLiteral("NOME_ESCOLA = 'CMEI PEQUENO PRINCIPE'"),
                   {known::AnaClara, known::Joao, known::Mariana}},
        FilterCase{"school_grade",
                   "Button4",
                   {{"db_escola_2", QStringLiteral("CMEI PEQUENO PRINCIPE")},
                    {"db_serie_2", QStringLiteral("MATERNAL II")}},
                   QStringLiteral("NOME_ESCOLA = 'CMEI PEQUENO PRINCIPE'and NOME_SERIE ='MATERNAL II'"),
                   {known::AnaClara, known::Joao}},
        FilterCase{"school_grade_empty_item",
                   "Button4",
                   {{"db_escola_2", QStringLiteral("CMEI PEQUENO PRINCIPE")}, {"db_serie_2", QString()}},
                   QStringLiteral("NOME_ESCOLA = 'CMEI PEQUENO PRINCIPE'and NOME_SERIE =''"),
                   {}},
        // The second "ESCOLA - SERIE - TURNO" has no grade: school and shift only.
        FilterCase{"school_shift",
                   "Button5",
                   {{"db_escola_3", QStringLiteral("CMEI PEQUENO PRINCIPE")},
                    {"db_turno_3", QStringLiteral("VESPERTINO")}},
                   QStringLiteral("NOME_ESCOLA = 'CMEI PEQUENO PRINCIPE'and NOME_TURNO ='VESPERTINO'"),
                   {known::Joao}},
        FilterCase{"nothing_picked", "Button2", {}, QStringLiteral("NOME_ESCOLA = ''"), {known::SemEscola}}),
    [](const auto& info) { return std::string(info.param.name); });

// The two boxes replace any filter and leave the counter alone.
TEST_F(SearchTest, TheSearchBoxes)
{
    auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
    pick(child<QComboBox>(search.get(), "db_escola_1"), QStringLiteral("E.M. PAULO FREIRE"));
    click(search.get(), "Button2");
    // The Paulo Freire filter leaves 3 rows; the boxes below must leave the counter at that 3.
    ASSERT_EQ(child<QLabel>(search.get(), "Label38")->text(), QStringLiteral("3"));
    // Each box replaces the school filter: the typed text is upper-cased and gets a trailing %,
    // and a leading % is kept, so "%oli" becomes NOME_ALUNO like '%OLI%'; edtbuscanome filters on
    // NOME_ALUNO, edtmae on NOME_ESCOLA, and "cmei" finding CMEI rows shows that the Paulo Freire
    // filter is gone.
    const struct
    {
        const char* box;
        QString typed;
        QString expression;
        QStringList found;
    } cases[] = {
        {"edtbuscanome", QStringLiteral("CA"), QStringLiteral("NOME_ALUNO like 'CA%'"), {known::Carlos}},
        {"edtbuscanome",
         QStringLiteral("%oli"),
         QStringLiteral("NOME_ALUNO like '%OLI%'"),
         {known::Joao, known::Mariana}},
        {"edtmae",
         QStringLiteral("cmei"),
         QStringLiteral("NOME_ESCOLA like 'CMEI%'"),
         {known::AnaClara, known::Joao, known::Mariana}},
        {"edtmae", QStringLiteral("%CORA"), QStringLiteral("NOME_ESCOLA like '%CORA%'"), {known::Beatriz}},
    };
    for (const auto& c : cases) {
        auto* box = child<QLineEdit>(search.get(), c.box);
        // Clearing first makes the typed text alone build the filter, not text left over from the
        // case before.
        box->clear();
        typeInto(box, c.typed);
        EXPECT_EQ(filter(), c.expression) << c.box;
        EXPECT_EQ(namesInView(), c.found) << c.box;
        // The counter still reads the 3 set by the school filter, whatever the box finds.
        EXPECT_EQ(child<QLabel>(search.get(), "Label38")->text(), QStringLiteral("3")) << c.box;
    }
    leave(search.get());
}

// Reads one field's display text for every record of the dataset in its current order and filter,
// not only the rows a grid shows.
QStringList inView(const char* field)
{
    ds::ClientDataSet* cds = dm->cds_cad_escolar_anual;
    const int index = cds->fieldIndex(QLatin1String(field));
    QStringList values;
    for (int row = 0; row < cds->recordCount(); ++row)
        values << cds->displayText(row, index);
    return values;
}

// The order chosen outlives the window: the registration screen's grid keeps it.
TEST_F(SearchTest, TheSortChoicesOrderAsTextAndOutliveTheWindow)
{
    // CONTROLE_INTERNO sorts as text, so "10" and "100" come before "2"; two registrations share
    // the number 2.
    const QStringList byNumber = {QStringLiteral("1"),  QStringLiteral("10"), QStringLiteral("100"),
                                  QStringLiteral("11"), QStringLiteral("2"),  QStringLiteral("2"),
                                  QStringLiteral("3"),  QStringLiteral("4")};
    // Both expected orders are taken before any search runs; byName is the order the dataset
    // starts in, which the case with no radio confirms.
    QStringList bySeries = inView("NOME_SERIE");
    bySeries.sort();
    const QStringList byName = namesInView();
    const struct
    {
        const char* radio; // none: "Filtrar por" with no choice changes nothing
        QString index;
        const char* field;
        QStringList values;
    } cases[] = {
        {nullptr, QStringLiteral("NOME_ALUNO"), "NOME_ALUNO", byName},
        {"radioinscricao", QStringLiteral("CONTROLE_INTERNO"), "CONTROLE_INTERNO", byNumber},
        {"radioserie", QStringLiteral("NOME_SERIE"), "NOME_SERIE", bySeries},
        {"radionome", QStringLiteral("NOME_ALUNO"), "NOME_ALUNO", byName},
        {"radioinscricao", QStringLiteral("CONTROLE_INTERNO"), "CONTROLE_INTERNO", byNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio ? c.radio : "none");
        // A fresh window for each case, so the order seen must come from the dataset and not from
        // state kept in a window.
        auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
        if (c.radio)
            child<QRadioButton>(search.get(), c.radio)->setChecked(true);
        // btfiltragem turns the checked choice into the dataset's index fields; with no choice
        // checked the index stays NOME_ALUNO.
        click(search.get(), "btfiltragem");
        EXPECT_EQ(dm->cds_cad_escolar_anual->indexFieldNames(), c.index);
        EXPECT_EQ(inView(c.field), c.values);
        // Sair resets the filter on the way out, yet the order must survive it.
        click(search.get(), "btSair");
        EXPECT_EQ(inView(c.field), c.values) << "kept after the reset";
    }

    // The registration screen opened afterwards lists in the order chosen last.
    TFrm_Cad_Escolar_Anual screen;
    screen.setClock(&AnnualTest::now);
    showScreen(&screen);
    auto* grid = child<dbw::DBGrid>(&screen, "dbgrid_aluno");
    QStringList numbers;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        numbers << grid->model()->index(row, 0).data().toString();
    EXPECT_EQ(numbers, byNumber);
    leave(&screen);
}

// Sets a group filter and both boxes, adds a row behind the dataset's back, then checks what
// btlimpafiltro clears and that it reloads the data.
TEST_F(SearchTest, LimparFiltroReloadsAndClearsOnlyTheFirstGroup)
{
    auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
    for (const char* combo : {"db_escola_5", "db_escola_1"})
        pick(child<QComboBox>(search.get(), combo), QStringLiteral("E.M. PAULO FREIRE"));
    pick(child<QComboBox>(search.get(), "db_serie_5"), QStringLiteral("EJA"));
    pick(child<QComboBox>(search.get(), "db_turno_5"), QStringLiteral("NOTURNO"));
    click(search.get(), "Button3");
    typeInto(child<QLineEdit>(search.get(), "edtmae"), QStringLiteral("E.M."));
    typeInto(child<QLineEdit>(search.get(), "edtbuscanome"), QStringLiteral("CA"));
    // The inserted row shows up only if the dataset is reloaded: 8 known rows plus this one make
    // the 9 expected below.
    exec(QStringLiteral("insert into CAD_ESCOLAR_ANUAL (CODIGO, NOME_ALUNO) values (9, 'NOVA')"));
    click(search.get(), "btlimpafiltro");
    // Only the first group's combos go back to -1; db_escola_1 and edtmae keep their text while
    // the name box is emptied.
    for (const char* combo : {"db_escola_5", "db_serie_5", "db_turno_5"})
        EXPECT_EQ(child<QComboBox>(search.get(), combo)->currentIndex(), -1) << combo;
    EXPECT_EQ(child<QComboBox>(search.get(), "db_escola_1")->currentText(),
              QStringLiteral("E.M. PAULO FREIRE"));
    EXPECT_EQ(child<QLineEdit>(search.get(), "edtmae")->text(), QStringLiteral("E.M."));
    EXPECT_TRUE(child<QLineEdit>(search.get(), "edtbuscanome")->text().isEmpty());
    // What remains is the empty name pattern, which matches every row with a name.
    EXPECT_EQ(filter(), QStringLiteral("NOME_ALUNO like '%'"));
    EXPECT_EQ(dm->cds_cad_escolar_anual->recordCount(), 9);
    EXPECT_EQ(child<QLabel>(search.get(), "Label38")->text(), QStringLiteral("9"));
    leave(search.get());
}

// "Sair" resets before it closes; the title bar closes and leaves the last filter.
TEST_F(SearchTest, SairResetsTheTitleBarDoesNot)
{
    // Both ways of closing follow the same Cora Coralina school filter; only Sair replaces it with
    // the catch-all name filter.
    const struct
    {
        const char* how;
        std::function<void(QWidget*)> close;
        QString filterLeft;
    } cases[] = {
        {"Sair", [](QWidget* w) { click(w, "btSair"); }, QStringLiteral("NOME_ALUNO like '%'")},
        {"title bar", [](QWidget* w) { EXPECT_TRUE(w->close()); },
         QStringLiteral("NOME_ESCOLA = 'E.M. CORA CORALINA'")},
    };
    for (const auto& c : cases) {
        auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
        pick(child<QComboBox>(search.get(), "db_escola_1"), QStringLiteral("E.M. CORA CORALINA"));
        click(search.get(), "Button2");
        c.close(search.get());
        EXPECT_FALSE(search->isVisible()) << c.how;
        EXPECT_EQ(filter(), c.filterLeft) << c.how;
    }
}

TEST_F(SearchTest, ImprimirAndTabelaPreviewTheList)
{
    auto search = open<TFrm_Pes_Cad_Escolar_Anual>();
    QStringList previewed;
    // The callback takes each document instead of showing it, and checks that the search is both
    // the document's parent and the dialog's parent.
    search->setPreview([&](const documents::Document& document, QWidget* parent) {
        previewed << document.objectName();
        EXPECT_EQ(document.parent(), search.get());
        EXPECT_EQ(parent, search.get());
    });
    click(search.get(), "filtrar4");
    search->findChild<QAction*>(QStringLiteral("abela1"))->trigger();
    // filtrar4 and abela1 must each build the same report, one preview apiece.
    EXPECT_EQ(previewed, (QStringList{QStringLiteral("Frm_Rel_Pes_Escolar_Anual"),
                                      QStringLiteral("Frm_Rel_Pes_Escolar_Anual")}));
    leave(search.get());
}

// The health-card search keeps its own defaults: the window title is its object name and the
// counter reads "Label38" until a filter runs.
TEST_F(SearchTest, TheHealthCardSearch)
{
    auto search = open<TFrm_Pes_Cad_Escolar_Anual_SUS>();
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Frm_Pes_Cad_Escolar_Anual_SUS"));
    auto* label38 = child<QLabel>(search.get(), "Label38");
    EXPECT_EQ(label38->text(), QStringLiteral("Label38"));
    EXPECT_EQ(titlesOf(child<dbw::DBGrid>(search.get(), "dbgrid_aluno")),
              (QStringList{QStringLiteral("NUM"), QStringLiteral("DATA"), QStringLiteral("ALUNO"),
                           QStringLiteral("ESCOLA"), QStringLiteral("SERIE"), QStringLiteral("TURNO"),
                           QStringLiteral("NUM_SUS")}));
    EXPECT_EQ(child<QPushButton>(search.get(), "Button1")->toolTip(), QStringLiteral("IMPRIMIR A TABELA"));

    pick(child<QComboBox>(search.get(), "db_escola_5"), QStringLiteral("CMEI PEQUENO PRINCIPE"));
    pick(child<QComboBox>(search.get(), "db_serie_5"), QStringLiteral("MATERNAL II"));
    pick(child<QComboBox>(search.get(), "db_turno_5"), QStringLiteral("MATUTINO"));
    click(search.get(), "Button3");
    EXPECT_EQ(filter(),
              QStringLiteral("NOME_ESCOLA = 'CMEI PEQUENO PRINCIPE'and NOME_SERIE ='MATERNAL II'and "
                             "NOME_TURNO ='MATUTINO'"));
    EXPECT_EQ(namesInView(), QStringList{known::AnaClara});
    EXPECT_EQ(label38->text(), QStringLiteral("1"));
    // Column 6 is NUM_SUS, so AnaClara's card number shows in the grid.
    EXPECT_EQ(child<dbw::DBGrid>(search.get(), "dbgrid_aluno")->model()->index(0, 6).data().toString(),
              QStringLiteral("700000000000001"));

    // The boxes and "Imprimir TABELA" do nothing yet.
    typeInto(child<QLineEdit>(search.get(), "edtbuscanome"), QStringLiteral("MAR"));
    typeInto(child<QLineEdit>(search.get(), "edtmae"), QStringLiteral("E.M."));
    click(search.get(), "Button1");
    // Still only AnaClara: the typed text and Button1 left the three-part filter as it was.
    EXPECT_EQ(namesInView(), QStringList{known::AnaClara});

    click(search.get(), "btlimpafiltro");
    // Here btlimpafiltro removes the filter entirely, and the counter returns to all 8 rows.
    EXPECT_EQ(filter(), QString());
    for (const char* combo : {"db_escola_5", "db_serie_5", "db_turno_5"})
        EXPECT_EQ(child<QComboBox>(search.get(), combo)->currentIndex(), -1) << combo;
    EXPECT_TRUE(child<QLineEdit>(search.get(), "edtbuscanome")->text().isEmpty());
    EXPECT_EQ(label38->text(), QStringLiteral("8"));

    // "Sair" closes and leaves the last filter.
    pick(child<QComboBox>(search.get(), "db_escola_5"), QStringLiteral("E.M. PAULO FREIRE"));
    click(search.get(), "Button3");
    click(search.get(), "btSair");
    EXPECT_FALSE(search->isVisible());
    // Only the school part is checked; the untouched grade and shift combos add their own empty
    // parts after it.
    EXPECT_TRUE(filter().startsWith(QStringLiteral("NOME_ESCOLA = 'E.M. PAULO FREIRE'")));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// The filter window lists three sort choices under a placeholder, upper-cases what is typed,
// changes no filter, refuses a close from the title bar and leaves only through btnsair.
TEST_F(SearchTest, TheFilterWindowOnlyLeaves)
{
    auto window = open<TFrm_Pesq_Escolar_Anual_Filtro>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Frm_Pesq_Escolar_Anual_Filtro"));
    auto* lista = child<QComboBox>(window.get(), "ComboBox1");
    EXPECT_EQ(lista->placeholderText(), QStringLiteral("Lista"));
    EXPECT_EQ(itemsOf(lista), (QStringList{QStringLiteral("Nome"), QStringLiteral("Serie"),
                                           QStringLiteral("Data Nascimento")}));
    EXPECT_EQ(child<QGroupBox>(window.get(), "GroupBox1")->title(), QStringLiteral("Alunos Casdastrados"));
    // Button1 and typing must leave the dataset's filter exactly as it was before.
    const QString before = filter();
    click(window.get(), "Button1");
    typeInto(child<QLineEdit>(window.get(), "Edit1"), QStringLiteral("mar"));
    EXPECT_EQ(child<QLineEdit>(window.get(), "Edit1")->text(), QStringLiteral("MAR"));
    EXPECT_EQ(filter(), before);
    // false from close() means the title-bar close was refused.
    EXPECT_FALSE(window->close()) << "left through Sair";
    click(window.get(), "btnsair");
    EXPECT_FALSE(window->isVisible());
}

} // namespace
