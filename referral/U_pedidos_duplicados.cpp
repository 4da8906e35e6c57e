/*
 * Turns groups of requests that seem to belong to one child into rows of a request list. Groups
 * are numbered from 1, a per-row flag alternates between neighbouring groups, and the footer
 * counts groups and requests.
 */
#include "referral/U_pedidos_duplicados.h"

namespace {

// An invalid date, such as a missing birth or service date, gives an empty cell rather than a
// formatted string.
QString day(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrm_Pedidos_Duplicados::TFrm_Pedidos_Duplicados(
    const std::vector<std::vector<requests::RequestSummary>>& groups, QWidget* parent)
    : RequestListWindow(
          QStringLiteral("Frm_Pedidos_Duplicados"), QStringLiteral("PEDIDOS POSSIVELMENTE REPETIDOS"),
          QStringLiteral("Grupos de pedidos que parecem ser da mesma criança: mesmo CPF completo, "
                         "mesmo NIS, ou mesmo nome (sem contar maiúsculas, acentos e espaços "
                         "repetidos) e mesma data de nascimento."),
          parent)
{
    std::vector<Line> lines;
    size_t requests = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const requests::RequestSummary& r : groups[g]) {
            // Rows are keyed by the child's key. The group number shown is g + 1, and the flag is
            // true for odd g, i.e. shown groups 2, 4, 6, so adjacent groups always differ. For
            // example, two groups of two give rows "1","1","2","2" with flags false, false, true,
            // true.
            lines.push_back(
                {r.child.key,
                 {QString::number(g + 1), QString::number(r.child.key), r.child.name, day(r.child.birth),
                  r.child.cpf, r.child.nis, day(r.served), r.status, r.school},
                 g % 2 == 1});
            ++requests;
        }
    }
    // The footer counts groups and rows separately: groups of sizes 2 and 3 give "2 grupo(s), 5
    // pedido(s)".
    setLines({QStringLiteral("GRUPO"), QStringLiteral("CODIGO"), QStringLiteral("ALUNO"),
              QStringLiteral("NASCIMENTO"), QStringLiteral("CPF"), QStringLiteral("NIS"),
              QStringLiteral("ATENDIMENTO"), QStringLiteral("STATUS"), QStringLiteral("ESCOLA")},
             lines, QStringLiteral("%1 grupo(s), %2 pedido(s)").arg(groups.size()).arg(requests));
}
