#include "platform/widgets/GridColumns.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace dbw {

namespace {

// Rows read for the widest cell: those in view and around them, never the whole of a large table.
constexpr int kRowsMeasured = 300;
// Rows laid out again this soon after the last time come from someone typing a search: the
// columns are measured wholly once the typing pauses, not for every key.
constexpr int kTypingPauseMs = 250;
const char* const kFitterName = "columnFitter";

int captionWidth(const QHeaderView* header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// The widths of texts in a grid's font, kept from one measuring to the next: a column's texts
// repeat from row to row (a school, a shift, a status), and a search shows the same rows again as
// its letters are typed and taken back. Forgotten when the font changes, and past a few thousand.
class TextWidths final
{
public:
    // Before measuring in the grid's font.
    void use(const QFont& font)
    {
        if (font != m_font || m_widths.size() > kTextsKept) {
            m_widths.clear();
            m_font = font;
        }
    }
    int of(const QFontMetrics& metrics, const QString& text)
    {
        const auto known = m_widths.constFind(text);
        return known != m_widths.cend() ? *known : *m_widths.insert(text, metrics.horizontalAdvance(text));
    }

private:
    static constexpr qsizetype kTextsKept = 4096;
    QFont m_font;
    QHash<QString, int> m_widths;
};

// The widest of the given rows' cells in each column (or in the one given), up to the cap; 0 for
// a hidden column or one not measured.
std::vector<int> cellWidths(const QTableView* grid, int firstRow, int lastRow, int onlyColumn,
                            TextWidths& texts)
{
    const QAbstractItemModel* model = grid->model();
    std::vector<int> widths(model ? static_cast<size_t>(model->columnCount()) : 0, 0);
    const int cap = widestCellCap(grid);
    const int gridLine = grid->showGrid() ? 1 : 0; // as the view's own measure counts it
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QFontMetrics metrics = grid->fontMetrics();
    texts.use(grid->font());
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (grid->isColumnHidden(c) || (onlyColumn >= 0 && c != onlyColumn))
            continue;
        int widest = 0;
        for (int row = firstRow; row <= lastRow; ++row) {
            const QModelIndex index = model->index(row, c);
            // a plain text cell measured by its font alone: the delegate's full layout costs
            // more than painting the cell
            const bool plain = !index.data(Qt::FontRole).isValid() &&
                               !index.data(Qt::DecorationRole).isValid() &&
                               !index.data(Qt::CheckStateRole).isValid();
            int width = 0;
            if (plain) {
                width = texts.of(metrics, index.data().toString()) + 2 * margin;
            } else {
                width = grid->sizeHintForIndex(index).width();
            }
            widest = std::max(widest, width + gridLine);
        }
        widths[size_t(c)] = std::min(widest, cap);
    }
    return widths;
}

// Each column's width for its caption and its widest cell among the rows in view and a few hundred
// around them; 0 for a hidden one.
std::vector<int> naturalWidths(const QTableView* grid, TextWidths& texts)
{
    const QAbstractItemModel* model = grid->model();
    const int rows = model ? model->rowCount() : 0;
    const int first = std::max(0, std::min(grid->rowAt(0), rows - kRowsMeasured));
    std::vector<int> widths =
        rows > 0 ? cellWidths(grid, first, std::min(rows, first + kRowsMeasured) - 1, -1, texts)
                 : std::vector<int>(model ? static_cast<size_t>(model->columnCount()) : 0, 0);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (!grid->isColumnHidden(c))
            widths[size_t(c)] = std::max(captionWidth(grid->horizontalHeader(), c), widths[size_t(c)]);
    }
    return widths;
}

// The natural widths laid out: the last column takes the room left. The header makes no section
// narrower than its minimum, so neither does the sum.
void apply(QTableView* grid, std::vector<int> widths)
{
    const int narrowest = grid->horizontalHeader()->minimumSectionSize();
    int total = 0;
    int last = -1;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        widths[size_t(c)] = std::max(widths[size_t(c)], narrowest);
        total += widths[size_t(c)];
        last = c;
    }
    const int room = grid->viewport()->width();
    if (last >= 0 && total < room)
        widths[size_t(last)] += room - total;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (!grid->isColumnHidden(c))
            grid->horizontalHeader()->resizeSection(c, widths[size_t(c)]);
    }
}

// Refits its grid after a reload or a resize, once the event loop has laid it out; reloads in
// quick succession (a search narrowing with each key) only widen for the rows in view, and are
// fitted wholly once they pause. Rows changed or added only widen the columns their cells need:
// measuring a few hundred rows for every saved row would cost more than the save.
class ColumnFitter final : public QObject
{
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(QLatin1String(kFitterName));
        grid->horizontalHeader()->setStretchLastSection(false); // the fit gives the last column the rest
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this); // narrower when a vertical scroll bar comes
        watch(grid->model());
    }

    void fitNow()
    {
        if (m_grid->model() != m_model)
            watch(m_grid->model());
        m_natural = naturalWidths(m_grid, m_texts);
        apply(m_grid, m_natural);
        m_grid->updateGeometry(); // a grid that asks for its fitted width asks anew
    }

    // Widens the columns (or the one given) that the given rows' cells need.
    void widenFor(int firstRow, int lastRow, int onlyColumn = -1)
    {
        if (m_grid->model() != m_model || m_natural.size() != static_cast<size_t>(m_model->columnCount())) {
            fitNow();
            return;
        }
        if (lastRow - firstRow >= kRowsMeasured) {
            schedule();
            return;
        }
        const std::vector<int> cells = cellWidths(m_grid, firstRow, lastRow, onlyColumn, m_texts);
        bool wider = false;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (cells[c] > m_natural[c]) {
                m_natural[c] = cells[c];
                wider = true;
            }
        }
        if (!wider)
            return;
        apply(m_grid, m_natural);
        m_grid->updateGeometry();
    }

    void widenForRowsInView(int onlyColumn)
    {
        if (!m_grid->model() || m_grid->model()->rowCount() == 0) {
            fitNow();
            return;
        }
        const int first = std::max(0, m_grid->rowAt(0));
        int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
        if (last < 0)
            last = m_grid->model()->rowCount() - 1;
        widenFor(first, last, onlyColumn);
    }

    // The widths of the last fit, widened since; none before the first.
    const std::vector<int>& natural() const { return m_natural; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid || watched == m_grid->viewport()) {
            if (event->type() == QEvent::Show)
                fitNow();
            else if (event->type() == QEvent::Resize && !m_natural.empty())
                apply(m_grid, m_natural); // the same columns, the last one given the new room
            else if (event->type() == QEvent::Resize)
                fitNow();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QAbstractItemModel* model)
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        m_natural.clear();
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::rowsLaidOutAgain);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::rowsLaidOutAgain);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { widenFor(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    widenFor(topLeft.row(), bottomRight.row());
                });
    }

    void rowsLaidOutAgain()
    {
        const bool typing = m_lastLayout.isValid() && m_lastLayout.elapsed() < kTypingPauseMs;
        m_lastLayout.start();
        if (!typing || m_natural.empty()) {
            schedule();
            return;
        }
        // meanwhile the rows in view widen what their cells need, as a changed row does
        if (!m_widenScheduled) {
            m_widenScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_widenScheduled = false;
                if (!m_scheduled)
                    widenForRowsInView(-1);
            });
        }
        if (!m_pause) {
            m_pause = new QTimer(this);
            m_pause->setSingleShot(true);
            m_pause->setInterval(kTypingPauseMs);
            connect(m_pause, &QTimer::timeout, this, &ColumnFitter::fitNow);
        }
        m_pause->start(); // again from now: the fit waits for the keys to pause
    }

    void schedule()
    {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            fitNow();
        });
    }

    QTableView* m_grid;
    QPointer<QAbstractItemModel> m_model;
    std::vector<int> m_natural;
    TextWidths m_texts;
    bool m_scheduled = false;
    bool m_widenScheduled = false;
    QElapsedTimer m_lastLayout;
    QTimer* m_pause = nullptr;
};

ColumnFitter* fitterOf(const QTableView* grid)
{
    return static_cast<ColumnFitter*>(
        grid->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
}

} // namespace

int widestCellCap(const QTableView* grid)
{
    return 40 * grid->fontMetrics().averageCharWidth();
}

int fittedWidth(const QTableView* grid)
{
    int total =
        2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    if (grid->verticalHeader()->isVisible())
        total += grid->verticalHeader()->width();
    const ColumnFitter* fitter = fitterOf(grid);
    TextWidths texts;
    const std::vector<int> widths =
        fitter && !fitter->natural().empty() ? fitter->natural() : naturalWidths(grid, texts);
    for (const int width : widths)
        total += width;
    return total;
}

void fitColumnsToGrid(QTableView* grid)
{
    ColumnFitter* fitter = fitterOf(grid);
    if (!fitter)
        fitter = new ColumnFitter(grid);
    fitter->fitNow();
}

void widenColumnsForRowsInView(QTableView* grid, int onlyColumn)
{
    ColumnFitter* fitter = fitterOf(grid);
    if (!fitter) {
        fitColumnsToGrid(grid);
        return;
    }
    fitter->widenForRowsInView(onlyColumn);
}

} // namespace dbw
