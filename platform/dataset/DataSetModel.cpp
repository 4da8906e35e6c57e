/*
 * Exposes a client dataset's rows to Qt views as a flat table. Each column is either a dataset
 * field, resolved to a field index on every reset, or a computed text column. The constructor ties
 * dataset signals to the model's remove, reset and change notifications. After rows leave the
 * view, the next dataReset is skipped through m_resetDone, so views keep their state instead of
 * resetting. No cell data is cached here: every data() call reads the dataset again.
 */
#include "platform/dataset/DataSetModel.h"

#include "platform/dataset/ClientDataSet.h"

#include <utility>

namespace ds {

DataSetModel::DataSetModel(ClientDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    connect(dataSet, &ClientDataSet::rowsAboutToLeaveView, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    // Marks the view as already in step, so the dataReset that comes next does not reset the whole
    // model a second time.
    connect(dataSet, &ClientDataSet::rowsLeftView, this, [this] {
        endRemoveRows();
        m_resetDone = true;
    });
    connect(dataSet, &ClientDataSet::dataReset, this, [this] {
        // std::exchange clears the flag while testing it, so one removal skips exactly one reset.
        if (std::exchange(m_resetDone, false))
            return;
        beginResetModel();
        resolveColumns();
        endResetModel();
    });
    // A row at or beyond the current count is ignored, so dataChanged is never emitted with an
    // invalid index.
    connect(dataSet, &ClientDataSet::rowUpdated, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    resolveColumns();
}

void DataSetModel::setColumns(std::vector<Column> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    resolveColumns();
    endResetModel();
}

// Rebuilds m_fieldOf with one entry per view column. With no columns set, column f shows field f.
// Otherwise each column takes the dataset's index for its field name.
void DataSetModel::resolveColumns()
{
    m_fieldOf.clear();
    if (!m_dataSet)
        return;
    if (m_columns.empty()) {
        for (int f = 0; f < m_dataSet->fieldCount(); ++f)
            m_fieldOf.push_back(f);
        return;
    }
    for (const Column& column : m_columns)
        m_fieldOf.push_back(m_dataSet->fieldIndex(column.field));
}

int DataSetModel::fieldOfColumn(int column) const
{
    // A column outside the map yields -1, which data() and headerData() treat as no field.
    return column >= 0 && column < static_cast<int>(m_fieldOf.size()) ? m_fieldOf[static_cast<size_t>(column)]
                                                                      : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // With 10 records in Insert state, the grid shows 11 rows. An inactive dataset shows none.
    if (parent.isValid() || !m_dataSet || !m_dataSet->isActive())
        return 0;
    // the row being inserted shows too
    return m_dataSet->recordCount() + (m_dataSet->state() == DataSetState::Insert ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fieldOf.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataSet)
        return {};
    // A computed column answers only the display, edit and alignment roles, from its text
    // function, and never reads a dataset field.
    if (!m_columns.empty()) {
        const Column& column = m_columns[static_cast<size_t>(index.column())];
        if (column.text) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return column.text(index.row());
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(column.alignment);
            return {};
        }
    }
    const int field = fieldOfColumn(index.column());
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Display shows the dataset's formatted text, while edit hands the editor the raw value.
        return m_dataSet->displayText(index.row(), field);
    case Qt::EditRole:
        return m_dataSet->value(index.row(), field);
    case Qt::TextAlignmentRole:
        if (!m_columns.empty())
            return QVariant::fromValue(m_columns[static_cast<size_t>(index.column())].alignment);
        return {};
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A set column falls back to its field name when it has no title.
    if (!m_columns.empty() && section < static_cast<int>(m_columns.size())) {
        const Column& column = m_columns[static_cast<size_t>(section)];
        return column.title.isEmpty() ? column.field : column.title;
    }
    const int field = fieldOfColumn(section);
    // Without set columns, the header is the field definition's own name.
    return field >= 0 ? m_dataSet->fieldDefs()[static_cast<size_t>(field)].name : QString();
}

} // namespace ds
