/*
 * Builds the search and filter console over the requests dataset dm->cdsaluno, and the documents
 * printed from it. Construction lays out the filter groups, the period, document and name strips,
 * the grid and the bottom bar. It then wires the buttons, which connectHandlers finds by object
 * name, so the building has to come first; last, it opens the five query and dataset pairs. Group,
 * period and seat filters each set a new filter on dm->cdsaluno and rewrite the total. m_pickLists
 * holds every pick-list so the reset can blank them all, and closing the form closes the same
 * pairs.
 */
#include "console/U_pesquisa_relatorios.h"

#include "common/PickLists.h"
#include "console/U_pedidos_mais_atendidos.h"
#include "data/U_datamodulo.h"
#include "documents/U_encaminhamento_vaga.h"
#include "documents/U_encaminhamento_vaga_preenchido.h"
#include "documents/U_posicao_pedido.h"
#include "documents/U_procura_vaga.h"
#include "documents/U_rel_aluno_geral_cadastrado.h"
#include "documents/U_rel_declaracao_nao_ha_vagas.h"
#include "forms/AgeLabel.h"
#include "forms/EnterMovesFocus.h"
#include "forms/GuardedSlots.h"
#include "forms/ScreenParts.h"
#include "forms/TotalPanel.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/DataSetSource.h"
#include "platform/system/Locale.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/EventWatch.h"
#include "platform/widgets/PickList.h"
#include "requests/FollowUpTables.h"
#include "requests/RequestQueue.h"
#include "requests/RequestVisits.h"
#include "requests/SeatReservations.h"
#include "requests/SeatStateFilter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// The groups' grounds.
const QColor kGreyBlue(185, 209, 234);
const QColor kSilver(192, 192, 192);
const QColor kCyan(175, 238, 238);
const QColor kYellow(255, 255, 160);
const QColor kOlive(128, 128, 0);
// kOlive and kBar go to paintPanel for the names strip and the bottom bar, behind white text; the
// other colours are group-box grounds.
const QColor kBar(46, 64, 87);

// The datasets the console opens on creation and closes when it closes, each after its source.
std::vector<std::pair<ds::SqlQuery*, ds::ClientDataSet*>> chains()
{
    // Each pair is a query and the dataset over it, requests first. The constructor opens each
    // query before its dataset, and FormClose closes them in the same order.
    return {{dm->sqlaluno, dm->cdsaluno},
            {dm->sqlescola, dm->cdsescola},
            {dm->sqlserie, dm->cdsserie},
            {dm->sqlturno, dm->cdsturno},
            {dm->sqlpresidente, dm->cdspresidente}};
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Off, so a button does not become the default one when it takes focus.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& caption, const QColor& ground)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // Without auto-fill, the box would not paint the Window colour set below.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, ground);
    box->setPalette(palette);
    return box;
}

// The placeholder names the column while nothing is picked; the text stays empty.
QComboBox* filterList(QWidget* parent, const char* name, const QStringList& items, const QString& column,
                      int minimumCharacters)
{
    QComboBox* combo = dbw::fixedPickList(parent, QLatin1String(name), items);
    combo->setPlaceholderText(column);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box sizes itself to the given number of characters instead of its longest entry, so long
    // school names do not widen the filter area.
    combo->setMinimumContentsLength(minimumCharacters);
    // The list that drops down shows whole names, however narrow the box.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
    return combo;
}

QComboBox* schoolList(QWidget* parent, const char* name)
{
    // The register stores "OUTRO(A)S" too: without it those requests could not be found.
    return filterList(parent, name, picklists::schoolsWithOthers(), QStringLiteral("ESCOLA"), 14);
}

QComboBox* gradeList(QWidget* parent, const char* name)
{
    return filterList(parent, name, picklists::gradeList(), QStringLiteral("SERIE"), 10);
}

QComboBox* shiftList(QWidget* parent, const char* name)
{
    return filterList(parent, name, picklists::shiftList(), QStringLiteral("TURNO"), 7);
}

QComboBox* statusList(QWidget* parent, const char* name)
{
    return filterList(parent, name, picklists::statusList(), QStringLiteral("STATUS"), 8);
}

// One pick-list of a combined group: its column, its name and its list.
struct Term
{
    // The dataset column the filter compares, in the lower case the filter text uses.
    const char* column;
    // The pick-list's object name.
    const char* name;
    // Builds the list: schoolList, gradeList, shiftList or statusList.
    QComboBox* (*make)(QWidget*, const char*);
    // Stretch inside the group's row: 3 for school and grade, 2 for shift and status.
    int stretch;
};

} // namespace

// dm must already exist: the data source is built on dm->cdsaluno here, and chains() reads dm's
// members at the end.
TFrm_Pesquisas::TFrm_Pesquisas(QWidget* parent)
    : FormDialog(parent), m_ds_alunos(new dbw::DataSource(dm->cdsaluno, this))
{
    setObjectName(QStringLiteral("Frm_Pesquisas"));
    setWindowTitle(QStringLiteral("FORMULARIO DE PESQUISAS  E FILTROS"));
    setWindowFlags(frames::systemMenuOnly());
    setSystemCloseAllowed(true); // the close button closes it like "Sair"
    resize(1340, 720);
    m_ds_alunos->setObjectName(QStringLiteral("ds_alunos"));
    // Every document button shows its document through this callable, via showDocument.
    m_preview = [](const documents::Document& document, QWidget* owner) { document.preview(owner); };

    auto* root = new QVBoxLayout(this);
    // The build order is the layout order, top to bottom. buildGrid must run before
    // buildBottomBar, which hands the hidden birth-date box to the age label.
    buildFilterArea(root);
    buildSideArea(root);
    buildGrid(root);
    buildBottomBar(root);
    // After the building: it looks buttons up by object name and walks m_groups, both filled
    // above.
    connectHandlers();
    installEnterMovesFocus(this);
    // Needs the reserve list and its button, which buildFilterArea creates.
    offerSeatFilter();

    // FormCreate
    for (const auto& [source, dataSet] : chains()) {
        // Each query opens before the dataset that reads from it.
        source->open();
        dataSet->open();
    }
}

// ---- layout ---------------------------------------------------------------------------

void TFrm_Pesquisas::buildFilterArea(QVBoxLayout* root)
{
    auto* top = new QHBoxLayout;

    QGroupBox* filtrar = groupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Filtrar"), kGreyBlue);
    auto* single = new QGridLayout(filtrar);
    // Four one-list filters, each list paired with its button and the column it compares.
    const struct
    {
        QComboBox* pickList;
        const char* button;
        const char* caption;
        const char* column;
    } singles[] = {
        {statusList(filtrar, "edtStatus"), "btn_filtra_status", "Filtrar - Status", "status"},
        {gradeList(filtrar, "db_serie_3"), "btn_filtra_serie", "Filtrar - Serie", "nomes_series"},
        // The register stores "NAO" without the tilde.
        {filterList(filtrar, "db_bolsa_familia", {QStringLiteral("SIM"), QStringLiteral("NAO")},
                    QStringLiteral("BOLSA FAMILIA"), 8),
         "btn_filtra_bf", "Bolsa Familia", "recebe_s_n"},
        {schoolList(filtrar, "db_escolas_4"), "btn_filtra_escola", "Filtrar Escolas", "nome_escolas"},
    };
    int row = 0;
    for (const auto& s : singles) {
        QPushButton* button = pushButton(filtrar, QLatin1String(s.button), QLatin1String(s.caption));
        single->addWidget(s.pickList, row, 0);
        single->addWidget(button, row, 1);
        // A single filter is stored as a group of one term, so applyGroupFilter serves it and the
        // combined groups alike.
        m_groups.push_back({button, {{QLatin1String(s.column), s.pickList}}});
        m_pickLists.push_back(s.pickList);
        ++row;
    }
    // The state of the request's seat from the queue: the keys are read from the seats' table.
    m_db_reserva_vaga = filterList(filtrar, "db_reserva_vaga", requests::seatStateChoices(),
                                   QStringLiteral("RESERVA DA VAGA"), 8);
    m_btn_filtra_reserva =
        pushButton(filtrar, QStringLiteral("btn_filtra_reserva"), QStringLiteral("Filtrar - Reserva"));
    single->addWidget(m_db_reserva_vaga, row, 0);
    single->addWidget(m_btn_filtra_reserva, row, 1);
    // Listed for the reset but not put in m_groups. Its button runs btn_filtra_reservaClick, which
    // filters by keys read from the seats' table instead of comparing a column.
    m_pickLists.push_back(m_db_reserva_vaga);
    single->setColumnStretch(0, 1);
    // Stretch 2, against the combined groups' 7 below.
    top->addWidget(filtrar, 2);

    // The combined groups: school first, then grade, shift and status as the group has them.
    auto* groups = new QGridLayout;
    // Creates the group box, one pick-list per term in the given order, and a "Filtrar" button.
    // The terms and the button go into m_groups, and each list into m_pickLists for the reset.
    const auto combined = [&](const char* box, const char* caption, const QColor& ground, const char* button,
                              std::initializer_list<Term> terms) {
        QGroupBox* group = groupBox(this, QLatin1String(box), QLatin1String(caption), ground);
        auto* line = new QHBoxLayout(group);
        FilterTerms filterTerms;
        for (const Term& term : terms) {
            QComboBox* combo = term.make(group, term.name);
            line->addWidget(combo, term.stretch);
            filterTerms.emplace_back(QLatin1String(term.column), combo);
            m_pickLists.push_back(combo);
        }
        QPushButton* filtrar = pushButton(group, QLatin1String(button), QStringLiteral("Filtrar"));
        line->addWidget(filtrar);
        m_groups.push_back({filtrar, std::move(filterTerms)});
        return group;
    };
    // Grid places: row 0 and row 1 hold two groups each, and row 2 holds one group across both
    // columns.
    groups->addWidget(combined("GroupBox2", "ESCOLA E SERIE E TURNO", kSilver, "Button4",
                               {{"nome_escolas", "edt_nome_escola", schoolList, 3},
                                {"nomes_series", "edt_nome_serie", gradeList, 3},
                                {"nomes_turnos", "edt_nome_turno", shiftList, 2}}),
                      0, 0);
    groups->addWidget(combined("GroupBox3", "Escola e Serie", kCyan, "BitBtn3",
                               {{"nome_escolas", "edt_pesq_nome_escola", schoolList, 3},
                                {"nomes_series", "db_serie_4", gradeList, 3}}),
                      0, 1);
    // Its caption names school and grade; it filters by the status too.
    groups->addWidget(combined("GroupBox4", "ESCOLA E SERIE", kYellow, "Button5",
                               {{"nome_escolas", "db_escola_2", schoolList, 3},
                                {"nomes_series", "db_serie_2", gradeList, 3},
                                {"status", "db_status_2", statusList, 2}}),
                      1, 0);
    groups->addWidget(
        combined("GroupBox5", "Escola e Status", kGreyBlue, "Button2",
                 {{"nome_escolas", "db_escola_3", schoolList, 3}, {"status", "db_status_3", statusList, 2}}),
        1, 1);
    // With four lists, this group spans both columns of row 2.
    groups->addWidget(combined("GroupBox6", "ESCOLA E SERIE E TURNO E STATUS", kYellow, "Button3",
                               {{"nome_escolas", "db_escola_5", schoolList, 3},
                                {"nomes_series", "db_serie_5", gradeList, 3},
                                {"nomes_turnos", "db_turno_5", shiftList, 2},
                                {"status", "db_status_5", statusList, 2}}),
                      2, 0, 1, 2);
    top->addLayout(groups, 7);
    root->addLayout(top);
}

void TFrm_Pesquisas::buildSideArea(QVBoxLayout* root)
{
    auto* strip = new QHBoxLayout;

    // The period used by BitBtn6; FormShow sets both pickers.
    auto* period = new QFrame(this);
    period->setObjectName(QStringLiteral("Panel1"));
    period->setFrameShape(QFrame::StyledPanel);
    auto* periodLayout = new QGridLayout(period);
    m_DateTimePicker1 = new dbw::DatePicker(period);
    m_DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    m_DateTimePicker2 = new dbw::DatePicker(period);
    m_DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    periodLayout->addWidget(m_DateTimePicker1, 0, 0);
    periodLayout->addWidget(m_DateTimePicker2, 0, 1);
    periodLayout->addWidget(pushButton(period, QStringLiteral("BitBtn6"), QStringLiteral("Consultar")), 1, 0,
                            1, 2);
    strip->addWidget(period, 2);

    auto* documents = new QFrame(this);
    documents->setObjectName(QStringLiteral("Panel2"));
    documents->setFrameShape(QFrame::StyledPanel);
    auto* documentsLayout = new QGridLayout(documents);
    // These buttons are not kept as members: connectHandlers finds them by these object names, so
    // renaming one means changing both tables.
    const struct
    {
        const char* name;
        const char* caption;
        int row, column;
    } buttons[] = {
        {"btn_encaminhamento_completo", "Encaminhamento Completo", 0, 0},
        {"btn_encaminhamento_preenchido", "Encaminhamento Preenchido", 0, 1},
        {"btn_encaminhamento_espera", "Lista Espera", 0, 2},
        {"Button6", "Declaracao  - Sem Vaga", 1, 0},
        {"Button1", "Imprimir TABELA", 1, 1},
        {"btn_folha_posicao", "Folha de Posição", 1, 2},
        {"btn_mais_atendidos", "Mais Atendidos", 0, 3},
    };
    // QString::fromUtf8 because the captions are UTF-8 text and one has an accented letter.
    for (const auto& b : buttons)
        documentsLayout->addWidget(pushButton(documents, QLatin1String(b.name), QString::fromUtf8(b.caption)),
                                   b.row, b.column);
    strip->addWidget(documents, 4);

    auto* names = new QFrame(this);
    names->setObjectName(QStringLiteral("GroupBox7"));
    paintPanel(names, kOlive);
    auto* namesLayout = new QGridLayout(names);
    namesLayout->setContentsMargins(8, 4, 8, 4);
    // Both name boxes run nameSearch on every text change and reset the filter when clicked
    // (connectHandlers).
    m_edtbuscanome = capitalsBox(names, QStringLiteral("edtbuscanome"));
    m_edtmae = capitalsBox(names, QStringLiteral("edtmae"));
    namesLayout->addWidget(whiteLabel(QStringLiteral("Pesquisar por Nome"), names), 0, 0);
    namesLayout->addWidget(whiteLabel(QStringLiteral("Nome da Mae"), names), 0, 1);
    namesLayout->addWidget(m_edtbuscanome, 1, 0);
    namesLayout->addWidget(m_edtmae, 1, 1);
    // Does nothing: the list prints from "Imprimir TABELA".
    namesLayout->addWidget(pushButton(names, QStringLiteral("BitBtn4"), QStringLiteral("Imprimir")), 1, 2);
    namesLayout->setColumnStretch(0, 1);
    namesLayout->setColumnStretch(1, 1);
    strip->addWidget(names, 5);

    root->addLayout(strip);
}

void TFrm_Pesquisas::buildGrid(QVBoxLayout* root)
{
    m_dbgrid_aluno = new dbw::DBGrid(this);
    m_dbgrid_aluno->setObjectName(QStringLiteral("dbgrid_aluno"));
    m_dbgrid_aluno->setDataSource(m_ds_alunos);
    // Each column pairs a dataset field with its title; DATA_ATENDIMENTO, shown first, is the
    // field the period filter compares.
    m_dbgrid_aluno->setColumns({{QStringLiteral("DATA_ATENDIMENTO"), QStringLiteral("DATA"), Qt::AlignCenter},
                                {QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME")},
                                {QStringLiteral("STATUS"), QStringLiteral("STATUS")},
                                {QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_1")},
                                {QStringLiteral("CONTATO_2"), QStringLiteral("CONTATO_2")},
                                {QStringLiteral("RESPONSAVEL_1"), QStringLiteral("MAE")},
                                {QStringLiteral("NOME_ESCOLAS"), QStringLiteral("ESCOLA")},
                                {QStringLiteral("NOMES_SERIES"), QStringLiteral("SERIE")},
                                {QStringLiteral("NOMES_TURNOS"), QStringLiteral("TURNO")}});
    root->addWidget(m_dbgrid_aluno, 1);

    // The birth date of the current request, for the age.
    m_db_data_nasc = new dbw::DBEdit(this);
    m_db_data_nasc->setObjectName(QStringLiteral("db_data_nasc"));
    m_db_data_nasc->setDataSource(m_ds_alunos, QStringLiteral("data_nasc"));
    // Never shown; it only gives the age label a field-bound birth date, so it must exist before
    // buildBottomBar.
    m_db_data_nasc->setVisible(false);
}

void TFrm_Pesquisas::buildBottomBar(QVBoxLayout* root)
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel3"));
    paintPanel(bar, kBar);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(8, 4, 8, 4);
    line->addWidget(pushButton(bar, QStringLiteral("btlimpafiltro"), QStringLiteral("Limpar Filtro")));
    line->addWidget(pushButton(bar, QStringLiteral("btSair"), QStringLiteral("Sair")));
    line->addStretch(1);
    // The date comes through a callable, so the label asks for today's date each time it works out
    // an age.
    m_lb_idade = new AgeLabel(
        m_db_data_nasc, [this] { return today(); }, {QStringLiteral("IDADE"), 28, Qt::white}, bar);
    line->addWidget(m_lb_idade);
    line->addSpacing(24);
    // totalPanel sets m_Label38 through the pointer; writeTotal writes the count into it.
    QFrame* total = totalPanel(bar, &m_Label38);
    m_Label38->setObjectName(QStringLiteral("Label38"));
    line->addWidget(total);
    root->addWidget(bar);
}

void TFrm_Pesquisas::connectHandlers()
{
    for (const FilterGroup& group : m_groups) {
        // Each connection keeps the address of a group's terms inside m_groups, so the vector must
        // not grow or move after this loop.
        connect(group.button, &QPushButton::clicked, this,
                guardedCall(this, [this, terms = &group.terms] { applyGroupFilter(*terms); }));
    }
    const struct
    {
        const char* name;
        void (TFrm_Pesquisas::*handler)();
    } buttons[] = {
        {"BitBtn6", &TFrm_Pesquisas::BitBtn6Click},
        {"btlimpafiltro", &TFrm_Pesquisas::btlimpafiltroClick},
        {"btSair", &TFrm_Pesquisas::btSairClick},
        {"Button6", &TFrm_Pesquisas::Button6Click},
        {"Button1", &TFrm_Pesquisas::Button1Click},
        {"btn_encaminhamento_completo", &TFrm_Pesquisas::btn_encaminhamento_completoClick},
        {"btn_encaminhamento_preenchido", &TFrm_Pesquisas::btn_encaminhamento_preenchidoClick},
        {"btn_encaminhamento_espera", &TFrm_Pesquisas::btn_encaminhamento_esperaClick},
        {"btn_folha_posicao", &TFrm_Pesquisas::btn_folha_posicaoClick},
        {"btn_mais_atendidos", &TFrm_Pesquisas::btn_mais_atendidosClick},
        {"btn_filtra_reserva", &TFrm_Pesquisas::btn_filtra_reservaClick},
    };
    for (const auto& b : buttons) {
        // findChild searches this form's descendants by object name; every name in the table must
        // match one given in the build methods.
        connect(findChild<QPushButton*>(QLatin1String(b.name)), &QPushButton::clicked, this,
                guardedCall(this, [this, handler = b.handler] { (this->*handler)(); }));
    }

    // Runs on every keystroke, and also on the clear() made by the reset. A click on either box
    // (below) resets first, so typing searches from an unfiltered list.
    connect(m_edtbuscanome, &QLineEdit::textChanged, this,
            guardedCall(this, [this] { nameSearch(m_edtbuscanome, QStringLiteral("NOME_ALUNO like ")); }));
    connect(m_edtmae, &QLineEdit::textChanged, this,
            guardedCall(this, [this] { nameSearch(m_edtmae, QStringLiteral("RESPONSAVEL_1 like ")); }));
    // A search starts from the whole list (edtbuscanomeClick, edtmaeClick).
    for (QLineEdit* box : {m_edtbuscanome, m_edtmae})
        dbw::onClick(box, guardedCall(this, [this] { btlimpafiltroClick(); }));

    // dbgrid_alunoCellClick, and dbgrid_alunoKeyDown once the arrow has moved the row.
    m_lb_idade->followGrid(m_dbgrid_aluno);
}

// ---- opening and closing --------------------------------------------------------------

void TFrm_Pesquisas::FormShow()
{
    const QDate day = today();
    // The period runs from the first of the current month to today.
    m_DateTimePicker1->setDate(QDate(day.year(), day.month(), 1));
    m_DateTimePicker2->setDate(day);
    // Blanks the lists and the dataset's filter before the first view.
    btlimpafiltroClick();
    // After the reset, so that the age is that of the request the grid then shows first.
    m_lb_idade->showAge();
}

void TFrm_Pesquisas::FormClose(bool& canClose)
{
    // The close always goes ahead: canClose is left as it came. Each query is closed before its
    // dataset, the same order as opening.
    Q_UNUSED(canClose)
    for (const auto& [source, dataSet] : chains()) {
        source->close();
        dataSet->close();
    }
}

void TFrm_Pesquisas::btSairClick()
{
    leave();
}

void TFrm_Pesquisas::writeTotal()
{
    // The record count of the dataset as it is filtered now.
    m_Label38->setText(QString::number(dm->cdsaluno->recordCount()));
}

// ---- filters --------------------------------------------------------------------------

void TFrm_Pesquisas::applyGroupFilter(const FilterTerms& terms)
{
    std::vector<std::pair<QString, QString>> columnValues;
    // A list left blank (index -1) contributes an empty text for its column.
    for (const auto& [column, pickList] : terms)
        columnValues.emplace_back(column, pickList->currentText());
    // Every term of the group goes into one filter, built from all of its column and value pairs.
    ds::replaceFilter(*dm->cdsaluno, columnsEqualFilter(columnValues));
    writeTotal();
}

void TFrm_Pesquisas::BitBtn6Click()
{
    ds::ClientDataSet* cds = dm->cdsaluno;
    // Both bounds are inclusive (>= and <=), with each date quoted in sys::shortDate form.
    cds->setFilter(QStringLiteral("data_atendimento>=") +
                   QuotedStr(sys::shortDate(m_DateTimePicker1->date())) + QStringLiteral(" and ") +
                   QStringLiteral("data_atendimento<=") +
                   QuotedStr(sys::shortDate(m_DateTimePicker2->date())));
    cds->setFiltered(true);
    writeTotal();
}

void TFrm_Pesquisas::nameSearch(QLineEdit* box, const QString& prefix)
{
    // Unlike the button filters, this does not update the total label.
    ds::replaceFilter(*dm->cdsaluno, prefixSearchFilter(prefix, box->text()));
}

void TFrm_Pesquisas::offerSeatFilter()
{
    // When the seats' table exists, the list and its button stay enabled as built.
    if (requests::hasTable(dm->conexao, requests::seatTable()))
        return;
    // Otherwise both are disabled, and their tooltip carries the text naming the table that is not
    // there.
    const QString missing = requests::missingTableText(
        dm->conexao, QStringLiteral("as vagas reservadas da fila"), requests::seatTable());
    for (QWidget* part : std::initializer_list<QWidget*>{m_db_reserva_vaga, m_btn_filtra_reserva}) {
        part->setEnabled(false);
        part->setToolTip(missing);
    }
}

void TFrm_Pesquisas::btn_filtra_reservaClick()
{
    // The keys of the requests whose seat is in the picked state, read through the connection; the
    // filter then keeps only those codigo values.
    const std::vector<int> keys =
        requests::requestsWithSeatState(dm->conexao, m_db_reserva_vaga->currentText());
    ds::replaceFilter(*dm->cdsaluno, keysInFilter(QStringLiteral("codigo"), keys));
    writeTotal();
}

void TFrm_Pesquisas::btlimpafiltroClick()
{
    // Index -1 leaves the box showing its placeholder, with an empty current text.
    for (QComboBox* pickList : m_pickLists)
        pickList->setCurrentIndex(-1);
    // Reloads without any filter before the name search. When the name box is already empty,
    // clear() would change nothing and emit no textChanged, so the search is called directly;
    // otherwise the textChanged that clear() emits runs it.
    ds::reloadUnfiltered(*dm->cdsaluno);
    // Emptying the name box runs its search on the empty text: every request with a name.
    if (m_edtbuscanome->text().isEmpty())
        nameSearch(m_edtbuscanome, QStringLiteral("NOME_ALUNO like "));
    else
        m_edtbuscanome->clear();
    // Written after the search, so the count includes its effect.
    writeTotal();
}

// ---- age ------------------------------------------------------------------------------

// ---- documents ------------------------------------------------------------------------

void TFrm_Pesquisas::showDocument(const documents::Document& document)
{
    // Goes through m_preview, set in the constructor.
    m_preview(document, this);
}

void TFrm_Pesquisas::btn_encaminhamento_completoClick()
{
    // Each document button wraps the datasets its document needs and shows the document built on
    // them; none of these buttons moves the cursor or changes the filter.
    const report::DataSetSource aluno(*dm->cdsaluno);
    const report::DataSetSource presidente(*dm->cdspresidente);
    const TFrm_encaminhamento_vaga document(aluno, presidente, this);
    showDocument(document);
}

void TFrm_Pesquisas::btn_encaminhamento_preenchidoClick()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    const TFrm_escaminhamento_vaga_Preenchido document(aluno, this);
    showDocument(document);
}

void TFrm_Pesquisas::btn_encaminhamento_esperaClick()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    // An empty dataset has no current CODIGO, so no place is asked for. With no place, the
    // document gets an empty text.
    const std::optional<requests::QueuePlace> place =
        dm->cdsaluno->isEmpty()
            ? std::nullopt
            : requests::requestQueue(*dm->cdsaluno)
                  .placeOf(dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger());
    const TFrm_Procura_Vaga document(aluno, place ? requests::placeText(*place) : QString(), this);
    showDocument(document);
}

void TFrm_Pesquisas::btn_folha_posicaoClick()
{
    // No sheet is made when the dataset is empty. positionSheetFor may also return none; either
    // case shows the message below.
    const auto sheet = dm->cdsaluno->isEmpty()
                           ? nullptr
                           : documents::positionSheetFor(
                                 dm->conexao, dm->cdsaluno->fieldByName(QStringLiteral("CODIGO")).asInteger(),
                                 m_clock.now(), this);
    if (!sheet) {
        dlg::showMessage(this, documents::noRequestForSheetText());
        return;
    }
    showDocument(*sheet);
}

void TFrm_Pesquisas::btn_mais_atendidosClick()
{
    // Without the visits table the list cannot be built, and the message says so instead.
    if (!requests::hasRequestVisits(dm->conexao)) {
        dlg::showMessage(this, requests::missingRequestVisitsText(dm->conexao));
        return;
    }
    TFrm_Pedidos_Mais_Atendidos window(requests::mostVisitedRequests(dm->conexao), this);
    // Clears the filter first, so the key is searched in the whole list and not only in the rows
    // the current filter kept.
    window.setGoTo([this](int key) {
        btlimpafiltroClick();
        dm->cdsaluno->locate(QStringLiteral("CODIGO"), key, false, false);
    });
    // Modal: the console waits until the window closes.
    window.exec();
}

void TFrm_Pesquisas::Button6Click()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    const report::DataSetSource presidente(*dm->cdspresidente);
    // Like the complete referral, the declaration also takes the president dataset.
    const TFrm_Rel_Declaracao_nao_ha_vagas document(aluno, presidente, this);
    showDocument(document);
}

void TFrm_Pesquisas::Button1Click()
{
    const report::DataSetSource aluno(*dm->cdsaluno);
    const TFrm_Rel_Geral_Aluno_Cadastrado document(aluno, this);
    showDocument(document);
}
