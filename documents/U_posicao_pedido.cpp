/*
 * Builds the position sheet for one stored request from a PositionSheetData. The title band holds
 * the protocol, initials, dates, chosen place and position, followed by either the urgent-ahead
 * count with its queue or the seat text. After it come the history lines, one per detail row, and
 * an optional note in the summary. positionSheetFor is the way in from a connection: it reads the
 * data with positionSheetData and builds the sheet only when that returns a value. Lines wraps the
 * history QStringList as a one-field source that the detail band reads under the name LINHA.
 */
#include "documents/U_posicao_pedido.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"
#include "platform/report/ReportDataSource.h"
#include "requests/Initials.h"
#include "requests/PositionSheet.h"

#include <QStringList>

using namespace documents;
using namespace requests;
using report::Band;
using report::BandType;
using report::boldFont;
using report::regularFont;

namespace {

const QString kLine = QStringLiteral("LINHA");

// Blank and all-space values are replaced by the placeholder; other values come back trimmed, so "
// 2A " prints as "2A".
QString orNone(const QString& value, const QString& none)
{
    return value.trimmed().isEmpty() ? none : value.trimmed();
}

QString day(const QDate& date)
{
    // An invalid date, such as a null QDate, prints as "sem data" rather than an empty string.
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("sem data");
}

} // namespace

class TFrm_Posicao_Pedido::Lines final : public report::ReportDataSource
{
public:
    explicit Lines(QStringList lines) : m_lines(std::move(lines)) {}
    int rowCount() const override { return static_cast<int>(m_lines.size()); }
    int currentRow() const override { return m_lines.isEmpty() ? -1 : 0; }
    QString text(int row, const QString& field) const override
    {
        // Only LINHA has text. row must lie in [0, rowCount()) for at() to be valid.
        return field == kLine ? m_lines.at(row) : QString();
    }

private:
    QStringList m_lines;
};

TFrm_Posicao_Pedido::TFrm_Posicao_Pedido(const PositionSheetData& data, QObject* parent)
    : Document(QStringLiteral("Frm_Posicao_Pedido"),
               QStringLiteral("Posição do Pedido %1").arg(data.request.code), parent),
      m_history(std::make_unique<Lines>(data.history))
{
    report::Report& rep = QuickRep1();
    rep.page() = report::PageSettings{report::Orientation::Portrait, QMarginsF(10, 10, 10, 10)};
    const report::Frame frame = report::Frame::all();

    Band& header = rep.addBand(BandType::PageHeader, 39);
    header.setFrame(frame);
    header.addPicture({4, 2}, letterhead());

    Band& title = rep.addBand(BandType::Title, 104);
    title.setFrame(frame);
    const auto text = regularFont(11);
    const auto value = boldFont(11);
    const StandingRequest& r = data.request;
    label(title, 40, 2, QStringLiteral("POSIÇÃO NA FILA DE ESPERA"), boldFont(18));
    label(title, 4, 14, QStringLiteral("Protocolo:"), text);
    label(title, 26, 14, QString::number(r.code), value).named(QStringLiteral("protocolo"));
    label(title, 80, 14, QStringLiteral("Criança:"), text);
    // The child appears only by initials taken from the full name. A name that yields no initials
    // prints "-".
    label(title, 98, 14, orNone(initialsOf(r.name), QStringLiteral("-")), value)
        .named(QStringLiteral("iniciais"))
        .cutTo(88);
    label(title, 4, 21, QStringLiteral("Data do pedido:"), text);
    label(title, 35, 21, day(r.served), value);
    label(title, 80, 21, QStringLiteral("Status:"), text);
    label(title, 96, 21, orNone(r.status, QStringLiteral("(sem status)")), value).cutTo(90);
    label(title, 4, 28, QStringLiteral("Escola pedida:"), text);
    label(title, 33, 28, orNone(r.school, QStringLiteral("(sem escola escolhida)")), value).cutTo(153);
    label(title, 4, 35, QStringLiteral("Série:"), text);
    label(title, 17, 35, orNone(r.grade, QStringLiteral("(sem série)")), value).cutTo(80);
    label(title, 100, 35, QStringLiteral("Turno:"), text);
    label(title, 114, 35, orNone(r.shift, QStringLiteral("(sem turno)")), value).cutTo(72);

    label(title, 4, 46, QStringLiteral("Posição:"), boldFont(14));
    // The wording of the position, the urgent count and the seat comes from the requests helpers;
    // this file only places it.
    label(title, 30, 46, positionText(data), boldFont(14)).named(QStringLiteral("posicao")).cutTo(156);
    // standing is tested first, so a request with both standing and seat prints only the queue
    // details. With neither, rows 55 and 62 stay empty.
    if (data.standing) {
        label(title, 4, 55, urgentAheadText(*data.standing), value).named(QStringLiteral("urgentes"));
        label(title, 4, 62,
              QStringLiteral("Fila: %1 / %2 / %3")
                  .arg(data.standing->place.school, data.standing->place.grade, data.standing->place.shift),
              text)
            .cutTo(182);
    } else if (data.seat) {
        label(title, 4, 55, seatText(*data.seat), value).named(QStringLiteral("vaga")).wrapIn(182, 14);
    }
    // The fixed texts below keep their places whatever the branch above printed. The rule wraps in
    // 182 by 12 from y 70, and the change note wraps in 182 by 8 from y 82.
    label(title, 4, 70, queueRule(), regularFont(9)).wrapIn(182, 12);
    label(title, 4, 82,
          QStringLiteral("A posição muda quando pedidos à frente são atendidos ou cancelados, ou quando um "
                         "pedido passa a URGENTE."),
          regularFont(9))
        .wrapIn(182, 8);
    label(title, 4, 90,
          QStringLiteral("Impresso em %1 às %2")
              .arg(data.printedAt.date().toString(QStringLiteral("dd/MM/yyyy")),
                   data.printedAt.time().toString(QStringLiteral("HH:mm"))),
          regularFont(9))
        .named(QStringLiteral("impresso"));
    // The title band is 104 high, so this heading at 97 is its last line and the history rows
    // follow it directly.
    label(title, 4, 97, QStringLiteral("HISTÓRICO DO PEDIDO"), boldFont(11));

    Band& detail = rep.addBand(BandType::Detail, 5);
    detail.setDetailSource(m_history.get());
    detail.addField({4, 0.5}, m_history.get(), kLine, regularFont(9)).cutTo(182);

    Band& summary = rep.addBand(BandType::Summary, 8);
    // The note shows only when there is one. An empty history with no note leaves the summary
    // blank.
    if (!data.historyNote.isEmpty())
        summary.addLabel({4, 1}, data.historyNote, regularFont(9));

    Band& footer = rep.addBand(BandType::PageFooter, 8);
    addPlaceAndDate(footer, 2, 2);
}

TFrm_Posicao_Pedido::~TFrm_Posicao_Pedido() = default;

namespace documents {

std::unique_ptr<TFrm_Posicao_Pedido> positionSheetFor(ds::SqlConnection* connection, int code,
                                                      const QDateTime& printedAt, QObject* parent)
{
    const std::optional<PositionSheetData> data = positionSheetData(connection, code, printedAt);
    // A missing request gives nullptr rather than an empty sheet. noRequestForSheetText supplies
    // the text a screen shows in that case.
    return data ? std::make_unique<TFrm_Posicao_Pedido>(*data, parent) : nullptr;
}

QString noRequestForSheetText()
{
    return QStringLiteral("Selecione um pedido gravado para imprimir a folha de posição.");
}

} // namespace documents
