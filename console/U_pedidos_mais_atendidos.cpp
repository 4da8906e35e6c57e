/*
 * Shows the frequent requests in the shared request-list window, one line per request, in the
 * order received.
 */
#include "console/U_pedidos_mais_atendidos.h"

TFrm_Pedidos_Mais_Atendidos::TFrm_Pedidos_Mais_Atendidos(
    const std::vector<requests::FrequentRequest>& requests, QWidget* parent)
    : RequestListWindow(
          QStringLiteral("Frm_Pedidos_Mais_Atendidos"), QStringLiteral("PEDIDOS MAIS ATENDIDOS"),
          QStringLiteral("Pedidos cujas famílias vieram duas vezes ou mais, pelas consultas no "
                         "balcão e pelos atendimentos registrados no cadastro; os de mais vezes "
                         "primeiro."),
          parent)
{
    std::vector<Line> lines;
    for (const requests::FrequentRequest& r : requests) {
        // The request key travels beside the five cells, apart from the code text in the first
        // column. A last date that is not valid leaves its column blank.
        lines.push_back({r.request,
                         {QString::number(r.request), r.child, r.status, QString::number(r.visits),
                          r.last.isValid() ? r.last.toString(QStringLiteral("dd/MM/yyyy")) : QString()}});
    }
    // The footer counts the requests received, e.g. "3 pedido(s)".
    setLines({QStringLiteral("CODIGO"), QStringLiteral("ALUNO"), QStringLiteral("STATUS"),
              QStringLiteral("VEZES"), QStringLiteral("ÚLTIMA VEZ")},
             lines, QStringLiteral("%1 pedido(s)").arg(requests.size()));
}
