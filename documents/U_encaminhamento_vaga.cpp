/*
 * Builds the full referral in its constructor. It names the document after the student, then sets
 * up a black-framed sheet with page numbers. The header gets the coat of arms, the fitted
 * municipal government name, the department, the tax number and the emblem. The title band gets
 * the heading, the student's labelled fields, the documents box, place and date, the upper
 * signature block, the health note and the validity line. All values come from the current rows of
 * aluno and presidente when the report is laid out.
 */
#include "documents/U_encaminhamento_vaga.h"

#include "common/Deployment.h"
#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"

using namespace documents;
using report::boldFont;
using report::regularFont;

TFrm_encaminhamento_vaga::TFrm_encaminhamento_vaga(const report::ReportDataSource& aluno,
                                                   const report::ReportDataSource& presidente,
                                                   QObject* parent)
    : Document(QStringLiteral("Frm_encaminhamento_vaga"), QStringLiteral("Encaminhamento Completo"), parent)
{
    // NOME_ALUNO makes the student's name part of the saved file and print job names.
    aboutPerson(aluno, QStringLiteral("NOME_ALUNO"));
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);

    report::Band& header = *sheet.header;
    // The coat of arms spans 4 to 35 mm and the emblem starts at 152 mm. The name, fitted from 37
    // mm across 113 mm, ends at 150 mm.
    header.addStretchedPicture({4, 4}, {31, 30}, coatOfArms());
    // Between the coat of arms and the emblem, however long the municipality's name.
    fittedLabel(header, 37, 11, deployment::municipalGovernmentName(), boldFont(18), 113)
        .aligned(Qt::AlignHCenter);
    label(header, 52, 19, QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"), boldFont(12));
    label(header, 64, 25, QStringLiteral("CNPJ/MF: ") + deployment::departmentTaxNumber(), boldFont(12));
    header.addStretchedPicture({152, 4}, {30, 30}, departmentEmblem());

    report::Band& title = *sheet.title;
    const auto text = regularFont(10);
    const auto value = boldFont(10);
    addReferralHeading(title, presidente, false);
    label(title, 8, 30, QStringLiteral("Venho através deste encaminhar o(a) aluno(a):"), text, 60);
    // The long values run from x 8 for 155 mm, ending at 163 mm.
    data(title, 8, 36, aluno, QStringLiteral("NOME_ALUNO"), value, 155);
    label(title, 8, 42, QStringLiteral("nascido(a) em"), text);
    // The date ends at 32 + 24 = 56 mm, just before "Filho(a) de:" at 57 mm.
    data(title, 32, 42, aluno, QStringLiteral("DATA_NASC"), value, 24);
    label(title, 57, 42, QStringLiteral("Filho(a) de:"), text);
    data(title, 8, 48, aluno, QStringLiteral("RESPONSAVEL_1"), value, 155);
    data(title, 8, 55, aluno, QStringLiteral("RESPONSAVEL_2"), value, 155);
    label(title, 8, 61, QStringLiteral("Endereço:"), text);
    // ENDERECO ends at 104 mm, before "Bairro:" at 106 mm; BAIRRO ends at 163 mm like the long
    // values.
    data(title, 26, 61, aluno, QStringLiteral("ENDERECO"), value, 78);
    label(title, 106, 61, QStringLiteral("Bairro:"), text);
    data(title, 117, 61, aluno, QStringLiteral("BAIRRO"), value, 46);
    label(title, 8, 67, QStringLiteral("Para ser matriculado(a) no:"), text);
    data(title, 52, 67, aluno, QStringLiteral("NOMES_SERIES"), value, 88);
    label(title, 8, 73, QStringLiteral("Na Escola/CMEI:"), text);
    data(title, 37, 73, aluno, QStringLiteral("NOME_ESCOLAS"), value, 103);
    label(title, 8, 79, QStringLiteral("Periodo:"), text);
    data(title, 25, 79, aluno, QStringLiteral("NOMES_TURNOS"), value, 79);
    // The box covers x 108 to 180 mm and y 79 to 123 mm. The period and contact values start at 25
    // mm and are cut at 79 mm, so they end at 104 mm, left of the box.
    title.addStretchedPicture({108, 79}, {72, 44}, documentsBox());
    label(title, 8, 85, QStringLiteral("Contato:"), text);
    data(title, 25, 85, aluno, QStringLiteral("CONTATO_1"), value, 79);
    label(title, 8, 91, QStringLiteral("Contato:"), text);
    data(title, 25, 91, aluno, QStringLiteral("CONTATO_2"), value, 79);
    // Placed at 129 mm, below the box's lower edge at 123 mm.
    addPlaceAndDate(title, 19, 129);
    addSignatureBlock(title, presidente, SignaturePlace::Upper);
    addHealthNote(title);
    // At 213 mm the validity line is the last item in the 220 mm title band.
    label(title, 134, 213, QStringLiteral("VÁLIDADE : 01 DIA UTIL"), boldFont(12));
}
