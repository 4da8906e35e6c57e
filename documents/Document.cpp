/*
 * Owns the one report of each document, named QuickRep1, gives it the document title, and passes
 * preview and the person field through to it. Subclasses add the report's bands in their own
 * constructors.
 */
#include "documents/Document.h"

namespace documents {

Document::Document(const QString& objectName, const QString& documentTitle, QObject* parent)
    : QObject(parent), m_quickRep1(std::make_unique<report::Report>(QStringLiteral("QuickRep1")))
{
    setObjectName(objectName);
    m_quickRep1->setDocumentTitle(documentTitle);
}

void Document::aboutPerson(const report::ReportDataSource& source, const QString& field)
{
    m_quickRep1->setPersonField(&source, field);
}

Document::~Document() = default;

void Document::preview(QWidget* parent) const
{
    m_quickRep1->preview(parent);
}

} // namespace documents
