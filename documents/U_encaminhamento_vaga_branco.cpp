/*
 * Builds the blank referral sheet: a black-framed page with page numbers, the drawn letterhead in
 * the header, the heading in its blank-sheet form, the lower signature block and the health note.
 * There is no student source, so no person field is set and nothing about a request is printed.
 */
#include "documents/U_encaminhamento_vaga_branco.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"

using namespace documents;

TFrm_escaminhamento_vaga_branco::TFrm_escaminhamento_vaga_branco(const report::ReportDataSource& presidente,
                                                                 QObject* parent)
    : Document(QStringLiteral("Frm_escaminhamento_vaga_branco"), QStringLiteral("Folha para Assinar"), parent)
{
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);
    // The letterhead's 688 x 125 pixels at 96 dpi are about 182 x 33 mm, which fits the 39 mm
    // header starting 2 mm down.
    sheet.header->addPicture({4, 2}, letterhead());
    addReferralHeading(*sheet.title, presidente, true);
    addSignatureBlock(*sheet.title, presidente, SignaturePlace::Lower);
    addHealthNote(*sheet.title);
}
