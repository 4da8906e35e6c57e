/*
 * Fills the shared request list window with one row per overdue request, handing the base its
 * name, caption and the overdue rule, plus a caption that counts the rows.
 */
#include "referral/U_prazos_vencidos.h"

namespace {

QString day(const QDate& date)
{
    // An invalid date shows as an empty cell instead of Qt's output for an invalid date.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrm_Prazos_Vencidos::TFrm_Prazos_Vencidos(const std::vector<requests::OverdueRequest>& overdue,
                                           QWidget* parent)
    : RequestListWindow(QStringLiteral("Frm_Prazos_Vencidos"), QStringLiteral("PRAZOS DE RESPOSTA VENCIDOS"),
                        requests::overdueRule(), parent)
{
    std::vector<Line> lines;
    for (const requests::OverdueRequest& r : overdue) {
        // Each line keys on the request number and carries nine cells in the same order as the
        // nine headings below.
        lines.push_back({r.request,
                         {QString::number(r.request), r.child, r.status, r.contact, day(r.attempted),
                          r.channel, r.outcome, r.number, day(r.deadline)}});
    }
    setLines({QStringLiteral("CODIGO"), QStringLiteral("ALUNO"), QStringLiteral("STATUS"),
              QStringLiteral("CONTATO 1"), QStringLiteral("TENTATIVA"), QStringLiteral("CANAL"),
              QStringLiteral("RESULTADO"), QStringLiteral("NUMERO"), QStringLiteral("PRAZO")},
             lines, QStringLiteral("%1 pedido(s) com prazo vencido").arg(overdue.size()));
}
