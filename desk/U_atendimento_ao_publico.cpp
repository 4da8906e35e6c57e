/*
 * The public-service desk window: a list of visitors from USERPUB and, tied to the selected
 * visitor by IDUSERPUB, their visits from ATENDIMENTO_GERAL, spread over four pages of a tab
 * widget whose tab bar is hidden. Each table runs through its own query, provider and client
 * dataset chain; the detail dataset follows the master's current row. Page switches, name searches
 * and new records first pass nothingPending, which refuses while either dataset is being edited or
 * holds unapplied changes. New keys come from stored procedures before each insert, and saves go
 * through saveAndReport, whose outcome decides the next focus or page. FormShow reopens the
 * connection and chains, and FormClose refuses to close over pending edits before closing them.
 */
#include "desk/U_atendimento_ao_publico.h"

#include "data/FieldMasks.h"
#include "data/U_datamodulo.h"
#include "desk/U_consulta_pedido.h"
#include "forms/EnterMovesFocus.h"
#include "forms/GuardedSlots.h"
#include "forms/RecordMessages.h"
#include "forms/RecordSave.h"
#include "forms/ScreenParts.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dataset/StoredProc.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataSource.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Background of the even-numbered rows in the listing grid, set by the cell painter in
// buildListagem.
const QColor kEvenRow(0xC0, 0xDC, 0xC0);

QString visitorPendingText()
{
    return QStringLiteral("Salve ou cancele o cadastro do usuario antes de continuar");
}

QString visitPendingText()
{
    return QStringLiteral("Salve ou cancele o atendimento antes de continuar");
}

QString noSavedVisitorText()
{
    return QStringLiteral("Selecione na listagem um usuario ja cadastrado antes de incluir o atendimento");
}

// The count is the selected visitor's visits after a refresh in btnapagaClick; the \r splits the
// message into two lines.
QString visitorHasVisitsText(int visits)
{
    return QStringLiteral("Este usuario tem %1 atendimento(s) registrado(s) e nao pode ser apagado.\r"
                          "Exclua antes os atendimentos dele.")
        .arg(visits);
}

// The program's title as the system makes it from the executable's name: no folder, cut
// before the first dot, the letters after the first in lower case.
QString applicationTitle()
{
    // For example, an executable named ESCOLA.APP.EXE gives fileName "ESCOLA.APP.EXE", section 0
    // of it is "ESCOLA", and the title becomes "Escola".
    const QString name =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(QLatin1Char('.'), 0, 0);
    // On an empty name both left and mid give empty strings, so the title is empty too.
    return name.left(1) + name.mid(1).toLower();
}

// connectHandlers finds each button again through this object name, so the name here and the name
// there must match. With autoDefault off, a focused button does not become the default button that
// Qt dialogs press on Enter.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Sets both the WindowText and Text roles so the same call reddens a label, a DBText or a DBEdit,
// whichever role it paints its text with.
void redBold(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Text, Qt::red);
    widget->setPalette(palette);
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Typing into an editor starts editing the current row, but never a row of an empty list:
// there it would begin a row without its key.
void autoEditOverRows(dbw::DataSource* source)
{
    ds::ClientDataSet* cds = source->dataSet();
    // Recomputed after each dataReset, since opening, refreshing or deleting can turn the list
    // empty or non-empty; the direct call below covers the state at hookup.
    auto follow = [source, cds] { source->setAutoEdit(cds->isActive() && !cds->isEmpty()); };
    QObject::connect(cds, &ds::ClientDataSet::dataReset, source, follow);
    follow();
}

} // namespace

// Each ScreenChain gets the object names for its query, provider and client dataset, the table,
// its select, and per-field edit masks: the phone mask for TELEFONEUSERPUB and an edit mask for
// HORARIOATEND. The two stored procedures hand out the keys for new visitors and new visits.
TFrm_Atendimento_Geral::TFrm_Atendimento_Geral(QWidget* parent, sys::Clock clock)
    : FormDialog(parent), m_clock(std::move(clock)),
      m_mestre(this, {QStringLiteral("sqlMestre"), QStringLiteral("provMestre"), QStringLiteral("cdsMestre")},
               QStringLiteral("USERPUB"), QStringLiteral("select * from USERPUB"),
               {{QStringLiteral("TELEFONEUSERPUB"), field_masks::phone()}}),
      m_detalhes(
          this,
          {QStringLiteral("sqlDetalhes"), QStringLiteral("provDetalhes"), QStringLiteral("cdsDetalhes")},
          QStringLiteral("ATENDIMENTO_GERAL"), QStringLiteral("select * from ATENDIMENTO_GERAL"),
          {{QStringLiteral("HORARIOATEND"), QStringLiteral("!90:00:00;1;_")}}),
      m_dsMestre(new dbw::DataSource(m_mestre.dataSet, this)),
      m_dsDetalhes(new dbw::DataSource(m_detalhes.dataSet, this)),
      m_SP_GEN_USERPUB(new ds::StoredProc(dm->conexao, QStringLiteral("SP_GEN_USERPUB_ID"), this)),
      m_SP_GEN_ATENDIMENTO(new ds::StoredProc(dm->conexao, QStringLiteral("SP_GEN_ATENDIMENTO_ID"), this))
{
    setObjectName(QStringLiteral("Frm_Atendimento_Geral"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::systemMenuOnly());
    m_dsMestre->setObjectName(QStringLiteral("dsMestre"));
    m_dsDetalhes->setObjectName(QStringLiteral("dsDetalhes"));
    m_SP_GEN_USERPUB->setObjectName(QStringLiteral("SP_GEN_USERPUB"));
    m_SP_GEN_ATENDIMENTO->setObjectName(QStringLiteral("SP_GEN_ATENDIMENTO"));

    // FormCreate: the visitors in name order, and their visits following the one selected.
    cdsMestre()->setIndexFieldNames(QStringLiteral("NOMEUSERPUB"));
    cdsDetalhes()->setIndexFieldNames(QStringLiteral("IDUSERPUB"));
    // Each chain opens its query before its client dataset; FormShow uses the same order and
    // FormClose closes in the same pairs.
    m_mestre.sql->open();
    cdsMestre()->open();
    // The link is set before cdsDetalhes opens, so the visits open already following the selected
    // visitor by IDUSERPUB.
    cdsDetalhes()->setMasterSource(cdsMestre(), {QStringLiteral("IDUSERPUB")}, {QStringLiteral("IDUSERPUB")});
    m_detalhes.sql->open();
    cdsDetalhes()->open();
    autoEditOverRows(m_dsMestre);
    autoEditOverRows(m_dsDetalhes);

    // build must run before connectHandlers: the handlers find the buttons by object name and
    // connect m_DBGrid1, m_DBGrid2 and m_Editconsultanome, all created by build.
    build();
    connectHandlers();
    installEnterMovesFocus(this);
}

TFrm_Atendimento_Geral::~TFrm_Atendimento_Geral() = default;

// ---- building -------------------------------------------------------------------------

void TFrm_Atendimento_Geral::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // The tab order must match the Page enum, because currentPage casts the current index to Page
    // and showPage casts it back.
    m_pages->addTab(buildListagem(), QStringLiteral("Listagem"));
    m_pages->addTab(buildAtendimento(), QStringLiteral("Cadastro de Atendimento"));
    m_pages->addTab(buildUsuario(), QStringLiteral("cadastro de usuarios"));
    m_pages->addTab(buildAcessos(), QStringLiteral("Acessos"));
    m_pages->tabBar()->hide(); // the screen's own buttons switch pages
    root->addWidget(m_pages);
    // The height 471 is repeated by setFixedSize in FormShow.
    resize(760, 471);
}

QWidget* TFrm_Atendimento_Geral::buildListagem()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbListagem"));
    auto* layout = new QVBoxLayout(page);
    m_DBGrid1 = new dbw::DBGrid(page);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setDataSource(m_dsMestre);
    m_DBGrid1->setColumns({{QStringLiteral("NOMEUSERPUB"), QStringLiteral("NOME")},
                           {QStringLiteral("TELEFONEUSERPUB"), QStringLiteral("TELEFONE")}});
    // rows 2, 4, 6... on pale green, unless selected
    m_DBGrid1->setCellPainter([](const dbw::CellInfo& cell, dbw::CellStyle& style) {
        // For cell.row 1, (1 + 1) % 2 is 0 and the row is painted; for cell.row 0 and 2 it is 1
        // and they keep the default background.
        if ((cell.row + 1) % 2 == 0 && !cell.selected)
            style.background = kEvenRow;
    });
    layout->addWidget(m_DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pushButton(page, "bntincluir", QStringLiteral("Novo Usuario")));
    bottom->addWidget(pushButton(page, "bntcadatendimento", QStringLiteral("Atendimento")));
    bottom->addWidget(pushButton(page, "bntacessos", QStringLiteral("Acessos")));
    bottom->addWidget(pushButton(page, "bntconsultarpedido", QStringLiteral("Consultar pedido")));
    bottom->addWidget(pushButton(page, "bntcadconsulta", QStringLiteral("Sair")));
    bottom->addStretch(1);
    auto* search = new QVBoxLayout;
    auto* nome = caption(QStringLiteral("Nome"), page);
    redBold(nome);
    search->addWidget(nome);
    // Each keystroke here fires textChanged, which runs EditconsultanomeChange to move to the
    // matching visitor.
    m_Editconsultanome = capitalsBox(page, QStringLiteral("Editconsultanome"));
    m_Editconsultanome->setMinimumWidth(300);
    search->addWidget(m_Editconsultanome);
    bottom->addLayout(search);
    layout->addLayout(bottom);
    return page;
}

QWidget* TFrm_Atendimento_Geral::buildAtendimento()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbAtendimento"));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(QStringLiteral("CADASTRO DE ATENDIMENTO AO PUBLICO - ACESSO AO POLO"), page);
    heading->setObjectName(QStringLiteral("lblatendimento"));
    paintPanel(heading, QColor(0x1f, 0x4e, 0x79));
    heading->setContentsMargins(8, 6, 8, 6);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* fields = new QGridLayout;
    // Builds a read-only DBText bound to a field of the current visit.
    auto display = [&](const char* name, const QString& field) {
        auto* text = new dbw::DBText(page);
        text->setObjectName(QLatin1String(name));
        text->setDataSource(m_dsDetalhes, field);
        return text;
    };
    auto* codigo = display("dbcodatend", QStringLiteral("CODATEND"));
    redBold(codigo);
    codigo->setMinimumWidth(90);
    fields->addWidget(caption(QStringLiteral("CODIGO"), page), 0, 0);
    fields->addWidget(codigo, 0, 1);
    // A plain label, not bound to the visits: the name lives on the visitor row, so
    // showVisitorName fills it from cdsMestre.
    m_nomeuser = new QLabel(page);
    m_nomeuser->setObjectName(QStringLiteral("dbnomeuser"));
    m_nomeuser->setFrameShape(QFrame::StyledPanel);
    m_nomeuser->setFrameShadow(QFrame::Sunken);
    m_nomeuser->setMinimumHeight(22);
    fields->addWidget(caption(QStringLiteral("NOME......:"), page), 1, 0);
    // The name spans columns 1 to 3, under both the date and the time.
    fields->addWidget(m_nomeuser, 1, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("DATA......:"), page), 2, 0);
    fields->addWidget(display("dbdataatend", QStringLiteral("DATAATEND")), 2, 1);
    fields->addWidget(caption(QStringLiteral("HORARIO:"), page), 2, 2);
    fields->addWidget(display("dbhorarioatend", QStringLiteral("HORARIOATEND")), 2, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);

    layout->addWidget(caption(QStringLiteral("OBSERVACAO"), page));
    m_dbobs = new dbw::DBMemo(page);
    m_dbobs->setObjectName(QStringLiteral("dbobs"));
    m_dbobs->setDataSource(m_dsDetalhes, QStringLiteral("OBS"));
    layout->addWidget(m_dbobs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pushButton(page, "bntcadnovo", QStringLiteral("Incluir")));
    buttons->addWidget(pushButton(page, "bntcaexcluir", QStringLiteral("Excluir")));
    buttons->addWidget(pushButton(page, "bntcadcancelar", QStringLiteral("Cancelar")));
    buttons->addWidget(pushButton(page, "bntcadsalvar", QStringLiteral("Salvar")));
    buttons->addWidget(pushButton(page, "bntcadconsultarpedido", QStringLiteral("Consultar pedido")));
    buttons->addWidget(pushButton(page, "bntcadvoltar", QStringLiteral("Sair")));
    layout->addLayout(buttons);
    return page;
}

QWidget* TFrm_Atendimento_Geral::buildUsuario()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbUsuario"));
    auto* layout = new QHBoxLayout(page);

    auto* inner = new QTabWidget(page);
    inner->setObjectName(QStringLiteral("PageControl2"));
    auto* cadastro = new QWidget(inner);
    cadastro->setObjectName(QStringLiteral("tbCadastro"));
    auto* grid = new QGridLayout(cadastro);
    auto* codigo = new dbw::DBText(cadastro);
    codigo->setObjectName(QStringLiteral("dbiduserpub"));
    codigo->setDataSource(m_dsMestre, QStringLiteral("IDUSERPUB"));
    codigo->setMinimumWidth(90);
    redBold(codigo);
    grid->addWidget(caption(QStringLiteral("CODIGO"), cadastro), 0, 0);
    grid->addWidget(codigo, 1, 0);
    // Each field takes two grid rows, caption above editor: row 1 puts the NOME caption at grid
    // row 2 and its editor at 3, below the code at rows 0 and 1.
    auto edit = [&](const char* name, const QString& field, const QString& label, int row) {
        auto* e = new dbw::DBEdit(cadastro);
        e->setObjectName(QLatin1String(name));
        // Everything typed into these editors is stored in upper case.
        e->setCharCase(dbw::CharCase::Upper);
        e->setDataSource(m_dsMestre, field);
        grid->addWidget(caption(label, cadastro), row * 2, 0, 1, 2);
        grid->addWidget(e, row * 2 + 1, 0, 1, 2);
        return e;
    };
    // Kept in a member because saving reads its text and several handlers return focus to it.
    m_dbnome = edit("dbnome", QStringLiteral("NOMEUSERPUB"), QStringLiteral("NOME"), 1);
    edit("dbendereco", QStringLiteral("ENDUSERPUB"), QStringLiteral("ENDERECO"), 2);
    edit("dbcidade", QStringLiteral("CIDADEUSERPUB"), QStringLiteral("CIDADE"), 3);
    auto* telefone = edit("dbtelefone", QStringLiteral("TELEFONEUSERPUB"), QStringLiteral("TELEFONE"), 4);
    redBold(telefone);
    grid->setColumnStretch(1, 1);
    // The last field, row 4, ends at grid row 9, so stretching row 10 keeps the fields packed at
    // the top.
    grid->setRowStretch(10, 1);
    inner->addTab(cadastro, QStringLiteral("CADASTRO"));
    layout->addWidget(inner, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(pushButton(page, "btnnovo", QStringLiteral("Novo"), QStringLiteral("Novo Registro")));
    right->addWidget(
        pushButton(page, "btnsalva", QStringLiteral("Salvar"), QStringLiteral("Salvar Registro")));
    right->addWidget(
        pushButton(page, "btnapaga", QStringLiteral("Apagar"), QStringLiteral("Apagar Registro")));
    right->addWidget(
        pushButton(page, "btncancela", QStringLiteral("Cancela"), QStringLiteral("Cancela Registro")));
    right->addWidget(
        pushButton(page, "btnaltera", QStringLiteral("Alterar"), QStringLiteral("Altera Registro")));
    right->addWidget(
        pushButton(page, "btnsair", QStringLiteral("Sair"), QStringLiteral("Fechar Formulário")));
    right->addStretch(1);
    // Moves among the visitors; the visits follow through the master link.
    auto* navigator = new dbw::DBNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setDataSource(m_dsMestre);
    right->addWidget(navigator);
    layout->addLayout(right);
    return page;
}

QWidget* TFrm_Atendimento_Geral::buildAcessos()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbAcessos"));
    auto* layout = new QVBoxLayout(page);
    // Both the navigator and DBGrid3 move among visitors, while DBGrid2 shows the visits of
    // whichever visitor is current.
    auto* navigator = new dbw::DBNavigator(page);
    navigator->setObjectName(QStringLiteral("DBNavigator2"));
    navigator->setDataSource(m_dsMestre);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    m_DBGrid3 = new dbw::DBGrid(page);
    m_DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    m_DBGrid3->setDataSource(m_dsMestre);
    m_DBGrid3->setColumns({{QStringLiteral("NOMEUSERPUB"), QStringLiteral("NOME")}});
    layout->addWidget(m_DBGrid3, 1);
    m_DBGrid2 = new dbw::DBGrid(page);
    m_DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_DBGrid2->setDataSource(m_dsDetalhes);
    m_DBGrid2->setColumns({{QStringLiteral("DATAATEND"), QStringLiteral("DATA"), Qt::AlignCenter},
                           {QStringLiteral("HORARIOATEND"), QStringLiteral("HORA"), Qt::AlignCenter},
                           {QStringLiteral("OBS"), QStringLiteral("OBSERVACAO")}});
    layout->addWidget(m_DBGrid2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(pushButton(page, "btnvoltar", QStringLiteral("Voltar")));
    layout->addLayout(bottom);
    return page;
}

void TFrm_Atendimento_Geral::connectHandlers()
{
    // Looks up the button built under that object name and connects its click to the handler
    // wrapped by guardedCall.
    auto on = [this](const char* name, auto handler) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this,
                guardedCall(this, handler));
    };
    // Only switches to the visitor page; btnnovo there is what inserts a new visitor.
    on("bntincluir", [this] { showPage(Page::Usuario); });
    on("bntcadatendimento", [this] { showPage(Page::Atendimento); });
    on("bntacessos", [this] { showPage(Page::Acessos); });
    on("bntcadconsulta", [this] { leave(); });
    on("bntconsultarpedido", [this] {
        // The dialog gets a function reading this window's clock, runs modally and is destroyed on
        // return.
        TFrm_Consulta_Pedido box(this, [this] { return m_clock.now(); });
        box.exec();
    });
    // from a saved visit: the request found is linked to it
    on("bntcadconsultarpedido", [this] {
        // The visit must be saved before its CODATEND is handed to the dialog.
        if (visitPending()) {
            dlg::showMessage(this, visitPendingText());
            return;
        }
        // With no visit for the current visitor, the dialog opens without one.
        std::optional<int> visit;
        if (!cdsDetalhes()->isEmpty())
            visit = cdsDetalhes()->fieldByName(QStringLiteral("CODATEND")).asInteger();
        TFrm_Consulta_Pedido box(
            this, [this] { return m_clock.now(); }, visit);
        box.exec();
    });
    on("bntcadvoltar", [this] { backToListagem(); });
    on("btnsair", [this] { backToListagem(); });
    on("btnvoltar", [this] { backToListagem(); });
    on("btnnovo", [this] { btnnovoClick(); });
    on("btnsalva", [this] { btnsalvaClick(); });
    on("btnapaga", [this] { btnapagaClick(); });
    on("btncancela", [this] { btncancelaClick(); });
    on("btnaltera", [this] { btnalteraClick(); });
    on("bntcadnovo", [this] { bntcadnovoClick(); });
    on("bntcadsalvar", [this] { bntcadsalvarClick(); });
    on("bntcaexcluir", [this] { bntcaexcluirClick(); });
    on("bntcadcancelar", [this] { bntcadcancelarClick(); });
    // A double click on the listing or on the visits grid opens the visit page, subject to the
    // pending check in showPage.
    for (dbw::DBGrid* grid : {m_DBGrid1, m_DBGrid2}) {
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this] { dlg::guarded(this, [this] { showPage(Page::Atendimento); }); });
    }
    connect(m_Editconsultanome, &QLineEdit::textChanged, this,
            [this] { dlg::guarded(this, [this] { EditconsultanomeChange(); }); });
    // The visitor name on the visit page is refreshed when either dataset moves, reloads or has a
    // row updated.
    for (ds::ClientDataSet* cds : {cdsMestre(), cdsDetalhes()}) {
        connect(cds, &ds::ClientDataSet::currentChanged, this, &TFrm_Atendimento_Geral::showVisitorName);
        connect(cds, &ds::ClientDataSet::dataReset, this, &TFrm_Atendimento_Geral::showVisitorName);
        connect(cds, &ds::ClientDataSet::rowUpdated, this, &TFrm_Atendimento_Geral::showVisitorName);
    }
    // Fills the label once for the rows already open.
    showVisitorName();
}

// ---- pages ----------------------------------------------------------------------------

TFrm_Atendimento_Geral::Page TFrm_Atendimento_Geral::currentPage() const
{
    // Valid only while the tab order in build matches the Page enum.
    return static_cast<Page>(m_pages->currentIndex());
}

bool TFrm_Atendimento_Geral::visitorPending() const
{
    // Pending means a row is being edited or changes are cached but not yet applied; an inactive
    // dataset is never pending.
    return cdsMestre()->isActive() && (cdsMestre()->isEditing() || cdsMestre()->changeCount() > 0);
}

bool TFrm_Atendimento_Geral::visitPending() const
{
    return cdsDetalhes()->isActive() && (cdsDetalhes()->isEditing() || cdsDetalhes()->changeCount() > 0);
}

// The visitor is checked first, so with both datasets pending only the visitor message appears.
bool TFrm_Atendimento_Geral::nothingPending()
{
    if (visitorPending()) {
        dlg::showMessage(this, visitorPendingText());
        return false;
    }
    if (visitPending()) {
        dlg::showMessage(this, visitPendingText());
        return false;
    }
    return true;
}

bool TFrm_Atendimento_Geral::showPage(Page page)
{
    // Staying on the same page succeeds without the pending check, so the current edit is left
    // alone.
    if (page == currentPage())
        return true;
    if (!nothingPending())
        return false;
    m_pages->setCurrentIndex(static_cast<int>(page));
    return true;
}

void TFrm_Atendimento_Geral::backToListagem()
{
    // When the switch is refused, the search box keeps its text and focus stays where it is.
    if (!showPage(Page::Listagem))
        return;
    // Clearing fires textChanged, so EditconsultanomeChange runs once more, with empty text.
    m_Editconsultanome->clear();
    m_Editconsultanome->setFocus();
}

// NOMEUSER: the name of the visitor whose visit is shown (the visits are the selected visitor's).
void TFrm_Atendimento_Geral::showVisitorName()
{
    // A recNo below 0 is taken as no current visit, and the label is cleared.
    const bool visit = cdsDetalhes()->isActive() && cdsDetalhes()->recNo() >= 0;
    m_nomeuser->setText(visit ? cdsMestre()->fieldByName(QStringLiteral("NOMEUSERPUB")).asString()
                              : QString());
}

// ---- opening and closing --------------------------------------------------------------

void TFrm_Atendimento_Geral::FormShow()
{
    setWindowTitle(applicationTitle());
    // The width is kept as it is; only the height is pinned, to the 471 used in build.
    setFixedSize(width(), 471);
    // Reopens the connection that FormClose closes, then each chain, visitors before visits.
    dm->conexao->open();
    for (const ScreenChain* chain : {&m_mestre, &m_detalhes}) {
        chain->sql->open();
        chain->dataSet->open();
    }
    // Refreshing picks up rows saved elsewhere since the window last showed.
    cdsMestre()->refresh();
    cdsDetalhes()->refresh();
    // Every showing starts on the listing with the cursor in the name search.
    m_pages->setCurrentIndex(static_cast<int>(Page::Listagem));
    m_Editconsultanome->setFocus();
}

void TFrm_Atendimento_Geral::FormClose(bool& canClose)
{
    // Closing is refused while either dataset has an edit or unapplied changes.
    if (visitorPending() || visitPending()) {
        dlg::showMessage(this, record_messages::saveOrCancelFirst());
        canClose = false;
        return;
    }
    // The next database access of any screen connects again.
    dm->conexao->close();
    // The visits are closed before the visitors, the reverse of the opening order.
    for (const ScreenChain* chain : {&m_detalhes, &m_mestre}) {
        chain->sql->close();
        chain->dataSet->close();
    }
}

// ---- listing --------------------------------------------------------------------------

void TFrm_Atendimento_Geral::EditconsultanomeChange()
{
    // moving to another visitor would post what is being typed without saving it
    if (!nothingPending())
        return;
    // Moves the visitor cursor to the name typed; the visits shown follow by the master link.
    cdsMestre()->locate(QStringLiteral("NOMEUSERPUB"), m_Editconsultanome->text(), true, true);
}

// ---- visitors -------------------------------------------------------------------------

void TFrm_Atendimento_Geral::btnnovoClick()
{
    if (!nothingPending())
        return;
    // The key is fetched before the insert, so the procedure runs even when the new row is later
    // cancelled.
    const int key = m_SP_GEN_USERPUB->execute(QStringLiteral("ID"));
    ds::ClientDataSet* cds = cdsMestre();
    cds->last();
    cds->insert();
    // The new visitor's key is written into IDUSERPUB, the field the visits link on.
    cds->fieldByName(QStringLiteral("IDUSERPUB")).setAsInteger(key);
    m_dbnome->setFocus();
}

void TFrm_Atendimento_Geral::btnsalvaClick()
{
    // Does nothing when there is no edit and no cached change to save.
    if (!visitorPending())
        return;
    // Checks the editor's own text before posting, so a row with a blank name never reaches
    // saveAndReport.
    if (m_dbnome->editText().trimmed().isEmpty()) {
        dlg::showMessage(this, record_messages::nameRequired());
        m_dbnome->setFocus();
        return;
    }
    // saveAndReport gets btncancelaClick to undo the row when needed; Saved shows a message,
    // KeptAsTyped returns focus to the name for correcting, and Dropped needs nothing more.
    switch (saveAndReport(this, *m_dsMestre, [this] { btncancelaClick(); },
                          {QStringLiteral("Usuario"), QStringLiteral("Salvar")})) {
    case SaveOutcome::Saved:
        dlg::showMessage(this, record_messages::saved());
        break;
    case SaveOutcome::KeptAsTyped:
        m_dbnome->setFocus();
        break;
    case SaveOutcome::Dropped:
        break;
    }
}

void TFrm_Atendimento_Geral::btnapagaClick()
{
    if (!nothingPending())
        return;
    if (cdsMestre()->isEmpty())
        return;
    // Visits saved at other workstations since the window opened count too.
    cdsDetalhes()->refresh();
    // Any visit blocks the deletion; with 3 visits the message reads that 3 visits are on record.
    if (const int visits = cdsDetalhes()->recordCount(); visits > 0) {
        dlg::showMessage(this, visitorHasVisitsText(visits));
        return;
    }
    if (!dlg::askYesNo(this, record_messages::deleteTitle(), record_messages::deleteQuestion(),
                       dlg::Icon::Question, dlg::Button::Yes))
        return;
    // Deletes the current visitor and applies it to the database in one step; a failure is shown
    // with the result's details.
    const ds::ApplyResult result = cdsMestre()->deleteRecordAndApply();
    if (!result.ok())
        record_messages::showDeleteFailure(this, result);
}

void TFrm_Atendimento_Geral::btncancelaClick()
{
    // Undoes the edit or insert of the current visitor row.
    cdsMestre()->cancelRecord();
}

void TFrm_Atendimento_Geral::btnalteraClick()
{
    // Editing starts only when there is a row; focus goes to the name in either case.
    if (!cdsMestre()->isEmpty())
        m_dsMestre->edit();
    m_dbnome->setFocus();
}

// ---- visits ---------------------------------------------------------------------------

void TFrm_Atendimento_Geral::bntcadnovoClick()
{
    if (visitPending()) {
        dlg::showMessage(this, visitPendingText());
        return;
    }
    // a visit needs its visitor, saved
    if (cdsMestre()->isEmpty() || visitorPending()) {
        dlg::showMessage(this, noSavedVisitorText());
        return;
    }
    // As for visitors, the key is fetched before the insert.
    const int key = m_SP_GEN_ATENDIMENTO->execute(QStringLiteral("ID"));
    ds::ClientDataSet* cds = cdsDetalhes();
    cds->last();
    cds->insert(); // takes the selected visitor's IDUSERPUB
    cds->fieldByName(QStringLiteral("CODATEND")).setAsInteger(key);
    // Focus goes to the observation memo, the only visit field typed by hand.
    m_dbobs->setFocus();
    // A single reading of the clock feeds both date and time, so the two always agree, even across
    // midnight.
    const QDateTime now = m_clock.now();
    cds->fieldByName(QStringLiteral("DATAATEND")).setAsDate(now.date());
    // The time is stored as text, e.g. 14:05:09.
    cds->fieldByName(QStringLiteral("HORARIOATEND"))
        .setAsString(now.time().toString(QStringLiteral("hh:mm:ss")));
}

void TFrm_Atendimento_Geral::bntcadsalvarClick()
{
    if (!visitPending())
        return;
    switch (saveAndReport(this, *m_dsDetalhes, [this] { bntcadcancelarClick(); },
                          {QStringLiteral("Atendimento"), QStringLiteral("Salvar")})) {
    case SaveOutcome::Saved:
        // A saved visit returns to the listing through showPage, which checks both datasets again.
        showPage(Page::Listagem);
        break;
    case SaveOutcome::KeptAsTyped:
        m_dbobs->setFocus();
        break;
    case SaveOutcome::Dropped:
        break;
    }
}

void TFrm_Atendimento_Geral::bntcaexcluirClick()
{
    // A visit being edited must be saved or cancelled before one is deleted.
    if (visitPending()) {
        dlg::showMessage(this, visitPendingText());
        return;
    }
    if (cdsDetalhes()->isEmpty())
        return;
    if (!dlg::askYesNo(this, record_messages::deleteTitle(), record_messages::deleteQuestion(),
                       dlg::Icon::Question, dlg::Button::Yes))
        return;
    // Deletes the current visit and applies it at once; a failure is shown with the result's
    // details.
    const ds::ApplyResult result = cdsDetalhes()->deleteRecordAndApply();
    if (!result.ok())
        record_messages::showDeleteFailure(this, result);
}

void TFrm_Atendimento_Geral::bntcadcancelarClick()
{
    // Undoes the edit or insert of the current visit row.
    cdsDetalhes()->cancelRecord();
}
