#pragma once

#include "documents/Document.h"

#include <QDateTime>

#include <memory>

namespace ds {
class SqlConnection;
}
namespace requests {
struct PositionSheetData;
}

// "POSIÇÃO NA FILA DE ESPERA": the sheet handed to a family at the counter. Its request by
// protocol and initials, the place asked for, its position and the URGENTE ahead of it, the
// queue rule, when it was printed and the request's history in plain words.
class TFrm_Posicao_Pedido final : public documents::Document
{
    Q_OBJECT

public:
    TFrm_Posicao_Pedido(const requests::PositionSheetData& data, QObject* parent = nullptr);
    ~TFrm_Posicao_Pedido() override;

private:
    class Lines;
    std::unique_ptr<Lines> m_history;
};

namespace documents {

// The sheet of the stored request with that code, read now; null when there is no such request.
std::unique_ptr<TFrm_Posicao_Pedido> positionSheetFor(ds::SqlConnection* connection, int code,
                                                      const QDateTime& printedAt, QObject* parent);
// What a screen says when it has no stored request to print the sheet for.
QString noRequestForSheetText();

} // namespace documents
