#include "platform/widgets/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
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
const char* const kFitterName = "columnFitter";

int captionWidth(const QHeaderView* header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

// Each column's width for its caption and its widest cell; 0 for a hidden one.
std::vector<int> naturalWidths(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    std::vector<int> widths(model ? static_cast<size_t>(model->columnCount()) : 0, 0);
    const int cap = widestCellCap(grid);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // the rows in view and around them (QTableView's own measure, public on its base)
        const int cells = std::min(static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c), cap);
        widths[size_t(c)] = std::max(captionWidth(grid->horizontalHeader(), c), cells);
    }
    return widths;
}

void fit(QTableView* grid)
{
    std::vector<int> widths = naturalWidths(grid);
    int total = 0;
    int last = -1;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (grid->isColumnHidden(c))
            continue;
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

// Refits its grid after a reload, a change or a resize, once the event loop has laid it out.
class ColumnFitter final : public QObject
{
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(QLatin1String(kFitterName));
        grid->horizontalHeader()->setStretchLastSection(false); // the fit gives the last column the rest
        grid->verticalHeader()->setResizeContentsPrecision(kRowsMeasured);
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this); // narrower when a vertical scroll bar comes
        watch(grid->model());
    }

    void fitNow()
    {
        if (m_grid->model() != m_model)
            watch(m_grid->model());
        fit(m_grid);
        m_grid->updateGeometry(); // a grid that asks for its fitted width asks anew
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == m_grid || watched == m_grid->viewport()) &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fitNow();
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QAbstractItemModel* model)
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::schedule);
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
    bool m_scheduled = false;
};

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
    for (const int width : naturalWidths(grid))
        total += width;
    return total;
}

void fitColumnsToGrid(QTableView* grid)
{
    auto* fitter = static_cast<ColumnFitter*>(
        grid->findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    if (!fitter)
        fitter = new ColumnFitter(grid);
    fitter->fitNow();
}

} // namespace dbw
