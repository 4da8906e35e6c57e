// The printed lists' builder: one general list, fed by whichever dataset's fields.
#include "MemoryDataSource.h"
#include "PdfWords.h"

#include "documents/PrintedList.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using report::BandType;

namespace {

// Positions and widths read back from the PDF must match the layout to within 0.3 mm.
constexpr double Tolerance = 0.3; // mm
constexpr double Left = 10;
constexpr double HeaderTop = 10;
// The first page's column headings start at 10 + 35 = 45 mm, right under the page header.
constexpr double HeadingsTop = 45; // under the 35 mm page header
// The first detail row starts under the 6 mm headings band: 45 + 6 = 51 mm.
constexpr double FirstRowTop = 51;

// The registration search's fields, and the report console's for the same six columns.
const std::array<QString, 6> kRegistrationFields = {
    QStringLiteral("NOME_ALUNO"), QStringLiteral("NOME_ESCOLA"), QStringLiteral("NOME_SERIE"),
    QStringLiteral("NOME_TURNO"), QStringLiteral("CONTATO_1"),   QStringLiteral("CONTATO_2")};
// Differs from kRegistrationFields only in the school, series and shift field names, so one list
// layout must work for both field sets.
const std::array<QString, 6> kRequestFields = {QStringLiteral("NOME_ALUNO"),   QStringLiteral("NOME_ESCOLAS"),
                                               QStringLiteral("NOMES_SERIES"), QStringLiteral("NOMES_TURNOS"),
                                               QStringLiteral("CONTATO_1"),    QStringLiteral("CONTATO_2")};

// Zero-padded to three digits, so every name has the same width. For example, 7 gives "ALUNO 007".
QString nameOf(int i)
{
    return QStringLiteral("ALUNO %1").arg(i, 3, 10, QLatin1Char('0'));
}

// Builds count rows numbered from 1. Only the student name differs between rows; every other
// column repeats the same value.
QList<QHash<QString, QString>> rows(const std::array<QString, 6>& fields, int count)
{
    QList<QHash<QString, QString>> list;
    for (int i = 1; i <= count; ++i)
        list.append({{fields[0], nameOf(i)},
                     {fields[1], QStringLiteral("CMEI PEQUENO PRINCIPE")},
                     {fields[2], QStringLiteral("MATERNAL II")},
                     {fields[3], QStringLiteral("MATUTINO")},
                     {fields[4], QStringLiteral("(64)99901-2233")},
                     {fields[5], QStringLiteral("(64)98877-1100")}});
    return list;
}

class PrintedList : public ::testing::Test
{
protected:
    // Exports to the temporary directory, then reads back each word with its page and box. A
    // failed export is reported but the words are still read. If QN_REPORT_OUT is set,
    // renderPdfToPng is also called with a path in that directory named after the PDF.
    std::vector<PdfWord> exported(const report::Report& list, const QString& name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(list.exportPdf(path));
        auto words = readPdfWords(path);
        const QString keep = qEnvironmentVariable("QN_REPORT_OUT");
        if (!keep.isEmpty())
            renderPdfToPng(keep + QLatin1Char('/') + QFileInfo(path).fileName());
        return words;
    }

    // Deleted with the fixture, so each test's PDFs last only as long as the test.
    QTemporaryDir m_dir;
};

// Highest page number among the words, or 0 when there are none. A trailing page with no words
// would not be counted.
int pagesIn(const std::vector<PdfWord>& words)
{
    int pages = 0;
    for (const PdfWord& w : words)
        pages = std::max(pages, w.page);
    return pages;
}

// The same list for either dataset: only the fields differ.
class GeneralList : public PrintedList, public ::testing::WithParamInterface<std::array<QString, 6>>
{
};

TEST_P(GeneralList, PrintsTheColumnsWhereTheLayoutPlacesThem)
{
    const auto& fields = GetParam();
    // Two rows are enough to check both column placement and row spacing.
    const MemoryDataSource source(rows(fields, 2));
    report::Report list;
    documents::buildList(list, source, documents::generalList(fields));
    // The file is named after the second field, so the two datasets write different PDFs.
    const auto words = exported(list, QStringLiteral("lista_") + fields[1]);

    EXPECT_EQ(list.page().orientation, report::Orientation::Landscape);
    // A4 in landscape: 297 wide by 210 high, leaving 277 mm between 10 mm margins.
    EXPECT_EQ(list.page().paperSizeMm(), QSizeF(297, 210));
    EXPECT_EQ(pagesIn(words), 1);
    struct Placed
    {
        QString text;
        double x;
    };
    // Offsets are relative to the left margin. The second "Contato" heading, at 237 mm, is looked
    // up separately below.
    const Placed headings[] = {{QStringLiteral("Nome"), 3},
                               {QStringLiteral("Escola"), 65},
                               {QStringLiteral("Serie"), 116},
                               {QStringLiteral("Turno"), 162},
                               {QStringLiteral("Contato"), 199}};
    for (const Placed& h : headings) {
        const QRectF box = findPhrase(words, h.text);
        ASSERT_FALSE(box.isNull()) << h.text.toStdString();
        EXPECT_NEAR(box.left(), Left + h.x, Tolerance) << h.text.toStdString();
        // Each heading must lie inside the 6 mm headings band that starts at 45 mm.
        EXPECT_GT(box.top(), HeadingsTop);
        EXPECT_LT(box.bottom(), HeadingsTop + 6);
    }
    EXPECT_NEAR(findPhrase(words, QStringLiteral("Contato"), 1, 1).left(), Left + 237, Tolerance);
    const Placed values[] = {{nameOf(1), 3},
                             {QStringLiteral("CMEI PEQUENO PRINCIPE"), 65},
                             {QStringLiteral("MATERNAL II"), 116},
                             {QStringLiteral("MATUTINO"), 162},
                             {QStringLiteral("(64)99901-2233"), 199},
                             {QStringLiteral("(64)98877-1100"), 237}};
    for (const Placed& v : values) {
        const QRectF box = findPhrase(words, v.text);
        ASSERT_FALSE(box.isNull()) << v.text.toStdString();
        EXPECT_NEAR(box.left(), Left + v.x, Tolerance) << v.text.toStdString();
        // Each value of the first row must lie inside the band from 51 to 57 mm.
        EXPECT_GT(box.top(), FirstRowTop);
        EXPECT_LT(box.bottom(), FirstRowTop + 6);
    }
    // Consecutive rows sit exactly one 6 mm detail band apart.
    EXPECT_NEAR(findPhrase(words, nameOf(2)).top() - findPhrase(words, nameOf(1)).top(), 6, 1e-3);

    // Headings bold 9 pt, values 7 pt.
    report::TextMetrics metrics;
    // Comparing the printed width of the same word against font metrics shows which font and size
    // were used.
    EXPECT_NEAR(findPhrase(words, QStringLiteral("Escola")).width(),
                metrics.widthMm(report::boldFont(9), QStringLiteral("Escola")), Tolerance);
    EXPECT_NEAR(findPhrase(words, QStringLiteral("MATUTINO")).width(),
                metrics.widthMm(report::regularFont(7), QStringLiteral("MATUTINO")), Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Datasets, GeneralList, ::testing::Values(kRegistrationFields, kRequestFields),
                         [](const auto& info) { return info.param[1].toStdString(); });

TEST_F(PrintedList, TheLetterheadAndTitleOnEveryPageTheHeadingsOnceTheRowsInOrder)
{
    // 23 rows fit under the headings of the first page, 24 on the next ones.
    const MemoryDataSource source(rows(kRegistrationFields, 50));
    report::Report list;
    documents::buildList(list, source, documents::generalList(kRegistrationFields));

    const report::ReportLayout layout = list.layout();
    // 50 rows split 23 + 24 + 3, so three pages. On page 1 the rows fill 51 + 23 × 6 = 189 mm; on
    // later pages 45 + 24 × 6 = 189 mm, which is where the footer starts.
    ASSERT_EQ(layout.pages.size(), 3u);
    int row = 0;
    for (const report::LayoutPage& page : layout.pages) {
        SCOPED_TRACE(page.number);
        const auto header = page.bandsOfType(BandType::PageHeader);
        ASSERT_EQ(header.size(), 1u);
        // The header band spans the full width between margins: 297 − 2 × 10 = 277 mm.
        EXPECT_EQ(header[0]->rectMm, QRectF(10, 10, 277, 35));
        EXPECT_TRUE(header[0]->band->frame().any());
        const auto* letterhead = page.findNamed(QStringLiteral("letterhead"));
        ASSERT_NE(letterhead, nullptr);
        // The letterhead sits 36 mm in from the margin and 2 mm below the band top, and is 182 ×
        // 31 mm.
        EXPECT_EQ(letterhead->rectMm, QRectF(Left + 36, HeaderTop + 2, 182, 31));
        const auto* title = page.findText(QStringLiteral("RELATORIO GERAL"));
        ASSERT_NE(title, nullptr);
        // The title is centred horizontally on the letterhead and lies wholly within it.
        EXPECT_NEAR(title->rectMm.center().x(), letterhead->rectMm.center().x(), 1e-6);
        EXPECT_TRUE(letterhead->rectMm.contains(title->rectMm));
        EXPECT_EQ(title->item->colour, QColor(Qt::red));
        EXPECT_EQ(title->item->background, QColor(Qt::white));
        EXPECT_TRUE(title->item->font.bold);
        EXPECT_EQ(title->item->font.pointSize, 14);

        const auto headings = page.bandsOfType(BandType::ColumnHeader);
        // Column headings appear only on the first page.
        ASSERT_EQ(headings.size(), page.number == 1 ? 1u : 0u);
        if (page.number == 1) {
            EXPECT_EQ(headings[0]->rectMm, QRectF(10, HeadingsTop, 277, 6));
            EXPECT_EQ(headings[0]->band->background(), QColor(192, 192, 192));
            EXPECT_TRUE(headings[0]->band->frame().any());
        }
        const auto details = page.bandsOfType(BandType::Detail);
        EXPECT_EQ(details.size(), page.number == 1 ? 23u : page.number == 2 ? 24u : 3u);
        for (const report::PlacedBand* detail : details) {
            // Detail bands carry the source row index, counting from 0 without gaps across page
            // breaks.
            EXPECT_EQ(detail->row, row++);
            EXPECT_NEAR(detail->rectMm.height(), 6, 1e-9);
            EXPECT_TRUE(detail->band->frame().any());
        }
        const auto footer = page.bandsOfType(BandType::PageFooter);
        ASSERT_EQ(footer.size(), 1u);
        // 189 + 11 = 200 mm, which is the page height of 210 mm minus the 10 mm bottom margin.
        EXPECT_EQ(footer[0]->rectMm, QRectF(10, 189, 277, 11));
    }
    EXPECT_EQ(row, 50);

    const auto words = exported(list, QStringLiteral("lista_paginas"));
    ASSERT_EQ(pagesIn(words), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(countPhrase(words, QStringLiteral("RELATORIO GERAL"), page), 1) << page;
        // Checks the same thing in the PDF: the title once on every page, the headings only on
        // page 1.
        EXPECT_EQ(countPhrase(words, QStringLiteral("Nome"), page), page == 1 ? 1 : 0) << page;
    }
    // Top to bottom, page after page, in the source's order.
    int lastPage = 1;
    double lastTop = 0;
    for (int i = 1; i <= 50; ++i) {
        int page = 0;
        QRectF box;
        // Takes the first page holding the name. Each name must come later in reading order than
        // the name before it.
        for (int p = 1; p <= 3 && box.isNull(); ++p)
            if (!(box = findPhrase(words, nameOf(i), p)).isNull())
                page = p;
        ASSERT_FALSE(box.isNull()) << i;
        EXPECT_TRUE(page > lastPage || (page == lastPage && box.top() > lastTop)) << i;
        EXPECT_NEAR(box.left(), Left + 3, Tolerance);
        lastPage = page;
        lastTop = box.top();
    }
    // the next page starts right under its page header
    const QRectF next = findPhrase(words, nameOf(24), 2);
    // Row 24 is the first on page 2 and takes the place that the headings band holds on page 1.
    EXPECT_GT(next.top(), HeadingsTop);
    EXPECT_LT(next.bottom(), HeadingsTop + 6);
}

TEST_F(PrintedList, AnEmptyListPrintsItsHeaderBands)
{
    // A source with no rows still yields one page.
    const MemoryDataSource none;
    report::Report list;
    documents::buildList(list, none, documents::generalList(kRegistrationFields));
    const report::ReportLayout layout = list.layout();
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].bandsOfType(BandType::PageHeader).size(), 1u);
    EXPECT_EQ(layout.pages[0].bandsOfType(BandType::ColumnHeader).size(), 1u);
    EXPECT_TRUE(layout.pages[0].bandsOfType(BandType::Detail).empty());
    EXPECT_EQ(layout.pages[0].bandsOfType(BandType::PageFooter).size(), 1u);

    const auto words = exported(list, QStringLiteral("lista_vazia"));
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    // Only the title and headings print; the "Contato" heading appears twice, once for each
    // contact column. No detail words appear, and the footer prints none.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("RELATORIO"), QStringLiteral("GERAL"), QStringLiteral("Nome"),
                           QStringLiteral("Escola"), QStringLiteral("Serie"), QStringLiteral("Turno"),
                           QStringLiteral("Contato"), QStringLiteral("Contato")}));
}

TEST_F(PrintedList, EachValueIsCutToItsColumn)
{
    const QString longName = QStringLiteral(
        "MARIA EDUARDA DOS SANTOS OLIVEIRA FERREIRA DE ALBUQUERQUE CAVALCANTI MONTEIRO DA SILVA");
    const QString longSchool = QStringLiteral("E.M. JOAO BATISTA DE OLIVEIRA E SOUZA FILHO DA SERRA");
    // The long school name is also put in the series column, so a third column's cut is tested.
    auto list = rows(kRegistrationFields, 1);
    list[0][QStringLiteral("NOME_ALUNO")] = longName;
    list[0][QStringLiteral("NOME_ESCOLA")] = longSchool;
    list[0][QStringLiteral("NOME_SERIE")] = longSchool;
    const MemoryDataSource source(list);
    report::Report document;
    documents::buildList(document, source, documents::generalList(kRegistrationFields));
    const report::ReportLayout layout = document.layout();

    report::TextMetrics metrics;
    const struct
    {
        QString field;
        QString full;
        double width;
    } cases[] = {
        // 63, 51 and 47 mm would reach the next column: cut half a millimetre before it
        {QStringLiteral("NOME_ALUNO"), longName, 61.5},
        {QStringLiteral("NOME_ESCOLA"), longSchool, 50.5},
        {QStringLiteral("NOME_SERIE"), longSchool, 45.5},
    };
    for (const auto& c : cases) {
        const auto* item = layout.pages[0].findNamed(c.field);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->rectMm.width(), c.width, 1e-9);
        // The printed text must be a shorter prefix of the full value that fits the box, while one
        // more character would not. So the cut keeps the longest prefix that fits.
        EXPECT_TRUE(c.full.startsWith(item->text()));
        EXPECT_LT(item->text().size(), c.full.size());
        EXPECT_LE(metrics.widthMm(report::regularFont(7), item->text()), c.width);
        // one more character would not fit
        EXPECT_GT(metrics.widthMm(report::regularFont(7), c.full.left(item->text().size() + 1)), c.width);
    }
    // On the page every value ends before the next column begins.
    const auto words = exported(document, QStringLiteral("lista_cortada"));
    // The starts of the school, series and shift columns, which the cut values must not reach.
    const double columnStarts[] = {Left + 65, Left + 116, Left + 162};
    for (const PdfWord& w : words) {
        // Words above the first row belong to the header and headings, so they are not checked.
        if (w.rectMm.top() < FirstRowTop)
            continue;
        for (double start : columnStarts)
            EXPECT_FALSE(w.rectMm.left() < start - Tolerance && w.rectMm.right() > start)
                << w.text.toStdString();
    }
    // After the cut, the start of the school name is still printed.
    EXPECT_FALSE(findPhrase(words, QStringLiteral("E.M. JOAO")).isNull());
}

TEST_F(PrintedList, OtherColumnsFontsAndAPortraitPage)
{
    documents::ListLayout layout;
    layout.title = QStringLiteral("LISTA DE TESTE");
    layout.orientation = report::Orientation::Portrait;
    // Each column's third value is its offset from the left margin, as the Telefone and name
    // positions checked below confirm.
    layout.columns = {{QStringLiteral("Aluno"), QStringLiteral("NOME_ALUNO"), 5, 80},
                      {QStringLiteral("Telefone"), QStringLiteral("CONTATO_1"), 120, 40}};
    layout.headingFont = report::boldFont(11);
    layout.rowFont = report::regularFont(9);
    const MemoryDataSource source(rows(kRegistrationFields, 60));
    report::Report list;
    documents::buildList(list, source, layout);
    // The portrait page is A4 at 210 × 297 mm.
    EXPECT_EQ(list.page().paperSizeMm(), QSizeF(210, 297));

    const auto words = exported(list, QStringLiteral("lista_retrato"));
    // 277 mm of page: 35 header, 6 headings, 11 footer leave 37 rows on the first page.
    EXPECT_EQ(pagesIn(words), 2);
    const QRectF title = findPhrase(words, QStringLiteral("LISTA DE TESTE"));
    // Centred on the portrait page's width of 210 mm, at 105 mm.
    EXPECT_NEAR(title.center().x(), 105, Tolerance);
    EXPECT_EQ(countPhrase(words, QStringLiteral("LISTA DE TESTE"), 2), 1);
    EXPECT_NEAR(findPhrase(words, QStringLiteral("Telefone")).left(), Left + 120, Tolerance);
    EXPECT_NEAR(findPhrase(words, nameOf(37)).left(), Left + 5, Tolerance);
    EXPECT_FALSE(findPhrase(words, nameOf(38), 2).isNull());
    report::TextMetrics metrics;
    EXPECT_NEAR(findPhrase(words, QStringLiteral("Aluno")).height(),
                metrics.lineHeightMm(report::boldFont(11)), 0.5);
    EXPECT_NEAR(findPhrase(words, QStringLiteral("(64)99901-2233")).width(),
                metrics.widthMm(report::regularFont(9), QStringLiteral("(64)99901-2233")), Tolerance);
    // Fields not named in the layout's columns are not printed, even though the source has them.
    EXPECT_EQ(countPhrase(words, QStringLiteral("MATUTINO")), 0);
}

} // namespace
