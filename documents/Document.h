#pragma once

#include "platform/report/Report.h"

#include <QObject>

#include <memory>

class QWidget;

namespace documents {

// What every document window is: one report, QuickRep1, shown in a modal preview.
// Values are read from the sources when the report is laid out, so the document prints the rows
// that are current at that moment; it changes nothing in them.
class Document : public QObject
{
    Q_OBJECT

public:
    ~Document() override;

    report::Report& QuickRep1() { return *m_quickRep1; }
    const report::Report& QuickRep1() const { return *m_quickRep1; }

    // Modal; returns when the preview is closed.
    void preview(QWidget* parent) const;

protected:
    // documentTitle: what saved files and print jobs of the document are called.
    Document(const QString& objectName, const QString& documentTitle, QObject* parent);
    // The person the document is about, whose name goes into those names too.
    void aboutPerson(const report::ReportDataSource& source, const QString& field);

private:
    std::unique_ptr<report::Report> m_quickRep1;
};

} // namespace documents
