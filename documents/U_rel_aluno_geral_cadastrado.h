#pragma once

#include "documents/PrintedList.h"

// "RELATORIO GERAL" of the referral requests: one line per request in view of aluno (cdsaluno),
// in the order the console's grid shows them.
class TFrm_Rel_Geral_Aluno_Cadastrado final : public documents::ListDocument
{
    Q_OBJECT

public:
    explicit TFrm_Rel_Geral_Aluno_Cadastrado(const report::ReportDataSource& aluno,
                                             QObject* parent = nullptr);
};
