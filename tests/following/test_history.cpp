// The history of each request: written by the database in the change's own transaction,
// whichever workstation or program makes it; shown newest first and printed.
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBGrid.h"
#include "tests/following/FollowingFixture.h"

#include <QAction>
#include <QTabWidget>

namespace {

// Each test starts from requests 7 and 8 in one known state and from an empty history table, so
// the expected history lines can be written out word for word.
class History : public FollowingTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first because the exec calls below need the database it prepares.
        FollowingTest::SetUp();
        // Gives 7 and 8 the same status, school, grade, shift and user. The expected "previous"
        // values below come from here: MATUTINO before VESPERTINO, and AGUARDANDO before
        // ENCAMINHADO.
        exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'AGUARDANDO', NOME_ESCOLAS = 'CMEI PEQUENO "
                            "PRINCIPE', NOMES_SERIES = 'MATERNAL II', NOMES_TURNOS = 'MATUTINO', USUARIO = "
                            "'SUPORTE' where CODIGO in (7, 8)"));
        // The delete has to come after the update. As the raw-statement test below shows, an
        // update of these columns writes history itself, so each test sees only the lines it
        // causes.
        exec(QStringLiteral("delete from ENCAMINHAMENTO_HISTORICO"));
    }
    // "OPERACAO CAMPO: ANTERIOR -> NOVO (USUARIO)", newest first.
    QStringList lines(int key) const
    {
        // Reads through its own connection and read transaction, so it sees only committed
        // history, as another workstation would. Ordering by ID descending puts the newest line
        // first. A null value formats as an empty string, which is why an emptied field prints as
        // "MATERNAL II ->  (SUPORTE)".
        fb::Connection connection;
        connection.attach({QString(), demo->databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
        fb::Transaction tx = connection.startReadTransaction();
        fb::Statement st(tx,
                         QStringLiteral("select OPERACAO, CAMPO, VALOR_ANTERIOR, VALOR_NOVO, USUARIO from "
                                        "ENCAMINHAMENTO_HISTORICO where CODIGO_ENCAMINHAMENTO = :c order by "
                                        "ID desc"));
        // Binds the request code to the :c placeholder by name.
        st.bind(QStringLiteral("c"), key);
        st.open();
        QStringList out;
        while (st.next()) {
            out << QStringLiteral("%1 %2: %3 -> %4 (%5)")
                       .arg(st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                            st.value(3).toString(), st.value(4).toString());
        }
        st.close();
        // Only ends the read transaction; nothing was written.
        tx.commit();
        return out;
    }
};

// The user in each line is the signed-in VIDA, not the SUPORTE that SetUp wrote into USUARIO. The
// test also checks that the date and time are filled in by the server.
TEST_F(History, AChangeThroughTheRegisterIsRecordedWithItsUserAndServerTime)
{
    open();
    select(7);
    // The record must be in edit mode before the combos take a new value.
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("ENCAMINHADO"));
    pick(w<dbw::DBComboBox>("db_look_turno"), QStringLiteral("VESPERTINO"));
    click(screen.get(), "bntgravar");
    // One save of two fields gives two lines. The shift line is listed first because it has the
    // higher ID, and the status line follows.
    EXPECT_EQ(lines(7), (QStringList{QStringLiteral("ALTERACAO TURNO: MATUTINO -> VESPERTINO (VIDA)"),
                                     QStringLiteral("ALTERACAO STATUS: AGUARDANDO -> ENCAMINHADO (VIDA)")}));
    // DATA must equal the server's current_date and HORA must be set on both lines.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ENCAMINHAMENTO_HISTORICO where DATA = current_date "
                                    "and HORA is not null")),
              2);

    // the tab lists them, newest first, and follows the grid
    w<QTabWidget>("PageControl1")->setCurrentWidget(w<QWidget>("tbhistorico"));
    // In this grid, column 2 holds the user, column 4 the field, column 5 the previous value and
    // column 6 the new value.
    auto* grid = w<dbw::DBGrid>("dbgrid_historico");
    // ASSERT here so the index calls below never read rows that are not there.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QStringLiteral("TURNO"));
    EXPECT_EQ(grid->model()->index(0, 5).data().toString(), QStringLiteral("MATUTINO"));
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QStringLiteral("VESPERTINO"));
    EXPECT_EQ(grid->model()->index(1, 4).data().toString(), QStringLiteral("STATUS"));
    // Request 8 has no history, so an empty grid shows the tab follows the current row of the main
    // list.
    select(8);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // a change saved while the tab is shown appears at once
    click(screen.get(), "bnteditar");
    pick(w<dbw::DBComboBox>("dbstatus"), QStringLiteral("URGENTE"));
    click(screen.get(), "bntgravar");
    // The test triggers no reload, so the save alone must refresh the grid.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 6).data().toString(), QStringLiteral("URGENTE"));
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("VIDA"));
    // a new row has no history yet
    click(screen.get(), "bntnovo");
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // Cancel leaves the form out of insert mode for whatever runs after the test.
    click(screen.get(), "bntcancelar");
}

// Statements as another workstation, an older copy of the program or a DBA would run them.
TEST_F(History, EveryInsertDeleteAndChangeWhoeverRunsIt)
{
    // Each case runs raw SQL outside the screen. The user in each expected line is the row's own
    // USUARIO: SUPORTE from SetUp for request 8, and ESCOLA from the insert for request 950.
    const struct
    {
        const char* name;
        const char* sql;
        int key;
        QStringList added; // newest first
    } cases[] = {
        {"a school and a shift",
         "update ENCAMINHAMENTO set NOME_ESCOLAS = 'E.M. PAULO FREIRE', NOMES_TURNOS = 'NOTURNO' where "
         "CODIGO = 8",
         8,
         {QStringLiteral("ALTERACAO TURNO: MATUTINO -> NOTURNO (SUPORTE)"),
          QStringLiteral("ALTERACAO ESCOLA: CMEI PEQUENO PRINCIPE -> E.M. PAULO FREIRE (SUPORTE)")}},
        {"the grade, emptied",
         "update ENCAMINHAMENTO set NOMES_SERIES = null where CODIGO = 8",
         8,
         {QStringLiteral("ALTERACAO SERIE: MATERNAL II ->  (SUPORTE)")}},
        {"other columns only",
         "update ENCAMINHAMENTO set OBS = 'LIGAR DE NOVO', BAIRRO = 'CENTRO' where CODIGO = 8",
         8,
         {}},
        {"the same status again", "update ENCAMINHAMENTO set STATUS = 'AGUARDANDO' where CODIGO = 8", 8, {}},
        {"an insert",
         "insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, STATUS, NOMES_SERIES, USUARIO) values (950, "
         "'NOVO', "
         "'AGUARDANDO', 'EJA', 'ESCOLA')",
         950,
         {QStringLiteral("INCLUSAO SERIE:  -> EJA (ESCOLA)"),
          QStringLiteral("INCLUSAO STATUS:  -> AGUARDANDO (ESCOLA)")}},
        {"a delete keeps what came before",
         "delete from ENCAMINHAMENTO where CODIGO = 950",
         950,
         {QStringLiteral("EXCLUSAO SERIE: EJA ->  (ESCOLA)"),
          QStringLiteral("EXCLUSAO STATUS: AGUARDANDO ->  (ESCOLA)")}},
    };
    // The cases run in order against the same database, so later cases start from what earlier
    // ones left. The two empty cases show that changes to untracked columns, and a status set to
    // the value it already has, add no line.
    for (const auto& c : cases) {
        const QStringList before = lines(c.key);
        exec(QString::fromUtf8(c.sql));
        const QStringList after = lines(c.key);
        // New lines sit at the front because the list is newest first. For "the grade, emptied",
        // before holds 2 lines and after holds 3, so mid(0, 1) is the single SERIE line.
        EXPECT_EQ(after.mid(0, after.size() - before.size()), c.added) << c.name;
        // The older lines must come through unchanged. For the delete, this means the INCLUSAO
        // lines of 950 survive after the row itself is gone.
        EXPECT_EQ(after.mid(after.size() - before.size()), before) << c.name;
    }
}

TEST_F(History, TheHistoryAndTheChangeAreOneTransaction)
{
    fb::Connection connection;
    connection.attach({QString(), demo->databasePath(), QStringLiteral("SYSDBA"), QString(), {}});
    {
        // A single write transaction holds both the update and the read below. That way the read
        // can see what the trigger wrote before any commit.
        fb::Transaction tx = connection.startTransaction();
        fb::Statement update(
            tx, QStringLiteral("update ENCAMINHAMENTO set STATUS = 'SEM VAGA' where CODIGO = 7"));
        update.execute();
        fb::Statement seen(tx, QStringLiteral("select count(*) from ENCAMINHAMENTO_HISTORICO"));
        seen.open();
        ASSERT_TRUE(seen.next());
        // One history row is already visible inside the transaction that made the change.
        EXPECT_EQ(seen.value(0).toInt(), 1) << "written with the change";
        seen.close();
        // The fixture's count() must still see zero here, so the uncommitted history row is not
        // visible outside this transaction.
        EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO_HISTORICO")), 0) << "not seen before the commit";
        // The rollback undoes the update and its history row together.
        tx.rollback();
    }
    // After the rollback, neither the history row nor the changed status remains.
    EXPECT_EQ(count(QStringLiteral("ENCAMINHAMENTO_HISTORICO")), 0) << "gone with the change";
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from ENCAMINHAMENTO where CODIGO = 7")).toString(),
              QStringLiteral("AGUARDANDO"));
}

TEST_F(History, TheDocumentPrintsTheRequestAndEveryLineNewestFirst)
{
    // Two separate committed updates give two lines: the status line first, then the newer school
    // line.
    exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'URGENTE' where CODIGO = 7"));
    exec(QStringLiteral("update ENCAMINHAMENTO set NOME_ESCOLAS = 'CMEI DO HISTORICO' where CODIGO = 7"));
    open();
    select(7);
    QStringList detail;
    QString place;
    // The callback runs when the document is previewed. It collects the VALOR_NOVO items from
    // every page in layout order, and the text of the "fila" item on the first page, empty if that
    // item is missing.
    onPreview = [&](const documents::Document& document) {
        const report::ReportLayout layout = document.QuickRep1().layout();
        for (const report::LayoutPage& page : layout.pages) {
            for (const report::PlacedItem& item : page.items) {
                if (item.item->field == u"VALOR_NOVO")
                    detail << item.text();
            }
        }
        const report::PlacedItem* fila = layout.pages.at(0).findNamed(QStringLiteral("fila"));
        place = fila ? fila->text() : QString();
        EXPECT_NE(layout.pages.at(0).findText(QStringLiteral("HISTÓRICO DO PEDIDO")), nullptr);
    };
    // The callback only runs if the action really reaches the preview, and exactly one document
    // must have been previewed.
    w<QAction>("HistoricoPedido1")->trigger();
    EXPECT_EQ(previewed, QStringList{QStringLiteral("Frm_Historico_Pedido")});
    // Newest first, so the school change comes before the status change.
    EXPECT_EQ(detail, (QStringList{QStringLiteral("CMEI DO HISTORICO"), QStringLiteral("URGENTE")}));
    // The queue line printed with the history already uses the school changed just before.
    EXPECT_EQ(place, QStringLiteral("1º de 1 na fila: CMEI DO HISTORICO / MATERNAL II / MATUTINO"));
    // The print must not show any message dialog.
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

} // namespace
