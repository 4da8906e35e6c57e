#pragma once

#include "documents/Document.h"

namespace report {
class ReportDataSource;
}

// Only the request's data of the full referral, placed to fill in a pre-printed blank referral
// sheet (not where the full referral puts them); frames in cream so that they hardly show.
class TFrm_escaminhamento_vaga_Preenchido final : public documents::Document
{
    Q_OBJECT

public:
    explicit TFrm_escaminhamento_vaga_Preenchido(const report::ReportDataSource& aluno,
                                                 QObject* parent = nullptr);
};
