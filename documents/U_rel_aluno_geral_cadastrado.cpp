/*
 * Prints the general list of referral requests from aluno over six fields.
 */
#include "documents/U_rel_aluno_geral_cadastrado.h"

// The six field names go to generalList in the order listed here, together with the aluno source.
TFrm_Rel_Geral_Aluno_Cadastrado::TFrm_Rel_Geral_Aluno_Cadastrado(const report::ReportDataSource& aluno,
                                                                 QObject* parent)
    : ListDocument(QStringLiteral("Frm_Rel_Geral_Aluno_Cadastrado"), QStringLiteral("Relatório Geral"), aluno,
                   documents::generalList({QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ESCOLAS"),
                                           QStringLiteral("NOMES_SERIES"), QStringLiteral("NOMES_TURNOS"),
                                           QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_2")}),
                   parent)
{
}
