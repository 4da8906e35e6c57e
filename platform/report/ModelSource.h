#pragma once

#include "platform/report/ReportDataSource.h"

class QAbstractItemModel;

namespace report {

// A report reads a Qt item model as it stands: its rows in their order (a sorting proxy's
// order, for one), each field named by its column's caption.
class ModelSource final : public ReportDataSource
{
public:
    explicit ModelSource(const QAbstractItemModel& model) : m_model(model) {}

    int rowCount() const override;
    int currentRow() const override { return rowCount() > 0 ? 0 : -1; }
    QString text(int row, const QString& field) const override;

private:
    const QAbstractItemModel& m_model;
};

} // namespace report
