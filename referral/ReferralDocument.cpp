/*
 * Wraps one report named QuickRep1. The constructor sets the object's name and the report's title,
 * aboutPerson hands the report a data source and field for its person, and preview shows the
 * report over a parent.
 */
#include "referral/ReferralDocument.h"

namespace referral {

ReferralDocument::ReferralDocument(const QString& objectName, const QString& documentTitle, QObject* parent)
    : QObject(parent), m_quickRep1(std::make_unique<report::Report>(QStringLiteral("QuickRep1")))
{
    setObjectName(objectName);
    m_quickRep1->setDocumentTitle(documentTitle);
}

void ReferralDocument::aboutPerson(const report::ReportDataSource& source, const QString& field)
{
    m_quickRep1->setPersonField(&source, field);
}

ReferralDocument::~ReferralDocument() = default;

void ReferralDocument::preview(QWidget* parent) const
{
    m_quickRep1->preview(parent);
}

} // namespace referral
