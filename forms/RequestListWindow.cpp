/*
 * Shows a read-only list of requests. A derived window fills it with setLines, which keeps each
 * line's key alongside its table row. A double click or "Ir para o Pedido" closes the window and
 * passes that line's key to the callback set with setGoTo. The table selects one whole row at a
 * time and gets column fitting and CSV export from the shared grid helpers.
 */
#include "forms/RequestListWindow.h"

#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/GridColumns.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RequestListWindow::RequestListWindow(const QString& name, const QString& caption, const QString& rule,
                                     QWidget* parent)
    : FormDialog(parent), m_table(new QTableWidget(this)), m_count(new QLabel(this))
{
    setObjectName(name);
    setWindowTitle(caption);
    // Here the title bar has a close button, and the system close is allowed.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSystemCloseAllowed(true);
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    auto* ruleLabel = new QLabel(rule, this);
    ruleLabel->setObjectName(QStringLiteral("lbl_regra"));
    ruleLabel->setWordWrap(true);
    layout->addWidget(ruleLabel);
    m_table->setObjectName(QStringLiteral("grid_pedidos"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    dbw::fitColumnsToGrid(m_table);
    dbw::addCsvExport(m_table);
    layout->addWidget(m_table, 1);
    auto* bottom = new QHBoxLayout;
    m_count->setObjectName(QStringLiteral("lbl_quantidade"));
    bottom->addWidget(m_count, 1);
    auto* goTo = new QPushButton(QStringLiteral("Ir para o Pedido"), this);
    goTo->setObjectName(QStringLiteral("btn_ir_pedido"));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btn_sair"));
    // With autoDefault off, Enter in the window does not click either button.
    for (QPushButton* b : {goTo, sair}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    connect(goTo, &QPushButton::clicked, this,
            [this] { dlg::guarded(this, [this] { btn_ir_pedidoClick(); }); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            [this] { dlg::guarded(this, [this] { btn_ir_pedidoClick(); }); });
    connect(sair, &QPushButton::clicked, this, &FormDialog::leave);
}

void RequestListWindow::setLines(const QStringList& headings, const std::vector<Line>& lines,
                                 const QString& count)
{
    // clear drops the items and the headings, and the counts are then set anew, so a shorter list
    // leaves no old rows or keys behind.
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(headings.size()));
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(static_cast<int>(lines.size()));
    m_keys.clear();
    const QBrush shade(QColor(0xe8, 0xf0, 0xfa));
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        const Line& line = lines[static_cast<size_t>(r)];
        // m_keys[r] is the key of table row r, which btn_ir_pedidoClick relies on.
        m_keys.push_back(line.key);
        // A line with fewer cells than headings leaves the rest of its row empty.
        for (int c = 0; c < static_cast<int>(line.cells.size()); ++c) {
            auto* item = new QTableWidgetItem(line.cells[c]);
            if (line.shaded)
                item->setBackground(shade);
            m_table->setItem(r, c, item);
        }
    }
    m_count->setText(count);
    // The first line starts selected; an empty list selects nothing.
    if (!lines.empty())
        m_table->selectRow(0);
}

// Returns without doing anything when no row is current (row -1) or the row has no key. The key is
// read before leave closes the window, and the callback runs after that, only if one was set.
void RequestListWindow::btn_ir_pedidoClick()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= static_cast<int>(m_keys.size()))
        return;
    const int key = m_keys[static_cast<size_t>(row)];
    leave();
    if (m_goTo)
        m_goTo(key);
}
