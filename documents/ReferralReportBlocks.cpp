/*
 * Helpers that the referral documents call in order. addReferralSheet comes first: it replaces the
 * page settings, adds the four bands and returns pointers to them. The other functions then place
 * items at fixed millimetre positions in the header or title band. label and data wrap addLabel
 * and addField with a white box and an optional width. fittedLabel shrinks a font in half-point
 * steps until the text fits.
 */
#include "documents/ReferralReportBlocks.h"

#include "common/Deployment.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace documents {

using report::Band;
using report::BandType;
using report::boldFont;
using report::FontSpec;
using report::regularFont;
using report::ReportItem;

ReferralSheet addReferralSheet(report::Report& report, const QColor& frameColour, bool pageNumber)
{
    // The whole page setting is replaced here, so a document must call this before any other
    // setting of its page.
    report.page() = report::PageSettings{report::Orientation::Portrait, QMarginsF(10, 10, 10, 10)};
    const report::Frame frame = report::Frame::all(frameColour);
    ReferralSheet sheet;
    sheet.header = &report.addBand(BandType::PageHeader, 39);
    sheet.header->setFrame(frame);
    // At 220 mm the title band holds everything from the heading at 3 mm down to the validity line
    // at 213 mm.
    sheet.title = &report.addBand(BandType::Title, 220);
    sheet.title->setFrame(frame);
    // Bound to no dataset, so it prints once as an empty framed box.
    sheet.detail = &report.addBand(BandType::Detail, 8);
    sheet.detail->setFrame(frame);
    sheet.footer = &report.addBand(BandType::PageFooter, 8);
    if (pageNumber)
        sheet.footer->addSystemData({180, 2}, report::SystemData::PageNumber, boldFont(10)).onWhite();
    return sheet;
}

ReportItem& label(Band& band, double x, double y, const QString& text, const FontSpec& font, double width)
{
    ReportItem& item = band.addLabel({x, y}, text, font).onWhite();
    // A width of 0 or less skips atLeast, so the box takes the text's own width; a longer text
    // still widens a box that was given a width.
    if (width > 0)
        item.atLeast(width);
    return item;
}

ReportItem& data(Band& band, double x, double y, const report::ReportDataSource& source, const QString& field,
                 const FontSpec& font, double width)
{
    ReportItem& item = band.addField({x, y}, &source, field, font).onWhite();
    // Unlike a label, a data value is cut at its width rather than widening its box.
    if (width > 0)
        item.cutTo(width);
    return item;
}

ReportItem& fittedLabel(Band& band, double x, double y, const QString& text, const FontSpec& font,
                        double width)
{
    constexpr double smallest = 6;
    report::TextMetrics metrics;
    FontSpec fitted = font;
    // Each step takes off half a point, but never goes below 6. For example, from 6.3 the next
    // step is 6, not 5.8. At 6 the loop stops, and cutTo trims whatever still does not fit.
    while (fitted.pointSize > smallest && metrics.widthMm(fitted, text) > width)
        fitted.pointSize = std::max(smallest, fitted.pointSize - 0.5);
    return label(band, x, y, text, fitted).cutTo(width);
}

void addPlaceAndDate(Band& title, double x, double y)
{
    // One item: the municipality's name is longer than the 11 mm the date was once placed after.
    title.addSystemData({x, y}, report::SystemData::Date, regularFont(10))
        .withPrefix(deployment::municipality() + QStringLiteral(", "))
        .named(QStringLiteral("placeAndDate"))
        .onWhite();
}

void addSignatureBlock(Band& title, const report::ReportDataSource& presidente, SignaturePlace place)
{
    const bool upper = place == SignaturePlace::Upper;
    // The upper block's line is at 37, 152 mm and the lower's at 35, 174 mm. The name is centred 6
    // mm below the line across 113 mm. The role and DATA_VIGENTE go 11 mm (upper) or 10 mm (lower)
    // below the line.
    const double x = upper ? 37 : 35;
    const double y = upper ? 152 : 174;
    label(title, x, y, QStringLiteral("_____________________________________________________________"),
          regularFont(10));
    data(title, x, y + 6, presidente, QStringLiteral("NOME_PRESIDENTE"), boldFont(10), 113)
        .aligned(Qt::AlignHCenter);
    if (upper) {
        label(title, 47, 163, QStringLiteral("Presidente da Comissão de Cadastro e Matricula "),
              regularFont(10));
        // DATA_VIGENTE is cut at 31 mm in both places.
        data(title, 127, 163, presidente, QStringLiteral("DATA_VIGENTE"), boldFont(10), 31);
    } else {
        label(title, 45, 184, QStringLiteral("Presidente da Comissão de Cadastro e Matricula"),
              regularFont(10));
        data(title, 124, 184, presidente, QStringLiteral("DATA_VIGENTE"), boldFont(10), 31);
    }
}

void addHealthNote(Band& title)
{
    // Three fixed lines, 6 mm apart at 197, 203 and 209 mm, all inside the 220 mm title band.
    label(
        title, 4, 197,
        QStringLiteral("OBS: Em virtude do enfrentamento ao Novo CORONAVÍRUS (COVID), esta secretaria adota "
                       "todas as estratégias  de"),
        regularFont(10));
    label(title, 4, 203,
          QStringLiteral("segurança estabelecidas pela Sec. M. Saúde, utilizando máscaras, álcool em gel e "
                         "higienização do local evitando "),
          regularFont(10));
    label(title, 4, 209, QStringLiteral("assim o risco de contágio do COVID 19."), regularFont(10));
}

void addReferralHeading(Band& title, const report::ReportDataSource& presidente, bool blankSheet)
{
    // The blank sheet's heading has no trailing blank, and its year starts 2 mm further left, at
    // 158 rather than 160 mm.
    label(title, 15, 3,
          blankSheet ? QStringLiteral("ENCAMINHAMENTO PARA MATRICULA -")
                     : QStringLiteral("ENCAMINHAMENTO PARA MATRICULA - "),
          boldFont(20));
    // The year, cut where the frame is.
    const double yearLeft = blankSheet ? 158 : 160;
    // The year gets 189 - 160 = 29 mm, or 31 mm on the blank sheet; either way it ends at 189 mm.
    data(title, yearLeft, 3, presidente, QStringLiteral("ANO_VIGENTE"), boldFont(20), 189 - yearLeft);
    label(title, 49, 13, QStringLiteral("ALUNO SEM CADASTRO"), boldFont(20));
}

} // namespace documents
