/*
 * Lays out one request's fields at fixed coordinates on the sheet's title band, so that they land
 * in the blanks of a pre-printed referral form. The constructor does all the work. It names the
 * document, ties it to the student through aboutPerson, gets the sheet from addReferralSheet and
 * then places every caption and value.
 */
#include "documents/U_encaminhamento_vaga_preenchido.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"

using namespace documents;
using report::boldFont;
using report::regularFont;

TFrm_escaminhamento_vaga_Preenchido::TFrm_escaminhamento_vaga_Preenchido(
    const report::ReportDataSource& aluno, QObject* parent)
    : Document(QStringLiteral("Frm_escaminhamento_vaga_Preenchido"),
               QStringLiteral("Encaminhamento Preenchido"), parent)
{
    aboutPerson(aluno, QStringLiteral("NOME_ALUNO"));
    // The empty header keeps the pre-printed letterhead's place free.
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(255, 251, 240), false);

    // Every item goes on the title band. The two fonts differ only in weight, so captions and
    // values share the 10-point height and line up on rows 6 to 7 units apart, from y 30 to y 91.
    report::Band& title = *sheet.title;
    const auto text = regularFont(10);
    const auto value = boldFont(10);
    label(title, 8, 30, QStringLiteral("Venho através deste encaminhar o(a) aluno(a):"), text, 60);
    data(title, 8, 36, aluno, QStringLiteral("NOME_ALUNO"), value, 155);
    label(title, 8, 42, QStringLiteral("nascido(a) em"), text);
    // The birth date shares row 42 with its caption and the "Filho(a) de:" caption. The two
    // guardians then take rows 48 and 55 on their own, each 155 wide.
    data(title, 32, 42, aluno, QStringLiteral("DATA_NASC"), value, 24);
    label(title, 57, 42, QStringLiteral("Filho(a) de:"), text);
    data(title, 8, 48, aluno, QStringLiteral("RESPONSAVEL_1"), value, 155);
    data(title, 8, 55, aluno, QStringLiteral("RESPONSAVEL_2"), value, 155);
    label(title, 8, 61, QStringLiteral("Endereço:"), text);
    data(title, 26, 61, aluno, QStringLiteral("ENDERECO"), value, 92);
    label(title, 119, 61, QStringLiteral("Bairro:"), text);
    data(title, 131, 61, aluno, QStringLiteral("BAIRRO"), value, 46);
    label(title, 8, 67, QStringLiteral("Para ser matriculado(a) no:"), text);
    data(title, 52, 67, aluno, QStringLiteral("NOMES_SERIES"), value, 125);
    label(title, 8, 73, QStringLiteral("Na Escola/CMEI:"), text);
    data(title, 37, 73, aluno, QStringLiteral("NOME_ESCOLAS"), value, 81);
    label(title, 8, 79, QStringLiteral("Periodo:"), text);
    data(title, 26, 79, aluno, QStringLiteral("NOMES_TURNOS"), value, 78);
    // The picture is stretched into a 72 by 44 box from (108, 85), to the right of the two contact
    // rows, whose values stop at 26 + 78 = 104.
    title.addStretchedPicture({108, 85}, {72, 44}, documentsBox());
    label(title, 8, 85, QStringLiteral("Contato:"), text);
    data(title, 26, 85, aluno, QStringLiteral("CONTATO_1"), value, 78);
    label(title, 8, 91, QStringLiteral("Contato:"), text);
    data(title, 26, 91, aluno, QStringLiteral("CONTATO_2"), value, 78);
    addPlaceAndDate(title, 19, 129);
    // The validity notice sits far down the band at y 215, well below the place and date at (19,
    // 129).
    label(title, 145, 215, QStringLiteral("VÁLIDADE : 01 DIA UTIL"), boldFont(10));
}
