/*
 * Exposes a Qt item model as report data: rowCount is the model's, and text gives a row's display
 * text from the first column whose caption equals the field exactly, else empty.
 */
#include "platform/report/ModelSource.h"

#include <QAbstractItemModel>

namespace report {

int ModelSource::rowCount() const
{
    return m_model.rowCount();
}

QString ModelSource::text(int row, const QString& field) const
{
    for (int c = 0, n = m_model.columnCount(); c < n; ++c) {
        if (m_model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == field)
            return m_model.data(m_model.index(row, c), Qt::DisplayRole).toString();
    }
    return {};
}

} // namespace report
