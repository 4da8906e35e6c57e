/*
 * Turns a ListLayout into the bands of a report: a framed page header with the letterhead and a
 * centred title, a band of column headings, a detail band bound to the rows with one field per
 * column, and an empty footer. generalList fills a layout for the six-column general list.
 * ListDocument builds its layout into its document's QuickRep1 when it is constructed. TextMetrics
 * measurements decide the title's left edge and the vertical position of each line of text.
 */
#include "documents/PrintedList.h"

#include "documents/ReferralPictures.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <limits>

namespace documents {

namespace {

// Where a line of the font sits to be centred in a band of the given height.
double centredTop(report::TextMetrics& metrics, const report::FontSpec& font, double bandHeightMm)
{
    // For example, a 3 mm line in a 6 mm band starts 1.5 mm down.
    return (bandHeightMm - metrics.lineHeightMm(font)) / 2.0;
}

// A value stops short of the next column: two of the general list's widths reach a millimetre
// into their neighbours, and a long name would print over the school's first letter.
double roomBefore(const std::vector<ListColumn>& columns, const ListColumn& column)
{
    // Takes the nearest column to the right, less 0.5 mm. The rightmost column has no neighbour
    // and keeps the largest double, so only its own width limits it. For example, Nome at 3 mm
    // with Escola at 65 mm gets 61.5 mm, less than its own 63.
    constexpr double gap = 0.5;
    double room = std::numeric_limits<double>::max();
    for (const ListColumn& other : columns) {
        if (other.xMm > column.xMm)
            room = std::min(room, other.xMm - column.xMm - gap);
    }
    return room;
}

} // namespace

ListLayout generalList(const std::array<QString, 6>& fields)
{
    struct Column
    {
        const char* heading;
        double x;
        double width;
    };
    // The entries match the fields array by position, so fields[0] fills Nome, fields[4] the first
    // Contato, and so on.
    static const Column columns[] = {
        {"Nome", 3, 63},    {"Escola", 65, 51},   {"Serie", 116, 47},
        {"Turno", 162, 37}, {"Contato", 199, 37}, {"Contato", 237, 37},
    };
    ListLayout layout;
    layout.title = QStringLiteral("RELATORIO GERAL");
    for (size_t i = 0; i < fields.size(); ++i) {
        const Column& c = columns[i];
        layout.columns.push_back(ListColumn{QString::fromLatin1(c.heading), fields[i], c.x, c.width});
    }
    layout.letterhead = letterhead();
    // The 182 mm width matches the letterhead's 688 pixels at 96 dpi.
    layout.letterheadMm = QRectF(36, 2, 182, 31);
    // In the letterhead's blank strip under its text lines.
    layout.titleTopMm = 27;
    return layout;
}

void buildList(report::Report& report, const report::ReportDataSource& rows, const ListLayout& layout)
{
    using report::Band;
    using report::BandType;
    // The whole page setting is replaced, with 10 mm margins on each side. The width below is the
    // printable width that remains.
    report.page() = report::PageSettings{layout.orientation, QMarginsF(10, 10, 10, 10)};
    const double width = report.page().printableRectMm().width();
    report::TextMetrics metrics;

    Band& header = report.addBand(BandType::PageHeader, layout.headerHeightMm);
    header.setFrame(report::Frame::all());
    if (!layout.letterhead.isNull())
        header
            .addStretchedPicture(layout.letterheadMm.topLeft(), layout.letterheadMm.size(), layout.letterhead)
            .named(QStringLiteral("letterhead"));
    if (!layout.title.isEmpty()) {
        // Centred on the letterhead, or on the page when there is none.
        const double titleWidth = metrics.widthMm(layout.titleFont, layout.title);
        // In the general list the centre is 36 + 182 / 2 = 127 mm.
        const double centre = layout.letterhead.isNull() ? width / 2.0 : layout.letterheadMm.center().x();
        // The title is centred by putting its left edge half its measured width before the centre:
        // a 60 mm title at 127 mm starts at 97 mm.
        header.addLabel({centre - titleWidth / 2.0, layout.titleTopMm}, layout.title, layout.titleFont)
            .named(QStringLiteral("title"))
            .inColour(layout.titleColour)
            .onWhite();
    }

    Band& headings = report.addBand(BandType::ColumnHeader, layout.headingsHeightMm);
    headings.setFrame(report::Frame::all());
    headings.setBackground(layout.headingsGround);
    const double headingTop = centredTop(metrics, layout.headingFont, layout.headingsHeightMm);
    for (const ListColumn& column : layout.columns)
        headings.addLabel({column.xMm, headingTop}, column.heading, layout.headingFont);

    Band& detail = report.addBand(BandType::Detail, layout.rowHeightMm);
    detail.setFrame(report::Frame::all());
    detail.setDetailSource(&rows);
    const double rowTop = centredTop(metrics, layout.rowFont, layout.rowHeightMm);
    for (const ListColumn& column : layout.columns)
        detail.addField({column.xMm, rowTop}, &rows, column.field, layout.rowFont)
            .cutTo(std::min(column.widthMm, roomBefore(layout.columns, column)));

    // The footer has no items; it only reserves height at the foot of each page.
    report.addBand(BandType::PageFooter, layout.footerHeightMm);
}

ListDocument::ListDocument(const QString& objectName, const QString& documentTitle,
                           const report::ReportDataSource& rows, const ListLayout& layout, QObject* parent)
    : Document(objectName, documentTitle, parent)
{
    buildList(QuickRep1(), rows, layout);
}

} // namespace documents
