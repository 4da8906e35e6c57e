#pragma once

#include "requests/DemandTable.h"

#include <QAbstractTableModel>

#include <vector>

namespace demand {

// The demand table's rows for a view: numbers as numbers (so a sorting proxy sorts them as
// such), rows where more children wait than seats exist in red, idle seats flagged.
class DemandModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        School,
        Grade,
        Shift,
        Vacancies,
        Reserved,
        Free,
        Waiting,
        Referred,
        Balance,
        Situation,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<requests::DemandRow> rows);
    const std::vector<requests::DemandRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<requests::DemandRow> m_rows;
};

// "FALTAM VAGAS", "VAGAS OCIOSAS" or nothing.
QString situationText(const requests::DemandRow& row);

} // namespace demand
