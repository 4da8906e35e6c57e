/*
 * Builds the vacancy register on the shared RecordScreen. The constructor moves the body into a
 * tab widget (editors, search groups) beside the grid, adds a bottom strip with a school filter
 * and totals, and adds Filtro and Convocar (F9) buttons. Each Filtrar replaces the cdsvagas filter
 * with equalities on its columns and then calls soma, which refreshes totals and re-reads
 * per-vacancy seat counts when the seat table exists. Those counts feed the computed LIVRES and
 * RESERV. columns, and TURNO picks row colours. New and edited rows are stamped with the login,
 * date and minute.
 */
#include "referral/U_vagas.h"

#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "forms/AccessCheck.h"
#include "forms/GuardedSlots.h"
#include "forms/ScreenParts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/PickList.h"
#include "referral/U_convocar.h"
#include "requests/FollowUpTables.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The built-in search strip, its reset on show and bntpesquisar are all switched off; searching
// goes through the Outros tab and the bottom strip instead.
RecordScreen::Params vagasParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Vagas");
    p.caption = QStringLiteral("CADASTRO DE VAGAS");
    p.heading = QStringLiteral("Cadastro de VAGAS");
    p.chains = {{dm->sqlvagas, dm->cdsvagas}};
    p.keyField = QStringLiteral("vaga_codigo");
    p.keyLabel = QString(); // the key has an edit box of its own
    p.generatorProcedure = QStringLiteral("SP_GEN_VAGAS_ID");
    p.resetSearchOnShow = false;
    p.searchStrip = false;
    p.hiddenButtons = {QStringLiteral("bntpesquisar")};
    // wider than designed (1107): school, grade and shift whole in the grid's bold type, and the
    // seats given from the queue beside the seats reported
    p.size = QSize(1320, 516);
    return p;
}

// Pairs a TURNO value, compared exactly, with the text colour its rows get.
struct ShiftColours
{
    const char* turno;
    QColor text;
};

// Every shift shares the grey-green background; the text colour tells them apart.
const QColor kShiftBackground(146, 182, 177);
// A row whose shift is not one of these four keeps the grid's default colours.
const ShiftColours kShiftColours[] = {
    {"MATUTINO", QColor(255, 0, 0)},
    {"VESPERTINO", QColor(0, 0, 128)},
    {"NOTURNO", QColor(0, 128, 0)},
    {"INTEGRAL", QColor(255, 255, 0)},
};

// Fixed-item combo used for searching; the default empty hint leaves it without a tooltip.
QComboBox* pickList(QWidget* parent, const QString& name, const QStringList& items, const QString& hint = {})
{
    QComboBox* combo = dbw::fixedPickList(parent, name, items);
    combo->setToolTip(hint);
    return combo;
}

// Unlike pickList, this combo is bound through setDataSource to a field of the screen's row.
dbw::DBComboBox* boundPickList(QWidget* parent, const QString& name, dbw::DataSource* source,
                               const QString& field, const QStringList& items, const QString& hint)
{
    auto* combo = new dbw::DBComboBox(parent);
    combo->setObjectName(name);
    combo->setItems(items);
    combo->setDataSource(source, field);
    combo->setToolTip(hint);
    return combo;
}

QPushButton* filterButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(QStringLiteral("Filtrar"), parent);
    b->setObjectName(name);
    b->setToolTip(QStringLiteral("Clique aqui para Filtrar"));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Both tool buttons run their handlers through dlg::guarded, like the popup's Editar.
TFrm_Cad_Vagas::TFrm_Cad_Vagas(QWidget* parent) : RecordScreen(vagasParams(), parent)
{
    auto* filtro =
        addToolButton(QStringLiteral("bntfiltro"), QStringLiteral("Filtro"), QStringLiteral("filtro"), 6);
    connect(filtro, &QToolButton::clicked, this,
            [this] { dlg::guarded(this, [this] { bntfiltroClick(); }); });
    auto* convocar = addToolButton(QStringLiteral("Convocar"), QStringLiteral("Convocar"),
                                   QStringLiteral("Convocar da fila para esta vaga (F9)"), 7);
    convocar->setShortcut(QKeySequence(Qt::Key_F9));
    connect(convocar, &QToolButton::clicked, this,
            [this] { dlg::guarded(this, [this] { ConvocarClick(); }); });
    button(QStringLiteral("bntcancelar"))->setToolTip({});
    button(QStringLiteral("bntsair"))->setToolTip({});

    // The editors' tab and the search tab at the left, the grid at the right.
    bodyLayout()->removeWidget(editorArea());
    bodyLayout()->removeWidget(DBGrid1());
    // The base screen's own code box is hidden and loses its object name, so the name dbcodigo
    // belongs only to the VAGA_CODIGO edit that buildEditors adds.
    dbcodigo()->hide();
    dbcodigo()->setObjectName(QString());
    m_pg = new QTabWidget(this);
    m_pg->setObjectName(QStringLiteral("pg"));
    auto* cadastro = new QWidget(m_pg);
    cadastro->setObjectName(QStringLiteral("cadastro"));
    buildEditors(cadastro);
    m_pg->addTab(cadastro, QStringLiteral("Cadastro"));
    auto* outros = new QWidget(m_pg);
    outros->setObjectName(QStringLiteral("outros"));
    buildSearchTab(outros);
    m_pg->addTab(outros, QStringLiteral("Outros"));
    m_pg->setMinimumWidth(400);
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_pg, 1); // the grid as wide as its columns want, the editors the rest
    DBGrid1()->setObjectName(QStringLiteral("dbgrid_vagas"));
    // the seats given from the queue beside the figure the school reported
    const int codigo = dm->cdsvagas->fieldIndex(QStringLiteral("VAGA_CODIGO"));
    const int qtd = dm->cdsvagas->fieldIndex(QStringLiteral("QTD_VAGAS"));
    // Gives an empty cell while no seat counts are loaded; otherwise it looks up the row's
    // VAGA_CODIGO and returns either the free seats that freeSeats works out from QTD_VAGAS and
    // the count, or the reserved count.
    auto seatText = [this, codigo, qtd](int row, bool free) {
        if (!m_seats)
            return QString();
        const requests::SeatCount count = m_seats->value(dm->cdsvagas->value(row, codigo).toInt());
        return QString::number(free ? requests::freeSeats(dm->cdsvagas->value(row, qtd).toLongLong(), count)
                                    : count.reserved);
    };
    // The two columns without a field name are computed per row by the lambdas; the rest show
    // dataset fields, with QTD_VAGAS and Q_MAT_1 under the captions QTD V and QTD GERAL.
    DBGrid1()->setColumns(
        {{QStringLiteral("ESCOLA"), {}},
         {QStringLiteral("QTD_VAGAS"), QStringLiteral("QTD V"), Qt::AlignCenter},
         {{}, QStringLiteral("LIVRES"), Qt::AlignCenter, [seatText](int row) { return seatText(row, true); }},
         {{},
          QStringLiteral("RESERV."),
          Qt::AlignCenter,
          [seatText](int row) { return seatText(row, false); }},
         {QStringLiteral("SERIE"), {}},
         {QStringLiteral("TURNO"), {}},
         {QStringLiteral("Q_MAT_1"), QStringLiteral("QTD GERAL"), Qt::AlignCenter}});
    QFont bold = DBGrid1()->font();
    bold.setBold(true);
    DBGrid1()->setFont(bold);
    const int turno = dm->cdsvagas->fieldIndex(QStringLiteral("TURNO"));
    // The first entry matching the row's TURNO sets the background, text colour and bold, and the
    // loop stops there; for example a VESPERTINO row gets navy text on the grey-green background.
    DBGrid1()->setCellPainter([turno](const dbw::CellInfo& cell, dbw::CellStyle& style) {
        const QString shift = dm->cdsvagas->value(cell.row, turno).toString();
        for (const ShiftColours& c : kShiftColours) {
            if (shift == QLatin1String(c.turno)) {
                style.background = kShiftBackground;
                style.foreground = c.text;
                style.bold = true;
                return;
            }
        }
    });
    columns->addWidget(DBGrid1(), 0);
    // The row of tabs and grid goes in at the top of the body with stretch 1, above the bottom
    // strip that is added next.
    bodyLayout()->insertLayout(0, columns, 1);
    buildBottomStrip();

    // Right-clicking the grid offers Editar and CSV export; the click point arrives in viewport
    // coordinates, hence the mapping through the viewport.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* editar = popup->addAction(QStringLiteral("Editar"));
    editar->setObjectName(QStringLiteral("Editar1"));
    connect(editar, &QAction::triggered, this, [this] { dlg::guarded(this, [this] { bnteditarClick(); }); });
    popup->addAction(dbw::csvExportAction(DBGrid1()));
    DBGrid1()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(DBGrid1()->viewport()->mapToGlobal(at)); });
}

// Moves the editor area into the Cadastro page and fills it with the three bound pick lists, the
// code and user edits, a green panel holding the total and vacancy quantities, the Busca Avancada
// button and the date and time edits.
void TFrm_Cad_Vagas::buildEditors(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(editorArea());
    layout->addStretch(1);
    auto* escola =
        boundPickList(editorArea(), QStringLiteral("db_nomeescola"), dataSource(), QStringLiteral("ESCOLA"),
                      picklists::schoolsWithOthers(), QStringLiteral("Selecione a Escola"));
    QPalette grey = escola->palette();
    grey.setColor(QPalette::Button, QColor(192, 192, 192));
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    escola->setPalette(grey);
    addEditor(escola, QStringLiteral("ESCOLA"), 0, 0, 2);
    auto* serie =
        boundPickList(editorArea(), QStringLiteral("db_nomes_serie"), dataSource(), QStringLiteral("SERIE"),
                      picklists::gradeList(), QStringLiteral("Selecione a Serie"));
    addEditor(serie, QStringLiteral("SERIE"), 1, 0, 2);
    auto* turno =
        boundPickList(editorArea(), QStringLiteral("db_look_nome_turnos"), dataSource(),
                      QStringLiteral("TURNO"), picklists::shiftList(), QStringLiteral("Selecione o turno"));
    addEditor(turno, QStringLiteral("TURNO"), 2, 0);
    auto* codigo = addEdit(QStringLiteral("dbcodigo"), QStringLiteral("VAGA_CODIGO"),
                           QStringLiteral("CODIGO"), dbw::CharCase::Normal, 3, 0);
    auto* usuario = addEdit(QStringLiteral("dbusuario"), QStringLiteral("USUARIO"),
                            QStringLiteral("USUARIO ATUAL"), dbw::CharCase::Upper, 3, 1);

    auto* green = new QFrame(editorArea());
    green->setObjectName(QStringLiteral("Panel3"));
    paintPanel(green, QColor(0, 128, 64));
    auto* greenLayout = new QGridLayout(green);
    auto* dbqtd = new dbw::DBEdit(green);
    dbqtd->setObjectName(QStringLiteral("dbqtd"));
    dbqtd->setDataSource(dataSource(), QStringLiteral("Q_MAT_1"));
    dbqtd->setToolTip(QStringLiteral("Quantidade total"));
    auto* dbvagas = new dbw::DBEdit(green);
    dbvagas->setObjectName(QStringLiteral("db_vagas"));
    dbvagas->setDataSource(dataSource(), QStringLiteral("QTD_VAGAS"));
    dbvagas->setToolTip(QStringLiteral("Quantidade de vagas disponivel"));
    greenLayout->addWidget(new QLabel(QStringLiteral("QUANTITATIVO"), green), 0, 0);
    greenLayout->addWidget(new QLabel(QStringLiteral("VAGAS"), green), 0, 1);
    greenLayout->addWidget(dbqtd, 1, 0);
    greenLayout->addWidget(dbvagas, 1, 1);
    // In the grid layout the green panel takes row 8 across two columns, and the button below
    // takes row 9.
    editorGrid()->addWidget(green, 8, 0, 1, 2);

    auto* mais = new QPushButton(QStringLiteral("Busca Avancada"), editorArea());
    mais->setObjectName(QStringLiteral("btmaisdados"));
    mais->setToolTip(QStringLiteral("Mais dados "));
    mais->setAutoDefault(false);
    editorGrid()->addWidget(mais, 9, 0, 1, 2);
    auto* data = addEdit(QStringLiteral("dbdataedit"), QStringLiteral("DATA"), QStringLiteral("DATA"),
                         dbw::CharCase::Normal, 5, 0);
    auto* hora = addEdit(QStringLiteral("dbhoraedit"), QStringLiteral("HORA"), QStringLiteral("HORA"),
                         dbw::CharCase::Normal, 5, 1);
    // User, date and time cannot be typed in; stamp fills them when a row is created or edited.
    for (QWidget* stamped :
         {static_cast<QWidget*>(usuario), static_cast<QWidget*>(data), static_cast<QWidget*>(hora)})
        stamped->setEnabled(false);
    connect(mais, &QPushButton::clicked, this, [this] { btmaisdadosClick(); });

    setNameEditor(escola);
    setRowEditors({escola, serie, turno, codigo, dbqtd, dbvagas});
    setBrowseOnlyControls({button(QStringLiteral("bntfiltro")), mais, button(QStringLiteral("Convocar"))});
}

// Builds four filter groups on the Outros page, each with its pick lists in one row and its own
// Filtrar button wired to a handler, followed by Voltar, which goes back to Cadastro.
void TFrm_Cad_Vagas::buildSearchTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    // The full school list is fetched once and shared by two of the pick lists.
    const QStringList schools = deployment::fullSchoolList();
    auto box = [&](const QString& caption, const QList<QWidget*>& lists, QPushButton* filtrar) {
        auto* group = new QGroupBox(caption, page);
        auto* grid = new QGridLayout(group);
        int column = 0;
        for (QWidget* list : lists) {
            list->setParent(group);
            grid->addWidget(list, 0, column++);
        }
        filtrar->setParent(group);
        // With more than two lists the button drops below the third list; otherwise it follows the
        // last list on row 0. For example, the three-list group puts filtrar1 at row 1, column 2,
        // and the Serie group puts filtrar3 at row 0, column 1.
        grid->addWidget(filtrar, lists.size() > 2 ? 1 : 0, lists.size() > 2 ? 2 : column);
        // Only the list columns stretch, so a button placed after them keeps its natural width.
        for (int c = 0; c < column; ++c)
            grid->setColumnStretch(c, 1);
        layout->addWidget(group);
        return filtrar;
    };
    m_edt_nome_escola = pickList(page, QStringLiteral("edt_nome_escola"), picklists::vacancyLookupSchools());
    m_edt_nome_serie = pickList(page, QStringLiteral("edt_nome_serie"), picklists::gradeList());
    m_edt_nome_turno = pickList(page, QStringLiteral("edt_nome_turno"), picklists::shiftList());
    m_edt_serie = pickList(page, QStringLiteral("edt_serie"), picklists::gradeList());
    m_edt_pesq_nome_escola = pickList(page, QStringLiteral("edt_pesq_nome_escola"), schools);
    m_db_serie_4 = pickList(page, QStringLiteral("db_serie_4"), picklists::gradeList());
    m_edt_nome_escola_1 = pickList(page, QStringLiteral("edt_nome_escola_1"), schools);

    auto on = [this](QPushButton* b, void (TFrm_Cad_Vagas::*handler)()) {
        connectGuarded(b, &QPushButton::clicked, this, handler);
    };
    on(box(QStringLiteral("ESCOLA E SERIE E TURNO"), {m_edt_nome_escola, m_edt_nome_serie, m_edt_nome_turno},
           filterButton(page, QStringLiteral("filtrar1"))),
       &TFrm_Cad_Vagas::filtrar1Click);
    on(box(QStringLiteral("Serie"), {m_edt_serie}, filterButton(page, QStringLiteral("filtrar3"))),
       &TFrm_Cad_Vagas::filtrar3Click);
    on(box(QStringLiteral("Escola e Serie"), {m_edt_pesq_nome_escola, m_db_serie_4},
           filterButton(page, QStringLiteral("filtrar4"))),
       &TFrm_Cad_Vagas::filtrar4Click);
    on(box(QStringLiteral("Escola"), {m_edt_nome_escola_1}, filterButton(page, QStringLiteral("filtrar5"))),
       &TFrm_Cad_Vagas::filtrar5Click);
    auto* voltar = new QPushButton(QStringLiteral("Voltar"), page);
    voltar->setObjectName(QStringLiteral("btvoltar"));
    voltar->setAutoDefault(false);
    layout->addWidget(voltar, 0, Qt::AlignRight);
    layout->addStretch(1);
    connect(voltar, &QPushButton::clicked, this, [this] { btvoltarClick(); });
}

// Adds a school pick list with its own Filtrar (Button1) at the left and two bold total labels at
// the right, which soma fills.
void TFrm_Cad_Vagas::buildBottomStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel2"));
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* search = new QVBoxLayout;
    search->setSpacing(1);
    search->addWidget(new QLabel(QStringLiteral("Pesquisar por Escola"), strip));
    m_edt_nome_escola_2 = pickList(strip, QStringLiteral("edt_nome_escola_2"), deployment::fullSchoolList(),
                                   QStringLiteral("Escola"));
    m_edt_nome_escola_2->setMinimumWidth(300);
    search->addWidget(m_edt_nome_escola_2);
    layout->addLayout(search);
    auto* filtrar = filterButton(strip, QStringLiteral("Button1"));
    layout->addWidget(filtrar, 0, Qt::AlignBottom);
    layout->addStretch(1);
    QFont big = font();
    big.setBold(true);
    big.setPixelSize(16);
    auto totalPair = [&](const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, strip);
        label->setFont(big);
        auto* value = new QLabel(strip);
        value->setObjectName(name);
        value->setFont(big);
        value->setMinimumWidth(60);
        layout->addWidget(label, 0, Qt::AlignBottom);
        layout->addWidget(value, 0, Qt::AlignBottom);
        return value;
    };
    m_lbl_total_vagas = totalPair(QStringLiteral("Total Vagas:"), QStringLiteral("lbl_total_vagas"));
    m_lblquantitativo = totalPair(QStringLiteral("Quantitativo:"), QStringLiteral("lblquantitativo"));
    bodyLayout()->addWidget(strip);
    connect(filtrar, &QPushButton::clicked, this, [this] { dlg::guarded(this, [this] { Button1Click(); }); });
}

// ---- show, totals, tabs ---------------------------------------------------------------

void TFrm_Cad_Vagas::FormShow()
{
    // bntfiltroClick clears every pick list and reloads the list; showCadastro and soma run again
    // here so they also happen when that reload is declined.
    ativabtn();
    bntfiltroClick();
    showCadastro(true);
    soma();
}

// Puts the qtdv and qtq aggregates of cdsvagas into the two total labels, then re-reads the seat
// counts; this runs after every filter, after each successful save and on show.
void TFrm_Cad_Vagas::soma()
{
    // null with no row in view: the labels are emptied
    const QVariant vagas = dm->cdsvagas->aggregateValue(QStringLiteral("qtdv"));
    const QVariant quantitativo = dm->cdsvagas->aggregateValue(QStringLiteral("qtq"));
    m_lbl_total_vagas->setText(vagas.isNull() ? QString() : vagas.toString());
    m_lblquantitativo->setText(quantitativo.isNull() ? QString() : quantitativo.toString());
    readSeats();
}

void TFrm_Cad_Vagas::readSeats()
{
    // The old counts are dropped first, so when the seat table is missing the computed columns
    // stay empty.
    m_seats.reset();
    if (requests::hasTable(dm->conexao, requests::seatTable()))
        m_seats = requests::seatCounts(dm->conexao);
    // Repainting the viewport makes the grid draw the LIVRES and RESERV. cells again with the new
    // counts.
    DBGrid1()->viewport()->update();
}

// Only one tab is visible at a time: true shows and selects Cadastro, false shows and selects
// Outros.
void TFrm_Cad_Vagas::showCadastro(bool on)
{
    m_pg->setTabVisible(0, on);
    m_pg->setTabVisible(1, !on);
    m_pg->setCurrentIndex(on ? 0 : 1);
}

void TFrm_Cad_Vagas::btmaisdadosClick()
{
    showCadastro(false);
}

void TFrm_Cad_Vagas::btvoltarClick()
{
    showCadastro(true);
}

// ---- commands -------------------------------------------------------------------------

bool TFrm_Cad_Vagas::nivel_geral()
{
    return checkAccess(this, QStringLiteral("3"), AccessVariant::Silent);
}

void TFrm_Cad_Vagas::stamp()
{
    // m_clock supplies the time, so a fixed clock gives fixed stamps.
    const QDateTime now = m_clock.now();
    ds::ClientDataSet* cds = dataSet();
    cds->fieldByName(QStringLiteral("USUARIO")).setAsString(signedInLogin());
    cds->fieldByName(QStringLiteral("DATA")).setAsDate(now.date());
    const QTime time = now.time();
    // The time is cut to the minute, so for example 14:37:52 is stored as 14:37. Both callers call
    // stamp only after insertRow or edit.
    cds->fieldByName(QStringLiteral("HORA")).setValue(QTime(time.hour(), time.minute()));
}

void TFrm_Cad_Vagas::bntnovoClick()
{
    insertRow(drawKey());
    desativabtn();
    stamp();
}

void TFrm_Cad_Vagas::bnteditarClick()
{
    ds::ClientDataSet* cds = dataSet();
    // Nothing happens on an empty dataset or a row already being edited, so Editar from the popup
    // cannot restart editing or restamp the row.
    if (cds->isEmpty() || cds->isEditing())
        return;
    cds->edit();
    desativabtn();
    stamp();
    // Switches to Cadastro, since Editar can also come from the popup while Outros is showing.
    showCadastro(true);
}

void TFrm_Cad_Vagas::bntgravarClick()
{
    // Totals refresh only when saveRow reports success.
    if (saveRow())
        soma();
}

void TFrm_Cad_Vagas::bntfiltroClick()
{
    // All eight search pick lists, in the Outros tab and the bottom strip, go back to no selection
    // before the reload.
    for (QComboBox* combo : {m_edt_nome_escola, m_edt_nome_escola_1, m_edt_nome_escola_2, m_edt_nome_serie,
                             m_edt_nome_turno, m_edt_serie, m_edt_pesq_nome_escola, m_db_serie_4})
        combo->setCurrentIndex(-1);
    // While a row is open the reload would throw it away.
    if (!reloadList())
        return;
    soma();
    showCadastro(true);
}

// ---- filters --------------------------------------------------------------------------

void TFrm_Cad_Vagas::applyFilter(const QString& text)
{
    // Each filter replaces the previous one instead of adding to it; for example, filtering by
    // Serie after Escola shows that grade in every school.
    ds::replaceFilter(*dm->cdsvagas, text);
    soma();
}

void TFrm_Cad_Vagas::Button1Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("escola"), m_edt_nome_escola_2->currentText()}}));
}

void TFrm_Cad_Vagas::filtrar1Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("escola"), m_edt_nome_escola->currentText()},
                                    {QStringLiteral("serie"), m_edt_nome_serie->currentText()},
                                    {QStringLiteral("turno"), m_edt_nome_turno->currentText()}}));
}

void TFrm_Cad_Vagas::filtrar3Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("serie"), m_edt_serie->currentText()}}));
}

void TFrm_Cad_Vagas::filtrar4Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("escola"), m_edt_pesq_nome_escola->currentText()},
                                    {QStringLiteral("serie"), m_db_serie_4->currentText()}}));
}

void TFrm_Cad_Vagas::filtrar5Click()
{
    applyFilter(columnsEqualFilter({{QStringLiteral("escola"), m_edt_nome_escola_1->currentText()}}));
}

void TFrm_Cad_Vagas::ConvocarClick()
{
    ds::ClientDataSet* vagas = dm->cdsvagas;
    // The current VAGA_CODIGO is passed only when the dataset is open and has rows; otherwise, or
    // when the field is null, no code is passed.
    const QVariant code = vagas->isActive() && !vagas->isEmpty()
                              ? vagas->fieldByName(QStringLiteral("VAGA_CODIGO")).value()
                              : QVariant();
    openConvocar(this, code.isNull() ? std::nullopt : std::optional<int>(code.toInt()),
                 [this] { return m_clock.now(); });
    // Afterwards only the seat counts are re-read, so LIVRES and RESERV. show the seats given from
    // the queue while the totals stay as they were.
    readSeats();
}
