/*
 * Runs the yearly school registration as a RecordScreen over three chained datasets: the
 * registrations, plus the president and the enrolment schedule read by the printed form. The
 * constructor adds a Filtro button, then builds the editor grid, the list panel at the right with
 * its school filter, the search group at the bottom, the menus, the deferred CPF check and the tab
 * order. FormShow enables browsing, resets the list through bntfiltrarClick, and writes both
 * totals and the age. Opening a row calls desativabtn, which also disables the browse-only
 * actions. ativabtn turns them back on. Dates come from the injectable clock through today(), so
 * setClock changes the date used on new rows, the base-year list and the age.
 */
#include "registration/U_cad_escolar_anual.h"

#include "common/Deployment.h"
#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "documents/U_rel_cad_escolar.h"
#include "forms/AccessCheck.h"
#include "forms/AgeLabel.h"
#include "forms/CpfCheck.h"
#include "forms/GuardedSlots.h"
#include "forms/RecordMessages.h"
#include "forms/ScreenParts.h"
#include "forms/TotalPanel.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/EventWatch.h"
#include "platform/widgets/PickList.h"
#include "registration/U_Pes_Cad_Escolar_Anual_sus.h"
#include "registration/U_pesq_cad_escolar_anual.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

RecordScreen::Params cadastroParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Escolar_Anual");
    p.caption = QStringLiteral("CADASTRO ESCOLAR");
    p.heading = QStringLiteral("Cadastro Escolar");
    p.chains = {{dm->sql_cad_escolar_anual, dm->cds_cad_escolar_anual},
                {dm->sqlpresidente, dm->cdspresidente},
                {dm->sql_cad_cronograma_escolar, dm->cds_cad_cronograma_escolar}};
    p.keyField = QStringLiteral("CODIGO");
    p.generatorProcedure = QStringLiteral("SP_GEN_CAD_ESCOLAR_ANUAL_ID");
    p.searchPrefix = QStringLiteral("NOME_ALUNO like ");
    p.gridColumns = {{QStringLiteral("CONTROLE_INTERNO"), QStringLiteral("NUM"), Qt::AlignCenter},
                     {QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME")},
                     {QStringLiteral("NOME_ESCOLA"), QStringLiteral("ESCOLA")}};
    // With resetSearchOnShow false, FormShow's call to bntfiltrarClick is the only reset of the
    // search on showing.
    p.resetSearchOnShow = false; // the show sequence runs "Filtro" instead
    p.ignoreSystemClose = false; // the title bar closes it, through the close guard
    p.searchStrip = false;       // the search group sits at the bottom
    p.size = QSize(1240, 700);
    return p;
}

// Items are set before the data source, so the combo already lists the choices when it is bound to
// the field.
dbw::DBComboBox* pickList(QWidget* parent, const QString& name, dbw::DataSource* source, const QString& field,
                          const QStringList& items)
{
    auto* combo = new dbw::DBComboBox(parent);
    combo->setObjectName(name);
    combo->setItems(items);
    combo->setDataSource(source, field);
    return combo;
}

// numbersUpTo(3) gives "1", "2", "3". For last below 1 the list is empty.
QStringList numbersUpTo(int last)
{
    QStringList numbers;
    for (int i = 1; i <= last; ++i)
        numbers.append(QString::number(i));
    return numbers;
}

} // namespace

TFrm_Cad_Escolar_Anual::TFrm_Cad_Escolar_Anual(QWidget* parent) : RecordScreen(cadastroParams(), parent)
{
    // The default hook opens a preview of the document. The CMEI form goes through it, and
    // bntpesquisarClick passes it on to the search dialog.
    m_preview = [](const documents::Document& document, QWidget* owner) { document.preview(owner); };
    setFixedSize(params().size);

    auto* filtro =
        addToolButton(QStringLiteral("bntfiltrar"), QStringLiteral("Filtro"), QStringLiteral("Filtro"), 6);
    // The search button and Filtro are listed as browse-only controls of the base.
    setBrowseOnlyControls({button(QStringLiteral("bntpesquisar")), filtro});
    // The click goes through dlg::guarded, so an error thrown by bntfiltrarClick is reported by it
    // instead of escaping the slot.
    connect(filtro, &QToolButton::clicked, this,
            [this] { dlg::guarded(this, [this] { bntfiltrarClick(); }); });

    // The order matters. buildSearchGroup uses m_dbdatanasc from buildEditors. connectHandlers
    // uses m_dbcpf and m_lb_idade. setEditTabOrder needs the row editors, m_button3 and the moved
    // Editbusca.
    buildEditors();
    buildListPanel();
    buildSearchGroup();
    buildMenus();
    connectHandlers();
    setEditTabOrder();
}

void TFrm_Cad_Escolar_Anual::setClock(sys::Clock clock)
{
    // The year list depends on today(), so it is rebuilt from the new clock at once.
    m_clock = std::move(clock);
    fillBaseYears();
}

void TFrm_Cad_Escolar_Anual::fillBaseYears()
{
    // The list is recomputed from the clock's current year each time, replacing the previous
    // items.
    m_dbanobase->setItems(picklists::baseYearList(today().year()));
}

// ---- building -------------------------------------------------------------------------

void TFrm_Cad_Escolar_Anual::buildEditors()
{
    using dbw::CharCase;
    // Both helpers turn the literal names into QLatin1String and forward row, column and an
    // optional span to the base's grid placement.
    auto edit = [this](const char* name, const char* field, const QString& label, CharCase charCase, int row,
                       int column, int span = 1) {
        return addEdit(QLatin1String(name), QLatin1String(field), label, charCase, row, column, span);
    };
    auto pick = [this](const char* name, const char* field, const QString& label, const QStringList& items,
                       int row, int column, int span = 1) {
        auto* combo = pickList(editorArea(), QLatin1String(name), dataSource(), QLatin1String(field), items);
        addEditor(combo, label, row, column, span);
        return combo;
    };
    const QStringList yesNo = {QStringLiteral("SIM"), QStringLiteral("NAO")};

    // Rows 0 to 7 of a four-column grid. A span of 2 or 3 joins columns for long fields such as
    // the name, address and parents.
    m_dbdata = edit("dbdata", "DATA_ATENDIMENTO", QStringLiteral("DATA"), CharCase::Normal, 0, 1);
    m_dbusuario = edit("dbusuario", "USUARIO", QStringLiteral("USUARIO"), CharCase::Upper, 0, 2);
    // The user box is read-only here. bntnovoClick and bnteditarClick write the signed-in login
    // into it.
    m_dbusuario->setEnabled(false);
    // numbersUpTo(100) offers the internal control numbers "1" to "100".
    m_dbcontrole =
        pick("dbcontrole", "CONTROLE_INTERNO", QStringLiteral("CONTROLE INTERNO"), numbersUpTo(100), 0, 3);
    auto* dbnome = edit("dbnome", "NOME_ALUNO", QStringLiteral("NOME DO ALUNO"), CharCase::Upper, 1, 0, 2);
    m_dbdatanasc = edit("dbdatanasc", "DATA_NASC", QStringLiteral("DN"), CharCase::Upper, 1, 2);
    auto* dbsituacao = pick("dbsituacao", "SITUACAO", QStringLiteral("SITUAÇÃO"),
                            {QStringLiteral("ATIVO"), QStringLiteral("INATIVO")}, 1, 3);
    // Created with no items, then filled right away from the clock's current year.
    m_dbanobase = pick("dbanobase", "ANO_BASE", QStringLiteral("ANO BASE"), {}, 2, 0);
    fillBaseYears();
    auto* dbendereco = edit("dbendereco", "ENDERECO", QStringLiteral("ENDERECO"), CharCase::Upper, 2, 1, 2);
    auto* dbbairro = edit("dbbairro", "BAIRRO", QStringLiteral("BAIRRO"), CharCase::Upper, 2, 3);
    auto* dbmae = edit("dbmae", "RESPONSAVEL_1", QStringLiteral("MAE"), CharCase::Upper, 3, 0, 3);
    auto* dbcontato1 = edit("dbcontato1", "CONTATO_1", QStringLiteral("TELEFONE MAE"), CharCase::Upper, 3, 3);
    auto* dbpai = edit("dbpai", "RESPONSAVEL_2", QStringLiteral("PAI"), CharCase::Upper, 4, 0, 3);
    auto* dbcontato2 = edit("dbcontato2", "CONTATO_2", QStringLiteral("TELEFONE PAI"), CharCase::Upper, 4, 3);
    m_dbcpf = edit("dbcpf", "CPF", QStringLiteral("CPF"), CharCase::Upper, 5, 0);
    auto* dbnis = edit("dbnis", "NIS_ALUNO", QStringLiteral("NIS"), CharCase::Upper, 5, 1);
    auto* dbrecebe = pick("dbrecebe", "RECEBE_S_N", QStringLiteral("REC. BENEFICO"), yesNo, 5, 2);
    auto* dbnumsus = edit("dbnumsus", "NUM_SUS", QStringLiteral("NUM SUS"), CharCase::Upper, 5, 3);
    // The empty item appended to the schools lets a registration have no school.
    QStringList schools = deployment::municipalSchoolList();
    schools.append(QString());
    auto* dbescola = pick("dbescola", "NOME_ESCOLA", QStringLiteral("ESCOLA"), schools, 6, 0, 2);
    auto* dbturno = pick("dbturno", "NOME_TURNO", QStringLiteral("TURNO"), picklists::shiftList(), 6, 2);
    auto* dbserie =
        pick("dbserie", "NOME_SERIE", QStringLiteral("SERIE"), picklists::registrationGradeList(), 6, 3);
    auto* dbdecltrab = pick("dbdecltrab", "DECL_TRABALHO", QStringLiteral("DECLA_TRAB"), yesNo, 7, 0);
    auto* dbdeclendereco =
        pick("dbdeclendereco", "DECL_ENDERECO", QStringLiteral("COMPR_END"),
             {QStringLiteral("AGUA"), QStringLiteral("LUZ"), QStringLiteral("OUTROS")}, 7, 1);
    m_dbdeficiencia =
        edit("dbdeficiencia", "DEFICIENCIA", QStringLiteral("DEFICIENCIA, QUAL?"), CharCase::Upper, 7, 2, 2);
    for (int c = 0; c < 4; ++c)
        editorGrid()->setColumnStretch(c, 1);
    // A high row with stretch 1 keeps rows 0 to 7 packed at the top of the editor area.
    editorGrid()->setRowStretch(16, 1);

    setNameEditor(dbnome);
    // m_dbcontrole must stay last in this list, because setEditTabOrder takes the last row editor
    // as the registration number.
    setRowEditors({m_dbdata,   dbnome,         m_dbdatanasc,    dbsituacao,  m_dbanobase, dbendereco,
                   dbbairro,   dbmae,          dbcontato1,      dbpai,       dbcontato2,  m_dbcpf,
                   dbnis,      dbrecebe,       dbnumsus,        dbescola,    dbturno,     dbserie,
                   dbdecltrab, dbdeclendereco, m_dbdeficiencia, m_dbcontrole});
}

void TFrm_Cad_Escolar_Anual::buildListPanel()
{
    // The editors at the left, the list of registrations at the right.
    bodyLayout()->removeWidget(editorArea());
    bodyLayout()->removeWidget(DBGrid1());
    auto* columns = new QHBoxLayout;
    columns->addWidget(editorArea(), 3);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnl_lista"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* list = new QGridLayout(panel);
    list->addWidget(new QLabel(QStringLiteral("NOME DA ESCOLA"), panel), 0, 0, 1, 2);
    m_db_escola_5 =
        dbw::fixedPickList(panel, QStringLiteral("db_escola_5"), deployment::municipalSchoolList());
    m_db_escola_5->setToolTip(QStringLiteral("NOME DA ESCOLA"));
    list->addWidget(m_db_escola_5, 1, 0);
    auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), panel);
    filtrar->setObjectName(QStringLiteral("Button3"));
    filtrar->setToolTip(QStringLiteral("FILTRAR"));
    filtrar->setAutoDefault(false);
    m_button3 = filtrar;
    list->addWidget(filtrar, 1, 1);
    DBGrid1()->setObjectName(QStringLiteral("dbgrid_aluno"));
    // The base's grid is reparented into the panel and sits under the school filter. The Total
    // Vagas line goes beneath it.
    DBGrid1()->setParent(panel);
    list->addWidget(DBGrid1(), 2, 0, 1, 2);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total Vagas:"), panel));
    m_lbl_total = new QLabel(panel);
    m_lbl_total->setObjectName(QStringLiteral("lbl_total"));
    QFont bold = m_lbl_total->font();
    bold.setBold(true);
    m_lbl_total->setFont(bold);
    totals->addWidget(m_lbl_total);
    totals->addStretch(1);
    list->addLayout(totals, 3, 0, 1, 2);
    list->setColumnStretch(0, 1);
    // Column 0 and row 2 stretch, so the combo widens and the grid takes all spare height.
    list->setRowStretch(2, 1);
    columns->addWidget(panel, 2);
    bodyLayout()->insertLayout(0, columns, 1);

    connect(filtrar, &QPushButton::clicked, this, [this] { dlg::guarded(this, [this] { Button3Click(); }); });
}

void TFrm_Cad_Escolar_Anual::buildSearchGroup()
{
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    paintPanel(group, QColor(0x2e, 0x75, 0xb6));
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(whiteLabel(QStringLiteral("Digite para Localizar"), group), 0, 0, 1, 3);
    // The base's search box is moved out of the search strip into this group. Its search behaviour
    // stays wired to the base.
    searchStrip()->layout()->removeWidget(Editbusca());
    Editbusca()->setParent(group);
    layout->addWidget(whiteLabel(QStringLiteral("ALUNO"), group), 1, 0);
    layout->addWidget(Editbusca(), 2, 0);
    // The age label reads the birth-date editor. It takes today through a lambda, so a later
    // setClock is honoured.
    m_lb_idade = new AgeLabel(
        m_dbdatanasc, [this] { return today(); }, {QStringLiteral("idade"), 30, Qt::yellow}, group);
    layout->addWidget(m_lb_idade, 1, 1, 2, 1);
    auto* navigator = new dbw::DBNavigator(group);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    navigator->setDataSource(dataSource());
    layout->addWidget(navigator, 2, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    bodyLayout()->addWidget(group);

    // The base must have created a frame named PnlPadrao that has a layout. The registrations
    // total is added to it here.
    auto* heading = findChild<QFrame*>(QStringLiteral("PnlPadrao"));
    heading->layout()->addWidget(totalPanel(heading, &m_lbl_total_aluno));
}

void TFrm_Cad_Escolar_Anual::buildMenus()
{
    // An empty handler leaves the action unconnected, as with Alunos - Ficha. Connected handlers
    // run through dlg::guarded.
    auto item = [this](QMenu* menu, const char* name, const QString& caption, std::function<void()> handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { dlg::guarded(this, handler); });
        return action;
    };
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* relatorios = bar->addMenu(QStringLiteral("Relatorios"));
    relatorios->setObjectName(QStringLiteral("Relatorios1"));
    QAction* formulario = item(relatorios, "FormulriodeCadastroEscolarCMEI1",
                               QStringLiteral("Formulário de Cadastro Escolar- CMEI"),
                               [this] { FormulriodeCadastroEscolarCMEI1Click(); });
    QMenu* pesquisas = bar->addMenu(QStringLiteral("Pesquisas"));
    pesquisas->setObjectName(QStringLiteral("Pesquisas1"));
    QAction* sus = item(pesquisas, "AlunosCartaoSus1", QStringLiteral("Alunos - Cartao Sus"),
                        [this] { AlunosCartaoSus1Click(); });
    item(pesquisas, "AlunosFicha1", QStringLiteral("Alunos - Ficha"), {}); // opens nothing yet
    layout()->setMenuBar(bar);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* editar = item(popup, "Editar1", QStringLiteral("Editar"), [this] { bnteditarClick(); });
    QAction* imprimir = item(popup, "Imprimir1", QStringLiteral("Imprimir"),
                             [this] { FormulriodeCadastroEscolarCMEI1Click(); });
    popup->addAction(dbw::csvExportAction(DBGrid1()));
    DBGrid1()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates and is mapped to global from the viewport, so
    // the popup opens under the cursor.
    connect(DBGrid1(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(DBGrid1()->viewport()->mapToGlobal(at)); });

    // While a row is open: the reset behind the search would drop it, and the form would
    // print a row that may still be cancelled.
    m_browseOnlyActions = {formulario, sus, editar, imprimir};
}

void TFrm_Cad_Escolar_Anual::connectHandlers()
{
    // dbcpfExit: once the focus has gone and the editor has written its text.
    new dbw::EventWatch(m_dbcpf, QEvent::FocusOut, [this](QEvent*) {
        QTimer::singleShot(0, this, guardedCall(this, [this] { dbcpfExit(); }));
        return false;
    });
    // The age label follows the grid's current row.
    m_lb_idade->followGrid(DBGrid1());
}

void TFrm_Cad_Escolar_Anual::setEditTabOrder()
{
    // The row editors in order, the user's box after the date, and the search group and the
    // list between the disability and the registration number (the last row editor).
    QList<QWidget*> chain = rowEditors();
    // For example, [dbdata, dbnome, …, dbdeficiencia, dbcontrole] becomes [dbdata, dbusuario,
    // dbnome, …, dbdeficiencia, Editbusca, db_escola_5, Button3, grid, dbcontrole].
    QWidget* registrationNumber = chain.takeLast();
    chain.insert(1, m_dbusuario);
    chain << Editbusca() << m_db_escola_5 << m_button3 << DBGrid1() << registrationNumber;
    // Each widget is chained to the one before it, so Tab walks the list in order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- states and the show sequence -----------------------------------------------------

void TFrm_Cad_Escolar_Anual::ativabtn()
{
    RecordScreen::ativabtn();
    // The base enables its buttons first, then the browse-only menu actions follow.
    setPrintingEnabled(true);
}

void TFrm_Cad_Escolar_Anual::desativabtn()
{
    RecordScreen::desativabtn();
    setPrintingEnabled(false);
}

void TFrm_Cad_Escolar_Anual::setPrintingEnabled(bool enabled)
{
    // std::as_const iterates the member list without detaching it.
    for (QAction* action : std::as_const(m_browseOnlyActions))
        action->setEnabled(enabled);
}

void TFrm_Cad_Escolar_Anual::FormShow()
{
    // Browse state is set before bntfiltrarClick, because reloadList does nothing while a row is
    // open.
    ativabtn();
    bntfiltrarClick();
    Editbusca()->setFocus();
    // The totals are written after the reset, so they count the reloaded list.
    writeTotalAluno();
    m_lb_idade->showAge();
    writeTotal();
}

void TFrm_Cad_Escolar_Anual::writeTotalAluno()
{
    // This total sits in the heading. bntfiltrarClick updates only this one; Button3Click updates
    // both.
    m_lbl_total_aluno->setText(QString::number(dataSet()->recordCount()));
}

void TFrm_Cad_Escolar_Anual::writeTotal()
{
    // Shows the same dataset count as the heading total, under the list.
    m_lbl_total->setText(QString::number(dataSet()->recordCount()));
}

// ---- commands -------------------------------------------------------------------------

void TFrm_Cad_Escolar_Anual::bntnovoClick()
{
    // The key is drawn before the buttons switch to edit state and the defaults are filled in.
    insertRow(drawKey());
    desativabtn();
    ds::ClientDataSet* cds = dataSet();
    // The date comes from the injected clock, not the system clock directly.
    cds->fieldByName(QStringLiteral("DATA_ATENDIMENTO")).setAsDate(today());
    cds->fieldByName(QStringLiteral("USUARIO")).setAsString(signedInLogin());
    focusNameEditor();
}

void TFrm_Cad_Escolar_Anual::bnteditarClick()
{
    ds::ClientDataSet* cds = dataSet();
    // Does nothing on an empty list or a row already open, so a second click cannot restart the
    // edit.
    if (cds->isEmpty() || cds->isEditing())
        return;
    cds->edit();
    desativabtn();
    cds->fieldByName(QStringLiteral("USUARIO")).setAsString(signedInLogin());
    m_dbdata->setFocus();
}

void TFrm_Cad_Escolar_Anual::bntgravarClick()
{
    // Refused here rather than in saveRow: this screen sends the user back to the date.
    if (nameEditorText().trimmed().isEmpty()) {
        dlg::showMessage(this, record_messages::nameRequired());
        m_dbdata->setFocus();
        return;
    }
    // Whether saveRow succeeds or fails, nothing more is done here.
    saveRow();
}

void TFrm_Cad_Escolar_Anual::bntfiltrarClick()
{
    // While a row is open the reload would throw it away; the reset waits for browse state.
    if (!reloadList())
        return;
    {
        // The blocker keeps clear() from starting a search through the change signal.
        // dropWaitingSearch cancels any search still pending, and EditbuscaChange then runs
        // exactly one.
        const QSignalBlocker quiet(Editbusca());
        Editbusca()->clear();
    }
    dropWaitingSearch();
    EditbuscaChange(); // the empty name search: every row that has a name
    // The school pick is cleared after the reload, matching the unfiltered list.
    m_db_escola_5->setCurrentIndex(-1);
    writeTotalAluno();
}

void TFrm_Cad_Escolar_Anual::Button3Click()
{
    // The school filter replaces the current filter, and both totals are rewritten inside the same
    // search call.
    search([this] {
        ds::replaceFilter(
            *dataSet(), columnsEqualFilter({{QStringLiteral("NOME_ESCOLA"), m_db_escola_5->currentText()}}));
        writeTotalAluno();
        writeTotal();
    });
}

void TFrm_Cad_Escolar_Anual::bntpesquisarClick()
{
    // Nothing opens while a row is open, because bntfiltrarClick could not reset the list then.
    if (isEditState())
        return;
    // The list is reset first, so the search dialog starts from the unfiltered rows.
    bntfiltrarClick();
    // The dialog lives on the stack and runs modally. It receives this screen's preview hook
    // before opening.
    TFrm_Pes_Cad_Escolar_Anual search(this);
    search.setPreview(m_preview);
    search.exec();
}

void TFrm_Cad_Escolar_Anual::AlunosCartaoSus1Click()
{
    if (isEditState())
        return;
    bntfiltrarClick();
    // This dialog filters dm->cds_cad_escolar_anual itself, starting from the list just reset.
    TFrm_Pes_Cad_Escolar_Anual_SUS search(this);
    search.exec();
}

void TFrm_Cad_Escolar_Anual::FormulriodeCadastroEscolarCMEI1Click()
{
    // Only a saved registration gets a receipt.
    if (isEditState())
        return;
    // The document is built from the three chained datasets, including the president and the
    // schedule.
    const report::DataSetSource cadastro(*dm->cds_cad_escolar_anual);
    const report::DataSetSource presidente(*dm->cdspresidente);
    const report::DataSetSource cronograma(*dm->cds_cad_cronograma_escolar);
    const TFrm_Rel_Cad_Escolar document(cadastro, presidente, cronograma, this);
    m_preview(document, this);
}

// ---- CPF and age ----------------------------------------------------------------------

void TFrm_Cad_Escolar_Anual::dbcpfExit()
{
    // checkCpf receives the CPF editor after its text has been written, as arranged in
    // connectHandlers.
    checkCpf(m_dbcpf);
}
