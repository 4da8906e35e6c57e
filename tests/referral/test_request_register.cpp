// The referral register's own behaviour beyond the record-editing cycle.
#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "referral/U_Cad_Alunos.h"
#include "tests/referral/ReferralFixture.h"
#include "tests/support/CpfBoxCheck.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fixture for the register screen. It opens the screen with the fixture clock and a preview hook
// that only records document object names, so document commands can be checked without rendering.
class RequestRegisterTest : public ReferralTest
{
protected:
    void open()
    {
        // Each call builds a fresh screen and assigning it destroys the previous one, so a test
        // can reopen after signing in as someone else.
        screen = std::make_unique<TFrm_Cad_Aluno>();
        screen->setClock(&ReferralTest::now);
        screen->setPreview(
            [this](const documents::Document& document, QWidget*) { previewed << document.objectName(); });
        showScreen(screen.get());
    }
    void TearDown() override
    {
        // The screen is destroyed before the base teardown drops the demo data module it reads.
        screen.reset();
        ReferralTest::TearDown();
    }
    // Looks up a child of the open screen by object name, as a line edit unless another type is
    // asked for.
    template <typename T = QLineEdit> T* w(const char* name) const { return child<T>(screen.get(), name); }
    // Returns an empty string when no filter is active, so a filter text left over from before is
    // never compared.
    QString filter() const { return dm->cdsaluno->filtered() ? dm->cdsaluno->filter() : QString(); }
    int count(const QString& where) const
    {
        // Counts rows in the database itself, which gives a reference that ignores the client
        // dataset's filter.
        return scalar(QStringLiteral("select count(*) from ENCAMINHAMENTO where ") + where).toInt();
    }

    std::unique_ptr<TFrm_Cad_Aluno> screen;
    QStringList previewed;
};

// On opening, the list is unfiltered and ordered by attendance date, the total label equals the
// record count, the first row's age is shown, and the row editors stay disabled.
TEST_F(RequestRegisterTest, OpensWithEveryRequestByDateTheCounterAndTheFirstAge)
{
    open();
    ds::ClientDataSet* cds = dm->cdsaluno;
    EXPECT_EQ(cds->recordCount(), count(QStringLiteral("1=1")));
    EXPECT_FALSE(cds->filtered());
    EXPECT_EQ(cds->indexFieldNames(), QStringLiteral("DATA_ATENDIMENTO"));
    EXPECT_EQ(w<QLabel>("lbl_total_aluno")->text(), QString::number(cds->recordCount()));
    cds->first();
    EXPECT_EQ(cds->fieldByName(QStringLiteral("DATA_NASC")).asDate(), QDate(2023, 10, 3));
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("3 Anos ")); // on 11/12/2026
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("CADASTRO DE ALUNOS  PARA ENCAMINHAMENTO"));
    EXPECT_TRUE(w<QToolButton>("bntpesquisar")->isEnabled());
    EXPECT_FALSE(w<dbw::DBEdit>("dbnome")->isEnabled());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Records of a table the data module's connection has read so far, by the engine's count.
qint64 recordsRead(const char* table)
{
    // The value stays -1 if the monitoring query yields no row, which makes the caller's
    // difference check fail.
    qint64 read = -1;
    // This runs on the data module's own connection, because CURRENT_CONNECTION limits the
    // statistics to that attachment.
    dm->conexao->run([&](fb::Connection& connection) {
        fb::Transaction tx = connection.startTransaction();
        // Sums the sequential reads of one table for this attachment. coalesce gives 0 for a table
        // that has not been read yet.
        fb::Statement st(
            tx, QStringLiteral("select coalesce(sum(r.MON$RECORD_SEQ_READS), 0) from MON$TABLE_STATS t "
                               "join MON$ATTACHMENTS a on a.MON$STAT_ID = t.MON$STAT_ID "
                               "join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                               "where a.MON$ATTACHMENT_ID = CURRENT_CONNECTION and t.MON$TABLE_NAME = ?"));
        st.bind(0, QString::fromLatin1(table));
        st.open();
        if (st.next())
            read = st.value(0).toLongLong();
        st.close();
        // Firebird keeps the monitoring tables as one snapshot per transaction, so each call
        // commits and the next call sees fresh counts.
        tx.commit();
    });
    return read;
}

// The reads taken before opening are subtracted, so a table of 40 rows must show exactly 40 more
// reads. That means one full scan when the screen opens and no second load.
TEST_F(RequestRegisterTest, OpeningReadsEachTableOnce)
{
    const char* tables[] = {"ENCAMINHAMENTO", "VAGAS", "PRESIDENTE"};
    std::vector<qint64> before;
    for (const char* table : tables)
        before.push_back(recordsRead(table));
    open();
    for (size_t i = 0; i < std::size(tables); ++i) {
        const qint64 rows =
            scalar(QStringLiteral("select count(*) from ") + QLatin1String(tables[i])).toLongLong();
        // A table with no rows would make the equality true without proving anything, so each
        // table must have rows.
        ASSERT_GT(rows, 0) << tables[i];
        EXPECT_EQ(recordsRead(tables[i]) - before[i], rows) << tables[i];
    }
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("1=1")));
}

TEST_F(RequestRegisterTest, TheRowEditorsAndTheirPickLists)
{
    open();
    const char* editors[] = {
        "dbdataatendimento", "dbnome",        "dbdatanasc", "dbstatus",   "dbmae",      "dbpai",
        "dbendereco",        "dbbairro",      "dbcpf",      "dbnis",      "dbrecebebf", "db_look_escola",
        "db_look_turno",     "db_look_serie", "dbcontato1", "dbcontato2", "dbobs",      "dbusuario"};
    for (const char* name : editors)
        EXPECT_NE(screen->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // The masks are written in the edit-mask notation and compared after conversion to Qt input
    // masks.
    const QString date = QStringLiteral("!99/99/0000;1;_");
    const QString cpf = QStringLiteral("000\\.000\\.000\\-00;1;_");
    const QString phone = QStringLiteral("!\\(99\\)00000-0000;1;_");
    const std::pair<const char*, QString> masks[] = {
        {"dbdataatendimento", date}, {"dbdatanasc", date}, {"dbcpf", cpf}, {"dbnis", cpf},
        {"dbcontato1", phone},       {"dbcontato2", phone}};
    for (const auto& [editor, mask] : masks)
        EXPECT_EQ(w<dbw::DBEdit>(editor)->editMask().qtInputMask(), dbw::EditMask::parse(mask).qtInputMask())
            << editor;
    EXPECT_EQ(w<dbw::DBEdit>("dbnome")->charCase(), dbw::CharCase::Upper);
    EXPECT_EQ(w<dbw::DBEdit>("dbcontato2")->charCase(), dbw::CharCase::Normal);
    // Collects the item texts in order, so the list comparisons also check the order.
    auto items = [](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QStringList schools = deployment::fullSchoolList();
    // The row editor's school list adds OUTRO(A)S after the deployment's schools. The vacancy
    // look-up below must not offer it.
    schools << QStringLiteral("OUTRO(A)S");
    EXPECT_EQ(items(w<dbw::DBComboBox>("db_look_escola")), schools);
    EXPECT_EQ(items(w<dbw::DBComboBox>("dbstatus")), picklists::statusList());
    EXPECT_EQ(items(w<dbw::DBComboBox>("db_look_turno")), picklists::shiftList());
    EXPECT_EQ(items(w<dbw::DBComboBox>("db_look_serie")), picklists::gradeList());
    EXPECT_EQ(items(w<dbw::DBComboBox>("dbrecebebf")),
              (QStringList{QStringLiteral("NAO"), QStringLiteral("SIM")}));
    // The vacancy look-up list is checked by its size and by how many entries carry the E.E.
    // prefix, not item by item.
    const QStringList lookup = items(w<QComboBox>("edt_nome_escola"));
    EXPECT_EQ(lookup.size(), 30);
    EXPECT_EQ(lookup.filter(QStringLiteral("E.E. ")).size(), 7);
    EXPECT_FALSE(lookup.contains(QStringLiteral("OUTRO(A)S")));
    EXPECT_EQ(items(w<QComboBox>("edt_nome_serie")), picklists::gradeList());
    EXPECT_EQ(items(w<QComboBox>("edt_nome_turno")), picklists::shiftList());
}

TEST_F(RequestRegisterTest, TheAgeTableReadsAsDesigned)
{
    open();
    auto* tab = w<QWidget>("tbidadeserie");
    QStringList lines;
    // Each group's title is followed by its labels in child order, so the expected list also
    // checks the order of the layout.
    for (QGroupBox* box : tab->findChildren<QGroupBox*>()) {
        lines << box->title();
        for (QLabel* label : box->findChildren<QLabel*>())
            lines << label->text();
    }
    const QStringList expected = {
        QStringLiteral("Maternal"),
        QStringLiteral("Maternal I -----------------------> 1 ano"),
        QStringLiteral("Maternal II -----------------------> 2 anos"),
        QStringLiteral("Maternal III -----------------------> 3 anos"),
        QStringLiteral("1° E 2° PERIODO"),
        QStringLiteral("1° PERIODO -----------------------> 4 anos"),
        QStringLiteral("2° PERIODO -----------------------> 5 anos"),
        QStringLiteral("ENSINO FUNDAMENTAL - INICIAL"),
        QStringLiteral("1° E.F. -----------------------> 6 anos"),
        QStringLiteral("2° E.F. -----------------------> 7 anos"),
        QStringLiteral("3° E.F. -----------------------> 8 anos"),
        QStringLiteral("4° E.F. -----------------------> 9 anos"),
        QStringLiteral("5° E.F. -----------------------> 10 anos"),
        QStringLiteral("ENSINO FUNDAMENTAL - FINAL"),
        QStringLiteral("6° E.F. -----------------------> 11 anos"),
        QStringLiteral("7° E.F. -----------------------> 12 anos"),
        QStringLiteral("8° E.F. -----------------------> 13 anos"),
        QStringLiteral("9° E.F. -----------------------> 14 anos"),
        QStringLiteral("ENSINO MEDIO"),
        QStringLiteral("1° E.M. -----------------------> 15 anos"),
        QStringLiteral("2° E.M. -----------------------> 16 anos"),
        QStringLiteral("3° E.M. -----------------------> 17 anos"),
    };
    EXPECT_EQ(lines, expected);
}

// Each box replaces the whole filter with one on its own column.
TEST_F(RequestRegisterTest, TheFilterTextOfEachSearchBox)
{
    open();
    // The typed text is upper-cased and a quote is doubled: "d'a" becomes NOME_ALUNO like 'D''A%'.
    // In the contact box, "12" keeps the mask's blanks as spaces in the pattern.
    const struct
    {
        const char* box;
        QString typed;
        QString filter;
    } cases[] = {
        {"Editbusca", QStringLiteral("MAR"), QStringLiteral("NOME_ALUNO like 'MAR%'")},
        {"Editbusca", QStringLiteral("d'a"), QStringLiteral("NOME_ALUNO like 'D''A%'")},
        {"edtbuscamae", QStringLiteral("ana"), QStringLiteral("RESPONSAVEL_1 like 'ANA%'")},
        {"edt_obs", QStringLiteral("IRMAO"), QStringLiteral("obs like 'IRMAO%'")},
        {"edtbusca_contato", QStringLiteral("12"), QStringLiteral("CONTATO_1 like '(12)     -    %'")},
    };
    for (const auto& c : cases) {
        auto* box = w(c.box);
        mousePress(box); // starts from the whole list
        // Home puts the cursor at the start, so a masked box fills from its first position.
        QTest::keyClick(box, Qt::Key_Home);
        typeInto(box, c.typed);
        EXPECT_EQ(filter(), c.filter) << c.box;
    }
    // the mother box after the name box: the click emptied the name box
    mousePress(w("Editbusca"));
    typeInto(w("Editbusca"), QStringLiteral("MAR"));
    mousePress(w("edtbuscamae"));
    EXPECT_TRUE(w("Editbusca")->text().isEmpty());
    // Clicking another search box empties the earlier box and drops its filter before any new text
    // applies.
    EXPECT_FALSE(dm->cdsaluno->filtered());
    typeInto(w("edtbuscamae"), QStringLiteral("M"));
    // The count for 'M' is taken straight from the database, which shows the new filter works on
    // the whole list and not inside the earlier MAR result.
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("RESPONSAVEL_1 like 'M%'")));
}

TEST_F(RequestRegisterTest, AContactIsFoundOnlyOnceTypedInFull)
{
    // The contact of the lowest-coded request is read before the screen opens and is the one
    // searched for.
    const QString contact =
        scalar(QStringLiteral("select first 1 CONTATO_1 from ENCAMINHAMENTO order by CODIGO")).toString();
    open();
    QString digits = contact;
    // Only digits are typed, because the input mask supplies the punctuation.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    auto* box = w("edtbusca_contato");
    mousePress(box);
    QTest::keyClick(box, Qt::Key_Home); // the click put the cursor where it landed
    typeInto(box, digits.left(6));
    // With six digits, mask blanks remain in the pattern and no stored contact matches them, so
    // the list stays empty until the number is complete.
    EXPECT_EQ(dm->cdsaluno->recordCount(), 0);
    typeInto(box, digits.mid(6));
    EXPECT_EQ(filter(), QStringLiteral("CONTATO_1 like '") + contact + QStringLiteral("%'"));
    // Counting the same contact in the database shows that the pattern, the full contact plus a
    // trailing %, finds every row with that contact.
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("CONTATO_1 = '%1'").arg(contact)));
    EXPECT_GE(dm->cdsaluno->recordCount(), 1);
}

TEST_F(RequestRegisterTest, FiltroListsEveryRequestAndEmptiesTheBoxes)
{
    open();
    // A search is active and a row is inserted outside the screen, so Filtro has to reload from
    // the database, not only drop the filter.
    typeInto(w("edt_obs"), QStringLiteral("X"));
    exec(QStringLiteral(
        "insert into ENCAMINHAMENTO (CODIGO, NOME_ALUNO, DATA_ATENDIMENTO) values (9001, 'OUTRO POSTO', "
        "'2026-12-10')"));
    click(screen.get(), "bntfiltrar");
    EXPECT_FALSE(dm->cdsaluno->filtered());
    EXPECT_EQ(dm->cdsaluno->recordCount(), count(QStringLiteral("1=1")));
    EXPECT_EQ(w<QLabel>("lbl_total_aluno")->text(), QString::number(count(QStringLiteral("1=1"))));
    for (const char* box : {"Editbusca", "edtbuscamae", "edt_obs"})
        EXPECT_TRUE(w(box)->text().isEmpty()) << box;
    // The contact box is masked, so even when emptied it still shows the mask's placeholders.
    EXPECT_EQ(w("edtbusca_contato")->displayText(), QStringLiteral("(__)_____-____"));
}

// A click into a search box or "Filtro" while a row is open would reload the list and lose it.
TEST_F(RequestRegisterTest, ASearchBoxClickWhileEditingKeepsThePendingRow)
{
    open();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("PENDENTE"));
    mousePress(w("edtbuscamae"));
    // The pending row survives the click, and Filtro and Pesquisar stay disabled while the row is
    // open.
    EXPECT_TRUE(dm->cdsaluno->isEditing());
    EXPECT_FALSE(w<QToolButton>("bntfiltrar")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("bntpesquisar")->isEnabled());
    // Typing a search during the edit changes neither the dataset's state nor the typed name.
    typeInto(w("edtbuscamae"), QStringLiteral("ZZ"));
    EXPECT_TRUE(dm->cdsaluno->isEditing());
    EXPECT_EQ(w<dbw::DBEdit>("dbnome")->text(), QStringLiteral("PENDENTE"));
    click(screen.get(), "bntgravar");
    EXPECT_EQ(count(QStringLiteral("NOME_ALUNO = 'PENDENTE'")), 1);
    // the search typed meanwhile applies once the row is saved
    EXPECT_EQ(filter(), QStringLiteral("RESPONSAVEL_1 like 'ZZ%'"));
}

TEST_F(RequestRegisterTest, ARequestWithoutBirthDateOpensCleanly)
{
    // Every birth date is cleared, so the age has to be worked out with a null on the current row.
    exec(QStringLiteral("update ENCAMINHAMENTO set DATA_NASC = null"));
    open();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_TRUE(w<QLabel>("lb_idade")->text().isEmpty());
    EXPECT_EQ(w<QLabel>("lbl_total_aluno")->text(), QString::number(count(QStringLiteral("1=1"))));
    // After opening, focus is on the name search box.
    EXPECT_EQ(QApplication::focusWidget(), w("Editbusca"));
}

TEST_F(RequestRegisterTest, AnEmptyListOpensCleanly)
{
    // With no rows at all, the screen must open without messages and show a total of zero.
    exec(QStringLiteral("delete from ENCAMINHAMENTO"));
    open();
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(w<QLabel>("lbl_total_aluno")->text(), QStringLiteral("0"));
}

TEST_F(RequestRegisterTest, TheAgeFollowsTheGridByClickAndArrowKeys)
{
    open();
    auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
    // Reads a row's birth date by position, without moving the dataset's cursor.
    auto birthOf = [](int row) {
        return dm->cdsaluno->value(row, dm->cdsaluno->fieldIndex(QStringLiteral("DATA_NASC"))).toDate();
    };
    grid->setFocus();
    // Down from the first row moves to record 1, counted from zero, which is the second row.
    QTest::keyClick(grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 1);
    EXPECT_EQ(birthOf(1), QDate(2019, 8, 31));
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("7 Anos ")); // on 11/12/2026
    // Clicking the centre of the cell in row 4, column 1 makes record 4 the current one, and the
    // age label follows it.
    const QRect cell = grid->visualRect(grid->model()->index(4, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(dm->cdsaluno->recNo(), 4);
    EXPECT_EQ(birthOf(4), QDate(2018, 7, 26));
    EXPECT_EQ(w<QLabel>("lb_idade")->text(), QStringLiteral("8 Anos "));
    // a double click edits the row
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    // Opening the edit stamps the signed-in login into the user field and moves focus to the
    // attendance date.
    EXPECT_EQ(dm->cdsaluno->state(), ds::DataSetState::Edit);
    EXPECT_EQ(w<dbw::DBEdit>("dbusuario")->text(), QStringLiteral("VIDA"));
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbdataatendimento"));
}

TEST_F(RequestRegisterTest, EditarStampsTheCurrentLogin)
{
    // Signing in again as SUPORTE before opening shows that the stamp follows the current login,
    // not the login from SetUp.
    signInAs(QStringLiteral("SUPORTE"), QStringLiteral("SUPORTE123"));
    open();
    click(screen.get(), "bnteditar");
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("USUARIO")).asString(), QStringLiteral("SUPORTE"));
    // The user field stays disabled, so the stamped login cannot be typed over.
    EXPECT_FALSE(w<dbw::DBEdit>("dbusuario")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w<dbw::DBEdit>("dbdataatendimento"));
}

TEST_F(RequestRegisterTest, ACpfIsCheckedOnlyWhenComplete)
{
    open();
    click(screen.get(), "bntnovo");
    // The shared check runs on the CPF and NIS editors of a new row, using the recorded dialogs.
    expectCpfCheckedOnlyWhenComplete(w<dbw::DBEdit>("dbcpf"), w<dbw::DBEdit>("dbnis"), *dialogs);
}

TEST_F(RequestRegisterTest, RemarksAreTypedInCapitals)
{
    open();
    click(screen.get(), "bntnovo");
    auto* obs = w<dbw::DBMemo>("dbobs");
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("mae 1a"));
    // 'ç' has no Qt key code, so it is sent as text with Key_unknown, which gives a lower-case
    // letter outside ASCII.
    QTest::sendKeyEvent(QTest::Click, obs, Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
    QTest::keyClick(obs, Qt::Key_Return); // moves on, no new line
    // every small letter, so that the remarks search, which types capitals, finds them
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("MAE 1AÇ"));
    EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("MAE 1AÇ"));
    EXPECT_NE(QApplication::focusWidget(), obs);
}

TEST_F(RequestRegisterTest, TheVacancyLookUp)
{
    open();
    // Showing the vacancy tab loads every vacancy, unfiltered.
    w<QTabWidget>("PageControl1")->setCurrentWidget(w<QWidget>("tbvagas"));
    const int all = scalar(QStringLiteral("select count(*) from VAGAS")).toInt();
    EXPECT_EQ(dm->cdsvagas->recordCount(), all);
    pick(w<QComboBox>("edt_nome_escola"), QStringLiteral("E.M. PAULO FREIRE"));
    click(screen.get(), "filtrar1");
    // With only the school picked, the grade and shift go in as empty strings, so the filter asks
    // for empty values and matches no vacancy.
    EXPECT_EQ(dm->cdsvagas->filter(),
              QStringLiteral("escola = 'E.M. PAULO FREIRE'and serie =''and turno =''"));
    EXPECT_EQ(dm->cdsvagas->recordCount(), 0);
    pick(w<QComboBox>("edt_nome_serie"), QStringLiteral("EJA"));
    pick(w<QComboBox>("edt_nome_turno"), QStringLiteral("NOTURNO"));
    click(screen.get(), "filtrar1");
    EXPECT_EQ(dm->cdsvagas->filter(),
              QStringLiteral("escola = 'E.M. PAULO FREIRE'and serie ='EJA'and turno ='NOTURNO'"));
    EXPECT_EQ(dm->cdsvagas->recordCount(),
              scalar(QStringLiteral("select count(*) from VAGAS where ESCOLA = 'E.M. PAULO "
                                    "FREIRE' and SERIE = 'EJA' and TURNO = 'NOTURNO'"))
                  .toInt());
    // The free-text box replaces the combo filter with an upper-cased prefix match on the school.
    typeInto(w("edt_busca_vagas"), QStringLiteral("cmei"));
    EXPECT_EQ(dm->cdsvagas->filter(), QStringLiteral("escola like 'CMEI%'"));
    EXPECT_EQ(dm->cdsvagas->recordCount(),
              scalar(QStringLiteral("select count(*) from VAGAS where ESCOLA like 'CMEI%'")).toInt());
    // shown again, the tab starts over
    w<QTabWidget>("PageControl1")->setCurrentIndex(0);
    w<QTabWidget>("PageControl1")->setCurrentWidget(w<QWidget>("tbvagas"));
    EXPECT_FALSE(dm->cdsvagas->filtered());
    EXPECT_EQ(w<QComboBox>("edt_nome_escola")->currentIndex(), -1);
    EXPECT_TRUE(w("edt_busca_vagas")->text().isEmpty());
}

TEST_F(RequestRegisterTest, DeleteIsForLevelThreeAfterAutorizado)
{
    // Only SUPORTE gets past the permission check. The other logins each get a single box titled
    // Sem Permissão.
    const struct
    {
        const char* login;
        const char* password;
        QStringList boxes;
    } cases[] = {
        {"VIDA", "VIDA123", {QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ")}},
        {"ESCOLA", "ESCOLA123", {QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ")}},
        {"RH", "RH123", {QStringLiteral("Voce Nao tem Permissão\rChame o Administrador ")}},
        {"SUPORTE",
         "SUPORTE123",
         {QStringLiteral("Autorizado"), QStringLiteral("Deseja Excluir o cadastro?")}},
    };
    const int before = count(QStringLiteral("1=1"));
    for (const auto& c : cases) {
        signInAs(QLatin1String(c.login), QLatin1String(c.password));
        open();
        // Messages from opening are cleared, so texts() holds only what Excluir raises.
        dialogs->clear();
        if (c.boxes.size() > 1) {
            // Answers are taken in the order the boxes appear: Ok for Autorizado, then No to the
            // confirmation, so nothing is deleted.
            dialogs->answer(dlg::Button::Ok); // "Autorizado"
            dialogs->answer(dlg::Button::No);
        }
        click(screen.get(), "bntexcluir");
        EXPECT_EQ(dialogs->texts(), c.boxes) << c.login;
        if (c.boxes.size() == 1) {
            EXPECT_EQ(dialogs->shown().front().title, QStringLiteral("Sem Permissão"));
        }
        EXPECT_EQ(count(QStringLiteral("1=1")), before) << c.login;
        // Sair closes the screen between logins, and the next open() builds a new one.
        click(screen.get(), "bntsair");
    }
    // level 3, answered Yes: gone from the grid and the database
    dialogs->answer(dlg::Button::Ok);
    dialogs->answer(dlg::Button::Yes);
    open();
    // The key of the current row is read before it is deleted.
    const int key = dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
    click(screen.get(), "bntexcluir");
    EXPECT_EQ(count(QStringLiteral("CODIGO = %1").arg(key)), 0);
}

TEST_F(RequestRegisterTest, AFailedSaveIsNotReportedAsSaved)
{
    open();
    click(screen.get(), "bntnovo");
    typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("CHAVE REPETIDA"));
    // Setting a key that is already stored makes the database reject the insert.
    dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).setAsInteger(1); // taken
    click(screen.get(), "bntgravar");
    EXPECT_FALSE(dialogs->texts().contains(QStringLiteral("Registro salvo com sucesso!")));
    EXPECT_TRUE(dialogs->texts().last().startsWith(QStringLiteral("Registro NAO foi salvo")));
    // The row stays in edit with Gravar enabled, so the user can correct it and try again.
    EXPECT_TRUE(dm->cdsaluno->isEditing());
    EXPECT_TRUE(w<QToolButton>("bntgravar")->isEnabled());
    EXPECT_EQ(count(QStringLiteral("NOME_ALUNO = 'CHAVE REPETIDA'")), 0);
}

// A CPF with right check digits, one per number, so that no two requests look like one child.
QString cpfDigits(qsizetype seed)
{
    // Nine digits come from the seed, with a fixed width. Two check digits follow, weighted from
    // 10 or 11 down to 2; a remainder below 2 gives 0. For seed 255, 100000255 has a weighted sum
    // of 43, remainder 10, so digit 1; the second sum is 58, remainder 3, so digit 8, giving
    // 10000025518.
    QString digits = QStringLiteral("%1").arg(100000000 + seed % 899999999, 9, 10, QLatin1Char('0'));
    for (int length = 9; length <= 10; ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += digits[i].digitValue() * (length + 1 - i);
        const int rest = sum % 11;
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits;
}

// Pasted into the remarks, a text of any length: the box keeps as much as OBS holds, and
// "Gravar" stores the row whole, OBS as the box shows it and every other field as typed.
TEST_F(RequestRegisterTest, RemarksOfAnyLengthAreStoredAsTheBoxShowsThem)
{
    open();
    // The lengths fall on both sides of 255 and of 65536 and go up to 1<<20, to show that pasting
    // any amount still saves a row.
    for (const qsizetype length : {qsizetype(255), qsizetype(256), qsizetype(65535), qsizetype(65536),
                                   qsizetype(131080), qsizetype(1 << 20)}) {
        const std::string where = std::to_string(length);
        click(screen.get(), "bntnovo");
        const int key = dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
        typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("COLA %1").arg(length));
        typeInto(w<dbw::DBEdit>("dbcpf"), cpfDigits(length));
        pick(w<QComboBox>("dbstatus"), QStringLiteral("AGUARDANDO"));
        auto* obs = w<dbw::DBMemo>("dbobs");
        obs->setFocus();
        // The text is pasted in lower case. The memo turns it into capitals and keeps at most 255
        // characters.
        QApplication::clipboard()->setText(QString(length, QLatin1Char('x')));
        obs->paste();
        EXPECT_EQ(obs->toPlainText(), QString(std::min<qsizetype>(length, 255), QLatin1Char('X'))) << where;
        dialogs->clear();
        click(screen.get(), "bntgravar");
        // Each length gives exactly one message, the success box.
        EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Registro salvo com sucesso!")}) << where;
        const QString row = QStringLiteral(" from ENCAMINHAMENTO where CODIGO = %1").arg(key);
        EXPECT_EQ(scalar(QStringLiteral("select OBS") + row).toString(), obs->toPlainText()) << where;
        const QString cpf = cpfDigits(length);
        // The CPF is stored with dots and a dash added to the 11 typed digits, so 10000025518
        // becomes 100.000.255-18. USUARIO holds the signed-in VIDA.
        EXPECT_EQ(
            scalar(QStringLiteral("select CPF || '/' || USUARIO || '/' || STATUS || '/' || NOME_ALUNO") + row)
                .toString(),
            QStringLiteral("%1.%2.%3-%4/VIDA/AGUARDANDO/COLA %5")
                .arg(cpf.mid(0, 3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.mid(9, 2))
                .arg(length))
            << where;
    }
}

// Remarks put into the row past the box, longer than OBS holds: "Gravar" refuses them before
// anything is sent, naming the field and its size; the row stays as typed, a new one and a
// stored one alike, and nothing is taken for another workstation's change.
TEST_F(RequestRegisterTest, RemarksLongerThanTheColumnAreRefusedAndKept)
{
    open();
    const QString next =
        QStringLiteral("\rCorrija os dados e clique em Gravar novamente, ou clique em Cancelar.");
    for (const qsizetype length : {qsizetype(256), qsizetype(65536), qsizetype(1 << 20)}) {
        const std::string where = std::to_string(length);
        const QString text(length, QLatin1Char('Y'));
        const QString refusal =
            QStringLiteral(
                "Registro NAO foi salvo: o campo OBS aceita no máximo 255 caracteres e o texto dele "
                "tem %1.")
                .arg(length) +
            next;
        click(screen.get(), "bntnovo");
        const int key = dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger();
        typeInto(w<dbw::DBEdit>("dbnome"), QStringLiteral("LONGO"));
        // The remarks are set on the field directly, so they bypass the memo's 255-character
        // limit.
        dm->cdsaluno->fieldByName(QStringLiteral("OBS")).setAsString(text);
        dialogs->clear();
        click(screen.get(), "bntgravar");
        EXPECT_EQ(dialogs->texts(), QStringList{refusal}) << where;
        EXPECT_TRUE(dm->cdsaluno->isEditing()) << where;
        EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("NOME_ALUNO")).asString(),
                  QStringLiteral("LONGO"));
        EXPECT_EQ(dm->cdsaluno->fieldByName(QStringLiteral("OBS")).asString(), text) << where;
        // No row with the new key reached the table.
        EXPECT_EQ(count(QStringLiteral("CODIGO = %1").arg(key)), 0) << where;
        click(screen.get(), "bntcancelar");

        // The stored remarks of row 1 are kept from before the edit, to show that the refused save
        // changed nothing.
        const QVariant stored = scalar(QStringLiteral("select OBS from ENCAMINHAMENTO where CODIGO = 1"));
        // The row with code 1 is located so that a stored row is edited, not a new one.
        ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 1, false, false));
        click(screen.get(), "bnteditar");
        dm->cdsaluno->fieldByName(QStringLiteral("OBS")).setAsString(text);
        dialogs->clear();
        click(screen.get(), "bntgravar");
        EXPECT_EQ(dialogs->texts(), QStringList{refusal}) << where;
        EXPECT_EQ(scalar(QStringLiteral("select OBS from ENCAMINHAMENTO where CODIGO = 1")), stored) << where;
        click(screen.get(), "bntcancelar");
    }
}

TEST_F(RequestRegisterTest, EveryDocumentCommandPreviewsItsDocument)
{
    open();
    const struct
    {
        const char* action;
        const char* document;
    } cases[] = {
        {"ImprimirEncaminhamento1", "Frm_Rel_Declaracao_nao_ha_vagas"},
        {"ImprimirListadeEspera1", "Frm_Procura_Vaga"},
        {"ImprimirEncaminhamento2", "Frm_escaminhamento_vaga_Preenchido"},
        {"EncaminhamentoCompleto1", "Frm_encaminhamento_vaga"},
        {"DeclaraosemVaga1", "Frm_Rel_Declaracao_nao_ha_vagas"},
        {"EncaminhamentoCompleto2", "Frm_encaminhamento_vaga"},
    };
    for (const auto& c : cases) {
        previewed.clear();
        // Actions are found by object name anywhere under the screen, including those in menus.
        auto* action = screen->findChild<QAction*>(QLatin1String(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        action->trigger();
        // Each command previews exactly one document, named by its object name. Some documents are
        // shared by two commands.
        EXPECT_EQ(previewed, QStringList{QLatin1String(c.document)}) << c.action;
    }
    // the two documents, then the grid's export
    ASSERT_EQ(w<QMenu>("PopupMenu1")->actions().size(), 3);
    EXPECT_EQ(w<QMenu>("PopupMenu1")->actions().last()->text(), QStringLiteral("Exportar para CSV..."));
}

TEST_F(RequestRegisterTest, WhatsappOpensTheWindowItIsGiven)
{
    open();
    QWidget* owner = nullptr;
    // The opener records the window it receives and reports that nothing was sent.
    screen->setWhatsappOpener([&](QWidget* o) -> std::optional<requests::WhatsappSent> {
        owner = o;
        return std::nullopt;
    });
    click(screen.get(), "Button1");
    // Button1 passes the register itself as the owning window.
    EXPECT_EQ(owner, screen.get());
}

} // namespace
