// The public service desk: visitors and their visits on four pages, the locate, the stamps of a
// new visit, and nothing typed lost whatever the clerk clicks.
#include "data/U_datamodulo.h"
#include "desk/U_atendimento_ao_publico.h"
#include "desk/U_atendimento_informacao.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBText.h"
#include "tests/desk/DeskFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

using dlg::Button;
using Page = TFrm_Atendimento_Geral::Page;

// Shown while a visitor insert or edit is pending and the clerk tries to move on.
const QString kVisitorPending = QStringLiteral("Salve ou cancele o cadastro do usuario antes de continuar");
// Shown while a visit insert is pending and the clerk tries to move on.
const QString kVisitPending = QStringLiteral("Salve ou cancele o atendimento antes de continuar");
// Shown when Incluir is pressed for a visit while no stored visitor is selected.
const QString kNoVisitor =
    QStringLiteral("Selecione na listagem um usuario ja cadastrado antes de incluir o atendimento");
// Shown when the window is left with an operation pending.
const QString kCloseGuard = QStringLiteral("Salve ou cancele as operações antes de sair");

// Builds the refusal for deleting a visitor who has visits, with the count filled in, so
// hasVisits(2) says 2 atendimento(s); a carriage return joins its two sentences.
QString hasVisits(int visits)
{
    return QStringLiteral("Este usuario tem %1 atendimento(s) registrado(s) e nao pode ser apagado.\r"
                          "Exclua antes os atendimentos dele.")
        .arg(visits);
}

// Drives TFrm_Atendimento_Geral, reading the visitors through cdsMestre and the selected visitor's
// visits through cdsDetalhes.
class ServiceDeskTest : public DeskTest
{
protected:
    std::unique_ptr<TFrm_Atendimento_Geral> openDesk()
    {
        // The clock is handed in at construction; the lambda reads clock on each call, so moving
        // clock later changes the moment the screen reads.
        auto screen = std::make_unique<TFrm_Atendimento_Geral>(nullptr, [this] { return clock; });
        showScreen(screen.get());
        return screen;
    }

    // A visitor saved at another workstation, with visits of its own.
    void addVisitor(int id, const QString& name, int visits = 0)
    {
        // The row goes straight into the database, before or after the screen reads it, depending
        // on when the test calls this.
        exec(QStringLiteral("insert into USERPUB (IDUSERPUB, NOMEUSERPUB) values (%1, '%2')")
                 .arg(id)
                 .arg(name));
        // Each visit goes in through addVisit, so a visitor created with visits = 2 has two rows
        // in ATENDIMENTO_GERAL.
        for (int v = 0; v < visits; ++v)
            addVisit(id);
    }
    void addVisit(int visitor)
    {
        // The key is drawn from SEQ_ATENDIMENTO, and the date and time are fixed at 2026-12-01
        // 09:00:00.
        exec(QStringLiteral(
                 "insert into ATENDIMENTO_GERAL (CODATEND, IDUSERPUB, DATAATEND, HORARIOATEND, OBS) "
                 "values (next value for SEQ_ATENDIMENTO, %1, '2026-12-01', '09:00:00', 'VISITA')")
                 .arg(visitor));
    }
    // Selects the visitor as the clerk does, through the search box.
    void select(TFrm_Atendimento_Geral* screen, const QString& name)
    {
        // The box is cleared first so the name is searched on its own and not appended to earlier
        // text.
        auto* box = child<QLineEdit>(screen, "Editconsultanome");
        box->clear();
        typeInto(box, name);
        // The search must land on the named visitor; a failed ASSERT here ends only this helper,
        // not the test that called it.
        ASSERT_EQ(visitorName(screen), name);
    }
    static QString visitorName(TFrm_Atendimento_Geral* screen)
    {
        // Reads the visitor under the cursor of the visitor dataset.
        return screen->cdsMestre()->fieldByName(QStringLiteral("NOMEUSERPUB")).asString();
    }
    static int visitorId(TFrm_Atendimento_Geral* screen)
    {
        return screen->cdsMestre()->fieldByName(QStringLiteral("IDUSERPUB")).asInteger();
    }
    static QString visitField(TFrm_Atendimento_Geral* screen, const char* field)
    {
        return screen->cdsDetalhes()->fieldByName(QLatin1String(field)).asString();
    }
    // Starts a visit for the visitor and types its note.
    void typeVisit(TFrm_Atendimento_Geral* screen, const QString& visitor, const QString& note)
    {
        // The visitor is selected first because a new visit takes the selected visitor's id.
        select(screen, visitor);
        click(screen, "bntcadatendimento");
        click(screen, "bntcadnovo");
        typeInto(child<dbw::DBMemo>(screen, "dbobs"), note);
    }
    // Joins the stored visit's visitor id, date, time and note with bars, so a visit reads like
    // "101|2026-12-11|14:35:50|VISITA" and one comparison checks all four.
    QString storedVisit(int key) const
    {
        return scalar(
                   QStringLiteral("select IDUSERPUB || '|' || DATAATEND || '|' || HORARIOATEND || '|' || OBS "
                                  "from ATENDIMENTO_GERAL where CODATEND = %1")
                       .arg(key))
            .toString();
    }
};

// The desk opens on the listing with its tab bar hidden and a fixed size, holds all the stored
// visitors ordered by name, and shows the visits of the visitor selected.
TEST_F(ServiceDeskTest, OpensOnTheListingWithTheSelectedVisitorsVisits)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"), 3);
    auto screen = openDesk();
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
    EXPECT_FALSE(child<QTabWidget>(screen.get(), "PageControl1")->tabBar()->isVisible());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("test_desk")); // the executable's name
    EXPECT_EQ(screen->height(), 471);
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(screen->minimumSize(), screen->maximumSize());
    ds::ClientDataSet* visitors = screen->cdsMestre();
    EXPECT_EQ(visitors->recordCount(), count(QStringLiteral("USERPUB")));
    // The visitor dataset is indexed on the name, which gives the name order the search follows.
    EXPECT_EQ(visitors->indexFieldNames(), QStringLiteral("NOMEUSERPUB"));
    // the visits follow the visitor selected
    for (int row = 0; row < visitors->recordCount(); ++row) {
        // Moving the visitor cursor row by row must bring the visits to that visitor's stored
        // count.
        visitors->moveTo(row);
        EXPECT_EQ(screen->cdsDetalhes()->recordCount(),
                  count(QStringLiteral("ATENDIMENTO_GERAL"),
                        QStringLiteral("IDUSERPUB = %1").arg(visitorId(screen.get()))))
            << visitorName(screen.get()).toStdString();
    }
}

// The search box moves the selection to the first visitor in name order that matches the typed
// text in any case, and does not filter the list.
TEST_F(ServiceDeskTest, TheSearchSelectsTheFirstMatchInNameOrderInAnyCase)
{
    // inserted out of name order, one in small letters, one accented
    addVisitor(101, QStringLiteral("ZULEICA APARECIDA"));
    // ANTUNES is inserted after APARECIDA but comes first by name, so "ZULEICA A" lands on it.
    addVisitor(102, QStringLiteral("ZULEICA ANTUNES"));
    addVisitor(103, QStringLiteral("zuleica clara"));
    addVisitor(104, QStringLiteral("áurea lima"));
    auto screen = openDesk();
    auto* box = child<QLineEdit>(screen.get(), "Editconsultanome");
    struct Row
    {
        const char* name;
        QString typed;
        QString selected; // empty: the selection does not move
    };
    const Row rows[] = {
        {"first in name order", QStringLiteral("ZULEICA A"), QStringLiteral("ZULEICA ANTUNES")},
        {"stored in small letters", QStringLiteral("ZULEICA C"), QStringLiteral("zuleica clara")},
        {"accented, any case", QStringLiteral("áurea"), QStringLiteral("áurea lima")},
        {"no match", QStringLiteral("#Q"), QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        box->clear();
        // Starting from the last visitor makes any move of the selection visible, and lets a
        // failed search be checked as no move at all.
        screen->cdsMestre()->last();
        const QString before = visitorName(screen.get());
        typeInto(box, r.typed);
        // The box shows the typed text in capitals, "áurea" as "ÁUREA", and still finds the names
        // stored in small letters.
        EXPECT_EQ(box->text(), r.typed.toUpper());
        EXPECT_EQ(visitorName(screen.get()), r.selected.isEmpty() ? before : r.selected);
        EXPECT_EQ(screen->cdsMestre()->recordCount(), count(QStringLiteral("USERPUB"))) << "nothing filtered";
    }
    // emptying the box selects the first visitor
    box->clear();
    // An empty box sends the selection back to the first visitor, record 0.
    EXPECT_EQ(screen->cdsMestre()->recNo(), 0);
}

// A new visit takes the selected visitor and the date and time of the moment Incluir is pressed,
// and saving it returns to the listing.
TEST_F(ServiceDeskTest, ANewVisitBelongsToTheSelectedVisitorStampedWhenIncluded)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    addVisitor(102, QStringLiteral("ZULEICA BRAGA"));
    auto screen = openDesk();
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntcadatendimento");
    EXPECT_EQ(screen->currentPage(), Page::Atendimento);
    click(screen.get(), "bntcadnovo");
    ds::ClientDataSet* visits = screen->cdsDetalhes();
    ASSERT_EQ(visits->state(), ds::DataSetState::Insert);
    const int key = visits->fieldByName(QStringLiteral("CODATEND")).asInteger();
    // The new key is larger than any key already stored.
    EXPECT_GT(key, scalar(QStringLiteral("select max(CODATEND) from ATENDIMENTO_GERAL")).toInt());
    EXPECT_EQ(visitField(screen.get(), "IDUSERPUB"), QStringLiteral("101"));
    EXPECT_EQ(child<QLabel>(screen.get(), "dbnomeuser")->text(), QStringLiteral("ZULEICA ANTUNES"));
    EXPECT_EQ(child<dbw::DBText>(screen.get(), "dbdataatend")->text(), QStringLiteral("11/12/2026"));
    // The fixture's moment is 11/12/2026 at 14:35:50, and both stamps show it as soon as the visit
    // is started.
    EXPECT_EQ(child<dbw::DBText>(screen.get(), "dbhorarioatend")->text(), QStringLiteral("14:35:50"));
    auto* dbobs = child<dbw::DBMemo>(screen.get(), "dbobs");
    EXPECT_EQ(QApplication::focusWidget(), dbobs);

    clock = clock.addSecs(300); // saved five minutes later
    typeInto(dbobs, QStringLiteral("ENTREGA DE DOCUMENTOS"));
    click(screen.get(), "bntcadsalvar");
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
    // Back on the listing, the search box shows the visitor's name.
    EXPECT_EQ(child<QLineEdit>(screen.get(), "Editconsultanome")->text(), QStringLiteral("ZULEICA ANTUNES"));
    // The stored time is still 14:35:50 though the clock moved on 300 seconds, so the stamp is
    // taken at Incluir, not at saving.
    EXPECT_EQ(storedVisit(key), QStringLiteral("101|2026-12-11|14:35:50|ENTREGA DE DOCUMENTOS"));
}

// While a visit is being typed, each way out or onwards is refused and the visit stays on screen,
// unsaved, until Salvar stores it.
TEST_F(ServiceDeskTest, AVisitBeingTypedIsNeverLost)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    addVisitor(102, QStringLiteral("ZULEICA BRAGA"));
    struct Row
    {
        const char* name;
        std::function<void(TFrm_Atendimento_Geral*)> attempt;
        QStringList boxes;
    };
    // Four attempts show the visit-pending box, leaving through leave() shows the close guard
    // instead, and the title-bar close is refused with no box at all.
    const Row rows[] = {
        {"Sair of the visit page", [](auto* s) { click(s, "bntcadvoltar"); }, {kVisitPending}},
        {"moving to another visitor by the search",
         [](auto* s) { child<QLineEdit>(s, "Editconsultanome")->setText(QStringLiteral("ZULEICA B")); },
         {kVisitPending}},
        {"Incluir again", [](auto* s) { click(s, "bntcadnovo"); }, {kVisitPending}},
        {"Excluir", [](auto* s) { click(s, "bntcaexcluir"); }, {kVisitPending}},
        {"Sair of the window", [](auto* s) { EXPECT_FALSE(s->leave()); }, {kCloseGuard}},
        {"the title-bar close", [](auto* s) { EXPECT_FALSE(s->close()); }, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto screen = openDesk();
        typeVisit(screen.get(), QStringLiteral("ZULEICA ANTUNES"), QStringLiteral("PROCURA POR VAGA"));
        // The key was drawn at Incluir, and the database must not hold it until Salvar.
        const int key = visitField(screen.get(), "CODATEND").toInt();
        dialogs->clear();
        r.attempt(screen.get());
        EXPECT_EQ(dialogs->texts(), r.boxes);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->currentPage(), Page::Atendimento);
        EXPECT_EQ(screen->cdsDetalhes()->state(), ds::DataSetState::Insert);
        EXPECT_EQ(visitField(screen.get(), "OBS"), QStringLiteral("PROCURA POR VAGA"));
        EXPECT_EQ(visitorId(screen.get()), 101);
        // Nothing reached the database during the refused attempt.
        EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("CODATEND = %1").arg(key)), 0);

        click(screen.get(), "bntcadsalvar");
        EXPECT_EQ(storedVisit(key), QStringLiteral("101|2026-12-11|14:35:50|PROCURA POR VAGA"));
        // Once nothing is pending, bntcadconsulta closes the window.
        click(screen.get(), "bntcadconsulta");
        EXPECT_FALSE(screen->isVisible());
    }
}

// After Cancelar the clerk can go back and select another visitor without any box, and the
// cancelled key was never stored.
TEST_F(ServiceDeskTest, CancellingTheVisitLetsTheClerkMoveOn)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    addVisitor(102, QStringLiteral("ZULEICA BRAGA"));
    auto screen = openDesk();
    typeVisit(screen.get(), QStringLiteral("ZULEICA ANTUNES"), QStringLiteral("DESISTIU"));
    const int key = visitField(screen.get(), "CODATEND").toInt();
    click(screen.get(), "bntcadcancelar");
    EXPECT_EQ(screen->currentPage(), Page::Atendimento);
    click(screen.get(), "bntcadvoltar");
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
    select(screen.get(), QStringLiteral("ZULEICA BRAGA"));
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("CODATEND = %1").arg(key)), 0);
}

// The same guard for a visitor being typed on the Usuario page: each attempt is refused, the typed
// name stays, and Salvar then stores it.
TEST_F(ServiceDeskTest, AVisitorBeingTypedIsNeverLost)
{
    struct Row
    {
        const char* name;
        std::function<void(TFrm_Atendimento_Geral*)> attempt;
        QStringList boxes;
    };
    // All but two attempts show the visitor-pending box; the navigator shows none, and leaving
    // through leave() shows the close guard.
    const Row rows[] = {
        {"Sair of the visitor page", [](auto* s) { click(s, "btnsair"); }, {kVisitorPending}},
        {"Novo again", [](auto* s) { click(s, "btnnovo"); }, {kVisitorPending}},
        {"Apagar", [](auto* s) { click(s, "btnapaga"); }, {kVisitorPending}},
        {"the navigator", [](auto* s) { tryClick(s, "nbFirst"); }, {}},
        {"a search",
         [](auto* s) { child<QLineEdit>(s, "Editconsultanome")->setText(QStringLiteral("A")); },
         {kVisitorPending}},
        {"Sair of the window", [](auto* s) { EXPECT_FALSE(s->leave()); }, {kCloseGuard}},
    };
    // saved numbers the names VISITANTE 1, VISITANTE 2 and so on, one per row, so each save stores
    // a new name.
    int saved = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto screen = openDesk();
        click(screen.get(), "bntincluir");
        ASSERT_EQ(screen->currentPage(), Page::Usuario);
        click(screen.get(), "btnnovo");
        // The visitor's key is drawn at Novo, before the name is typed.
        const int key = visitorId(screen.get());
        const QString name = QStringLiteral("VISITANTE %1").arg(++saved);
        typeInto(child<QLineEdit>(screen.get(), "dbnome"), name);
        dialogs->clear();
        r.attempt(screen.get());
        EXPECT_EQ(dialogs->texts(), r.boxes);
        EXPECT_EQ(screen->currentPage(), Page::Usuario);
        EXPECT_EQ(screen->cdsMestre()->state(), ds::DataSetState::Insert);
        EXPECT_EQ(visitorName(screen.get()), name);

        dialogs->clear();
        click(screen.get(), "btnsalva");
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
        EXPECT_EQ(scalar(QStringLiteral("select NOMEUSERPUB from USERPUB where IDUSERPUB = %1").arg(key)),
                  name);
        EXPECT_EQ(screen->currentPage(), Page::Usuario);
        // After the save, btnsair and bntcadconsulta close the window, which shows that nothing
        // was left pending.
        click(screen.get(), "btnsair");
        click(screen.get(), "bntcadconsulta");
        EXPECT_FALSE(screen->isVisible());
    }
}

// Typing into a field of a stored visitor on the Usuario page starts an edit by itself; Cancelar
// restores the stored value and Salvar stores the text in capitals.
TEST_F(ServiceDeskTest, TypingIntoAVisitorEditsItUntilSavedOrCancelled)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    auto screen = openDesk();
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntincluir");
    typeInto(child<QLineEdit>(screen.get(), "dbcidade"), QStringLiteral("cormavi"));
    EXPECT_EQ(screen->cdsMestre()->state(), ds::DataSetState::Edit);
    click(screen.get(), "btnsair");
    EXPECT_EQ(dialogs->texts(), QStringList{kVisitorPending});
    click(screen.get(), "btncancela");
    EXPECT_EQ(screen->cdsMestre()->state(), ds::DataSetState::Browse);
    // The stored city is empty, so cancelling clears the typed "cormavi" from the editor.
    EXPECT_TRUE(child<QLineEdit>(screen.get(), "dbcidade")->text().isEmpty());
    click(screen.get(), "btnaltera");
    EXPECT_EQ(screen->cdsMestre()->state(), ds::DataSetState::Edit);
    typeInto(child<QLineEdit>(screen.get(), "dbcidade"), QStringLiteral("cormavi"));
    click(screen.get(), "btnsalva");
    // "cormavi" typed in small letters is stored as CORMAVI.
    EXPECT_EQ(scalar(QStringLiteral("select CIDADEUSERPUB from USERPUB where IDUSERPUB = 101")),
              QStringLiteral("CORMAVI"));
    click(screen.get(), "btnsair");
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
}

// A name made only of spaces is refused and nothing is stored; a real name saves, with the phone
// stored in its formatted shape.
TEST_F(ServiceDeskTest, ANewVisitorNeedsAName)
{
    auto screen = openDesk();
    click(screen.get(), "bntincluir");
    click(screen.get(), "btnnovo");
    const int key = visitorId(screen.get());
    // The new key is drawn above the keys the demo visitors already hold.
    EXPECT_GT(key, 10) << "the demo visitors hold 1 to 10";
    typeInto(child<QLineEdit>(screen.get(), "dbnome"), QStringLiteral("   "));
    click(screen.get(), "btnsalva");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("O campo nome é obrigatório")});
    // The focus goes back to the name editor so the clerk can correct it.
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(screen.get(), "dbnome"));
    EXPECT_EQ(count(QStringLiteral("USERPUB"), QStringLiteral("IDUSERPUB = %1").arg(key)), 0);
    dialogs->clear();
    retype(child<QLineEdit>(screen.get(), "dbnome"), QStringLiteral("ZULEICA"));
    retype(child<QLineEdit>(screen.get(), "dbtelefone"), QStringLiteral("11987654321"));
    click(screen.get(), "btnsalva");
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")});
    // The eleven digits 11987654321 are stored as (11)98765-4321: the first two in brackets, then
    // five digits, a hyphen and the last four.
    EXPECT_EQ(scalar(QStringLiteral("select NOMEUSERPUB || '|' || TELEFONEUSERPUB from USERPUB "
                                    "where IDUSERPUB = %1")
                         .arg(key)),
              QStringLiteral("ZULEICA|(11)98765-4321"));
}

// With no visitors stored, Incluir on the visit page refuses with kNoVisitor and no visit is
// started.
TEST_F(ServiceDeskTest, IncluirNeedsASavedVisitor)
{
    // Both tables are emptied, so there is no visitor the desk could select.
    exec(QStringLiteral("delete from ATENDIMENTO_GERAL"));
    exec(QStringLiteral("delete from USERPUB"));
    auto screen = openDesk();
    click(screen.get(), "bntcadatendimento");
    click(screen.get(), "bntcadnovo");
    EXPECT_EQ(dialogs->texts(), QStringList{kNoVisitor});
    EXPECT_FALSE(screen->cdsDetalhes()->isEditing());
    // typing into the note of no visit starts nothing either
    typeInto(child<dbw::DBMemo>(screen.get(), "dbobs"), QStringLiteral("X"));
    EXPECT_FALSE(screen->cdsDetalhes()->isEditing());
    click(screen.get(), "bntcadvoltar");
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
    // Nothing was stored.
    EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL")), 0);
}

// Deleting a visitor is refused while any visit of it is stored, counted at the moment of the
// delete, and the visitor's visits stay in every case.
TEST_F(ServiceDeskTest, AVisitorWithVisitsIsNeverDeleted)
{
    struct Row
    {
        const char* name;
        int visitsAtOpening;
        int visitsSavedElsewhere;
        QStringList boxes;
        bool deleted;
    };
    // In the second row the visitor had no visits when the screen opened and one is added
    // afterwards, so the count comes from the database at the delete: hasVisits(1).
    const Row rows[] = {
        {"visits read when opened", 2, 0, {hasVisits(2)}, false},
        {"a visit saved at another workstation since", 0, 1, {hasVisits(1)}, false},
        {"no visits", 0, 0, {QStringLiteral("Deseja Excluir o cadastro?")}, true},
    };
    // id starts at 100, so the rows use visitors 101, 102 and 103, each named after its id.
    int id = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QStringLiteral("ZULEICA %1").arg(++id);
        addVisitor(id, name, r.visitsAtOpening);
        auto screen = openDesk();
        select(screen.get(), name);
        click(screen.get(), "bntincluir");
        for (int v = 0; v < r.visitsSavedElsewhere; ++v)
            addVisit(id);
        dialogs->clear();
        // Yes is queued for the confirmation, which only the visitor with no visits gets to see.
        dialogs->answer(Button::Yes);
        click(screen.get(), "btnapaga");
        EXPECT_EQ(dialogs->texts(), r.boxes);
        EXPECT_EQ(count(QStringLiteral("USERPUB"), QStringLiteral("IDUSERPUB = %1").arg(id)),
                  r.deleted ? 0 : 1);
        // The visits stay, whatever happens to the visitor.
        EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("IDUSERPUB = %1").arg(id)),
                  r.visitsAtOpening + r.visitsSavedElsewhere);
        click(screen.get(), "btnsair");
        click(screen.get(), "bntcadconsulta");
    }
}

// A visit for a visitor that was deleted in the database after the screen read it fails to save,
// and the typed visit is kept on screen.
TEST_F(ServiceDeskTest, AVisitForAVisitorDeletedElsewhereIsRefusedAndKept)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    auto screen = openDesk();
    // The visitor is still in the screen's dataset, so it can still be selected and given a visit.
    exec(QStringLiteral("delete from USERPUB where IDUSERPUB = 101"));
    typeVisit(screen.get(), QStringLiteral("ZULEICA ANTUNES"), QStringLiteral("SEM CADASTRO"));
    click(screen.get(), "bntcadsalvar");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].title, QStringLiteral("Erro ao Gravar"));
    EXPECT_TRUE(dialogs->shown()[0].text.startsWith(QStringLiteral("Atendimento NAO foi salvo")));
    EXPECT_EQ(screen->currentPage(), Page::Atendimento);
    EXPECT_TRUE(screen->cdsDetalhes()->isEditing());
    EXPECT_EQ(visitField(screen.get(), "OBS"), QStringLiteral("SEM CADASTRO"));
    // No visit row was stored for the missing visitor.
    EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("IDUSERPUB = 101")), 0);
    click(screen.get(), "bntcadcancelar");
    EXPECT_FALSE(screen->cdsDetalhes()->isEditing());
    click(screen.get(), "bntcadvoltar");
    EXPECT_EQ(screen->currentPage(), Page::Listagem);
}

// A save over a row that another workstation changed first is reported as failed and keeps the
// typed value; a delete over such a row fails too.
TEST_F(ServiceDeskTest, ChangesAnotherWorkstationMadeFirstAreNeverReportedAsSaved)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    auto screen = openDesk();
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntincluir");
    typeInto(child<QLineEdit>(screen.get(), "dbcidade"), QStringLiteral("CORMAVI"));
    // The row changes in the database after the clerk started editing, so the clerk's save runs
    // against an outdated copy.
    exec(QStringLiteral("update USERPUB set CIDADEUSERPUB = 'SANTA RITA' where IDUSERPUB = 101"));
    click(screen.get(), "btnsalva");
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].title, QStringLiteral("Erro ao Gravar"));
    EXPECT_TRUE(dialogs->shown()[0].text.startsWith(QStringLiteral("Usuario NAO foi salvo")));
    EXPECT_TRUE(screen->cdsMestre()->isEditing()) << "kept as typed";
    EXPECT_EQ(child<QLineEdit>(screen.get(), "dbcidade")->text(), QStringLiteral("CORMAVI"));
    click(screen.get(), "btncancela"); // drops it and reads what is stored
    EXPECT_EQ(child<QLineEdit>(screen.get(), "dbcidade")->text(), QStringLiteral("SANTA RITA"));

    // The stored city changes again after Cancelar read it back, so the screen's copy is outdated
    // once more when Apagar runs.
    exec(QStringLiteral("update USERPUB set CIDADEUSERPUB = 'CORMAVI' where IDUSERPUB = 101"));
    dialogs->clear();
    dialogs->answer(Button::Yes);
    click(screen.get(), "btnapaga");
    // The confirmation comes first and then the error box; the visitor stays stored and selected.
    ASSERT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(dialogs->shown()[1].title, QStringLiteral("Erro ao Excluir"));
    EXPECT_EQ(count(QStringLiteral("USERPUB"), QStringLiteral("IDUSERPUB = 101")), 1);
    EXPECT_EQ(visitorName(screen.get()), QStringLiteral("ZULEICA ANTUNES")) << "back in the list";
}

// Salvar, Cancelar and Excluir with nothing pending show no box, start no edit and keep the page.
TEST_F(ServiceDeskTest, CommandsWithNothingToDoDoNothing)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    auto screen = openDesk();
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    struct Row
    {
        const char* opens;
        Page page;
        const char* command;
        const char* back;
    };
    // Each row opens a page, runs one command there and goes back to the listing.
    const Row rows[] = {
        {"bntcadatendimento", Page::Atendimento, "bntcaexcluir", "bntcadvoltar"}, // no visit
        {"bntcadatendimento", Page::Atendimento, "bntcadsalvar", "bntcadvoltar"},
        {"bntcadatendimento", Page::Atendimento, "bntcadcancelar", "bntcadvoltar"},
        {"bntincluir", Page::Usuario, "btnsalva", "btnsair"},
        {"bntincluir", Page::Usuario, "btncancela", "btnsair"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        click(screen.get(), r.opens);
        click(screen.get(), r.command);
        EXPECT_TRUE(dialogs->texts().isEmpty());
        EXPECT_EQ(screen->currentPage(), r.page);
        EXPECT_FALSE(screen->cdsMestre()->isEditing());
        EXPECT_FALSE(screen->cdsDetalhes()->isEditing());
        click(screen.get(), r.back);
        EXPECT_EQ(screen->currentPage(), Page::Listagem);
    }
    // The visitor is still stored after all five commands.
    EXPECT_EQ(count(QStringLiteral("USERPUB"), QStringLiteral("IDUSERPUB = 101")), 1);
}

// Double-clicking a visit in the Acessos list opens it on the visit page; answering No to the
// question keeps it, and answering Yes deletes it.
TEST_F(ServiceDeskTest, DeletingAVisitAsks)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"), 2);
    auto screen = openDesk();
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntacessos");
    EXPECT_EQ(screen->currentPage(), Page::Acessos);
    auto* visits = child<dbw::DBGrid>(screen.get(), "DBGrid2");
    // The visitor was given two visits, so the list holds two rows, and the second one is opened.
    ASSERT_EQ(visits->model()->rowCount(), 2);
    emit visits->doubleClicked(visits->model()->index(1, 0));
    EXPECT_EQ(screen->currentPage(), Page::Atendimento);
    for (Button answer : {Button::No, Button::Yes}) {
        dialogs->clear();
        dialogs->answer(answer);
        click(screen.get(), "bntcaexcluir");
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Deseja Excluir o cadastro?")});
    }
    // One of the two visits is left, both in the database and in the dataset.
    EXPECT_EQ(count(QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("IDUSERPUB = 101")), 1);
    EXPECT_EQ(screen->cdsDetalhes()->recordCount(), 1);
}

// Each of the three buttons shows its page with the listing hidden, and its way back returns to
// the listing with the search empty and focused and the first visitor selected.
TEST_F(ServiceDeskTest, EachButtonShowsItsPageAndTheWayBackEmptiesTheSearch)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    auto screen = openDesk();
    auto* box = child<QLineEdit>(screen.get(), "Editconsultanome");
    const std::pair<const char*, const char*> ways[] = {
        {"bntincluir", "btnsair"}, {"bntcadatendimento", "bntcadvoltar"}, {"bntacessos", "btnvoltar"}};
    const Page pages[] = {Page::Usuario, Page::Atendimento, Page::Acessos};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ways[i].first);
        select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
        click(screen.get(), ways[i].first);
        EXPECT_EQ(screen->currentPage(), pages[i]);
        EXPECT_FALSE(child<QWidget>(screen.get(), "tbListagem")->isVisible());
        click(screen.get(), ways[i].second);
        EXPECT_EQ(screen->currentPage(), Page::Listagem);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Emptying the search on the way back moves the selection to record 0.
        EXPECT_EQ(screen->cdsMestre()->recNo(), 0) << "the first visitor";
    }
    // A double click on a visitor in the listing opens the visit page as well.
    auto* list = child<dbw::DBGrid>(screen.get(), "DBGrid1");
    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(screen->currentPage(), Page::Atendimento);
}

// The visitor grid's cell painter gives zero-based rows 1 and 3 the pale green background, and
// gives none to rows 0 and 2 or to a selected row.
TEST_F(ServiceDeskTest, EverySecondRowOnPaleGreen)
{
    auto screen = openDesk();
    const dbw::DBGrid::CellPainter& painter = child<dbw::DBGrid>(screen.get(), "DBGrid1")->cellPainter();
    auto ground = [&](int row, bool selected) {
        dbw::CellStyle style;
        // The painter is called directly and fills style; an empty background leaves the grid's
        // default.
        painter({row, 0, 0, selected}, style);
        return style.background;
    };
    EXPECT_FALSE(ground(0, false).has_value()); // row 1
    EXPECT_EQ(ground(1, false), QColor(0xC0, 0xDC, 0xC0));
    // The selection wins over the stripe: row 1, when selected, gets no background of its own.
    EXPECT_FALSE(ground(1, true).has_value());
    EXPECT_FALSE(ground(2, false).has_value());
    EXPECT_EQ(ground(3, false), QColor(0xC0, 0xDC, 0xC0));
}

// Leaving the desk drops the shared connection; the next screen connects again, and the visit
// saved before is read back.
TEST_F(ServiceDeskTest, ClosingDropsTheConnectionAndTheNextScreenConnectsAgain)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"));
    int key = 0;
    {
        auto screen = openDesk();
        typeVisit(screen.get(), QStringLiteral("ZULEICA ANTUNES"), QStringLiteral("VOLTA AMANHA"));
        key = visitField(screen.get(), "CODATEND").toInt();
        click(screen.get(), "bntcadsalvar");
        EXPECT_FALSE(screen->close()); // the title-bar close does nothing
        EXPECT_TRUE(screen->isVisible());
        // The connection is still up while the desk is open.
        EXPECT_TRUE(dm->conexao->isConnected());
        click(screen.get(), "bntcadconsulta");
        EXPECT_FALSE(screen->isVisible());
    }
    // Closing through bntcadconsulta dropped the shared connection.
    EXPECT_FALSE(dm->conexao->isConnected());
    {
        TFrm_Cad_Atendimento requests;
        showScreen(&requests);
        // The requests screen connects again when it opens and reads every request.
        EXPECT_TRUE(dm->conexao->isConnected());
        EXPECT_EQ(dm->cdsatendimento->recordCount(), count(QStringLiteral("ATENDIMENTO")));
        click(&requests, "bntsair");
    }
    auto again = openDesk();
    select(again.get(), QStringLiteral("ZULEICA ANTUNES"));
    // The desk, opened again, reads the visit that was saved before the connection was dropped.
    ASSERT_EQ(again->cdsDetalhes()->recordCount(), 1);
    EXPECT_EQ(visitField(again.get(), "CODATEND").toInt(), key);
    EXPECT_EQ(visitField(again.get(), "OBS"), QStringLiteral("VOLTA AMANHA"));
}

// Takes pictures of the listing, visit, visitor and visits pages, going back to the listing and
// selecting the visitor before each one.
TEST_F(ServiceDeskTest, Screenshots)
{
    addVisitor(101, QStringLiteral("ZULEICA ANTUNES"), 2);
    auto screen = openDesk();
    screenshot(screen.get(), QStringLiteral("desk_listagem"));
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntcadatendimento");
    screenshot(screen.get(), QStringLiteral("desk_atendimento"));
    click(screen.get(), "bntcadvoltar");
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntincluir");
    screenshot(screen.get(), QStringLiteral("desk_usuario"));
    click(screen.get(), "btnsair");
    select(screen.get(), QStringLiteral("ZULEICA ANTUNES"));
    click(screen.get(), "bntacessos");
    screenshot(screen.get(), QStringLiteral("desk_acessos"));
    click(screen.get(), "btnvoltar");
}

} // namespace
