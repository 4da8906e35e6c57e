/*
 * Keeps a report's bands and page settings and sends them to the layouter and the outputs.
 * layout() passes the report and a time to layoutReport; exportPdf, print and preview each lay the
 * report out again before they write, print or show it. Bands are found by a linear search on
 * type, and addBand keeps one band per type by overwriting an existing one in place.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportDataSource.h"

#include "platform/dialogs/BusyCursor.h"

#include <QRegularExpression>

namespace report {

Report::Report(const QString& name) : m_name(name) {}

void Report::setPersonField(const ReportDataSource* source, const QString& field)
{
    m_personSource = source;
    m_personField = field;
}

// Joins the title, the trimmed person field and the ISO date with " - ". The person is added only
// when the source has a current row and the text is not empty. Forbidden characters then become
// spaces and runs of blanks collapse, so a title "A/B" with no person gives "A B - " followed by
// the date.
QString Report::fileBaseName(const QDate& date) const
{
    QStringList parts{documentTitle()};
    if (m_personSource && m_personSource->currentRow() >= 0) {
        const QString person = m_personSource->text(m_personSource->currentRow(), m_personField).trimmed();
        if (!person.isEmpty())
            parts << person;
    }
    parts << date.toString(Qt::ISODate);
    // Characters that no file system here or on a shared Windows folder takes.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return parts.join(QStringLiteral(" - ")).replace(forbidden, QStringLiteral(" ")).simplified();
}

Band& Report::addBand(BandType type, double heightMm)
{
    // Overwriting keeps one band per type. Appending to a std::deque leaves references returned by
    // earlier addBand calls valid, and a replaced band's reference now sees the new band.
    for (Band& band : m_bands)
        if (band.type() == type) {
            band = Band(type, heightMm);
            return band;
        }
    m_bands.emplace_back(type, heightMm);
    return m_bands.back();
}

Band* Report::band(BandType type)
{
    for (Band& band : m_bands)
        if (band.type() == type)
            return &band;
    return nullptr;
}

const Band* Report::band(BandType type) const
{
    for (const Band& band : m_bands)
        if (band.type() == type)
            return &band;
    return nullptr;
}

ReportLayout Report::layout() const
{
    return layout(QDateTime::currentDateTime());
}

ReportLayout Report::layout(const QDateTime& now) const
{
    return layoutReport(*this, now);
}

bool Report::exportPdf(const QString& path, QString* error) const
{
    return writePdf(layout(), m_page, path, documentTitle(), error);
}

void Report::print(QPrinter& printer) const
{
    printLayout(layout(), m_page, printer, documentTitle());
}

void Report::preview(QWidget* parent) const
{
    // The dialog's constructor computes the layout, so the busy cursor covers only that work.
    // done() ends it before exec(), so the cursor is normal while the modal preview runs.
    dlg::BusyCursor layingOut;
    ReportPreview window(*this, parent);
    layingOut.done();
    window.exec();
}

} // namespace report
