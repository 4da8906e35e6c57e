/*
 * Shows the data source's dataset in a table whose field cells are typed into. A DataSetModel of
 * the chosen columns is wrapped by AgendaGridModel, which makes field columns editable, centres
 * chosen titles and writes typed text into the dataset's current row. AgendaDelegate builds line
 * editors from each field's edit mask or size, converts between shown and stored text and paints
 * row backgrounds from the grid's RowColour. The grid keeps its selection on the dataset's current
 * record and moves the dataset when the user changes row; m_syncing marks the grid's own moves so
 * they are not echoed back, and a row change during an edit is undone rather than posted.
 */
#include "registers/U_agendamento_Grid.h"

#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/EditMask.h"
#include "platform/widgets/GridColumns.h"
#include "platform/widgets/MaskedClicks.h"

#include <QApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace registers {

class AgendaGridModel final : public QIdentityProxyModel
{
public:
    AgendaGridModel(dbw::DataSource* source, ds::DataSetModel* fields, QObject* parent)
        : QIdentityProxyModel(parent), m_source(source), m_fields(fields)
    {
        setSourceModel(fields);
    }

    void setCentredTitles(const QStringList& names) { m_centred = names; }

    // Maps a view column to its dataset field definition; a column with no field (fieldOfColumn
    // below 0) gives null, which leaves it read-only, unmasked and never centred.
    const ds::FieldDef* fieldDef(int column) const
    {
        const int f = m_fields->fieldOfColumn(column);
        return f >= 0 ? &m_source->dataSet()->fieldDefs()[static_cast<size_t>(f)] : nullptr;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        if (fieldDef(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
            const ds::FieldDef* def = fieldDef(section);
            // Only titles of fields listed in m_centred are centred, matched ignoring case, so
            // "cidade" centres a CIDADE column.
            if (def && m_centred.contains(def->name, Qt::CaseInsensitive))
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    // The text goes into the current row; the grid keeps the current row on the cell edited.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        ds::ClientDataSet* cds = m_source->dataSet();
        const ds::FieldDef* def = fieldDef(index.column());
        // Only the dataset's current row takes an edit: another row, an inactive dataset, a column
        // without a field or a role other than EditRole returns false and writes nothing.
        if (role != Qt::EditRole || !def || !cds->isActive() || index.row() != cds->recNo())
            return false;
        const QString text = value.toString();
        ds::Field field = cds->fieldByName(def->name);
        if (text == field.asString())
            return true; // unchanged: no edit state for a cell merely visited
        // edit() is called just before the assignment, so a browsing row turns pending only once
        // its text really differs.
        m_source->edit();
        field.setAsString(text);
        return true;
    }

private:
    dbw::DataSource* m_source;
    ds::DataSetModel* m_fields;
    QStringList m_centred;
};

namespace {

class AgendaDelegate final : public QStyledItemDelegate
{
public:
    AgendaDelegate(AgendaGrid* grid, AgendaGridModel* model)
        : QStyledItemDelegate(grid), m_grid(grid), m_model(model)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const dbw::EditMask mask = maskOf(index);
        // A masked field gets the mask as a Qt input mask and clicks kept on free positions; an
        // unmasked field is capped at its defined size, and a size of 0 or less leaves the length
        // open.
        if (!mask.isEmpty()) {
            editor->setInputMask(mask.qtInputMask());
            dbw::keepClicksOnFreePositions(editor);
        } else if (const ds::FieldDef* def = m_model->fieldDef(index.column()); def && def->size > 0)
            editor->setMaxLength(def->size);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = static_cast<QLineEdit*>(editor);
        const QString stored = index.data(Qt::DisplayRole).toString();
        const dbw::EditMask mask = maskOf(index);
        // Masked stored text is reformatted for display before editing; selecting all lets the
        // first keystroke replace it.
        line->setText(mask.isEmpty() ? stored : mask.displayText(stored));
        line->selectAll();
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = static_cast<QLineEdit*>(editor);
        const dbw::EditMask mask = maskOf(index);
        const QString display = line->displayText();
        // Masked text that shows nothing but its separators is stored as an empty string, any
        // other masked text is converted back to stored form, and unmasked text is stored as
        // typed.
        const QString text =
            mask.isEmpty() ? line->text() : (mask.isBlank(display) ? QString() : mask.storedText(display));
        // A time outside its mask is reported like any conversion error; the row keeps its value.
        dlg::guarded(m_grid->window(), [&] { model->setData(index, text, Qt::EditRole); });
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        // The editor covers the cell's rectangle exactly, with no frame.
        editor->setGeometry(option.rect);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AgendaGrid::RowColour& colour = m_grid->rowColour();
        // With no RowColour set, or when it returns nullopt, the cell is painted the default way.
        const std::optional<QColor> background =
            colour ? colour(index.row(), option.state.testFlag(QStyle::State_Selected)) : std::nullopt;
        if (!background) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The brush is set after initStyleOption so the chosen colour replaces any background the
        // model supplied.
        opt.backgroundBrush = *background;
        // The view's own style draws the cell when the option names a widget; otherwise the grid's
        // style does.
        const QWidget* widget = option.widget;
        (widget ? widget->style() : m_grid->style())
            ->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    dbw::EditMask maskOf(const QModelIndex& index) const
    {
        const ds::FieldDef* def = m_model->fieldDef(index.column());
        // A column without a field parses an empty mask, which counts as no mask.
        return dbw::EditMask::parse(def ? def->editMask : QString());
    }

    AgendaGrid* m_grid;
    AgendaGridModel* m_model;
};

} // namespace

AgendaGrid::AgendaGrid(dbw::DataSource* source, std::vector<ds::DataSetModel::Column> columns,
                       QWidget* parent)
    : QTableView(parent), m_source(source), m_fields(new ds::DataSetModel(source->dataSet(), this)),
      m_model(new AgendaGridModel(source, m_fields, this))
{
    // The columns decide which dataset fields the grid shows and in what order.
    m_fields->setColumns(std::move(columns));
    setModel(m_model);
    setItemDelegate(new AgendaDelegate(this, m_model));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press opens the editor, so typing on a browsing cell starts editing it at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of the font height plus 8 pixels; the vertical header is only a
    // 14-pixel marker strip.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setHighlightSections(false);
    dbw::addCsvExport(this);
    dbw::fitColumnsToGrid(this);
    // User row changes drive the dataset through onViewRowChanged.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onViewRowChanged(current); });
    // Dataset moves and resets drive the selection; the call after these connections places the
    // grid on the current record from the start.
    connect(source->dataSet(), &ds::ClientDataSet::currentChanged, this, &AgendaGrid::followDataSet);
    connect(source->dataSet(), &ds::ClientDataSet::dataReset, this, &AgendaGrid::followDataSet);
    followDataSet();
}

ds::ClientDataSet* AgendaGrid::dataSet() const
{
    return m_source->dataSet();
}

void AgendaGrid::setCentredTitles(const QStringList& fields)
{
    m_model->setCentredTitles(fields);
    // The header is repainted so the new alignment shows without waiting for another update.
    horizontalHeader()->viewport()->update();
}

void AgendaGrid::setRowColour(RowColour colour)
{
    m_rowColour = std::move(colour);
    viewport()->update();
}

void AgendaGrid::closeOpenEditor(bool keepText)
{
    // Only an open cell editor is ended; in any other state the call does nothing.
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is found at the current index, or else taken as the focused widget if it lies
    // inside the viewport; with neither there is nothing to close.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) {
        QWidget* focused = QApplication::focusWidget();
        editor = focused && viewport()->isAncestorOf(focused) ? focused : nullptr;
    }
    if (!editor)
        return;
    // Keeping the text commits it through setModelData before closing; dropping it closes with
    // RevertModelCache and writes nothing.
    if (keepText)
        commitData(editor);
    closeEditor(editor, keepText ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void AgendaGrid::selectField(const QString& field)
{
    ds::ClientDataSet* cds = dataSet();
    const int f = cds->fieldIndex(field);
    // Looks for the column bound to field; with no current record (recNo below 0) the current cell
    // stays where it is.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_fields->fieldOfColumn(c) == f && cds->recNo() >= 0) {
            // The flag keeps the resulting currentRowChanged from moving the dataset back; the
            // rollback clears it on return.
            const QScopedValueRollback<bool> syncing(m_syncing, true);
            setCurrentIndex(m_model->index(cds->recNo(), c));
            return;
        }
    }
}

void AgendaGrid::followDataSet()
{
    ds::ClientDataSet* cds = dataSet();
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const int row = cds->isActive() ? cds->recNo() : -1;
    // An inactive dataset, or a record number outside the model's rows, clears the selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    // Already current and selected on that row: nothing to change.
    if (currentIndex().row() == row && selectionModel()->isRowSelected(row, {}))
        return;
    // The current column is kept across rows, with -1 (no current cell) taken as 0; for example,
    // from cell (2, 3) a dataset move to record 5 selects cell (5, 3).
    const QModelIndex target = m_model->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(target,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void AgendaGrid::onViewRowChanged(const QModelIndex& current)
{
    // Changes made while the grid follows the dataset are its own and must not move the dataset
    // again.
    if (m_syncing || !current.isValid())
        return;
    ds::ClientDataSet* cds = dataSet();
    if (!cds->isActive())
        return;
    // The queued call runs once the view has finished its row change, and puts the selection back
    // on the dataset's record.
    if (cds->isEditing()) {
        // Moving would post the row before "Salvar" asks about it; stay on it.
        QMetaObject::invokeMethod(this, &AgendaGrid::followDataSet, Qt::QueuedConnection);
        return;
    }
    // The dataset moves only when the rows differ; an error from the move goes through
    // dlg::guarded on the window, as in setModelData.
    if (current.row() != cds->recNo())
        dlg::guarded(window(), [&] { cds->moveTo(current.row()); });
}

} // namespace registers
