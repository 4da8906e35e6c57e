#pragma once

#include "documents/Document.h"

namespace report {
class ReportDataSource;
}

// "HISTÓRICO DO PEDIDO": the request's identification and its place in the queue, then every
// line of its history, newest first, as many pages as it takes.
class TFrm_Historico_Pedido final : public documents::Document
{
    Q_OBJECT

public:
    // aluno: the request (its current row); historico: its history lines in order.
    TFrm_Historico_Pedido(const report::ReportDataSource& aluno, const report::ReportDataSource& historico,
                          const QString& queuePlace, QObject* parent = nullptr);
};
