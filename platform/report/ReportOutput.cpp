/*
 * Sends a laid-out report to a PDF file or a printer through ReportRenderer, on an A4 page with
 * zero margins in the report's orientation. writePdf first probes the path. It then paints at 1200
 * dpi with QPdfWriter and hands the finished file to completePdf, with the author stored by
 * setDocumentAuthor. printLayout passes on the page range chosen in the print dialog, if any.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/PdfMetadata.h"
#include "platform/report/ReportRenderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

constexpr int PdfResolution = 1200;

QPageLayout pageLayoutOf(const PageSettings& page)
{
    // The report places everything from the paper's corner, margins included.
    return QPageLayout(QPageSize(QPageSize::A4),
                       page.orientation == Orientation::Portrait ? QPageLayout::Portrait
                                                                 : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A function-local static: the author is set once and read by every later writePdf call, and it
// stays empty until setDocumentAuthor is called.
QString& documentAuthor()
{
    static QString author;
    return author;
}

} // namespace

void setDocumentAuthor(const QString& author)
{
    documentAuthor() = author;
}

bool writePdf(const ReportLayout& layout, const PageSettings& page, const QString& path, const QString& title,
              QString* error)
{
    // QPdfWriter does not say why it cannot write; find out first.
    {
        // Opening for writing creates or empties the file. The probe closes at the end of this
        // block, before QPdfWriter opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = probe.errorString();
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(pageLayoutOf(page));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quenara"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        return false;
    }
    ReportRenderer::paintPages(painter, writer, layout);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1").arg(path);
        return false;
    }
    return completePdf(path, documentAuthor(), error);
}

bool printLayout(const ReportLayout& layout, const PageSettings& page, QPrinter& printer,
                 const QString& title)
{
    // Full-page mode puts the painter's origin at the paper corner, which matches layout
    // coordinates that already include the margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(page));
    // A name the caller already set, such as the preview's job name, is kept; the title is only a
    // fallback.
    if (printer.docName().isEmpty())
        printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // With no range chosen, 0 is passed for both ends. The result is false if either painting or
    // ending the job fails.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const bool painted = ReportRenderer::paintPages(painter, printer, layout, range ? printer.fromPage() : 0,
                                                    range ? printer.toPage() : 0);
    return painter.end() && painted;
}

} // namespace report
