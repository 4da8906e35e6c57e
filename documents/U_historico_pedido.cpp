/*
 * Builds the request-history report on the single report from QuickRep1. It has a letterhead page
 * header and a title band with the request's current data and queue place. Then comes one detail
 * row per line of historico under a grey heading row that repeats on every page, followed by a
 * summary and a footer with place, date and page number. The aluno source feeds only the title.
 * historico drives the detail band and decides whether the summary shows the empty-history
 * message. The bands are added in header, title, column-header, detail, summary, footer order.
 */
#include "documents/U_historico_pedido.h"

#include "documents/ReferralPictures.h"
#include "documents/ReferralReportBlocks.h"
#include "platform/report/ReportDataSource.h"

using namespace documents;
using report::Band;
using report::BandType;
using report::boldFont;
using report::regularFont;

namespace {

// One column of the history table: its heading text, the history field it prints, and its left
// edge and width in the same units as the labels.
struct Column
{
    const char* heading;
    const char* field;
    double x;
    double width;
};

// Each column ends one unit before the next begins. For example, DATA starts at 2 with width 19
// and ends at 21, where HORA starts at 22; PARA ends at 145 + 44 = 189. DE and PARA are the only
// columns whose heading differs from their field.
const Column kColumns[] = {
    {"DATA", "DATA", 2, 19},          {"HORA", "HORA", 22, 11},   {"USUARIO", "USUARIO", 34, 26},
    {"OPERACAO", "OPERACAO", 61, 21}, {"CAMPO", "CAMPO", 83, 15}, {"DE", "VALOR_ANTERIOR", 99, 45},
    {"PARA", "VALOR_NOVO", 145, 44},
};

} // namespace

TFrm_Historico_Pedido::TFrm_Historico_Pedido(const report::ReportDataSource& aluno,
                                             const report::ReportDataSource& historico,
                                             const QString& queuePlace, QObject* parent)
    : Document(QStringLiteral("Frm_Historico_Pedido"), QStringLiteral("Histórico do Pedido"), parent)
{
    report::Report& rep = QuickRep1();
    rep.page() = report::PageSettings{report::Orientation::Portrait, QMarginsF(10, 10, 10, 10)};
    const report::Frame frame = report::Frame::all();

    Band& header = rep.addBand(BandType::PageHeader, 39);
    header.setFrame(frame);
    header.addPicture({4, 2}, letterhead());

    Band& title = rep.addBand(BandType::Title, 46);
    title.setFrame(frame);
    const auto text = regularFont(10);
    const auto value = boldFont(10);
    label(title, 58, 2, QStringLiteral("HISTÓRICO DO PEDIDO"), boldFont(18));
    label(title, 4, 13, QStringLiteral("Código:"), text);
    data(title, 18, 13, aluno, QStringLiteral("CODIGO"), value, 30);
    label(title, 60, 13, QStringLiteral("Data de atendimento:"), text);
    data(title, 96, 13, aluno, QStringLiteral("DATA_ATENDIMENTO"), value, 25);
    label(title, 4, 19, QStringLiteral("Aluno(a):"), text);
    data(title, 21, 19, aluno, QStringLiteral("NOME_ALUNO"), value, 118);
    label(title, 142, 19, QStringLiteral("Nascimento:"), text);
    data(title, 163, 19, aluno, QStringLiteral("DATA_NASC"), value, 25);
    label(title, 4, 25, QStringLiteral("Status atual:"), text);
    data(title, 27, 25, aluno, QStringLiteral("STATUS"), value, 60);
    label(title, 4, 31, QStringLiteral("Escola:"), text);
    data(title, 18, 31, aluno, QStringLiteral("NOME_ESCOLAS"), value, 90);
    label(title, 110, 31, QStringLiteral("Série:"), text);
    data(title, 121, 31, aluno, QStringLiteral("NOMES_SERIES"), value, 67);
    label(title, 4, 37, QStringLiteral("Turno:"), text);
    data(title, 17, 37, aluno, QStringLiteral("NOMES_TURNOS"), value, 40);
    label(title, 60, 37, QStringLiteral("Fila:"), text);
    // An empty queue place prints a fixed phrase rather than a blank. Either way the text is cut
    // to 118 wide.
    label(title, 70, 37, queuePlace.isEmpty() ? QStringLiteral("não está na fila de espera") : queuePlace,
          value)
        .named(QStringLiteral("fila"))
        .cutTo(118);

    Band& headings = rep.addBand(BandType::ColumnHeader, 6);
    headings.setFrame(frame);
    headings.setBackground(QColor(192, 192, 192));
    headings.setRepeatsOnEveryPage(true);
    Band& detail = rep.addBand(BandType::Detail, 6);
    detail.setFrame(frame);
    detail.setDetailSource(&historico);
    // Heading and field share each column's x, so a heading always sits over its values. Only the
    // values are cut, to the column width.
    for (const Column& column : kColumns) {
        headings.addLabel({column.x, 1}, QLatin1String(column.heading), boldFont(8));
        detail.addField({column.x, 1}, &historico, QLatin1String(column.field), regularFont(8))
            .cutTo(column.width);
    }

    Band& summary = rep.addBand(BandType::Summary, 12);
    // The no-changes message goes on the summary's first line only when historico has no rows. The
    // note below it is printed in both cases.
    if (historico.rowCount() == 0)
        summary.addLabel({2, 1}, QStringLiteral("Nenhuma mudança registrada para este pedido."), boldFont(9));
    summary.addLabel(
        {2, 6},
        QStringLiteral("O banco de dados registra cada inclusão, exclusão e mudança de status, escola, "
                       "série ou turno; mudanças anteriores à criação do histórico não aparecem."),
        regularFont(7));

    Band& footer = rep.addBand(BandType::PageFooter, 8);
    addPlaceAndDate(footer, 2, 2);
    // The page number is drawn on white at x 180, to the right of the place and date at (2, 2).
    footer.addSystemData({180, 2}, report::SystemData::PageNumber, boldFont(10)).onWhite();
}
