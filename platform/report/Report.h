#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportLayout.h"

#include <QDateTime>

#include <deque>

class QPrinter;
class QWidget;

namespace report {

// A banded report: page settings and at most one band of each type. Bands print in this order:
// page header (every page), title (first page), column header (first page, or every page if
// asked), detail (per row), summary (after the last row) and page footer (bottom of every page).
class Report final
{
public:
    explicit Report(const QString& name = QString());

    const QString& name() const { return m_name; }

    // What a saved file or a print job of this document is called: its title, the person it is
    // about where there is one (a field of the source's current row) and the date, as
    // "Encaminhamento Completo - JOAO DA SILVA - 2026-12-12".
    void setDocumentTitle(const QString& title) { m_documentTitle = title; }
    const QString& documentTitle() const { return m_documentTitle.isEmpty() ? m_name : m_documentTitle; }
    void setPersonField(const ReportDataSource* source, const QString& field);
    QString fileBaseName(const QDate& date) const;
    PageSettings& page() { return m_page; }
    const PageSettings& page() const { return m_page; }

    // Replaces a band of the same type, if any.
    Band& addBand(BandType type, double heightMm);
    Band* band(BandType type);
    const Band* band(BandType type) const;

    // Values are read from the sources now; dates and times are those of now.
    ReportLayout layout() const;
    ReportLayout layout(const QDateTime& now) const;

    bool exportPdf(const QString& path, QString* error = nullptr) const;
    void print(QPrinter& printer) const;
    // Shows the modal preview; returns when it is closed.
    void preview(QWidget* parent) const;

private:
    QString m_name;
    QString m_documentTitle;
    const ReportDataSource* m_personSource = nullptr;
    QString m_personField;
    PageSettings m_page;
    std::deque<Band> m_bands;
};

} // namespace report
