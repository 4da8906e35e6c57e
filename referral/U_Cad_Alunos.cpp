/*
 * Builds and drives the student referral screen on top of RecordScreen. alunoParams configures the
 * shared form. The constructor moves the editor area and the request grid into one row, with a tab
 * control holding the register, an age-grade table and the vacancy page, and then builds the
 * editors, search boxes, menus, signal connections and follow-up parts in a fixed order. The list
 * commands reload or filter dataSet() and recompute the queue line. The document commands wrap the
 * data module's student and president data sets in report sources and pass each document to
 * m_preview.
 */
#include "referral/U_Cad_Alunos.h"

#include "common/PickLists.h"
#include "data/U_datamodulo.h"
#include "documents/U_encaminhamento_vaga.h"
#include "documents/U_encaminhamento_vaga_preenchido.h"
#include "documents/U_procura_vaga.h"
#include "documents/U_rel_declaracao_nao_ha_vagas.h"
#include "forms/AccessCheck.h"
#include "forms/AgeLabel.h"
#include "forms/CpfCheck.h"
#include "forms/GuardedSlots.h"
#include "forms/ScreenParts.h"
#include "forms/SearchBoxes.h"
#include "forms/TotalPanel.h"
#include "platform/dataset/Conversions.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DBComboBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/EventWatch.h"
#include "referral/QueueLine.h"
#include "referral/U_pesquisa.h"
#include "referral/VacancyTab.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The three chains pair the student, vacancy and president queries with their client data sets
// from the data module; the grid lists date, name and status.
RecordScreen::Params alunoParams()
{
    RecordScreen::Params p;
    p.formName = QStringLiteral("Frm_Cad_Aluno");
    p.caption = QStringLiteral("CADASTRO DE ALUNOS  PARA ENCAMINHAMENTO");
    p.heading = QStringLiteral("Cadastro de Alunos");
    p.chains = {
        {dm->sqlaluno, dm->cdsaluno}, {dm->sqlvagas, dm->cdsvagas}, {dm->sqlpresidente, dm->cdspresidente}};
    p.keyField = QStringLiteral("CODIGO");
    p.generatorProcedure = QStringLiteral("SP_GEN_ENCAMINHAMENTO_ID");
    p.searchPrefix = QStringLiteral("NOME_ALUNO like ");
    p.gridColumns = {{QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), Qt::AlignCenter},
                     {QStringLiteral("NOME_ALUNO"), QStringLiteral("ALUNO")},
                     {QStringLiteral("STATUS"), QStringLiteral("STATUS"), Qt::AlignCenter}};
    p.resetSearchOnShow = false; // the show sequence runs "Filtro" instead
    p.searchStrip = false;       // four boxes of its own at the bottom
    // wider than designed (1125): the list's columns and those of the contact attempts in full
    p.size = QSize(1340, 581);
    return p;
}

// "<grade> -----------------------> <age>"
QLabel* ageLine(QWidget* parent, const QString& grade, const QString& age)
{
    // For example, "Maternal I" and "1 ano" give "Maternal I", a space, 23 dashes, "> " and then
    // "1 ano".
    return new QLabel(grade + u' ' + QString(23, u'-') + u"> " + age, parent);
}

dbw::DBComboBox* pickList(QWidget* parent, const QString& name, dbw::DataSource* source, const QString& field,
                          const QStringList& items)
{
    auto* combo = new dbw::DBComboBox(parent);
    combo->setObjectName(name);
    combo->setItems(items);
    combo->setDataSource(source, field);
    return combo;
}

} // namespace

// RecordScreen is constructed first, so dataSet() already returns the request rows when
// m_repeatQuestion is initialised with them and the data module connection.
TFrm_Cad_Aluno::TFrm_Cad_Aluno(QWidget* parent)
    : RecordScreen(alunoParams(), parent), m_repeatQuestion(dataSet(), dm->conexao)
{
    // By default a document is previewed over this form; because m_preview is a member, another
    // callable can replace it for every document command.
    m_preview = [](const documents::Document& document, QWidget* owner) { document.preview(owner); };

    auto* whats = addToolButton(QStringLiteral("Button1"), QStringLiteral("Whatsapp"), {}, 6);
    auto* filtro = addToolButton(QStringLiteral("bntfiltrar"), QStringLiteral("Filtro"), {}, 7);
    for (const char* name : {"bntcancelar", "bntpesquisar", "bntsair"})
        button(QLatin1String(name))->setToolTip({});
    setBrowseOnlyControls({button(QStringLiteral("bntpesquisar")), filtro});
    connect(whats, &QToolButton::clicked, this, [this] { dlg::guarded(this, [this] { Button1Click(); }); });
    connect(filtro, &QToolButton::clicked, this,
            [this] { dlg::guarded(this, [this] { bntfiltrarClick(); }); });

    // The body: the page control at the left, the requests at the right.
    bodyLayout()->removeWidget(editorArea());
    // Both widgets leave the body layout before being placed again, so neither stays registered in
    // two layouts.
    bodyLayout()->removeWidget(DBGrid1());
    auto* columns = new QHBoxLayout;
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    auto* cadastro = new QWidget(m_pages);
    cadastro->setObjectName(QStringLiteral("tbcadastro"));
    auto* cadastroLayout = new QVBoxLayout(cadastro);
    // The editor area becomes the CADASTRO tab; the stretch below it keeps the editors at the top
    // of the page.
    cadastroLayout->addWidget(editorArea());
    cadastroLayout->addStretch(1);
    m_pages->addTab(cadastro, QStringLiteral("CADASTRO"));
    auto* idade = new QWidget(m_pages);
    idade->setObjectName(QStringLiteral("tbidadeserie"));
    buildAgeTable(idade);
    m_pages->addTab(idade, QStringLiteral("IDADE-SERIE"));
    // The vacancy page works on dm->cdsvagas, the vacancy chain that alunoParams also hands to the
    // form.
    m_vacancyTab = new referral::VacancyTab(dm->cdsvagas, m_pages);
    m_pages->addTab(m_vacancyTab, QStringLiteral("VAGAS"));
    // With the grid at stretch 0, this minimum keeps the tab pages usable when the window narrows.
    m_pages->setMinimumWidth(600);
    // the list as wide as its columns want, the tabs the rest
    columns->addWidget(m_pages, 1);
    DBGrid1()->setObjectName(QStringLiteral("dbgrid_aluno"));
    columns->addWidget(DBGrid1(), 0);
    // Inserted at index 0 with stretch 1, the row sits above anything added to the body later,
    // such as the search group from buildSearchGroup.
    bodyLayout()->insertLayout(0, columns, 1);

    // The order matters: buildSearchGroup's age label reads m_dbdatanasc from buildEditors, and
    // connectHandlers connects the search boxes and m_lb_idade that the first two create.
    buildEditors();
    buildSearchGroup();
    buildMenus();
    connectHandlers();
    buildFollowUp();
}

void TFrm_Cad_Aluno::buildEditors()
{
    using dbw::CharCase;
    // Forwards to addEdit with the C strings turned into Latin-1 names; span defaults to a single
    // grid column.
    auto edit = [this](const char* name, const char* field, const char* label, CharCase charCase, int row,
                       int column, int span = 1) {
        return addEdit(QLatin1String(name), QLatin1String(field), QLatin1String(label), charCase, row, column,
                       span);
    };
    // Editors go into a four-column grid, given as row, column and span; row 0 holds the visit
    // date, birth date and status in columns 1 to 3.
    m_dbdataatendimento =
        edit("dbdataatendimento", "DATA_ATENDIMENTO", "DATA ATENDIMENTO", CharCase::Normal, 0, 1);
    m_dbdatanasc = edit("dbdatanasc", "DATA_NASC", "DATA NASC", CharCase::Normal, 0, 2);
    auto* dbstatus = pickList(editorArea(), QStringLiteral("dbstatus"), dataSource(),
                              QStringLiteral("STATUS"), picklists::statusList());
    addEditor(dbstatus, QStringLiteral("STATUS"), 0, 3);
    // row 1: the request's place in the queue, beside the status (buildQueueLine)
    auto* dbnome = edit("dbnome", "NOME_ALUNO", "NOME", CharCase::Upper, 2, 0, 4);
    auto* dbmae = edit("dbmae", "RESPONSAVEL_1", "MAE", CharCase::Upper, 3, 0, 2);
    auto* dbpai = edit("dbpai", "RESPONSAVEL_2", "PAI", CharCase::Upper, 3, 2, 2);
    auto* dbendereco = edit("dbendereco", "ENDERECO", "ENDERECO", CharCase::Upper, 4, 0, 3);
    auto* dbbairro = edit("dbbairro", "BAIRRO", "BAIRRO", CharCase::Upper, 4, 3);
    m_dbcpf = edit("dbcpf", "CPF", "CPF", CharCase::Upper, 5, 0);
    auto* dbnis = edit("dbnis", "NIS_ALUNO", "NIS_ALUNO", CharCase::Upper, 5, 1);
    // Takes eleven digits, laid out as three groups of three and a final pair, separated by
    // literal dots and a dash.
    dbnis->setEditMask(QStringLiteral("000\\.000\\.000\\-00;1;_"));
    auto* dbrecebebf = pickList(editorArea(), QStringLiteral("dbrecebebf"), dataSource(),
                                QStringLiteral("RECEBE_S_N"), {QStringLiteral("NAO"), QStringLiteral("SIM")});
    addEditor(dbrecebebf, QStringLiteral("RECEBE_S_N"), 5, 2);
    auto* escola = pickList(editorArea(), QStringLiteral("db_look_escola"), dataSource(),
                            QStringLiteral("NOME_ESCOLAS"), picklists::schoolsWithOthers());
    QPalette grey = escola->palette();
    grey.setColor(QPalette::Button, QColor(192, 192, 192));
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    escola->setPalette(grey);
    addEditor(escola, QStringLiteral("ESCOLA"), 6, 0, 2);
    auto* turno = pickList(editorArea(), QStringLiteral("db_look_turno"), dataSource(),
                           QStringLiteral("NOMES_TURNOS"), picklists::shiftList());
    addEditor(turno, QStringLiteral("TURNO"), 6, 2);
    auto* serie = pickList(editorArea(), QStringLiteral("db_look_serie"), dataSource(),
                           QStringLiteral("NOMES_SERIES"), picklists::gradeList());
    addEditor(serie, QStringLiteral("SERIE"), 6, 3);
    auto* dbcontato1 = edit("dbcontato1", "CONTATO_1", "CONTATO 1", CharCase::Upper, 7, 0);
    auto* dbcontato2 = edit("dbcontato2", "CONTATO_2", "CONTATO 2", CharCase::Normal, 7, 1);
    m_dbusuario = edit("dbusuario", "USUARIO", "USUARIO", CharCase::Upper, 7, 2, 2);
    // USUARIO is written by code on new and on edit with the signed-in login, so it is shown but
    // not editable.
    m_dbusuario->setEnabled(false);
    m_dbobs = new dbw::DBMemo(editorArea());
    m_dbobs->setObjectName(QStringLiteral("dbobs"));
    m_dbobs->setDataSource(dataSource(), QStringLiteral("OBS"));
    m_dbobs->setTypedCapitals(dbw::DBMemo::Capitals::EveryLetter);
    m_dbobs->setMaximumHeight(64);
    // Row 16 puts the memo below every editor row used here (0 to 7), across all four columns.
    editorGrid()->addWidget(m_dbobs, 16, 0, 1, 4);
    // Equal stretch on the four columns makes a span of two take half the width.
    for (int c = 0; c < 4; ++c)
        editorGrid()->setColumnStretch(c, 1);

    setNameEditor(dbnome);
    setRowEditors({m_dbdataatendimento, dbnome, m_dbdatanasc, dbstatus, dbmae, dbpai, dbendereco, dbbairro,
                   m_dbcpf, dbnis, dbrecebebf, escola, turno, serie, dbcontato1, dbcontato2, m_dbobs});
}

void TFrm_Cad_Aluno::buildAgeTable(QWidget* page)
{
    // Each box is a caption with its grade and age lines, kept as UTF-8 literals and converted
    // with fromUtf8 because of the degree signs.
    struct Box
    {
        const char* caption;
        std::vector<std::pair<const char*, const char*>> lines;
    };
    const Box boxes[] = {
        {"Maternal", {{"Maternal I", "1 ano"}, {"Maternal II", "2 anos"}, {"Maternal III", "3 anos"}}},
        {"1° E 2° PERIODO", {{"1° PERIODO", "4 anos"}, {"2° PERIODO", "5 anos"}}},
        {"ENSINO FUNDAMENTAL - INICIAL",
         {{"1° E.F.", "6 anos"},
          {"2° E.F.", "7 anos"},
          {"3° E.F.", "8 anos"},
          {"4° E.F.", "9 anos"},
          {"5° E.F.", "10 anos"}}},
        {"ENSINO FUNDAMENTAL - FINAL",
         {{"6° E.F.", "11 anos"}, {"7° E.F.", "12 anos"}, {"8° E.F.", "13 anos"}, {"9° E.F.", "14 anos"}}},
        {"ENSINO MEDIO", {{"1° E.M.", "15 anos"}, {"2° E.M.", "16 anos"}, {"3° E.M.", "17 anos"}}},
    };
    auto* grid = new QGridLayout(page);
    int index = 0;
    for (const Box& box : boxes) {
        auto* group = new QGroupBox(QString::fromUtf8(box.caption), page);
        auto* lines = new QVBoxLayout(group);
        for (const auto& [grade, age] : box.lines)
            lines->addWidget(ageLine(group, QString::fromUtf8(grade), QString::fromUtf8(age)));
        lines->addStretch(1);
        // Boxes fill two columns row by row: indexes 0 to 4 land at (0,0), (0,1), (1,0), (1,1) and
        // (2,0).
        grid->addWidget(group, index / 2, index % 2);
        ++index;
    }
    // The five boxes use rows 0 to 2, so stretching row 3 pushes them to the top of the page.
    grid->setRowStretch(3, 1);
}

void TFrm_Cad_Aluno::buildSearchGroup()
{
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    paintPanel(group, QColor(0x2e, 0x75, 0xb6));
    auto* layout = new QGridLayout(group);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(whiteLabel(QStringLiteral("Digite para Localizar"), group), 0, 0, 1, 4);
    // The inherited name box leaves the inherited strip and joins this group as its ALUNO box,
    // beside the mother, note and phone boxes.
    searchStrip()->layout()->removeWidget(Editbusca());
    Editbusca()->setParent(group);
    m_edtbuscamae = capitalsBox(group, QStringLiteral("edtbuscamae"));
    m_edt_obs = capitalsBox(group, QStringLiteral("edt_obs"));
    m_edtbusca_contato = makePhoneBox(group, QStringLiteral("edtbusca_contato"));
    layout->addWidget(whiteLabel(QStringLiteral("ALUNO"), group), 1, 0);
    layout->addWidget(whiteLabel(QStringLiteral("MAE"), group), 1, 1);
    layout->addWidget(whiteLabel(QStringLiteral("OBS"), group), 1, 2);
    layout->addWidget(Editbusca(), 2, 0);
    layout->addWidget(m_edtbuscamae, 2, 1);
    layout->addWidget(m_edt_obs, 2, 2);
    layout->addWidget(m_edtbusca_contato, 2, 3);
    // Stretches of 3, 3, 3 and 2 give the three text boxes equal widths and the phone box two
    // thirds of one of them.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(2, 3);
    layout->setColumnStretch(3, 2);
    // The age label reads the birth-date editor and measures against today(); it spans rows 1 and
    // 2 at the right of the boxes.
    m_lb_idade = new AgeLabel(
        m_dbdatanasc, [this] { return today(); }, {QStringLiteral("idade"), 30, Qt::yellow}, group);
    layout->addWidget(m_lb_idade, 1, 4, 2, 1);
    bodyLayout()->addWidget(group);

    // The heading's counter, and the buttons the menus run.
    auto* heading = findChild<QFrame*>(QStringLiteral("PnlPadrao"));
    // The heading frame is found by object name; its total panel shows the count that writeTotal
    // sets in m_lbl_total_aluno.
    QFrame* total = totalPanel(heading, &m_lbl_total_aluno);
    // Each hidden button runs a document command under dlg::guarded, just as the menu items do;
    // they are created invisible and stay that way here.
    const struct
    {
        const char* name;
        const char* caption;
        void (TFrm_Cad_Aluno::*handler)();
    } hidden[] = {
        {"bntencaminhamento", "Imprimir", &TFrm_Cad_Aluno::bntencaminhamentoClick},
        {"bntdeclaracaovaga", " Sem Vaga", &TFrm_Cad_Aluno::bntdeclaracaovagaClick},
        {"btn_encaminhamento_espera", "Lista Espera", &TFrm_Cad_Aluno::btn_encaminhamento_esperaClick},
    };
    for (const auto& h : hidden) {
        auto* b = new QPushButton(QString::fromUtf8(h.caption), heading);
        b->setObjectName(QLatin1String(h.name));
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this,
                [this, handler = h.handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    }
    heading->layout()->addWidget(total);
}

void TFrm_Cad_Aluno::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* relatorios = bar->addMenu(QStringLiteral("Relatorios"));
    relatorios->setObjectName(QStringLiteral("Relatorios1"));
    // Adds a named action whose trigger runs the handler under dlg::guarded; one handler can
    // appear in several menus, as the declaration and the full referral do here.
    auto item = [this](QMenu* menu, const char* name, const QString& caption,
                       void (TFrm_Cad_Aluno::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { dlg::guarded(this, [&] { (this->*handler)(); }); });
    };
    item(relatorios, "ImprimirEncaminhamento1", QStringLiteral("Declaracao Sem vaga"),
         &TFrm_Cad_Aluno::bntdeclaracaovagaClick);
    item(relatorios, "ImprimirListadeEspera1", QStringLiteral("Lista de Espera"),
         &TFrm_Cad_Aluno::btn_encaminhamento_esperaClick);
    item(relatorios, "ImprimirEncaminhamento2", QStringLiteral("Encaminhamento"),
         &TFrm_Cad_Aluno::bntencaminhamentoClick);
    item(relatorios, "EncaminhamentoCompleto1", QStringLiteral("Encaminhamento Completo"),
         &TFrm_Cad_Aluno::EncaminhamentoCompleto1Click);
    // Set as the layout's menu bar instead of added as a widget, the bar stays above all the
    // form's content.
    layout()->setMenuBar(bar);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    item(popup, "DeclaraosemVaga1", QStringLiteral("Declaração sem Vaga"),
         &TFrm_Cad_Aluno::bntdeclaracaovagaClick);
    item(popup, "EncaminhamentoCompleto2", QStringLiteral("Encaminhamento Completo"),
         &TFrm_Cad_Aluno::EncaminhamentoCompleto1Click);
    // Besides the two documents, the popup offers CSV export of the request grid.
    popup->addAction(dbw::csvExportAction(DBGrid1()));
    DBGrid1()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a point in viewport coordinates, so the viewport, not the grid, maps it to
    // the screen.
    connect(DBGrid1(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(DBGrid1()->viewport()->mapToGlobal(at)); });
}

void TFrm_Cad_Aluno::connectHandlers()
{
    // Typing in the mother, note or phone box runs searchChanged for that box; the name box is not
    // connected here.
    for (QLineEdit* box : {m_edtbuscamae, m_edt_obs, m_edtbusca_contato})
        connect(box, &QLineEdit::textChanged, this, guardedCall(this, [this, box] { searchChanged(box); }));
    // Clicking into a search box starts from the whole list (EditbuscaClick and the like).
    for (QLineEdit* box :
         {Editbusca(), m_edtbuscamae, m_edt_obs, m_edtbusca_contato, m_vacancyTab->searchBox()})
        dbw::onClick(box, guardedCall(this, [this] { bntfiltrarClick(); }));
    // The vacancy page's button and search box drive filtrar1Click and edt_busca_vagasChange, both
    // of which forward to the page.
    connect(m_vacancyTab->filterButton(), &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { filtrar1Click(); }); });
    connect(m_vacancyTab->searchBox(), &QLineEdit::textChanged, this,
            [this] { dlg::guarded(this, [this] { edt_busca_vagasChange(); }); });

    // dbcpfExit, dbdatanascExit: once the focus has gone and the editor has written its text.
    new dbw::EventWatch(m_dbcpf, QEvent::FocusOut, [this](QEvent*) {
        // Returning false passes FocusOut on to the editor, and the zero-delay timer defers the
        // check until that event has been handled.
        QTimer::singleShot(0, this, guardedCall(this, [this] { dbcpfExit(); }));
        return false;
    });
    new dbw::EventWatch(m_dbdatanasc, QEvent::FocusOut, [this](QEvent*) {
        QTimer::singleShot(0, this, guardedCall(this, [this] { dbdatanascExit(); }));
        return false;
    });
    // The age also follows the grid's current row, not only typing in the birth-date editor.
    m_lb_idade->followGrid(DBGrid1());
    connect(DBGrid1(), &QAbstractItemView::doubleClicked, this,
            guardedCall(this, [this] { bnteditarClick(); }));
    // Only a switch to the VAGAS page resets the vacancy look-up; the guarded callable is built
    // and called at once.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_pages->widget(index) == m_vacancyTab)
            guardedCall(this, [this] { filtrar_vagas(); })();
    });
}

// ---- states and the show sequence -----------------------------------------------------

void TFrm_Cad_Aluno::FormShow()
{
    ativabtn();
    m_lb_idade->showAge();
    // Only when the list was reloaded is the queue emptied and read again after the grid's first
    // paint; with a row open the queue is left as it was.
    if (reloadRequests())
        m_queueLine->recomputeAfterPaint();
    // An opening filter, when one is set, narrows the reloaded rows, and the age is shown again
    // for the row the filter leaves current.
    if (!m_openingFilter.isEmpty()) {
        dataSet()->setFilter(m_openingFilter);
        dataSet()->setFiltered(true);
        m_lb_idade->showAge();
    }
    Editbusca()->setFocus();
    // Written again here because reloadRequests wrote the total before the opening filter was
    // applied.
    writeTotal();
}

void TFrm_Cad_Aluno::writeTotal()
{
    m_lbl_total_aluno->setText(QString::number(dataSet()->recordCount()));
}

// ---- commands -------------------------------------------------------------------------

void TFrm_Cad_Aluno::bntnovoClick()
{
    // The row is inserted with a key from drawKey before the buttons are switched off; today's
    // date and the signed-in login are then filled in by code.
    insertRow(drawKey());
    desativabtn();
    ds::ClientDataSet* cds = dataSet();
    cds->fieldByName(QStringLiteral("DATA_ATENDIMENTO")).setAsDate(today());
    cds->fieldByName(QStringLiteral("USUARIO")).setAsString(signedInLogin());
    focusNameEditor();
}

void TFrm_Cad_Aluno::bnteditarClick()
{
    ds::ClientDataSet* cds = dataSet();
    // A grid double-click also ends here, so on an empty list, or with a row already open, neither
    // the click nor the double-click does anything.
    if (cds->isEmpty() || cds->isEditing())
        return;
    cds->edit();
    // The copy is taken right after edit() and before any field changes, so it holds the child as
    // stored; allowsSave later skips the question if those keys are unchanged.
    m_repeatQuestion.editBegins();
    desativabtn();
    // USUARIO is overwritten after the copy, and typedChild does not read it, so a change of user
    // alone never triggers the duplicate question.
    cds->fieldByName(QStringLiteral("USUARIO")).setAsString(signedInLogin());
    m_dbdataatendimento->setFocus();
}

bool TFrm_Cad_Aluno::nivel()
{
    return checkAccess(this, QStringLiteral("3"), AccessVariant::Announcing);
}

void TFrm_Cad_Aluno::bntpesquisarClick()
{
    TFrm_Filtro search(this);
    // The search dialog receives this form's clock, so its dates come from the same source.
    search.setClock(m_clock);
    search.exec();
}

void TFrm_Cad_Aluno::Button1Click()
{
    // With no opener set, the button does nothing; an empty result from the opener records
    // nothing.
    if (!m_openWhatsapp)
        return;
    if (const std::optional<requests::WhatsappSent> sent = m_openWhatsapp(this))
        recordWhatsapp(*sent);
}

void TFrm_Cad_Aluno::bntfiltrarClick()
{
    // The queue is recomputed only when the reload happened.
    if (reloadRequests())
        m_queueLine->recompute();
}

bool TFrm_Cad_Aluno::reloadRequests()
{
    // While a row is open the reload would throw it away; the click changes nothing then.
    if (!reloadList())
        return false;
    limpar_campos_edit();
    writeTotal();
    return true;
}

void TFrm_Cad_Aluno::limpar_campos_edit()
{
    // Emptied by program, the boxes filter nothing: "Filtro" leaves every request listed.
    dropWaitingSearch();
    for (QLineEdit* box : {m_edtbuscamae, m_edt_obs, Editbusca(), m_edtbusca_contato})
        clearQuietly(box);
}

// ---- search boxes ---------------------------------------------------------------------

void TFrm_Cad_Aluno::searchChanged(QLineEdit* box)
{
    search([this, box] { applySearch(box); });
}

void TFrm_Cad_Aluno::applySearch(QLineEdit* box)
{
    QString prefix;
    QString typed = box->text();
    // The three connected boxes map to their fields; anything other than the mother or note box,
    // which here means the phone box, filters CONTATO_1 on phoneText instead of the raw text.
    if (box == m_edtbuscamae) {
        prefix = QStringLiteral("RESPONSAVEL_1 like ");
    } else if (box == m_edt_obs) {
        prefix = QStringLiteral("obs like ");
    } else {
        prefix = QStringLiteral("CONTATO_1 like ");
        typed = phoneText(box);
    }
    // The data set's filter is replaced by one built from the prefix and the typed text, for
    // example "RESPONSAVEL_1 like " followed by the mother's name.
    ds::replaceFilter(*dataSet(), prefixSearchFilter(prefix, typed));
}

// ---- CPF and age ----------------------------------------------------------------------

void TFrm_Cad_Aluno::dbcpfExit()
{
    checkCpf(m_dbcpf);
}

void TFrm_Cad_Aluno::dbdatanascExit()
{
    const QString text = m_dbdatanasc->editText();
    // A blank date skips the parse and just refreshes the age.
    if (!ds::isBlankDateText(text)) {
        try {
            // The parse only checks the text; its result is discarded.
            ds::toDate(text);
        } catch (const ds::ConversionError&) {
            return; // the editor reports the date it could not take
        }
    }
    // Reached only for blank or parseable text, so the age is not refreshed when toDate throws.
    m_lb_idade->showAge();
}

// ---- vacancy look-up ------------------------------------------------------------------

void TFrm_Cad_Aluno::filtrar_vagas()
{
    // These three vacancy commands only forward to the VAGAS page.
    m_vacancyTab->reset();
}

void TFrm_Cad_Aluno::filtrar1Click()
{
    m_vacancyTab->filterByPicks();
}

void TFrm_Cad_Aluno::edt_busca_vagasChange()
{
    m_vacancyTab->searchBySchool();
}

// ---- documents ------------------------------------------------------------------------

void TFrm_Cad_Aluno::showDocument(const documents::Document& document)
{
    // Every document command ends here, so replacing m_preview redirects all of them at once.
    m_preview(document, this);
}

void TFrm_Cad_Aluno::bntencaminhamentoClick()
{
    // Source and document are locals, built and handed to showDocument within this call.
    const report::DataSetSource aluno(*dm->cdsaluno);
    const TFrm_escaminhamento_vaga_Preenchido document(aluno, this);
    showDocument(document);
}

void TFrm_Cad_Aluno::EncaminhamentoCompleto1Click()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    // The full referral and the no-vacancy declaration read the president's data set as well as
    // the student's.
    const report::DataSetSource presidente(*dm->cdspresidente);
    const TFrm_encaminhamento_vaga document(aluno, presidente, this);
    showDocument(document);
}

void TFrm_Cad_Aluno::btn_encaminhamento_esperaClick()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    // The waiting-list document carries the queue place as text; when there is no place it gets an
    // empty string.
    const std::optional<requests::QueuePlace> place = queuePlace();
    const TFrm_Procura_Vaga document(aluno, place ? requests::placeText(*place) : QString(), this);
    showDocument(document);
}

void TFrm_Cad_Aluno::bntdeclaracaovagaClick()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    const report::DataSetSource presidente(*dm->cdspresidente);
    const TFrm_Rel_Declaracao_nao_ha_vagas document(aluno, presidente, this);
    showDocument(document);
}
