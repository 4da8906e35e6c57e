/*
 * Builds the no-vacancy declaration as a single referral sheet: the letterhead in the header, then
 * in the title band the declaration text with the student's school names, address, neighbourhood
 * and parents, followed by place and date, the signature block and the health note. Every printed
 * field comes from aluno; only the signature block is given presidente.
 */
#include "documents/U_rel_declaracao_nao_ha_vagas.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"

using namespace documents;
using report::boldFont;
using report::regularFont;

TFrm_Rel_Declaracao_nao_ha_vagas::TFrm_Rel_Declaracao_nao_ha_vagas(const report::ReportDataSource& aluno,
                                                                   const report::ReportDataSource& presidente,
                                                                   QObject* parent)
    : Document(QStringLiteral("Frm_Rel_Declaracao_nao_ha_vagas"), QStringLiteral("Declaração sem Vaga"),
               parent)
{
    aboutPerson(aluno, QStringLiteral("NOME_ALUNO"));
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);
    sheet.header->addPicture({4, 2}, letterhead());

    report::Band& title = *sheet.title;
    const auto text = regularFont(12);
    const auto value = boldFont(12);
    // The width of 110 ends this label at 118, just short of the school names, which start at 120
    // on the same row.
    label(title, 8, 20, QStringLiteral("Declaramos pelos devidos fins que não consta vaga para o"), text,
          110);
    data(title, 120, 20, aluno, QStringLiteral("NOME_ESCOLAS"), value, 69);
    label(title, 9, 30,
          QStringLiteral("no sistema de vagas informado pelas escolas mais próxima da sua residência"), text);
    label(title, 9, 40, QStringLiteral("Endereço:"), text);
    data(title, 30, 40, aluno, QStringLiteral("ENDERECO"), value, 159);
    label(title, 9, 51, QStringLiteral("Bairro:"), text);
    data(title, 30, 51, aluno, QStringLiteral("BAIRRO"), value, 159);
    label(title, 9, 66, QStringLiteral("Obs: As escolas informaram que não há vagas disponíveis. "), text);
    // NOME_ESCOLAS is printed a second time here, under the Obs line, with a narrower width than
    // the one in the opening sentence.
    data(title, 9, 73, aluno, QStringLiteral("NOME_ESCOLAS"), value, 110);
    label(title, 8, 85, QStringLiteral("Nome do Aluno"), text);
    data(title, 39, 85, aluno, QStringLiteral("NOME_ALUNO"), value, 144);
    label(title, 8, 92, QStringLiteral("Nome Mãe:"), text);
    // RESPONSAVEL_1 is printed as the mother and RESPONSAVEL_2 as the father.
    data(title, 39, 92, aluno, QStringLiteral("RESPONSAVEL_1"), value, 144);
    label(title, 9, 98, QStringLiteral("Nome Pai:"), text);
    data(title, 39, 99, aluno, QStringLiteral("RESPONSAVEL_2"), value, 144);
    addPlaceAndDate(title, 19, 129);
    // The signature block reads the presidente source, at the upper signature place.
    addSignatureBlock(title, presidente, SignaturePlace::Upper);
    addHealthNote(title);
}
