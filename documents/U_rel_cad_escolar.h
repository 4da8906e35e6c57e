#pragma once

#include "documents/Document.h"

namespace report {
class ReportDataSource;
}

// The candidate's registration form with its receipt below the cut line. Prints the current
// rows of cadastro (cds_cad_escolar_anual), presidente (cdspresidente, the term in the heading)
// and cronograma (cds_cad_cronograma_escolar, the enrolment dates).
class TFrm_Rel_Cad_Escolar final : public documents::Document
{
    Q_OBJECT

public:
    TFrm_Rel_Cad_Escolar(const report::ReportDataSource& cadastro, const report::ReportDataSource& presidente,
                         const report::ReportDataSource& cronograma, QObject* parent = nullptr);
};
