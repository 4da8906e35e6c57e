#include "documents/U_rel_doc_necessario_matricula.h"

#include "documents/ReferralPictures.h"

TFrm_Rel_Doc_Necessario_Matri::TFrm_Rel_Doc_Necessario_Matri(QObject* parent)
    : Document(QStringLiteral("Frm_Rel_Doc_Necessario_Matri"), QStringLiteral("Documentos para Matricular"),
               parent)
{
    report::Report& report = QuickRep1();
    report.page() = report::PageSettings{report::Orientation::Portrait, QMarginsF(10, 10, 10, 10)};
    report::Band& title = report.addBand(report::BandType::Title, 220);
    title.setFrame(report::Frame::all());
    // Three slips a strip, four strips a page. At their own height (57 mm) each strip's frame
    // would print over the next one's and the last would run past the band: each is drawn
    // 54 mm high, so that they stand apart within it.
    const QImage strip = documents::documentsStrip();
    constexpr double stripWidthMm = 716 * 25.4 / 96; // as wide as at its own resolution
    for (double y : {0.0, 55.0, 110.0, 166.0})
        title.addStretchedPicture({0, y}, {stripWidthMm, 54}, strip);
}
