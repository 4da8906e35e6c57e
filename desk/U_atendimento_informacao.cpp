/*
 * The school-life request screen, built on RecordScreen from the parameters below. The constructor
 * then adds the field editors, moves the list and the name search into its own layout beside a
 * subject search, and adds a report menu. A new row gets a drawn key and m_clock's date. Editing
 * needs a non-empty list with no row open. Each search box replaces the data set's filter, so only
 * the box typed last filters. A delete first passes the access check in nivel.
 */
#include "desk/U_atendimento_informacao.h"

#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/ScreenParts.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/EventWatch.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// Everything the RecordScreen base needs: the query and data-set chain, the key field and its
// generator procedure, the filter prefix for the name search, the grid columns and the window
// size.
RecordScreen::Params atendimentoParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Atendimento");
    p.caption = QStringLiteral("FORMULARIO DE ATENDIMENTO VIDA ESCOLAR");
    p.heading = QStringLiteral("Cadastro de Atendimento");
    p.chains = {{dm->sqlatendimento, dm->cdsatendimento}};
    p.keyField = QStringLiteral("CODIGO");
    p.keyAlignment = Qt::AlignRight | Qt::AlignVCenter;
    p.generatorProcedure = QStringLiteral("SP_GEN_ATENDIMENTO_ID");
    // The name search box filters ALUNO with this prefix plus the typed text, a LIKE match.
    p.searchPrefix = QStringLiteral("ALUNO like ");
    p.gridColumns = {{QStringLiteral("DATA_ATEND"), QStringLiteral("DATA"), Qt::AlignCenter},
                     {QStringLiteral("ALUNO"), {}},
                     {QStringLiteral("STATUS"), {}},
                     {QStringLiteral("ANO_LETIVO"), QStringLiteral("ANO LETIVO")},
                     {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO")},
                     {QStringLiteral("ESCOLA"), {}},
                     {QStringLiteral("SERIE"), {}}};
    // FormShow starts from the whole list, whatever search the last closing left in force.
    p.resetSearchOnShow = true;
    p.ignoreSystemClose = false; // the title-bar close goes through the close guard
    p.searchStrip = false;       // its own strip, with the subject search beside the name's
    p.size = QSize(1000, 680);
    return p;
}

// Built once, on the first call, and shared by every later call as the same reference.
const QStringList& statusItems()
{
    static const QStringList items = {QStringLiteral("AGUARDANDO"), QStringLiteral("RESOLVIDO"),
                                      QStringLiteral("PENDENTE"),   QStringLiteral("PROTOCOLADO"),
                                      QStringLiteral("URGENTE"),    QStringLiteral("OUTROS")};
    return items;
}

// The last 23 names of the full list (from its last three "CMEI " ones), then "OUTRO(A)S".
QStringList schoolItems()
{
    // Keeps only the list's tail. For example, a 30-name list gives mid(7), which is entries 7 to
    // 29 (23 names), plus "OUTRO(A)S", so the combo box shows 24 items.
    const QStringList& all = deployment::fullSchoolList();
    return all.mid(all.size() - 23) + QStringList{QStringLiteral("OUTRO(A)S")};
}

} // namespace

// Order matters: buildSearchStrip moves DBGrid1 and Editbusca, which the base has already created.
// A double-click on the list runs the same edit command as the edit button.
TFrm_Cad_Atendimento::TFrm_Cad_Atendimento(QWidget* parent) : RecordScreen(atendimentoParams(), parent)
{
    buildEditors();
    buildSearchStrip();
    buildMenu();
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this,
            [this] { dlg::guarded(this, [this] { bnteditarClick(); }); });
}

void TFrm_Cad_Atendimento::buildEditors()
{
    using dbw::CharCase;
    // Forwards to addEdit: a data-bound edit on field, with its label, placed at row and column of
    // the editor grid and spanning span columns.
    auto edit = [this](const char* name, const char* field, const char* label, CharCase charCase, int row,
                       int column, int span = 1) {
        return addEdit(QLatin1String(name), QLatin1String(field), QLatin1String(label), charCase, row, column,
                       span);
    };
    // A combo box bound to field that offers only the given items, placed on the editor grid like
    // the edits.
    auto pickList = [this](const char* name, const char* field, const char* label, const QStringList& items,
                           int row, int column, int span = 1) {
        auto* combo = new dbw::DBComboBox(editorArea());
        combo->setObjectName(QLatin1String(name));
        combo->setItems(items);
        combo->setDataSource(dataSource(), QLatin1String(field));
        addEditor(combo, QLatin1String(label), row, column, span);
        return combo;
    };
    m_dbdata_atend = edit("dbdata_atend", "DATA_ATEND", "DATA_ATEND", CharCase::Normal, 0, 1);
    m_dbdata_nasc = edit("dbdata_nasc", "DATA_NASC", "DATA_NASC", CharCase::Normal, 0, 2);
    auto* dbstatus = pickList("dbstatus", "STATUS", "STATUS", statusItems(), 0, 3);
    auto* dbanoletivo = edit("dbanoletivo", "ANO_LETIVO", "ANO LETIVO", CharCase::Upper, 0, 4);
    // Filters every key press in ANO LETIVO through dbanoletivoKeyPress; a true result drops the
    // key.
    new dbw::EventWatch(dbanoletivo, QEvent::KeyPress,
                        [](QEvent* event) { return dbanoletivoKeyPress(static_cast<QKeyEvent*>(event)); });
    auto* dbnome = edit("dbnome", "ALUNO", "ALUNO", CharCase::Upper, 1, 0, 5);
    auto* dbmae = edit("dbmae", "MAE", "MAE", CharCase::Upper, 2, 0, 2);
    auto* dbpai = edit("dbpai", "PAI", "PAI", CharCase::Upper, 2, 2, 3);
    auto* dbcontato1 = edit("dbcontato1", "CONTATO_1", "CONTATO_1", CharCase::Normal, 3, 0);
    auto* dbcontato2 = edit("dbcontato2", "CONTATO_2", "CONTATO_2", CharCase::Normal, 3, 1);
    auto* dbescola = pickList("dbescola", "ESCOLA", "ESCOLA", schoolItems(), 3, 2, 2);
    auto* dbserie = pickList("dbserie", "SERIE", "SERIE", picklists::gradeList(), 3, 4);
    // The subject memo (field ASSUNTO) has no label and takes row 4 across all five columns.
    auto* dbobs = new dbw::DBMemo(editorArea());
    dbobs->setObjectName(QStringLiteral("dbobs"));
    dbobs->setDataSource(dataSource(), QStringLiteral("ASSUNTO"));
    // every small letter, so that the subject search, which types capitals, finds it
    dbobs->setTypedCapitals(dbw::DBMemo::Capitals::EveryLetter);
    dbobs->setFixedHeight(72);
    addEditor(dbobs, {}, 4, 0, 5);
    // Equal stretch on the five columns, so spans of 2, 3 and 5 line up across rows.
    for (int c = 0; c < 5; ++c)
        editorGrid()->setColumnStretch(c, 1);

    setNameEditor(dbnome);
    setRowEditors({m_dbdata_atend, m_dbdata_nasc, dbstatus, dbanoletivo, dbnome, dbmae, dbpai, dbcontato1,
                   dbcontato2, dbescola, dbserie, dbobs});
}

void TFrm_Cad_Atendimento::buildSearchStrip()
{
    // The list in its "LISTAGEM" frame, then the two search boxes under their captions.
    bodyLayout()->removeWidget(DBGrid1());
    auto* listagem = new QGroupBox(QStringLiteral("LISTAGEM"), this);
    auto* listagemLayout = new QVBoxLayout(listagem);
    DBGrid1()->setParent(listagem);
    listagemLayout->addWidget(DBGrid1());
    bodyLayout()->addWidget(listagem, 1);

    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    paintPanel(strip, QColor(0x2e, 0x75, 0xb6));
    auto* layout = new QGridLayout(strip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(whiteLabel(QStringLiteral("Digite para Localizar"), strip), 0, 0);
    layout->addWidget(whiteLabel(QStringLiteral("OBS"), strip), 0, 1);
    // Moves the base's name search box out of its own strip and into this one, next to the subject
    // box.
    searchStrip()->layout()->removeWidget(Editbusca());
    Editbusca()->setParent(strip);
    m_edt_obs = capitalsBox(strip, QStringLiteral("edt_obs"));
    layout->addWidget(Editbusca(), 1, 0);
    layout->addWidget(m_edt_obs, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    bodyLayout()->addWidget(strip);
    // Tab goes from the name search to the subject search, then into the list.
    QWidget::setTabOrder(Editbusca(), m_edt_obs);
    QWidget::setTabOrder(m_edt_obs, DBGrid1());
    connect(m_edt_obs, &QLineEdit::textChanged, this,
            [this] { dlg::guarded(this, [this] { edt_obsChange(); }); });
}

void TFrm_Cad_Atendimento::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* relatorios = bar->addMenu(QStringLiteral("Relatorios"));
    relatorios->setObjectName(QStringLiteral("Relatorios1"));
    QAction* atendimento = relatorios->addAction(QStringLiteral("Atendimento"));
    atendimento->setObjectName(QStringLiteral("Atendimento1"));
    connect(atendimento, &QAction::triggered, this,
            [this] { dlg::guarded(this, [this] { Atendimento1Click(); }); });
    // Puts the bar above the form's contents through the layout.
    layout()->setMenuBar(bar);
}

// ---- commands -------------------------------------------------------------------------

void TFrm_Cad_Atendimento::bntnovoClick()
{
    // The new row starts with a key from drawKey. DATA_ATEND comes from m_clock, so a test clock
    // gives a fixed day. Focus goes to the birth date because the attendance date is already
    // filled.
    insertRow(drawKey());
    desativabtn();
    dataSet()->fieldByName(QStringLiteral("DATA_ATEND")).setAsDate(m_clock.today());
    m_dbdata_nasc->setFocus();
}

void TFrm_Cad_Atendimento::bnteditarClick()
{
    // the grid's double-click edits too: nothing to do in an empty list or on an open row
    ds::ClientDataSet* cds = dataSet();
    // Returns without error on an empty list or a row already in insert or edit, so a double-click
    // there does nothing.
    if (cds->isEmpty() || cds->isEditing())
        return;
    cds->edit();
    desativabtn();
    m_dbdata_atend->setFocus();
}

bool TFrm_Cad_Atendimento::nivel()
{
    // Asks for access level "3" in the Announcing form before a delete goes ahead.
    return checkAccess(this, QStringLiteral("3"), AccessVariant::Announcing);
}

void TFrm_Cad_Atendimento::edt_obsChange()
{
    // replaces the name search, as the name search replaces this one
    search([this] {
        // Drops any name filter in force and filters on ASSUNTO starting from the subject box's
        // text; an empty box gives the prefix with empty text.
        ds::replaceFilter(*dataSet(), prefixSearchFilter(QStringLiteral("ASSUNTO like "), m_edt_obs->text()));
    });
}

bool TFrm_Cad_Atendimento::dbanoletivoKeyPress(const QKeyEvent* key)
{
    // Traced cases: "7" or "," pass, "a" is dropped, Tab passes, Ctrl+C types a control character
    // and is dropped, Backspace is dropped, and an arrow key passes because it has no text.
    if (key->key() == Qt::Key_Backspace)
        return true;
    const QString text = key->text();
    if (text.isEmpty())
        return false; // arrows, Home, End, Delete: no character typed
    const QChar c = text.at(0);
    if (c.isPrint())
        return !((c >= u'0' && c <= u'9') || c == u',');
    // control characters pass (Tab, Delete), except the Ctrl chords, which type one too
    return key->modifiers().testFlag(Qt::ControlModifier);
}

void TFrm_Cad_Atendimento::Atendimento1Click()
{
    dlg::showMessage(this, QStringLiteral("Em construção"));
}
