#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <QString>

#include <memory>

namespace report {
class ReportDataSource;
}

namespace documents {

// "DEMANDA X VAGAS": A4 landscape; the department and the title on every page, the column
// captions on every page, one line a row in the order given, then the totals and the chart.
// rows reads the demand table's columns by their captions; with seatColumns also "RESERV." and
// "LIVRES", the seats given from the queue.
std::unique_ptr<report::Report> demandReport(const report::ReportDataSource& rows, const QString& totals,
                                             const QImage& chart, bool seatColumns);

} // namespace documents
