/*
 * Prints the rows of cadastro as a general list of the columns NOME_ALUNO, NOME_ESCOLA,
 * NOME_SERIE, NOME_TURNO, CONTATO_1 and CONTATO_2, in that order; the constructor only hands these
 * to ListDocument.
 */
#include "documents/U_rel_pesq_escolar_anual.h"

TFrm_Rel_Pes_Escolar_Anual::TFrm_Rel_Pes_Escolar_Anual(const report::ReportDataSource& cadastro,
                                                       QObject* parent)
    : ListDocument(QStringLiteral("Frm_Rel_Pes_Escolar_Anual"), QStringLiteral("Cadastro Escolar"), cadastro,
                   documents::generalList({QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ESCOLA"),
                                           QStringLiteral("NOME_SERIE"), QStringLiteral("NOME_TURNO"),
                                           QStringLiteral("CONTATO_1"), QStringLiteral("CONTATO_2")}),
                   parent)
{
}
