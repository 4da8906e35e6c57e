#pragma once

#include "documents/Document.h"

namespace report {
class ReportDataSource;
}

// "LISTA DE ESPERA - MATRICULA": the request's data for the waiting list, marked "SEM VALOR",
// with its place in the queue when it waits in one.
class TFrm_Procura_Vaga final : public documents::Document
{
    Q_OBJECT

public:
    // queuePlace: "3º de 17 na fila: ..." (placeText), or empty for a request not waiting.
    explicit TFrm_Procura_Vaga(const report::ReportDataSource& aluno, const QString& queuePlace = {},
                               QObject* parent = nullptr);
};
