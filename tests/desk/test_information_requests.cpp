// The information requests: the whole list at every opening, the editors' keys, the two
// searches, the subject in capitals and the level "3" delete check.
#include "data/U_datamodulo.h"
#include "desk/U_atendimento_ao_publico.h"
#include "desk/U_atendimento_informacao.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "tests/desk/DeskFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace {

using dlg::Button;

// Opens the information requests screen on the shared dataset dm->cdsatendimento, with the
// screen's clock tied to the fixture's clock.
class InformationRequestsTest : public DeskTest
{
protected:
    std::unique_ptr<TFrm_Cad_Atendimento> openRequests()
    {
        auto screen = std::make_unique<TFrm_Cad_Atendimento>();
        // The lambda reads clock on each call, so a test that moves clock changes the dates the
        // screen stamps from then on.
        screen->setClock([this] { return clock; });
        showScreen(screen.get());
        return screen;
    }
    // The dataset lives in the shared data module, so its filter and state outlast each screen;
    // the tests rely on this to check what a new screen resets.
    static ds::ClientDataSet* cds() { return dm->cdsatendimento; }
    static QString field(const char* name) { return cds()->fieldByName(QLatin1String(name)).asString(); }
};

// Whichever search box was typed into, closing the screen and opening it again shows every request
// with both boxes empty.
TEST_F(InformationRequestsTest, OpensOnTheWholeListWhateverSearchWasLeft)
{
    // a request without a pupil's name, which an emptied name search would hide
    exec(QStringLiteral("insert into ATENDIMENTO (CODIGO, ASSUNTO) values (901, 'SEM NOME')"));
    // The total is counted after the insert, so it includes the request with no pupil name.
    const int all = count(QStringLiteral("ATENDIMENTO"));
    for (const char* box : {"edt_obs", "Editbusca"}) {
        SCOPED_TRACE(box);
        {
            auto screen = openRequests();
            EXPECT_EQ(cds()->recordCount(), all);
            typeInto(child<QLineEdit>(screen.get(), box), QStringLiteral("SOL"));
            // Typing SOL narrows the list, which proves the search was in force when the screen
            // was left.
            EXPECT_LT(cds()->recordCount(), all);
            click(screen.get(), "bntsair");
            EXPECT_FALSE(screen->isVisible());
        }
        auto again = openRequests();
        EXPECT_EQ(cds()->recordCount(), all);
        EXPECT_TRUE(child<QLineEdit>(again.get(), "Editbusca")->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(again.get(), "edt_obs")->text().isEmpty());
        click(again.get(), "bntsair");
    }
}

// Novo enters Insert, stamps today's date from the clock and draws a key; Editar and a double
// click on the grid both enter Edit.
TEST_F(InformationRequestsTest, NovoDatesTheRequestTodayAndEditarStartsAtTheDate)
{
    auto screen = openRequests();
    click(screen.get(), "bntnovo");
    EXPECT_EQ(cds()->state(), ds::DataSetState::Insert);
    // The fixture's moment falls on 11/12/2026, so the date field and its editor both show that
    // day.
    EXPECT_EQ(field("DATA_ATEND"), QStringLiteral("11/12/2026"));
    EXPECT_EQ(child<QLineEdit>(screen.get(), "dbdata_atend")->text(), QStringLiteral("11/12/2026"));
    // After Novo the focus goes to dbdata_nasc, while Editar puts it on the visit date itself.
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(screen.get(), "dbdata_nasc"));
    // The key is drawn when Novo is pressed, before anything is saved.
    EXPECT_GT(field("CODIGO").toInt(), 0);
    click(screen.get(), "bntcancelar");

    click(screen.get(), "bnteditar");
    EXPECT_EQ(cds()->state(), ds::DataSetState::Edit);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(screen.get(), "dbdata_atend"));
    click(screen.get(), "bntcancelar");

    auto* grid = child<dbw::DBGrid>(screen.get(), "DBGrid1");
    // A double click on the first grid row starts editing that request, as Editar does.
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_EQ(cds()->state(), ds::DataSetState::Edit);
    click(screen.get(), "bntcancelar");
}

// The school-year editor keeps digits and commas and drops any other character typed; Backspace
// leaves the text as it was.
TEST_F(InformationRequestsTest, SchoolYearTakesDigitsAndCommasOnly)
{
    auto screen = openRequests();
    auto* year = child<QLineEdit>(screen.get(), "dbanoletivo");
    struct Row
    {
        QString typed;
        QString shown;
    };
    // Traced cases: "20a24" loses the letter and gives 2024, "2024-2025" loses the hyphen and
    // gives 20242025, and " 2024." loses the space and the dot.
    const Row rows[] = {
        {QStringLiteral("2024,2025"), QStringLiteral("2024,2025")},
        {QStringLiteral("20a24"), QStringLiteral("2024")},
        {QStringLiteral("2024-2025"), QStringLiteral("20242025")},
        {QStringLiteral("2024/25"), QStringLiteral("202425")},
        {QStringLiteral(" 2024."), QStringLiteral("2024")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        click(screen.get(), "bntnovo");
        typeInto(year, r.typed);
        EXPECT_EQ(year->text(), r.shown);
        QTest::keyClick(year, Qt::Key_Backspace); // ignored too
        EXPECT_EQ(year->text(), r.shown);
        // The dataset field holds the same filtered text as the editor.
        EXPECT_EQ(field("ANO_LETIVO"), r.shown);
        click(screen.get(), "bntcancelar");
    }
}

// Letters typed, a letter composed by the input method and pasted text all become capitals in the
// subject, and the subject search then finds the saved request by its prefix in capitals.
TEST_F(InformationRequestsTest, EverySmallLetterOfTheSubjectBecomesACapitalAndIsFound)
{
    auto screen = openRequests();
    click(screen.get(), "bntnovo");
    typeInto(child<QLineEdit>(screen.get(), "dbnome"), QStringLiteral("ana"));
    auto* subject = child<dbw::DBMemo>(screen.get(), "dbobs");
    typeInto(subject, QStringLiteral("pedido de matrícula "));
    // an accented letter made with a dead key arrives from the input method
    QInputMethodEvent composed;
    // The commit string of an input-method event reaches the widget by a path that does not go
    // through key presses.
    composed.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(subject, &composed);
    typeInto(subject, QStringLiteral(" "));
    QGuiApplication::clipboard()->setText(QStringLiteral("urgência"));
    // Ctrl+V pastes the clipboard text, a third way in, which must be turned into capitals too.
    QTest::keyClick(subject, Qt::Key_V, Qt::ControlModifier);
    const QString expected = QStringLiteral("PEDIDO DE MATRÍCULA É URGÊNCIA");
    EXPECT_EQ(subject->toPlainText(), expected);
    click(screen.get(), "bntgravar");
    // Saving shows the success box, and exactly one stored request has the subject in capitals.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    EXPECT_EQ(count(QStringLiteral("ATENDIMENTO"), QStringLiteral("ASSUNTO = '%1'").arg(expected)), 1);

    typeInto(child<QLineEdit>(screen.get(), "edt_obs"), QStringLiteral("pedido de matrí"));
    // The typed prefix is turned into capitals and closed with %, so "pedido de matrí" becomes the
    // filter ASSUNTO like 'PEDIDO DE MATRÍ%'.
    EXPECT_EQ(cds()->filter(), QStringLiteral("ASSUNTO like 'PEDIDO DE MATRÍ%'"));
    ASSERT_EQ(cds()->recordCount(), 1);
    // The pupil name typed as "ana" was stored as ANA.
    EXPECT_EQ(field("ALUNO"), QStringLiteral("ANA"));
}

// Each search box sets the whole filter, so typing into one drops the filter the other one set.
TEST_F(InformationRequestsTest, TheNameAndSubjectSearchesReplaceEachOther)
{
    auto screen = openRequests();
    auto* name = child<QLineEdit>(screen.get(), "Editbusca");
    auto* subject = child<QLineEdit>(screen.get(), "edt_obs");
    typeInto(name, QStringLiteral("m"));
    EXPECT_EQ(cds()->filter(), QStringLiteral("ALUNO like 'M%'"));
    typeInto(subject, QStringLiteral("sol"));
    EXPECT_EQ(cds()->filter(), QStringLiteral("ASSUNTO like 'SOL%'"));
    // The like filter keeps the same requests as a "starting with" query run on the database.
    EXPECT_EQ(cds()->recordCount(),
              count(QStringLiteral("ATENDIMENTO"), QStringLiteral("ASSUNTO starting with 'SOL'")));
    // An apostrophe typed after m is doubled in the filter, ALUNO like 'M''%', so the quote does
    // not end the SQL literal.
    typeInto(name, QStringLiteral("'"));
    EXPECT_EQ(cds()->filter(), QStringLiteral("ALUNO like 'M''%'"));
}

// Only the level 3 login, SUPORTE, may delete; level 1 gets a refusal box and the row stays.
TEST_F(InformationRequestsTest, OnlyLevelThreeDeletes)
{
    const QStringList refused{QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ")};
    // A permitted delete shows "Autorizado" first and then asks for confirmation, so the answers
    // are queued in that order: Ok, then the row's own answer.
    const QStringList admitted{QStringLiteral("Autorizado"), QStringLiteral("Deseja Excluir o cadastro?")};
    struct Row
    {
        const char* name;
        const char* login;
        const char* password;
        Button answer; // to the question, when it comes
        QStringList boxes;
        bool deleted;
    };
    const Row rows[] = {
        {"level 1", "VIDA", "VIDA123", Button::Yes, refused, false},
        {"level 3, No", "SUPORTE", "SUPORTE123", Button::No, admitted, false},
        {"level 3, Yes", "SUPORTE", "SUPORTE123", Button::Yes, admitted, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        signInAs(QLatin1String(r.login), QLatin1String(r.password));
        auto screen = openRequests();
        // Excluir acts on the request that is selected when the screen opens, so its key is read
        // here.
        const int key = field("CODIGO").toInt();
        // Clearing drops the texts left by earlier rows, so only this row's boxes are compared.
        dialogs->clear();
        if (r.boxes == admitted) {
            dialogs->answer(Button::Ok); // "Autorizado"
            dialogs->answer(r.answer);
        }
        click(screen.get(), "bntexcluir");
        EXPECT_EQ(dialogs->texts(), r.boxes);
        // The refusal box carries its own title, "Sem Permissão".
        if (r.boxes == refused) {
            EXPECT_EQ(dialogs->shown()[0].title, QStringLiteral("Sem Permissão"));
        }
        // Only the Yes answer given at level 3 removes the row.
        EXPECT_EQ(count(QStringLiteral("ATENDIMENTO"), QStringLiteral("CODIGO = %1").arg(key)),
                  r.deleted ? 0 : 1);
        click(screen.get(), "bntsair");
    }
}

// With an insert pending, the title-bar close is refused with a message; after Cancelar the screen
// closes and its dataset is closed.
TEST_F(InformationRequestsTest, TheTitleBarClosesThroughTheGuard)
{
    auto screen = openRequests();
    click(screen.get(), "bntnovo");
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Salve ou cancele as operações antes de sair")});
    EXPECT_TRUE(screen->isVisible());
    click(screen.get(), "bntcancelar");
    EXPECT_TRUE(screen->close());
    EXPECT_FALSE(screen->isVisible());
    // Closing the screen closes dm->cdsatendimento as well.
    EXPECT_FALSE(cds()->isActive());
}

// This screen's Atendimento1 action only shows "Em construção".
TEST_F(InformationRequestsTest, TheReportsMenuIsUnderConstruction)
{
    auto screen = openRequests();
    screen->findChild<QAction*>(QStringLiteral("Atendimento1"))->trigger();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Em construção")});
}

// The grid shows seven columns in a fixed order, and the status, school and grade combo boxes
// carry fixed pick lists.
TEST_F(InformationRequestsTest, ColumnsAndPickLists)
{
    auto screen = openRequests();
    QAbstractItemModel* model = child<dbw::DBGrid>(screen.get(), "DBGrid1")->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("DATA"), QStringLiteral("ALUNO"), QStringLiteral("STATUS"),
                                   QStringLiteral("ANO LETIVO"), QStringLiteral("CONTATO"),
                                   QStringLiteral("ESCOLA"), QStringLiteral("SERIE")}));
    auto items = [&](const char* name) {
        auto* combo = child<dbw::DBComboBox>(screen.get(), name);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("dbstatus"), (QStringList{QStringLiteral("AGUARDANDO"), QStringLiteral("RESOLVIDO"),
                                              QStringLiteral("PENDENTE"), QStringLiteral("PROTOCOLADO"),
                                              QStringLiteral("URGENTE"), QStringLiteral("OUTROS")}));
    const QStringList schools = items("dbescola");
    // The school list has 24 entries: three start with CMEI, the fourth is an E.E. school, and
    // OUTRO(A)S comes last.
    ASSERT_EQ(schools.size(), 24);
    EXPECT_EQ(schools.filter(QRegularExpression(QStringLiteral("^CMEI "))).size(), 3);
    EXPECT_TRUE(schools[3].startsWith(QStringLiteral("E.E. ")));
    EXPECT_EQ(schools.last(), QStringLiteral("OUTRO(A)S"));
    // The grade list has 19 entries and ends with EJA.
    EXPECT_EQ(items("dbserie").size(), 19);
    EXPECT_EQ(items("dbserie").last(), QStringLiteral("EJA"));
}

// A request's key and a desk visit's key come from one sequence, so the next visit drawn gets the
// request's key plus one.
TEST_F(InformationRequestsTest, RequestsAndDeskVisitsDrawFromOneSequence)
{
    int request = 0;
    {
        auto screen = openRequests();
        click(screen.get(), "bntnovo");
        // The key is drawn at Novo, and cancelling the insert does not give it back, as the +1
        // below shows.
        request = field("CODIGO").toInt();
        click(screen.get(), "bntcancelar");
        click(screen.get(), "bntsair");
    }
    // The desk gets the same clock through its constructor.
    TFrm_Atendimento_Geral desk(nullptr, [this] { return clock; });
    showScreen(&desk);
    click(&desk, "bntcadatendimento");
    click(&desk, "bntcadnovo");
    EXPECT_EQ(desk.cdsDetalhes()->fieldByName(QStringLiteral("CODATEND")).asInteger(), request + 1);
    click(&desk, "bntcadcancelar");
}

// Saves a picture of the screen with a new request open.
TEST_F(InformationRequestsTest, Screenshot)
{
    auto screen = openRequests();
    click(screen.get(), "bntnovo");
    screenshot(screen.get(), QStringLiteral("information_requests"));
    click(screen.get(), "bntcancelar");
}

} // namespace
