// Every masked editor of the program (CPF, telephones, dates, times): a click into it leaves
// the cursor where typing belongs, whatever the place clicked, and the value typed is the
// value stored.
#include "data/U_datamodulo.h"
#include "desk/U_atendimento_ao_publico.h"
#include "desk/U_atendimento_informacao.h"
#include "forms/RecordScreen.h"
#include "platform/widgets/DBEdit.h"
#include "referral/U_Cad_Alunos.h"
#include "registers/U_Cad_Colaborador.h"
#include "registers/U_Cad_Funcionario.h"
#include "registers/U_agendamento.h"
#include "registers/U_agendamento_Grid.h"
#include "registers/U_cad_cronograma_escolar.h"
#include "registers/U_cad_escola.h"
#include "registration/U_cad_escolar_anual.h"
#include "tests/support/ScreenTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace screen_driver;

namespace {

// What is typed into a box of each mask, what it then shows, and what the database keeps.
struct Typed
{
    // Only the characters sent by QTest::keyClicks; the mask supplies the literals itself.
    QString keys;
    // The text displayText must show afterwards, literals included.
    QString shown;
    // Its type picks the comparison after the save: a QDate or QTime is compared as such, anything
    // else as a string.
    QVariant stored;
};

// Matches by prefix, so a mask with a blank-character suffix such as "09:99;_" still matches its
// entry.
Typed typedFor(const QString& inputMask)
{
    if (inputMask.startsWith(u"(00)99999-9999"))
        return {QStringLiteral("64912345678"), QStringLiteral("(64)91234-5678"),
                QStringLiteral("(64)91234-5678")};
    if (inputMask.startsWith(u"999.999.999-99"))
        return {QStringLiteral("12345678909"), QStringLiteral("123.456.789-09"),
                QStringLiteral("123.456.789-09")};
    // Day first: "05032020" shows as 05/03/2020 and must be read back as 5 March 2020.
    if (inputMask.startsWith(u"00/00/9999"))
        return {QStringLiteral("05032020"), QStringLiteral("05/03/2020"), QDate(2020, 3, 5)};
    // Checked before the "09:99" case, because that shorter prefix also starts this mask and would
    // otherwise take it.
    if (inputMask.startsWith(u"09:99:99"))
        return {QStringLiteral("093015"), QStringLiteral("09:30:15"), QStringLiteral("09:30:15")};
    if (inputMask.startsWith(u"09:99"))
        return {QStringLiteral("0930"), QStringLiteral("09:30"), QTime(9, 30)};
    // Non-fatal: the failure names the mask, and the caller still gets an empty Typed and goes on.
    ADD_FAILURE() << "no keys for the mask " << inputMask.toStdString();
    return {};
}

// Where the mouse lands in the box: near its right edge, past any text; at the character boundary
// after position 2; or 3 pixels from the left edge.
enum class Where { RightOfTheText, BetweenTheFirstLiterals, AtTheStart };

// Gives the failure message for each place in typeEveryWay.
const char* nameOf(Where where)
{
    switch (where) {
    case Where::RightOfTheText:
        return "right of the text";
    case Where::BetweenTheFirstLiterals:
        return "between the first literals";
    case Where::AtTheStart:
        return "at the start";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

void clickInto(QLineEdit* box, Where where)
{
    // The default point, 4 pixels inside the right edge at half the height, is the
    // right-of-the-text place.
    QPoint at(box->width() - 4, box->height() / 2);
    if (where == Where::AtTheStart) {
        at.setX(3);
    } else if (where == Where::BetweenTheFirstLiterals) {
        // Moves the cursor to position 2 and asks the box where its cursor rectangle is, so the
        // click lands on that boundary whatever the font; the click then places the cursor by
        // itself.
        box->setCursorPosition(2);
        at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    }
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, at);
}

// Clears the box through a Delete key on a full selection, as typing would.
void empty(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

// Typed into from elsewhere, by a click at each place, and (an editor, whose text stays put)
// once in two halves with a click right of the text between them; the box keeps the whole value.
enum class Halves { Too, No };
// For each of the three places: empties the box, moves the focus to another widget so the click is
// also a focus-in, clicks and types all the keys. Unless Halves::No, a fourth pass types the first
// half, clicks right of the text again while the box has the focus, and types the rest.
void typeEveryWay(QLineEdit* box, QWidget* elsewhere, const Typed& typed, Halves halves = Halves::Too)
{
    for (Where where : {Where::RightOfTheText, Where::BetweenTheFirstLiterals, Where::AtTheStart}) {
        empty(box);
        elsewhere->setFocus();
        clickInto(box, where);
        QTest::keyClicks(box, typed.keys);
        EXPECT_EQ(box->displayText(), typed.shown) << nameOf(where);
    }
    if (halves == Halves::No)
        return;
    empty(box);
    elsewhere->setFocus();
    clickInto(box, Where::RightOfTheText);
    // Integer division: an 11-key telephone splits into 5 and 6 keys, "64912" then "345678"; a
    // date's 8 keys into 4 and 4.
    const qsizetype half = typed.keys.size() / 2;
    QTest::keyClicks(box, typed.keys.left(half));
    clickInto(box, Where::RightOfTheText);
    QTest::keyClicks(box, typed.keys.mid(half));
    EXPECT_EQ(box->displayText(), typed.shown) << "in two halves";
}

class MaskedEditors : public testing_support::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    }
    // Reads one column of the row whose key column equals value; table, column and key go into the
    // SQL unquoted.
    QVariant stored(const QString& table, const QString& column, const QString& key, int value) const
    {
        // The first arg fills %1, %2 and %3 with column, table and key in that order; the second
        // fills %4 with the integer.
        return scalar(QStringLiteral("select %1 from %2 where %3 = %4").arg(column, table, key).arg(value));
    }
};

// Lets the table hold screens of different classes under one std::function type; each call makes a
// new parentless screen, owned by the unique_ptr in the loop.
template <class Screen> std::function<RecordScreen*()> make()
{
    return [] { return new Screen(nullptr); };
}

TEST_F(MaskedEditors, EveryRegistersMaskedEditorTakesWhatIsTypedAfterAClick)
{
    const struct
    {
        const char* name;
        std::function<RecordScreen*()> create;
        const char* start;      // the button that opens a row
        const char* nameEditor; // filled first, or none
        // The table and key column where the saved row is read back.
        const char* table;
        const char* key;
    } registers[] = {
        {"escolas", make<TFrm_Cad_Escola>(), "bntnovo", "dbnome", "ESCOLA", "ESCOLA_ID"},
        {"colaboradores", make<TFrm_Cad_Colaborador>(), "bntnovo", "dbnome", "COLABORADOR",
         "CODIGO_COLABORADOR"},
        {"funcionarios", make<TFrm_Cad_Funcionario>(), "bntnovo", "dbnome", "FUNCIONARIO", "ID"},
        {"cronograma", make<TFrm_Cad_Cronograma_Escolar>(), "bnteditar", nullptr, "CAD_ESCOLAR_CRON", "ID"},
        {"informacao", make<TFrm_Cad_Atendimento>(), "bntnovo", "dbnome", "ATENDIMENTO", "CODIGO"},
        {"encaminhamento", make<TFrm_Cad_Aluno>(), "bntnovo", "dbnome", "ENCAMINHAMENTO", "CODIGO"},
        {"cadastro escolar", make<TFrm_Cad_Escolar_Anual>(), "bntnovo", "dbnome", "CAD_ESCOLAR_ANUAL",
         "CODIGO"},
    };
    // Per register: open a row, give it a name, type into every enabled masked editor, save, then
    // read each editor's column back from the database.
    for (const auto& r : registers) {
        SCOPED_TRACE(r.name);
        const std::unique_ptr<RecordScreen> screen(r.create());
        showScreen(screen.get());
        click(screen.get(), r.start);
        // The cronograma edits an existing row, so no name is typed.
        if (r.nameEditor)
            typeInto(child<QLineEdit>(screen.get(), r.nameEditor), QStringLiteral("TESTE DAS MASCARAS"));
        // Keeps each editor with what was typed into it until the save, when the stored values can
        // be checked.
        std::vector<std::pair<dbw::DBEdit*, Typed>> typedInto;
        const QList<dbw::DBEdit*> editors = screen->findChildren<dbw::DBEdit*>();
        for (dbw::DBEdit* box : editors) {
            // Editors without a mask and disabled ones are left out.
            if (box->inputMask().isEmpty() || !box->isEnabled())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            // the focus starts in another editor, as when the clerk comes from it
            const auto other = std::find_if(editors.begin(), editors.end(), [&](dbw::DBEdit* e) {
                return e != box && e->isEnabled() && e->isVisibleTo(screen.get());
            });
            // Fails the whole test, not just this editor, when the screen has no other enabled
            // visible editor.
            ASSERT_NE(other, editors.end());
            const Typed typed = typedFor(box->inputMask());
            typeEveryWay(box, *other, typed);
            typedInto.emplace_back(box, typed);
        }
        // A register whose editors are all unmasked or disabled fails here.
        EXPECT_FALSE(typedInto.empty()) << "no masked editor";
        dialogs->answer(dlg::Button::Yes); // "save all the same?" when the name looks repeated
        dialogs->clear();
        click(screen.get(), "bntgravar");
        EXPECT_TRUE(dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")))
            << dialogs->texts().join(u'|').toStdString();
        // The key is taken from the screen's data set after the save, so it is the row just
        // written.
        const int key = screen->dataSet()->fieldByName(QLatin1String(r.key)).asInteger();
        for (const auto& [box, typed] : typedInto) {
            const QVariant value =
                stored(QLatin1String(r.table), box->fieldName(), QLatin1String(r.key), key);
            // A date or time is compared as a value, so the form in which the database returns it
            // does not matter.
            if (typed.stored.typeId() == QMetaType::QDate)
                EXPECT_EQ(value.toDate(), typed.stored.toDate()) << box->objectName().toStdString();
            else if (typed.stored.typeId() == QMetaType::QTime)
                EXPECT_EQ(value.toTime(), typed.stored.toTime()) << box->objectName().toStdString();
            else
                EXPECT_EQ(value.toString(), typed.stored.toString()) << box->objectName().toStdString();
        }
        // Closes the screen before the next register's is built.
        screen->leave();
    }
}

// The desk's TELEFONE box, where the clerk found the lost digit.
TEST_F(MaskedEditors, TheDesksTelephone)
{
    // The visitor screen takes its clock as a function, here the fixture's now().
    TFrm_Atendimento_Geral screen(nullptr, [] { return now(); });
    showScreen(&screen);
    // These two buttons open a new visitor row.
    click(&screen, "bntincluir");
    click(&screen, "btnnovo");
    auto* name = child<QLineEdit>(&screen, "dbnome");
    // The name is filled first and also serves as the widget the focus comes from.
    typeInto(name, QStringLiteral("VISITANTE DAS MASCARAS"));
    auto* telefone = child<QLineEdit>(&screen, "dbtelefone");
    typeEveryWay(telefone, name, typedFor(telefone->inputMask()));
    click(&screen, "btnsalva");
    // The new visitor's key, read from the master data set after the save.
    const int key = screen.cdsMestre()->fieldByName(QStringLiteral("IDUSERPUB")).asInteger();
    EXPECT_EQ(
        stored(QStringLiteral("USERPUB"), QStringLiteral("TELEFONEUSERPUB"), QStringLiteral("IDUSERPUB"), key)
            .toString(),
        QStringLiteral("(64)91234-5678"));
    click(&screen, "btnsair");
    click(&screen, "bntcadconsulta");
}

// The referral register's telephone search box finds a request typed after a click anywhere.
TEST_F(MaskedEditors, TheTelephoneSearchBox)
{
    // Request 3 gets the telephone typed below, so the search has one row to find.
    exec(QStringLiteral("update ENCAMINHAMENTO set CONTATO_1 = '(64)91234-5678' where CODIGO = 3"));
    TFrm_Cad_Aluno screen;
    showScreen(&screen);
    auto* box = child<QLineEdit>(&screen, "edtbusca_contato");
    // a click into a search box starts from the whole list with the boxes emptied
    typeEveryWay(box, child<QLineEdit>(&screen, "Editbusca"), typedFor(box->inputMask()), Halves::No);
    // A prefix match: the typed telephone followed by %.
    EXPECT_EQ(dm->cdsaluno->filter(), QStringLiteral("CONTATO_1 like '(64)91234-5678%'"));
    // The current row after the search is request 3.
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger(), 3);
    screen.leave();
}

// The agenda's time, date and telephone are typed in the grid's cells.
TEST_F(MaskedEditors, TheAgendasCells)
{
    // A fixed clock, so the new agenda row is always on the same day and hour.
    TForm_Agenda screen(nullptr, [] { return QDateTime(QDate(2026, 12, 11), QTime(10, 0)); });
    showScreen(&screen);
    click(&screen, "speed_agenda");
    // The key of the row the click added, used to read it back after the save.
    const int key = dm->cdsagenda->fieldByName(QStringLiteral("CONT")).asInteger();
    auto* grid = child<registers::AgendaGrid>(&screen, "DBGrid1");
    const struct
    {
        const char* column;
        Typed typed;
    } cells[] = {
        {"HORA", typedFor(QStringLiteral("09:99;_"))},
        {"FONE", typedFor(QStringLiteral("(00)99999-9999;_"))},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.column);
        int column = -1;
        // The column is found by its header text; with no match it stays -1 and the assertion
        // stops the test.
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(cell.column))
                column = c;
        }
        ASSERT_GE(column, 0);
        // Same row, the wanted column; edit opens the cell's editor, which then holds the focus
        // and is taken from there.
        const QModelIndex index = grid->model()->index(grid->currentIndex().row(), column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        empty(editor);
        clickInto(editor, Where::RightOfTheText);
        QTest::keyClicks(editor, cell.typed.keys);
        EXPECT_EQ(editor->displayText(), cell.typed.shown);
        // Return commits the cell before the next one is edited.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    typeInto(child<QWidget>(&screen, "DBMemo1"), QStringLiteral("Matrícula"));
    // Answers yes to the box the save raises.
    dialogs->answer(dlg::Button::Yes);
    click(&screen, "speed_salvar");
    const QString where = QStringLiteral(" from TBAGENDA where CONT = %1").arg(key);
    EXPECT_EQ(scalar(QStringLiteral("select HORA") + where).toTime(), QTime(9, 30));
    EXPECT_EQ(scalar(QStringLiteral("select FONE") + where).toString(), QStringLiteral("(64)91234-5678"));
}

} // namespace
