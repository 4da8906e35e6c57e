/*
 * Tests that editors, pick-lists, a grid and a navigator bound through a DataSource to a
 * ClientDataSet show the current row and write what is typed back into its fields. SetUp creates
 * table T with three rows in a test database, opens the client data set through query and
 * provider, and shows an empty window with a vertical layout. Each test adds widgets to that
 * window, binds them by field name and drives them with simulated keys and clicks.
 * source.updateRecord() pushes editor text into the fields, stored() reads what a field then
 * holds, and boxes shown are read back through dialogs->shown().
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Conversions.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

using ds::FieldType;

// One table with a field of every kind the editors handle, and a window to hold editors.
class DataAwareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only row 1 has a date and a SEXO. Rows 2 and 3 leave DN, SEXO and OBS null, and OBS is
        // null in row 1 too, which later tests rely on.
        db.run(QStringLiteral(
            "create table T (ID integer not null primary key, NOME varchar(10), FONE varchar(20), "
            "CPF varchar(20), DN date, HORA time, OBS varchar(255), SEXO varchar(2));\n"
            "insert into T (ID, NOME, DN, SEXO) values (1, 'ANA', '2020-05-03', 'F');\n"
            "insert into T (ID, NOME) values (2, 'BIA');\n"
            "insert into T (ID, NOME) values (3, 'CAU');\n"));
        // The connection is pointed at the test database before cds.open() fetches the rows
        // through query and provider.
        connection.params() = db.params();
        cds.setProvider(&provider);
        // Each definition gives name, type, size, two flags that are true only for ID, and an edit
        // mask. Text sizes become the editors' maxLength, as the tests check (10 for NOME, 255 for
        // OBS, 2 for SEXO). Only FONE, CPF, DN and HORA carry masks.
        cds.setFieldDefs(
            {{QStringLiteral("ID"), FieldType::Integer, 0, true, true, {}},
             {QStringLiteral("NOME"), FieldType::String, 10, false, false, {}},
             {QStringLiteral("FONE"), FieldType::String, 20, false, false,
              QStringLiteral("!\\(99\\)00000-0000;1;_")},
             {QStringLiteral("CPF"), FieldType::String, 20, false, false,
              QStringLiteral("000\\.000\\.000\\-00;1;_")},
             {QStringLiteral("DN"), FieldType::Date, 0, false, false, QStringLiteral("!99/99/0000;1;_")},
             {QStringLiteral("HORA"), FieldType::Time, 0, false, false, QStringLiteral("!90:00;1;_")},
             {QStringLiteral("OBS"), FieldType::String, 255, false, false, {}},
             {QStringLiteral("SEXO"), FieldType::String, 2, false, false, {}}});
        cds.open();
        // The window owns the layout. add() appends each new widget to it.
        window.setLayout(new QVBoxLayout);
        window.show();
    }
    // The widget is parented to window, so the window owns and deletes it. W must offer
    // setDataSource(DataSource*, QString).
    template <typename W> W* add(const char* field)
    {
        auto* w = new W(&window);
        window.layout()->addWidget(w);
        w->setDataSource(&source, QLatin1String(field));
        return w;
    }
    // The cursor is put at 0 before typing, so a masked edit fills from its first free position
    // whatever was shown.
    static void typeInto(QLineEdit* edit, const QString& keys)
    {
        edit->setFocus();
        edit->setCursorPosition(0);
        for (QChar c : keys) {
            // keyClick takes a char, so non-ASCII letters such as 'ã' go as key events carrying
            // only their text with Key_unknown.
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // This reads the field of the current record, not any editor's text, so it shows what has
    // actually reached the data set.
    QVariant stored(const char* field) { return cds.fieldByName(QLatin1String(field)).value(); }

    testing_support::TestDatabase db;
    testing_support::DialogScript dialogs;
    ds::SqlConnection connection;
    ds::SqlQuery query{&connection, QStringLiteral("select * from T order by ID")};
    ds::Provider provider{&query, false};
    ds::ClientDataSet cds;
    dbw::DataSource source{&cds};
    // Declared last, so it is destroyed first, deleting its bound widgets while source and cds
    // still exist.
    QWidget window;
};

// Only digits are typed. The stored text keeps the mask's literals, and dates and times become
// QDate and QTime. DN "11122026" reads day first as 11/12/2026, which gives QDate(2026, 12, 11).
TEST_F(DataAwareTest, TypedDigitsGiveTheStoredTextOfEachMask)
{
    struct Row
    {
        const char* field;
        QString keys;
        QVariant expected;
    };
    const Row rows[] = {
        {"FONE", QStringLiteral("12345678901"), QStringLiteral("(12)34567-8901")},
        {"CPF", QStringLiteral("12345678909"), QStringLiteral("123.456.789-09")},
        {"DN", QStringLiteral("11122026"), QDate(2026, 12, 11)},
        {"HORA", QStringLiteral("0930"), QTime(9, 30)},
    };
    // Each pass adds one more DBEdit, and the earlier ones stay in the window. cancel() drops the
    // change, so the next pass starts again from row 1 as stored.
    for (const Row& r : rows) {
        cds.edit();
        auto* edit = add<dbw::DBEdit>(r.field);
        typeInto(edit, r.keys);
        // The box is left before updateRecord, as a user would leave it.
        edit->clearFocus();
        source.updateRecord();
        EXPECT_EQ(stored(r.field), r.expected) << r.field;
        cds.cancel();
    }
}

TEST_F(DataAwareTest, EmptiedDateStoresNullAndHalfDateFailsOnSave)
{
    auto* dn = add<dbw::DBEdit>("DN");
    // Row 1's 2020-05-03 is shown day first.
    EXPECT_EQ(dn->displayText(), QStringLiteral("03/05/2020"));
    // Editing must start first. In Browse state the editors take no keys, as TypingWhileBrowsing
    // shows.
    cds.edit();
    dn->setFocus();
    dn->selectAll();
    QTest::keyClick(dn, Qt::Key_Backspace);
    source.updateRecord();
    EXPECT_TRUE(stored("DN").isNull());
    // editText shows the emptied mask with its blanks as spaces.
    EXPECT_EQ(dn->editText(), QStringLiteral("  /  /    "));

    typeInto(dn, QStringLiteral("1112"));
    // Typing starts at position 0, so "1112" fills day and month and leaves the year blank, which
    // cannot convert.
    EXPECT_THROW(source.updateRecord(), ds::ConversionError) << "11/12/ is no date";
}

// An impossible date typed and "Gravar" clicked: the box comes once per click (when the box
// is left), the click saves nothing, and the focus goes back to the date.
TEST_F(DataAwareTest, ImpossibleDateGivesOneBoxPerClickOnSave)
{
    auto* dn = add<dbw::DBEdit>("DN");
    auto* save = new QPushButton(QStringLiteral("Gravar"), &window);
    window.layout()->addWidget(save);
    int saves = 0;
    // saves grows only when updateRecord returns normally, so it counts saves that succeeded. A
    // failure inside guarded ends in the box checked below.
    QObject::connect(save, &QPushButton::clicked, &window, [&] {
        dlg::guarded(&window, [&] {
            source.updateRecord();
            ++saves;
        });
    });
    window.activateWindow();
    cds.edit();
    // The digits fit the mask but give 31/02/2020, a day February does not have.
    typeInto(dn, QStringLiteral("31022020"));
    // size_t is used so click compares directly with shown().size().
    for (size_t click = 1; click <= 2; ++click) {
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(dialogs->shown().size(), click);
        EXPECT_EQ(dialogs->shown().back().text, QStringLiteral("'31/02/2020' não é uma data válida"));
        EXPECT_EQ(saves, 0);
        // After the box, focus is back on the date so it can be mended.
        EXPECT_EQ(QApplication::focusWidget(), dn);
    }

    // Mended, the next click saves.
    typeInto(dn, QStringLiteral("28022020"));
    QTest::mouseClick(save, Qt::LeftButton);
    QApplication::processEvents();
    // No new box: the count stays at the two from the failed clicks.
    EXPECT_EQ(dialogs->shown().size(), 2u);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stored("DN"), QDate(2020, 2, 28));
}

TEST_F(DataAwareTest, WidthLimitAndForcedCase)
{
    auto* nome = add<dbw::DBEdit>("NOME");
    // NOME is varchar(10), so the editor takes at most 10 characters.
    EXPECT_EQ(nome->maxLength(), 10);
    nome->setCharCase(dbw::CharCase::Upper);
    cds.edit();
    nome->setFocus();
    nome->selectAll();
    // The stored "ANA" is cleared first so the typed text starts at an empty field.
    QTest::keyClick(nome, Qt::Key_Backspace);
    typeInto(nome, QStringLiteral("joão da silva"));
    // The 13 typed characters are cut to 10 and upper-cased, 'ã' included. The field already holds
    // them without updateRecord.
    EXPECT_EQ(stored("NOME").toString(), QStringLiteral("JOÃO DA SI"));
    auto* obs = add<dbw::DBEdit>("OBS");
    obs->setCharCase(dbw::CharCase::Lower);
    typeInto(obs, QStringLiteral("Ana@Escola.BR"));
    EXPECT_EQ(stored("OBS").toString(), QStringLiteral("ana@escola.br"));
}

// A memo bound to a text column takes no more than the column holds, typed, pasted or composed;
// text already in it may be replaced by as much as it frees. A pick-list typed into, likewise.
TEST_F(DataAwareTest, MemosAndTypedPickListsStopAtTheColumnsWidth)
{
    auto* obs = add<dbw::DBMemo>("OBS");
    EXPECT_EQ(obs->maxLength(), 255);
    cds.edit();
    obs->setFocus();
    // Each paste replaces all the text: 254 fits, and 255, 256 and 65536 all end at 255. The field
    // follows the memo after every paste.
    for (const qsizetype length : {qsizetype(254), qsizetype(255), qsizetype(256), qsizetype(65536)}) {
        obs->selectAll();
        QApplication::clipboard()->setText(QString(length, QLatin1Char('a')));
        obs->paste();
        EXPECT_EQ(obs->toPlainText().size(), std::min<qsizetype>(length, 255)) << length;
        EXPECT_EQ(stored("OBS").toString(), obs->toPlainText()) << length;
    }
    QTest::keyClicks(obs, QStringLiteral("xy"));
    EXPECT_EQ(obs->toPlainText(), QString(255, QLatin1Char('a'))) << "full: typing adds nothing";
    QTest::keyClick(obs, Qt::Key_Return);
    EXPECT_EQ(obs->toPlainText().size(), 255) << "nor a line break";
    // One character freed: 'ç' fits, then 'é' finds no room, leaving 254 'a' plus 'ç'.
    QTest::keyClick(obs, Qt::Key_Backspace);
    for (const QString& letter : {QStringLiteral("ç"), QStringLiteral("é")})
        QTest::sendKeyEvent(QTest::Click, obs, Qt::Key_unknown, letter, Qt::NoModifier);
    EXPECT_EQ(obs->toPlainText(), QString(254, QLatin1Char('a')) + QStringLiteral("ç"));
    // Text committed by an input method into the full memo is refused as well.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ãõ"));
    QApplication::sendEvent(obs, &composed);
    EXPECT_EQ(obs->toPlainText().size(), 255);
    obs->selectAll();
    // The emoji is two UTF-16 units. Only one of 255 would fit after the 254 'b', and that would
    // split the pair, so it is left out whole.
    QApplication::clipboard()->setText(QString(254, QLatin1Char('b')) + QStringLiteral("😀"));
    obs->paste();
    EXPECT_EQ(obs->toPlainText(), QString(254, QLatin1Char('b'))) << "no half of a character";

    auto* sexo = add<dbw::DBComboBox>("SEXO");
    sexo->setAllowTyping(true);
    // A pick-list that allows typing limits its line edit to SEXO's 2.
    EXPECT_EQ(sexo->lineEdit()->maxLength(), 2);
    auto* unlimited = add<dbw::DBMemo>("ID");
    // An integer column gives 0, no limit.
    EXPECT_EQ(unlimited->maxLength(), 0) << "not a text column";
}

TEST_F(DataAwareTest, TypingWhileBrowsingChangesNothingUnlessAutoEdit)
{
    auto* nome = add<dbw::DBEdit>("NOME");
    auto* obs = add<dbw::DBMemo>("OBS");
    auto* sexo = add<dbw::DBComboBox>("SEXO");
    sexo->setItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("ND")});
    // While the data set browses, the editors are read-only. The keys below change neither the
    // widgets nor the fields.
    EXPECT_TRUE(nome->isReadOnly());
    typeInto(nome, QStringLiteral("X"));
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("Y"));
    EXPECT_EQ(cds.state(), ds::DataSetState::Browse);
    EXPECT_EQ(nome->text(), QStringLiteral("ANA"));
    EXPECT_EQ(stored("NOME").toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(stored("OBS").isNull());
    EXPECT_EQ(sexo->currentText(), QStringLiteral("F"));

    source.setAutoEdit(true);
    nome->setFocus();
    // Position 3 is just after "ANA". With autoEdit the key puts the data set into Edit and writes
    // "ANAX" at once.
    nome->setCursorPosition(3);
    QTest::keyClicks(nome, QStringLiteral("X"));
    EXPECT_EQ(cds.state(), ds::DataSetState::Edit);
    EXPECT_EQ(stored("NOME").toString(), QStringLiteral("ANAX"));
}

TEST_F(DataAwareTest, EditorsFollowTheCurrentRowAndPickListStoresItsItem)
{
    auto* nome = add<dbw::DBEdit>("NOME");
    auto* id = add<dbw::DBText>("ID");
    auto* sexo = add<dbw::DBComboBox>("SEXO");
    sexo->setItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("ND")});
    EXPECT_FALSE(sexo->isEditable()) << "no typing into the pick-list";
    cds.next();
    EXPECT_EQ(nome->text(), QStringLiteral("BIA"));
    EXPECT_EQ(id->text(), QStringLiteral("2"));
    // Row 2 has a null SEXO, which matches no item, so nothing is selected.
    EXPECT_EQ(sexo->currentIndex(), -1);
    cds.edit();
    sexo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated. Emitting it stands for a pick made by the user,
    // which is what stores the item (index 2, "ND").
    emit sexo->activated(2);
    EXPECT_EQ(stored("SEXO").toString(), QStringLiteral("ND"));
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BEA"));
    EXPECT_EQ(nome->text(), QStringLiteral("BEA")) << "re-read on fieldChanged";
    cds.cancel();
    // cancel() restores the field, and the editor re-reads it.
    EXPECT_EQ(nome->text(), QStringLiteral("BIA"));
    cds.close();
    EXPECT_EQ(nome->text(), QString());
}

// A stored value that is none of the items (taken off the list since, or written by an older
// copy) shows as it is, is read by the screen and saved as it is until another item is picked.
TEST_F(DataAwareTest, PickListShowsAndKeepsAStoredValueThatIsNotAnItem)
{
    // Row 2 now holds 'X', which is not in the items. The data set is reopened to read it.
    db.run(QStringLiteral("update T set SEXO = 'X' where ID = 2;"));
    cds.close();
    cds.open();
    auto* sexo = add<dbw::DBComboBox>("SEXO");
    sexo->setItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("ND")});
    struct Row
    {
        int recNo;
        QString shown;
    };
    const Row rows[] = {{1, QStringLiteral("F")}, {2, QStringLiteral("X")}, {3, QString()}};
    for (const Row& r : rows) {
        // recNo in the rows counts from 1, moveTo from 0.
        cds.moveTo(r.recNo - 1);
        EXPECT_EQ(sexo->fieldText(), r.shown) << r.recNo;
    }
    cds.moveTo(1);
    const QImage unlisted = sexo->grab().toImage();
    sexo->setItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("ND"), QStringLiteral("X")});
    // The same pixels with and without 'X' in the list: an unlisted value looks like a listed one.
    EXPECT_EQ(unlisted, sexo->grab().toImage()) << "painted as a listed value";
    sexo->setItems({QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("ND")});

    cds.moveTo(1);
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BEA"));
    source.updateRecord();
    // Posting a change to another field keeps the unlisted 'X'.
    cds.post();
    EXPECT_EQ(stored("SEXO").toString(), QStringLiteral("X"));
    cds.edit();
    sexo->setCurrentIndex(0);
    emit sexo->activated(0);
    EXPECT_EQ(stored("SEXO").toString(), QStringLiteral("M"));
    EXPECT_EQ(sexo->fieldText(), QStringLiteral("M"));
}

TEST_F(DataAwareTest, GridAndDataSetKeepTheSameRowBothWays)
{
    auto* grid = new dbw::DBGrid(&window);
    window.layout()->addWidget(grid);
    grid->setDataSource(&source);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    grid->selectRow(2);
    // Grid row and recNo() both count from 0.
    EXPECT_EQ(cds.recNo(), 2);
    cds.first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    cds.setFilter(QStringLiteral("NOME like 'B%'"));
    cds.setFiltered(true);
    // Only BIA starts with 'B'.
    EXPECT_EQ(grid->model()->rowCount(), 1);

    cds.setFiltered(false);
    const int editedRow = cds.recNo();
    cds.edit();
    // Picks a row other than the one being edited: row 2 when at 0, otherwise row 0.
    grid->selectRow(editedRow == 0 ? 2 : 0);
    // Queued reactions to the selection are run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(cds.recNo(), editedRow) << "the row being edited is kept";
    EXPECT_EQ(grid->currentIndex().row(), editedRow);
    EXPECT_TRUE(cds.isEditing());
}

TEST_F(DataAwareTest, NavigatorMovesAndRestsWhileEditing)
{
    auto* nav = new dbw::DBNavigator(&window);
    window.layout()->addWidget(nav);
    nav->setDataSource(&source);
    auto* next = nav->findChild<QToolButton*>(QStringLiteral("nbNext"));
    auto* first = nav->findChild<QToolButton*>(QStringLiteral("nbFirst"));
    EXPECT_FALSE(first->isEnabled());
    next->click();
    EXPECT_EQ(cds.recNo(), 1);
    nav->findChild<QToolButton*>(QStringLiteral("nbLast"))->click();
    // Three rows: Last gives recNo 2, where Next is disabled.
    EXPECT_EQ(cds.recNo(), 2);
    EXPECT_FALSE(next->isEnabled());
    cds.edit();
    // While editing, First stays disabled even though the row moves no more.
    EXPECT_FALSE(first->isEnabled());
}

// 100,000 rows: the grid paints only what is in view, and nothing is done per row.
TEST_F(DataAwareTest, GridOverAHundredThousandRowsStaysFast)
{
    // D goes 0, then 0..1, 0..3, 0..7, 0..15, and is cut to 0..9. Five copies joined give 10^5
    // rows with digit-built IDs 10..100009, clear of 1..3. NOME runs N0..N99, and SEXO is 'M' when
    // a.D is even.
    db.run(
        QStringLiteral("create table D (D integer);\n"
                       "insert into D select 0 from rdb$database;\n"
                       "insert into D select D + 1 from D;\n"
                       "insert into D select D + 2 from D;\n"
                       "insert into D select D + 4 from D;\n"
                       "insert into D select D + 8 from D;\n"
                       "delete from D where D > 9;\n"
                       "insert into T (ID, NOME, SEXO) select 10 + a.D + 10 * b.D + 100 * c.D + 1000 * e.D + "
                       "10000 * f.D, 'N' || (a.D + 10 * b.D), iif(mod(a.D, 2) = 0, 'M', 'F') "
                       "from D a, D b, D c, D e, D f;\n"));
    cds.refresh();
    // 100000 added rows plus the three from SetUp.
    ASSERT_EQ(cds.recordCount(), 100003);
    auto* grid = new dbw::DBGrid(&window);
    window.layout()->addWidget(grid);
    window.resize(500, 400);
    grid->show();
    window.layout()->activate();
    int painted = 0;
    const int sexo = cds.fieldIndex(QStringLiteral("SEXO"));
    // Counts every painted cell and shades 'M' rows. It reads the value by grid row through
    // cds.value, not by moving the record.
    grid->setCellPainter([&](const dbw::CellInfo& cell, dbw::CellStyle& style) {
        ++painted;
        if (cds.value(cell.row, sexo).toString() == QLatin1String("M"))
            style.background = QColor(192, 220, 192);
    });
    // Timed together: binding, the jump to the last row, a paint, filtering and a second paint,
    // all under 1.5 s.
    QElapsedTimer timer;
    timer.start();
    grid->setDataSource(&source);
    cds.last();
    (void)window.grab();
    // 'N9%' matches N9 and N90..N99, 11 values of a.D + 10 * b.D, each with 1000 rows: 11000 rows.
    cds.setFilter(QStringLiteral("NOME like 'N9%'"));
    cds.setFiltered(true);
    (void)window.grab();
    EXPECT_LT(timer.elapsed(), 1500);
    std::cout << "grid over 100,000 rows: " << timer.elapsed() << " ms, " << painted << " cells painted\n";
    EXPECT_GT(painted, 0);
    // Two paints of the rows in view stay under 2000 cells, far below one per row.
    EXPECT_LT(painted, 2000) << "only the rows in view are painted";
    EXPECT_EQ(grid->currentIndex().row(), cds.recNo());
}

} // namespace
