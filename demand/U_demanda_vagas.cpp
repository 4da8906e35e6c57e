/*
 * A dialog comparing seats with waiting children per school, grade and shift. On show it opens the
 * vacancies and requests datasets if they are closed, builds every demand row from them (adding
 * the seats given when the seat table exists), fills the three filter boxes and shows the filtered
 * rows in a sorted table, a totals line and a horizontal bar chart. Closing closes only what the
 * screen opened. A filter change only reruns applyFilters on the kept rows, while Atualizar, a
 * double-click and Convocar recompute from the datasets. Printing draws a new chart off screen and
 * passes it, with the sorted rows, to the report.
 */
#include "demand/U_demanda_vagas.h"

#include "data/U_datamodulo.h"
#include "demand/DemandModel.h"
#include "documents/DemandReport.h"
#include "forms/GuardedSlots.h"
#include "forms/ScreenParts.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterText.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/report/ModelSource.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"
#include "requests/FollowUpTables.h"
#include "requests/SeatReservations.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Item 0 of each filter box; picked treats index 0 as no filter, whatever its text.
const QString kAll = QStringLiteral("(todas)");
// The chart's minimum height is the frame plus one line per bar: 10 bars give 150 + 26 × 10 = 410
// pixels.
constexpr int kChartLine = 26;   // pixels a category takes
constexpr int kChartFrame = 150; // title, legend and value axis

QComboBox* filterBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumWidth(160);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The picked name, or empty for every one.
QString picked(const QComboBox* box)
{
    // Index 0 is the (todas) entry and -1 is an empty box; both give an empty string, meaning no
    // filter.
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

// Refills a box and keeps the earlier pick if that name is still present. removeDuplicates is
// exact, so names that differ only in case both stay. If the picked name has vanished after a
// refresh, findText returns -1, max turns that into 0, and the box falls back to (todas).
void setItems(QComboBox* box, QStringList names)
{
    const QString keep = picked(box);
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Blocking stops clear and refill from firing currentIndexChanged, which would run
    // applyFilters partway through the rebuild; compute calls applyFilters once, after all three
    // boxes are filled.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(kAll);
    box->addItems(names);
    box->setCurrentIndex(std::max(0, static_cast<int>(box->findText(keep))));
}

} // namespace

// m_printedRows wraps the sorted proxy, so the report lists the rows in the table's order and with
// its filters.
TFrm_Demanda_Vagas::TFrm_Demanda_Vagas(QWidget* parent)
    : FormDialog(parent), m_model(new demand::DemandModel(this)), m_sorted(new QSortFilterProxyModel(this)),
      m_printedRows(std::make_unique<report::ModelSource>(*m_sorted))
{
    setObjectName(QStringLiteral("Frm_Demanda_Vagas"));
    setWindowTitle(QStringLiteral("Demanda x Vagas"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::everyButton());
    setSystemCloseAllowed(true);
    // Set before build, which gives m_sorted to the grid.
    m_sorted->setSourceModel(m_model);
    build();
    resize(1360, 700);
}

TFrm_Demanda_Vagas::~TFrm_Demanda_Vagas() = default;

void TFrm_Demanda_Vagas::build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* heading = new QFrame(this);
    paintPanel(heading, QColor(0x1f, 0x4e, 0x79));
    auto* headingLayout = new QHBoxLayout(heading);
    headingLayout->setContentsMargins(12, 4, 12, 4);
    auto* title = new QLabel(QStringLiteral("Demanda x Vagas"), heading);
    QFont big = title->font();
    big.setPixelSize(28);
    title->setFont(big);
    headingLayout->addWidget(title);
    headingLayout->addStretch(1);
    root->addWidget(heading);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    root->addLayout(body, 1);

    auto* filters = new QHBoxLayout;
    m_cbEscola = filterBox(this, "cbEscola");
    m_cbSerie = filterBox(this, "cbSerie");
    m_cbTurno = filterBox(this, "cbTurno");
    filters->addWidget(new QLabel(QStringLiteral("Escola:"), this));
    filters->addWidget(m_cbEscola, 2);
    filters->addWidget(new QLabel(QStringLiteral("Série:"), this));
    filters->addWidget(m_cbSerie, 1);
    filters->addWidget(new QLabel(QStringLiteral("Turno:"), this));
    filters->addWidget(m_cbTurno, 1);
    auto* atualizar = button(this, "btnAtualizar", QStringLiteral("&Atualizar"));
    auto* imprimir = button(this, "btnImprimir", QStringLiteral("&Imprimir"));
    auto* sair = button(this, "btnSair", QStringLiteral("&Sair"));
    filters->addWidget(atualizar);
    filters->addWidget(imprimir);
    filters->addWidget(sair);
    body->addLayout(filters);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_grdDemanda = new QTableView(split);
    m_grdDemanda->setObjectName(QStringLiteral("grdDemanda"));
    m_grdDemanda->setModel(m_sorted);
    m_grdDemanda->setSortingEnabled(true);
    m_grdDemanda->sortByColumn(demand::DemandModel::School, Qt::AscendingOrder);
    m_grdDemanda->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdDemanda->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdDemanda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdDemanda->setWordWrap(false);
    m_grdDemanda->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_grdDemanda);
    auto* convocar = new QAction(QStringLiteral("Convocar"), m_grdDemanda);
    convocar->setObjectName(QStringLiteral("Convocar"));
    convocar->setShortcut(QKeySequence(Qt::Key_F9));
    // F9 works only while focus is in the grid or one of its children.
    convocar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_grdDemanda->addAction(convocar);
    connect(convocar, &QAction::triggered, this, [this] { dlg::guarded(this, [this] { ConvocarClick(); }); });
    dbw::addCsvExport(m_grdDemanda);
    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(QStringLiteral("scrGrafico"));
    scroll->setWidgetResizable(true);
    // No horizontal scrollbar: the chart takes the area's width and grows only in height, so it
    // scrolls vertically.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chtDemanda = new QChartView(scroll);
    m_chtDemanda->setObjectName(QStringLiteral("chtDemanda"));
    m_chtDemanda->setRenderHint(QPainter::Antialiasing);
    scroll->setWidget(m_chtDemanda);
    scroll->setMinimumWidth(280);
    split->addWidget(m_grdDemanda);
    split->addWidget(scroll);
    split->setStretchFactor(0, 0); // the table keeps the width its columns want
    split->setStretchFactor(1, 1);
    m_split = split;
    body->addWidget(split, 1);

    m_lblTotais = new QLabel(this);
    m_lblTotais->setObjectName(QStringLiteral("lblTotais"));
    QFont bold = m_lblTotais->font();
    bold.setBold(true);
    m_lblTotais->setFont(bold);
    body->addWidget(m_lblTotais);
    auto* legenda =
        new QLabel(QStringLiteral("Em vermelho: mais crianças aguardando do que vagas (FALTAM VAGAS). "
                                  "Em amarelo: vagas sem ninguém aguardando (VAGAS OCIOSAS). "
                                  "Duplo clique abre os pedidos da escola, série e turno."),
                   this);
    legenda->setObjectName(QStringLiteral("lblLegenda"));
    legenda->setWordWrap(true);
    body->addWidget(legenda);

    // A box change refilters the kept rows without reading the database.
    for (QComboBox* box : {m_cbEscola, m_cbSerie, m_cbTurno})
        connect(box, &QComboBox::currentIndexChanged, this, guardedCall(this, [this] { applyFilters(); }));
    connect(atualizar, &QPushButton::clicked, this, guardedCall(this, [this] { btnAtualizarClick(); }));
    connect(imprimir, &QPushButton::clicked, this, guardedCall(this, [this] { btnImprimirClick(); }));
    connect(sair, &QPushButton::clicked, this, &TFrm_Demanda_Vagas::leave);
    // The inner lambda captures index by reference; this is sound only because guarded runs it at
    // once, while the signal's argument still lives.
    connect(m_grdDemanda, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { dlg::guarded(this, [&] { grdDemandaDblClick(index); }); });
}

// Each dataset is opened only if it is closed, and a flag records that, so FormClose leaves open
// any dataset that was already open. The SQL dataset opens before the client dataset reads from it
// through its provider.
void TFrm_Demanda_Vagas::FormShow()
{
    if (!dm->cdsvagas->isActive()) {
        dm->sqlvagas->open();
        dm->cdsvagas->open();
        m_openedVacancies = true;
    }
    if (!dm->cdsaluno->isActive()) {
        dm->sqlaluno->open();
        dm->cdsaluno->open();
        m_openedRequests = true;
    }
    // Rows are computed before sizing, so the fitted width reflects the loaded content.
    compute();
    // the table as wide as its columns want, up to SALDO and SITUACAO; the chart the rest
    const int table = dbw::fittedWidth(m_grdDemanda);
    // With a split 1360 pixels wide and a table wanting 900, the sizes are 900 and 460; a table
    // wanting more than the split leaves the chart 0.
    m_split->setSizes({table, std::max(0, m_split->width() - table)});
}

void TFrm_Demanda_Vagas::FormClose(bool& canClose)
{
    // canClose is never changed, so this handler never blocks closing.
    Q_UNUSED(canClose)
    if (m_openedVacancies) {
        dm->sqlvagas->close();
        dm->cdsvagas->close();
    }
    if (m_openedRequests) {
        dm->sqlaluno->close();
        dm->cdsaluno->close();
    }
}

void TFrm_Demanda_Vagas::btnAtualizarClick()
{
    // Both datasets are read again before compute; the filter boxes keep their picks where the
    // names survive.
    dm->cdsvagas->refresh();
    dm->cdsaluno->refresh();
    compute();
}

void TFrm_Demanda_Vagas::compute()
{
    // m_all holds every row; the filters work on it, not on the datasets.
    m_all = requests::demandTable(*dm->cdsvagas, *dm->cdsaluno);
    // Checked on every compute, so a seat table that appears while the screen is open is found at
    // the next refresh.
    m_seatsKnown = requests::hasTable(dm->conexao, requests::seatTable());
    if (m_seatsKnown)
        requests::addSeatsGiven(dm->conexao, m_all);
    fillFilters();
    applyFilters();
}

// Names come from all rows, not from the shown ones, so each box offers every value whatever the
// other boxes have picked.
void TFrm_Demanda_Vagas::fillFilters()
{
    QStringList schools;
    QStringList grades;
    QStringList shifts;
    for (const requests::DemandRow& row : m_all) {
        schools << row.school;
        grades << row.grade;
        shifts << row.shift;
    }
    setItems(m_cbEscola, schools);
    setItems(m_cbSerie, grades);
    setItems(m_cbTurno, shifts);
}

// An empty pick matches every row; otherwise the match is exact and case-sensitive, like findText
// in setItems.
void TFrm_Demanda_Vagas::applyFilters()
{
    const QString school = picked(m_cbEscola);
    const QString grade = picked(m_cbSerie);
    const QString shift = picked(m_cbTurno);
    std::vector<requests::DemandRow> shown;
    for (const requests::DemandRow& row : m_all) {
        if ((school.isEmpty() || row.school == school) && (grade.isEmpty() || row.grade == grade) &&
            (shift.isEmpty() || row.shift == shift))
            shown.push_back(row);
    }
    // The totals and the chart are taken from the model's rows, so they follow the filters.
    m_model->setRows(std::move(shown));
    m_lblTotais->setText(totalsText());
    drawChart();
}

const std::vector<requests::DemandRow>& TFrm_Demanda_Vagas::rowsShown() const
{
    return m_model->rows();
}

std::vector<requests::DemandBar> TFrm_Demanda_Vagas::barsShown() const
{
    return requests::demandBars(m_model->rows());
}

// Summed in qint64. The balance is vacancies minus waiting, and referred is not subtracted: 120
// seats, 135 waiting and 20 referred give saldo -15.
QString TFrm_Demanda_Vagas::totalsText() const
{
    qint64 vacancies = 0;
    qint64 waiting = 0;
    qint64 referred = 0;
    for (const requests::DemandRow& row : m_model->rows()) {
        vacancies += row.vacancies;
        waiting += row.waiting;
        referred += row.referred;
    }
    return QStringLiteral("Total: %1 vagas, %2 aguardando, %3 encaminhados, saldo %4")
        .arg(vacancies)
        .arg(waiting)
        .arg(referred)
        .arg(vacancies - waiting);
}

// Returns a new chart on every call, and the caller takes ownership: drawChart puts it in the
// view, while printedReport hands it to a scene.
QChart* TFrm_Demanda_Vagas::newChart() const
{
    const std::vector<requests::DemandBar> bars = barsShown();
    auto* waiting = new QBarSet(QStringLiteral("Aguardando"));
    auto* seats = new QBarSet(QStringLiteral("Vagas"));
    waiting->setColor(QColor(0xc0, 0x39, 0x2b));
    seats->setColor(QColor(0x2e, 0x75, 0xb6));
    QStringList categories;
    // Starts at 1, so the value axis still has a range when there are no bars or all counts are
    // zero.
    qint64 most = 1;
    // the first category is drawn at the bottom: reversed, the chart reads as the table
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        categories << bar->category;
        *waiting << bar->waiting;
        *seats << bar->vacancies;
        most = std::max({most, qint64(bar->waiting), bar->vacancies});
    }
    auto* series = new QHorizontalBarSeries;
    // Seats is appended first, so in each category its bar is placed before the waiting bar.
    series->append(seats);
    series->append(waiting);
    auto* chart = new QChart;
    chart->addSeries(series);
    const std::vector<requests::DemandRow>& rows = m_model->rows();
    // The title names the school when ofOneSchool holds for the shown rows; the name is taken from
    // the first row.
    chart->setTitle(requests::ofOneSchool(rows)
                        ? QStringLiteral("Aguardando x vagas por série - ") + rows.front().school
                        : QStringLiteral("Aguardando x vagas por escola"));
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* counts = new QValueAxis;
    counts->setRange(0, double(most));
    // Rounds the range out to tidy ticks, so the axis may end above the largest count.
    counts->applyNiceNumbers();
    counts->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(counts, Qt::AlignTop); // in sight above a long list
    series->attachAxis(counts);
    chart->legend()->setAlignment(Qt::AlignTop);
    return chart;
}

void TFrm_Demanda_Vagas::drawChart()
{
    // The view releases a replaced chart without deleting it, so the old one is deleted here,
    // after the new one is in place; otherwise every filter change would leak a chart.
    QChart* old = m_chtDemanda->chart();
    m_chtDemanda->setChart(newChart());
    delete old;
    // each name needs its line: many schools make the chart taller, to be scrolled
    m_chtDemanda->setMinimumHeight(kChartFrame + kChartLine * static_cast<int>(barsShown().size()));
}

// Builds the register's filter with one clause for each part that is not a placeholder. School
// "A", a placeholder grade and shift "M" give NOME_ESCOLAS = 'A' and NOMES_TURNOS = 'M' (quoted by
// QuotedStr). When all three parts are placeholders, the result is empty.
QString TFrm_Demanda_Vagas::registerFilter(const requests::DemandRow& row)
{
    QStringList parts;
    if (row.school != requests::noSchool())
        parts << QStringLiteral("NOME_ESCOLAS = ") + QuotedStr(row.school);
    if (row.grade != requests::noGrade())
        parts << QStringLiteral("NOMES_SERIES = ") + QuotedStr(row.grade);
    if (row.shift != requests::noShift())
        parts << QStringLiteral("NOMES_TURNOS = ") + QuotedStr(row.shift);
    return parts.join(QStringLiteral(" and "));
}

void TFrm_Demanda_Vagas::grdDemandaDblClick(const QModelIndex& index)
{
    // Does nothing until m_openRegister is set.
    if (!index.isValid() || !m_openRegister)
        return;
    // The view shows proxy rows, so the index is mapped back to the model's order before the row
    // is read.
    const int row = m_sorted->mapToSource(index).row();
    m_openRegister(this, registerFilter(m_model->rows()[static_cast<size_t>(row)]));
    compute(); // the register may have changed requests
}

std::unique_ptr<report::Report> TFrm_Demanda_Vagas::printedReport() const
{
    // drawn anew at the page's proportions, off the screen
    const QSize size(1400, 700);
    // The size is fixed, so the printed chart does not depend on the size of the chart on screen.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QGraphicsScene scene;
        QChart* chart = newChart();
        scene.addItem(chart); // the scene deletes it
        chart->resize(size);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The source and target rectangles are equal, so the scene is drawn at 1:1.
        scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
    }
    return documents::demandReport(*m_printedRows, totalsText(), picture, m_seatsKnown);
}

void TFrm_Demanda_Vagas::btnImprimirClick()
{
    // The report lives only until the end of this statement, so preview must be done with it
    // before returning.
    printedReport()->preview(this);
}

void TFrm_Demanda_Vagas::ConvocarClick()
{
    const QModelIndex index = m_grdDemanda->currentIndex();
    if (!index.isValid()) {
        dlg::showMessage(this, QStringLiteral("Selecione na tabela a escola, série e turno a convocar."));
        return;
    }
    // A reference into the model's rows; the compute call at the end resets those rows, so row
    // must not be used after it.
    const requests::DemandRow& row = m_model->rows()[static_cast<size_t>(m_sorted->mapToSource(index).row())];
    // Without the seat table the convocation opens with no vacancy (if a handler is set), and no
    // recompute follows.
    if (!requests::hasTable(dm->conexao, requests::seatTable())) {
        if (m_openConvocar)
            m_openConvocar(this, std::nullopt);
        return;
    }
    // Looks up the vacancy record for this school, grade and shift; an empty result ends with a
    // message and no convocation.
    const std::optional<int> vacancy = requests::vacancyOf(dm->conexao, row.school, row.grade, row.shift);
    if (!vacancy) {
        dlg::showMessage(this, QStringLiteral("Não há vaga cadastrada para %1 / %2 / %3.")
                                   .arg(row.school, row.grade, row.shift));
        return;
    }
    if (m_openConvocar)
        m_openConvocar(this, vacancy);
    // Runs only after the handler call, because the convocation can change the seats given and the
    // children referred.
    compute(); // the seats given and the children referred
}
