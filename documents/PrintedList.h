#pragma once

#include "documents/Document.h"
#include "platform/report/ReportTypes.h"

#include <QImage>
#include <QString>

#include <array>
#include <vector>

namespace report {
class Report;
class ReportDataSource;
} // namespace report

// The department's printed lists: one line per row in view of a dataset, in the order the
// grid shows them, under a letterhead that repeats on every page.
namespace documents {

struct ListColumn
{
    QString heading;
    QString field;
    double xMm = 0;     // from the band's left edge, for the heading and the values
    double widthMm = 0; // values longer than this are cut
};

struct ListLayout
{
    QString title;
    std::vector<ListColumn> columns;
    report::Orientation orientation = report::Orientation::Landscape;

    // Page header: the letterhead stretched to its box, the title centred over it.
    double headerHeightMm = 35;
    QImage letterhead;
    QRectF letterheadMm; // within the header band
    double titleTopMm = 0;
    report::FontSpec titleFont = report::boldFont(14);
    QColor titleColour = QColor(Qt::red);

    double headingsHeightMm = 6; // the column headings print once, on the first page
    QColor headingsGround = QColor(192, 192, 192);
    report::FontSpec headingFont = report::boldFont(9);
    double rowHeightMm = 6;
    report::FontSpec rowFont = report::regularFont(7);
    double footerHeightMm = 11; // empty
};

// "RELATORIO GERAL": A4 landscape, the letterhead, and the six columns Nome, Escola, Serie,
// Turno, Contato, Contato filled from the six fields given, in that order.
ListLayout generalList(const std::array<QString, 6>& fields);

// Sets the report's page and bands. The rows are read when the report is laid out.
void buildList(report::Report& report, const report::ReportDataSource& rows, const ListLayout& layout);

// A list document window: its report, QuickRep1, is the list.
class ListDocument : public Document
{
    Q_OBJECT

protected:
    ListDocument(const QString& objectName, const QString& documentTitle,
                 const report::ReportDataSource& rows, const ListLayout& layout, QObject* parent);
};

} // namespace documents
