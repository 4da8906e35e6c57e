#pragma once

#include "documents/PrintedList.h"

// "RELATORIO GERAL" of the yearly registrations: the rows in view of cds_cad_escolar_anual,
// in the order of the grid.
class TFrm_Rel_Pes_Escolar_Anual final : public documents::ListDocument
{
    Q_OBJECT

public:
    explicit TFrm_Rel_Pes_Escolar_Anual(const report::ReportDataSource& cadastro, QObject* parent = nullptr);
};
