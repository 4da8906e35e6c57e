// No item of any printed document runs into another, however long the names it prints: each
// document is laid out over rows whose every field is longer than any real one, and no two
// items' boxes on a page may meet (a picture counts where it has ink), nor leave the paper.
#include "documents/DemandReport.h"
#include "documents/U_encaminhamento_vaga.h"
#include "documents/U_encaminhamento_vaga_branco.h"
#include "documents/U_encaminhamento_vaga_preenchido.h"
#include "documents/U_historico_pedido.h"
#include "documents/U_procura_vaga.h"
#include "documents/U_rel_aluno_geral_cadastrado.h"
#include "documents/U_rel_cad_escolar.h"
#include "documents/U_rel_declaracao_nao_ha_vagas.h"
#include "documents/U_rel_doc_necessario_matricula.h"
#include "documents/U_rel_pesq_escolar_anual.h"

#include "platform/report/ReportDataSource.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using report::ItemKind;
using report::PlacedItem;
using report::ReportLayout;

namespace {

// Every field of every row: many long words, longer than any column holds.
class LongTexts final : public report::ReportDataSource
{
public:
    // Holds only the row count; every field of every row is built on demand by text(), so no data
    // is stored.
    explicit LongTexts(int rows) : m_rows(rows) {}
    int rowCount() const override { return m_rows; }
    // Always row 0: the documents under test get their current-row values from the first row.
    int currentRow() const override { return 0; }
    // The row number in each string keeps rows apart, and the text never depends on real data. For
    // field "NOME" and row 2: "NOME 2 " repeated 12 times is 84 characters, upper-cased, followed
    // by 60 characters of wide M and W letters.
    QString text(int row, const QString& field) const override
    {
        return QStringLiteral("%1 %2 ").arg(field).arg(row).repeated(12).toUpper() +
               QStringLiteral("MMMMMMMMMMWWWWWWWWWW").repeated(3);
    }

private:
    int m_rows;
};

// Whether a picture puts ink anywhere within the given part of its box.
bool inksWithin(const PlacedItem& placed, const QRectF& partMm)
{
    // Converting to ARGB32 lets pixel() yield alpha and colour in one known format, whatever
    // format the picture was built in.
    const QImage image = placed.item->image.convertToFormat(QImage::Format_ARGB32);
    const QRectF& r = placed.rectMm;
    // sx and sy are pixels per millimetre of the placed box. For example, an 800-pixel image drawn
    // 100 mm wide gives 8 px/mm.
    const double sx = image.width() / r.width();
    const double sy = image.height() / r.height();
    // The part is mapped relative to the box's top-left corner. int() truncates the start, and
    // ceil rounds the size up, so a pixel only partly inside still counts. Intersecting with the
    // image clips parts that stick out. At 8 px/mm, a part starting 12.3 mm into the box begins at
    // pixel 98.
    const QRect pixels = QRect(int((partMm.left() - r.left()) * sx), int((partMm.top() - r.top()) * sy),
                               int(std::ceil(partMm.width() * sx)), int(std::ceil(partMm.height() * sy)))
                             .intersected(image.rect());
    // QRect's right() and bottom() are inclusive, hence <=. An empty intersection has bottom above
    // top, so the loop never runs and the part counts as blank.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Ink means at least slightly opaque (alpha 16 or more) and not near-white in at least
            // one channel. Transparent or near-white pixels count as blank paper.
            if (qAlpha(pixel) >= 16 && (qRed(pixel) <= 240 || qGreen(pixel) <= 240 || qBlue(pixel) <= 240))
                return true;
        }
    return false;
}

// Blank texts print nothing and take no room.
bool printsSomething(const PlacedItem& placed)
{
    // Only text items can be skipped. Pictures and every other kind count even when they are
    // empty.
    return placed.item->kind != ItemKind::Text || !placed.text().trimmed().isEmpty();
}

// Two items meet where their boxes share more than a touching edge, and every picture among
// them has ink there (a text may stand on a picture's blank part).
bool meet(const PlacedItem& a, const PlacedItem& b)
{
    // Boxes that only share an edge intersect with zero width or height. The 0.05 mm margin also
    // lets floating-point slivers pass as touching.
    const QRectF common = a.rectMm.intersected(b.rectMm);
    if (common.width() <= 0.05 || common.height() <= 0.05)
        return false;
    // If either item is a picture that is blank over the shared part, the items do not meet, even
    // when the other one is a picture with ink there.
    for (const PlacedItem* placed : {&a, &b})
        if (placed->item->kind == ItemKind::Picture && !inksWithin(*placed, common))
            return false;
    return true;
}

// Builds the label used in failure messages, with the box in millimetres to one decimal.
QString describe(const PlacedItem& placed)
{
    // A picture is labelled "picture"; an unnamed item by its first 40 characters of text;
    // anything else by its name.
    const QString what = placed.item->kind == ItemKind::Picture ? QStringLiteral("picture")
                         : placed.item->name.isEmpty()          ? placed.text().left(40)
                                                                : placed.item->name;
    const QRectF& r = placed.rectMm;
    return QStringLiteral("%1 [%2,%3 %4x%5]")
        .arg(what)
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

void expectNoOverlaps(const ReportLayout& layout)
{
    // The paper starts at the origin. contains() needs the whole box inside, so a box reaching
    // even slightly past an edge fails.
    const QRectF paper(QPointF(0, 0), layout.paperSizeMm);
    for (const auto& page : layout.pages) {
        // Collects pointers into page.items, which stay valid while the layout is alive. Blank
        // texts are left out both here and from the pair check.
        std::vector<const PlacedItem*> items;
        for (const PlacedItem& item : page.items) {
            if (!printsSomething(item))
                continue;
            EXPECT_TRUE(paper.contains(item.rectMm)) << "off the paper: " << describe(item).toStdString();
            items.push_back(&item);
        }
        // Each unordered pair is checked once (j starts after i), and every failure names both
        // items.
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(meet(*items[i], *items[j]))
                    << "page " << page.number << ": " << describe(*items[i]).toStdString() << " and "
                    << describe(*items[j]).toStdString();
    }
}

// A layout points into its document's items: the document lives as long as the layout is read.
struct LaidOut
{
    // shared_ptr<const void> holds any document type. The shared_ptr keeps the deleter of the type
    // it was made from, so the right destructor still runs.
    std::shared_ptr<const void> document;
    ReportLayout layout;
};

struct DocumentCase
{
    const char* name;
    // Each case is given both sources and picks the one(s) its document's constructor takes.
    std::function<LaidOut(const LongTexts& one, const LongTexts& many)> layout;
};

// Builds the document from the given sources and lays it out with QuickRep1(). Moving the
// shared_ptr into the result leaves the document where it is, so the layout's pointers into it
// stay valid.
template <class Document, class... Sources> LaidOut documentLayout(const Sources&... sources)
{
    auto document = std::make_shared<const Document>(sources...);
    ReportLayout layout = document->QuickRep1().layout();
    return {std::move(document), std::move(layout)};
}

class EveryDocument : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(EveryDocument, HasNoItemOverAnotherWithTheLongestTexts)
{
    // one is for documents that print a single record; many has 60 rows for lists that run over
    // pages.
    const LongTexts one(1);
    const LongTexts many(60);
    const LaidOut laidOut = GetParam().layout(one, many);
    // Without pages the overlap check would pass with nothing to check, so an empty layout fails
    // here instead.
    ASSERT_FALSE(laidOut.layout.pages.empty());
    expectNoOverlaps(laidOut.layout);
}

// A solid dark blue picture has ink in every pixel, so anything placed over the chart's box counts
// as meeting it.
QImage chart()
{
    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image;
}

// Each case lays out one document; its name becomes the test's name through the generator at the
// end.
INSTANTIATE_TEST_SUITE_P(
    Documents, EveryDocument,
    ::testing::Values(DocumentCase{"encaminhamento_completo",
                                   [](const LongTexts& one, const LongTexts&) {
                                       return documentLayout<TFrm_encaminhamento_vaga>(one, one);
                                   }},
                      DocumentCase{"encaminhamento_preenchido",
                                   [](const LongTexts& one, const LongTexts&) {
                                       return documentLayout<TFrm_escaminhamento_vaga_Preenchido>(one);
                                   }},
                      DocumentCase{"folha_para_assinar",
                                   [](const LongTexts& one, const LongTexts&) {
                                       return documentLayout<TFrm_escaminhamento_vaga_branco>(one);
                                   }},
                      DocumentCase{"lista_de_espera",
                                   [](const LongTexts& one, const LongTexts&) {
                                       // The position line is prefixed with six-digit numbers, the
                                       // widest the queue text is expected to carry here, followed
                                       // by the long field text.
                                       return documentLayout<TFrm_Procura_Vaga>(
                                           one, QStringLiteral("999999º de 999999 na fila: ") +
                                                    one.text(0, QStringLiteral("FILA")));
                                   }},
                      DocumentCase{"historico_do_pedido",
                                   [](const LongTexts& one, const LongTexts& many) {
                                       return documentLayout<TFrm_Historico_Pedido>(
                                           one, many,
                                           QStringLiteral("999999º de 999999 na fila: ") +
                                               one.text(0, QStringLiteral("FILA")));
                                   }},
                      DocumentCase{"declaracao_sem_vaga",
                                   [](const LongTexts& one, const LongTexts&) {
                                       return documentLayout<TFrm_Rel_Declaracao_nao_ha_vagas>(one, one);
                                   }},
                      DocumentCase{"documentos_para_matricula",
                                   [](const LongTexts&, const LongTexts&) {
                                       // This document takes no data source, so both sources go
                                       // unused.
                                       return documentLayout<TFrm_Rel_Doc_Necessario_Matri>();
                                   }},
                      DocumentCase{"ficha_de_inscricao",
                                   [](const LongTexts& one, const LongTexts&) {
                                       return documentLayout<TFrm_Rel_Cad_Escolar>(one, one, one);
                                   }},
                      DocumentCase{"relatorio_geral",
                                   [](const LongTexts&, const LongTexts& many) {
                                       return documentLayout<TFrm_Rel_Geral_Aluno_Cadastrado>(many);
                                   }},
                      DocumentCase{"cadastro_escolar",
                                   [](const LongTexts&, const LongTexts& many) {
                                       return documentLayout<TFrm_Rel_Pes_Escolar_Anual>(many);
                                   }},
                      DocumentCase{"demanda_x_vagas",
                                   [](const LongTexts&, const LongTexts& many) {
                                       // demandReport hands back the report itself; it is stored
                                       // as the LaidOut owner so the layout's pointers stay valid.
                                       std::shared_ptr<const report::Report> printed =
                                           documents::demandReport(
                                               many,
                                               QStringLiteral("TOTAL DEMANDA: 999999  TOTAL VAGAS: 999999"),
                                               chart(), false);
                                       ReportLayout layout = printed->layout();
                                       return LaidOut{std::move(printed), std::move(layout)};
                                   }},
                      DocumentCase{"demanda_x_vagas_com_reservas",
                                   [](const LongTexts&, const LongTexts& many) {
                                       // Same as the previous case except for the last argument
                                       // passed to demandReport.
                                       std::shared_ptr<const report::Report> printed =
                                           documents::demandReport(
                                               many,
                                               QStringLiteral("TOTAL DEMANDA: 999999  TOTAL VAGAS: 999999"),
                                               chart(), true);
                                       ReportLayout layout = printed->layout();
                                       return LaidOut{std::move(printed), std::move(layout)};
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
