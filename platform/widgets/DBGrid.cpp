/*
 * Shows a client dataset through a DataSetModel in a table view that selects whole rows, and keeps
 * the view's current row and the dataset's record number in step both ways. followDataSet moves
 * the selection to recNo whenever the dataset reports a current-row change or a reset. It raises
 * m_syncing while doing so, so that onViewRowChanged ignores the selection signals this causes.
 * onViewRowChanged moves the dataset when the user picks another row. A delegate lets the optional
 * cell painter restyle each cell before the widget's style draws it.
 */
#include "platform/widgets/DBGrid.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridColumns.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace dbw {

namespace {

// Paints through the grid's cell painter when one is set; with none, every cell gets the default
// painting.
class PaintingDelegate final : public QStyledItemDelegate
{
public:
    explicit PaintingDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const DBGrid::CellPainter& hook = m_grid->cellPainter();
        if (!hook) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        CellInfo cell;
        cell.row = index.row();
        cell.column = index.column();
        cell.field = m_grid->dataSetModel()->fieldOfColumn(index.column());
        cell.selected = option.state.testFlag(QStyle::State_Selected);
        CellStyle style;
        hook(cell, style);
        QStyleOptionViewItem opt(option);
        // initStyleOption fills in the text, font and state from the model; a bare copy of option
        // would draw no text, and the hook's style is laid over what it fills.
        initStyleOption(&opt, index);
        if (style.background) {
            opt.backgroundBrush = *style.background;
            // Clearing the selected state lets the brush show, since on a selected row the style
            // would paint the highlight over it.
            opt.state &= ~QStyle::State_Selected;
        }
        if (style.foreground) {
            opt.palette.setColor(QPalette::Text, *style.foreground);
            // HighlightedText as well, so the colour also holds on a selected row whose background
            // the hook left alone.
            opt.palette.setColor(QPalette::HighlightedText, *style.foreground);
        }
        if (style.bold)
            opt.font.setBold(true);
        const QWidget* widget = option.widget;
        QStyle* widgetStyle = widget ? widget->style() : m_grid->style();
        widgetStyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    DBGrid* m_grid;
};

} // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setItemDelegate(new PaintingDelegate(this));
    // Fixed row heights: sizing rows to their contents would visit every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Six pixels over the font height: a 14-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    addCsvExport(this);
}

QSize DBGrid::sizeHint() const
{
    return {fittedWidth(this), QTableView::sizeHint().height()};
}

// source must not be null. The new model is set before the old one is deleted, so the view never
// holds a freed model. setModel brings a new selection model, which is why the selection is
// connected again afterwards.
void DBGrid::setDataSource(DataSource* source)
{
    ds::DataSetModel* old = m_model;
    m_model = new ds::DataSetModel(source->dataSet(), this);
    setModel(m_model);
    delete old;
    connectSelection();
    fitColumnsToGrid(this);
    connect(source->dataSet(), &ds::ClientDataSet::currentChanged, this, &DBGrid::followDataSet);
    connect(source->dataSet(), &ds::ClientDataSet::dataReset, this, &DBGrid::followDataSet);
    followDataSet();
}

ds::ClientDataSet* DBGrid::dataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

void DBGrid::setColumns(std::vector<ds::DataSetModel::Column> columns)
{
    if (!m_model)
        return;
    m_model->setColumns(std::move(columns));
    followDataSet();
}

void DBGrid::setCellPainter(CellPainter painter)
{
    m_painter = std::move(painter);
    viewport()->update();
}

void DBGrid::connectSelection()
{
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewRowChanged(current); });
}

void DBGrid::followDataSet()
{
    ds::ClientDataSet* cds = dataSet();
    if (!cds || !selectionModel())
        return;
    // The rollback puts m_syncing back on every return, the early clear included.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const int row = cds->isActive() ? cds->recNo() : -1;
    // An inactive dataset gives -1, and a record number beyond the model's rows has nothing to
    // select; either way the selection is cleared.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // Keeps the user's column; with no current index column() is -1, so it becomes 0.
    const int column = std::max(0, currentIndex().column());
    const QModelIndex target = m_model->index(row, column);
    selectionModel()->setCurrentIndex(target,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void DBGrid::onViewRowChanged(const QModelIndex& current)
{
    if (m_syncing || !current.isValid())
        return;
    ds::ClientDataSet* cds = dataSet();
    if (!cds || !cds->isActive())
        return;
    if (cds->isEditing()) {
        // Moving would post the row behind the screen's back; stay on it.
        QMetaObject::invokeMethod(this, &DBGrid::followDataSet, Qt::QueuedConnection);
        return;
    }
    // A row that already is the dataset's current one needs no move; a move that throws is
    // reported over the window by guarded.
    if (current.row() != cds->recNo())
        dlg::guarded(window(), [&] { cds->moveTo(current.row()); });
}

} // namespace dbw
