/*
 * Presents a vector of demand rows to views as a flat table model. setRows replaces all rows in a
 * single reset, and data maps each Column value to a row field or derived value, with the colours
 * depending on the row's shortage and idle tests. Shortage is tested before idle in both the
 * situation text and the background, so a row that passes both shows as a shortage.
 */
#include "demand/DemandModel.h"

#include <QBrush>
#include <QColor>

namespace demand {

QString situationText(const requests::DemandRow& row)
{
    if (row.shortage())
        return QStringLiteral("FALTAM VAGAS");
    if (row.idle())
        return QStringLiteral("VAGAS OCIOSAS");
    return {};
}

void DemandModel::setRows(std::vector<requests::DemandRow> rows)
{
    // A full reset rather than row inserts: attached views and proxies drop their selection and
    // read everything again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int DemandModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DemandModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DemandModel::data(const QModelIndex& index, int role) const
{
    // Guards against indexes left over from before a reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const requests::DemandRow& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case School:
            return row.school;
        case Grade:
            return row.grade;
        case Shift:
            return row.shift;
        case Vacancies:
            return row.vacancies;
        case Reserved:
            // Without seat data the reserved and free cells stay empty rather than 0, so missing
            // data does not read as no seats reserved.
            return row.seatsKnown ? QVariant(row.reserved) : QVariant();
        case Free:
            return row.seatsKnown ? QVariant(row.freeSeats()) : QVariant();
        case Waiting:
            return row.waiting;
        case Referred:
            return row.referred;
        case Balance:
            return row.balance();
        case Situation:
            return situationText(row);
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // The numeric columns are picked by enum range, so a column added between Vacancies and
        // Balance is right-aligned too.
        if (index.column() >= Vacancies && index.column() <= Balance)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (row.shortage())
            return QBrush(QColor(0xb0, 0x00, 0x00));
        return {};
    case Qt::BackgroundRole:
        if (row.shortage())
            return QBrush(QColor(0xfd, 0xe0, 0xe0));
        if (row.idle())
            return QBrush(QColor(0xff, 0xf4, 0xc2));
        return {};
    default:
        return {};
    }
}

QVariant DemandModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions follow the Column enum order; a column added to the enum needs its caption added at
    // the same place.
    static const char* const captions[ColumnCount] = {"ESCOLA",  "SERIE",   "TURNO",      "VAGAS",
                                                      "RESERV.", "LIVRES",  "AGUARDANDO", "ENCAMINHADOS",
                                                      "SALDO",   "SITUACAO"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(captions[section]) : QVariant();
}

} // namespace demand
