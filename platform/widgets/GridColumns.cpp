#include "platform/widgets/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace dbw {

namespace {

int captionWidth(const QHeaderView* header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

void fit(QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    QHeaderView* header = grid->horizontalHeader();
    if (!model || grid->viewport()->width() <= 0)
        return;
    std::vector<int> captions;
    std::vector<int> wanted;
    int total = 0;
    int shrinkable = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) {
            captions.push_back(0);
            wanted.push_back(0);
            continue;
        }
        captions.push_back(captionWidth(header, c));
        grid->resizeColumnToContents(c); // caption and the rows in view
        wanted.push_back(std::max(captions.back(), header->sectionSize(c)));
        total += wanted.back();
        shrinkable += wanted.back() - captions.back();
    }
    const int excess = std::min(total - grid->viewport()->width(), shrinkable);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        int width = wanted[size_t(c)];
        if (excess > 0)
            width -= int((qint64(width - captions[size_t(c)]) * excess + shrinkable - 1) / shrinkable);
        header->resizeSection(c, width);
    }
}

// Refits its grid after a reload or a resize, once the event loop has laid the grid out.
class ColumnFitter final : public QObject
{
public:
    explicit ColumnFitter(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        grid->installEventFilter(this);
        if (QAbstractItemModel* model = grid->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::schedule);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::schedule);
        }
        fit(grid);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit(m_grid);
        return QObject::eventFilter(watched, event);
    }

private:
    void schedule()
    {
        QTimer::singleShot(0, this, [this] { fit(m_grid); });
    }

    QTableView* m_grid;
};

} // namespace

void fitColumnsToGrid(QTableView* grid)
{
    new ColumnFitter(grid);
}

} // namespace dbw
