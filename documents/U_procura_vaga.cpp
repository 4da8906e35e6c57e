/*
 * Builds the waiting-list form for one request. It takes a black-framed sheet from
 * addReferralSheet with the letterhead in its header and lays the request's fields on the title
 * band with underlined bold values. An optional queue-place line follows, then the place and date
 * above the "SEM VALOR" mark. Every value comes from the aluno source except the queue place,
 * which the caller passes as ready text.
 */
#include "documents/U_procura_vaga.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"

using namespace documents;
using report::boldFont;
using report::regularFont;

TFrm_Procura_Vaga::TFrm_Procura_Vaga(const report::ReportDataSource& aluno, const QString& queuePlace,
                                     QObject* parent)
    : Document(QStringLiteral("Frm_Procura_Vaga"), QStringLiteral("Lista de Espera"), parent)
{
    aboutPerson(aluno, QStringLiteral("NOME_ALUNO"));
    const ReferralSheet sheet = addReferralSheet(QuickRep1(), QColor(Qt::black), true);
    sheet.header->addPicture({4, 0}, letterhead());

    report::Band& title = *sheet.title;
    const auto text = regularFont(10);
    auto value = boldFont(10);
    // This is a copy of the bold font with underline set, so only values are underlined and
    // captions stay plain.
    value.underline = true;
    label(title, 34, 2, QStringLiteral("LISTA DE ESPERA - MATRICULA"), boldFont(20));
    label(title, 11, 28, QStringLiteral("NOME: "), text, 13);
    data(title, 25, 28, aluno, QStringLiteral("NOME_ALUNO"), value, 140);
    label(title, 11, 34, QStringLiteral("DATA DE NASCIMENTO:"), text);
    data(title, 55, 34, aluno, QStringLiteral("DATA_NASC"), value, 34);
    label(title, 11, 42, QStringLiteral("RESPONSAVEL 1:"), text);
    data(title, 43, 42, aluno, QStringLiteral("RESPONSAVEL_1"), value, 140);
    label(title, 11, 51, QStringLiteral("RESPONSAVEL 2:"), text);
    data(title, 42, 51, aluno, QStringLiteral("RESPONSAVEL_2"), value, 140);
    label(title, 10, 58, QStringLiteral("Endereço:"), text);
    data(title, 27, 58, aluno, QStringLiteral("ENDERECO"), value, 78);
    label(title, 107, 58, QStringLiteral("Bairro:"), text);
    data(title, 119, 58, aluno, QStringLiteral("BAIRRO"), value, 46);
    label(title, 10, 65, QStringLiteral("Para ser matriculado(a) no:"), text);
    data(title, 53, 65, aluno, QStringLiteral("NOMES_SERIES"), value, 111);
    label(title, 10, 71, QStringLiteral("Na Escola/CMEI:"), text);
    data(title, 38, 71, aluno, QStringLiteral("NOME_ESCOLAS"), value, 126);
    label(title, 10, 77, QStringLiteral("Turno:"), text);
    data(title, 25, 77, aluno, QStringLiteral("NOMES_TURNOS"), value, 80);
    label(title, 10, 83, QStringLiteral("Contato:"), text);
    data(title, 25, 83, aluno, QStringLiteral("CONTATO_1"), value, 45);
    label(title, 10, 89, QStringLiteral("Contato:"), text);
    data(title, 25, 89, aluno, QStringLiteral("CONTATO_2"), value, 45);
    label(title, 10, 95, QStringLiteral("Observação:"), text);
    // The remarks get no cut width. They wrap in a 134 by 34 box from y 95, ending near y 129,
    // which leaves room for the queue line at 136.
    data(title, 31, 95, aluno, QStringLiteral("OBS"), value).wrapIn(134, 34);
    // An empty queuePlace leaves out both the caption and the value.
    if (!queuePlace.isEmpty()) {
        // between the remarks' box and the date
        label(title, 10, 136, QStringLiteral("Posição na fila:"), text);
        label(title, 38, 136, queuePlace, value).named(QStringLiteral("fila")).cutTo(150);
    }
    addPlaceAndDate(title, 130, 150);
    label(title, 141, 162, QStringLiteral("SEM VALOR"), boldFont(20));
}
