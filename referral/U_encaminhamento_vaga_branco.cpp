/*
 * Builds the one-page "Folha para Assinar" document. It is a single sheet with a black border: the
 * letterhead goes in the header, and the title band holds the referral heading and signature block
 * of the given president, followed by a health note.
 */
#include "referral/U_encaminhamento_vaga_branco.h"

#include "referral/ReferralPictures.h"
#include "referral/ReferralReportBlocks.h"

using namespace referral;

TFrm_escaminhamento_vaga_branco::TFrm_escaminhamento_vaga_branco(const report::ReportDataSource& presidente,
                                                                 QObject* parent)
    : ReferralDocument(QStringLiteral("Frm_escaminhamento_vaga_branco"), QStringLiteral("Folha para Assinar"),
                       parent)
{
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);
    sheet.header->addPicture({4, 2}, letterhead());
    addReferralHeading(*sheet.title, presidente, true);
    addSignatureBlock(*sheet.title, presidente, SignaturePlace::Lower);
    addHealthNote(*sheet.title);
}
