/*
 * Builds the "DEMANDA X VAGAS" report from one of two fixed column tables, chosen by seatColumns.
 * Each table entry gives both a caption in the repeating column header and the detail field, which
 * is read from rows under that same caption text. The data source's column names must therefore
 * match the captions exactly, including "RESERV." and "LIVRES" when the seat columns are shown.
 * The summary band holds the totals line and, when a chart is given, the chart stretched below it.
 */
#include "documents/DemandReport.h"

#include "common/Deployment.h"
#include "platform/report/ReportDataSource.h"

#include <span>

namespace documents {

namespace {

// caption is both the heading text and the field name read from the rows; x and width are
// millimetres from the band's left edge.
struct Column
{
    const char* caption;
    double x;
    double width;
    Qt::Alignment alignment;
};

// The printable width of a landscape page is 277 mm.
const Column kColumns[] = {
    {"ESCOLA", 2, 80, Qt::AlignLeft},        {"SERIE", 84, 44, Qt::AlignLeft},
    {"TURNO", 130, 26, Qt::AlignLeft},       {"VAGAS", 158, 15, Qt::AlignRight},
    {"AGUARDANDO", 175, 23, Qt::AlignRight}, {"ENCAMINHADOS", 200, 26, Qt::AlignRight},
    {"SALDO", 228, 15, Qt::AlignRight},      {"SITUACAO", 246, 29, Qt::AlignLeft},
};

// With the seats given from the queue beside the seats reported: the names give them room.
const Column kColumnsWithSeats[] = {
    {"ESCOLA", 2, 68, Qt::AlignLeft},        {"SERIE", 72, 45, Qt::AlignLeft},
    {"TURNO", 119, 20, Qt::AlignLeft},       {"VAGAS", 141, 12, Qt::AlignRight},
    {"RESERV.", 155, 14, Qt::AlignRight},    {"LIVRES", 171, 12, Qt::AlignRight},
    {"AGUARDANDO", 185, 22, Qt::AlignRight}, {"ENCAMINHADOS", 209, 25, Qt::AlignRight},
    {"SALDO", 236, 12, Qt::AlignRight},      {"SITUACAO", 250, 25, Qt::AlignLeft},
};

} // namespace

std::unique_ptr<report::Report> demandReport(const report::ReportDataSource& rows, const QString& totals,
                                             const QImage& chart, bool seatColumns)
{
    // Both loops below walk this one span: ten columns with the seat columns, eight without.
    const std::span<const Column> columns =
        seatColumns ? std::span<const Column>(kColumnsWithSeats) : std::span<const Column>(kColumns);
    auto out = std::make_unique<report::Report>(QStringLiteral("Demanda x Vagas"));
    out->page().orientation = report::Orientation::Landscape;

    report::Band& header = out->addBand(report::BandType::PageHeader, 16);
    header.setFrame(report::Frame{false, false, false, true});
    header.addLabel({2, 1}, deployment::departmentName(), report::boldFont(11));
    header.addLabel({2, 8}, QStringLiteral("DEMANDA X VAGAS"), report::boldFont(12));
    header.addSystemData({230, 1}, report::SystemData::DateTime, report::regularFont(8));

    report::Band& captions = out->addBand(report::BandType::ColumnHeader, 6);
    captions.setRepeatsOnEveryPage(true);
    captions.setBackground(QColor(0xd9, 0xd9, 0xd9));
    captions.setFrame(report::Frame::all());
    for (const Column& c : columns) {
        // Each caption is cut to its column's width, so a caption such as "ENCAMINHADOS" has to
        // fit in its 26 mm, or in 25 mm in the seat layout.
        captions.addLabel({c.x, 1}, QString::fromLatin1(c.caption), report::boldFont(8))
            .cutTo(c.width)
            .aligned(c.alignment);
    }

    report::Band& detail = out->addBand(report::BandType::Detail, 5);
    detail.setDetailSource(&rows);
    detail.setFrame(report::Frame{false, false, false, true, QColor(0xbf, 0xbf, 0xbf)});
    for (const Column& c : columns) {
        // A value uses the same x, width and alignment as its caption, so numbers line up
        // right-aligned under right-aligned headings.
        detail.addField({c.x, 0.8}, &rows, QString::fromLatin1(c.caption), report::regularFont(8))
            .cutTo(c.width)
            .aligned(c.alignment);
    }

    // 150 mm leaves room for the totals line at 2 mm and the chart from 10 mm down to 146 mm.
    report::Band& summary = out->addBand(report::BandType::Summary, 150);
    summary.addLabel({2, 2}, totals, report::boldFont(9));
    // A null chart still leaves the band 150 mm tall, holding only the totals line.
    if (!chart.isNull())
        summary.addStretchedPicture({2, 10}, {272, 136}, chart);

    report::Band& footer = out->addBand(report::BandType::PageFooter, 6);
    footer.addSystemData({250, 1}, report::SystemData::PageNumber, report::regularFont(8)).text =
        QStringLiteral("Página ");
    return out;
}

} // namespace documents
