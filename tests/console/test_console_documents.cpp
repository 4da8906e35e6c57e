// The console's documents: the referral documents of the request selected in its grid.
#include "PdfWords.h"

#include "documents/Document.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"
#include "tests/console/ConsoleFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <map>

namespace {

// Allowed gap, in the units of rectMm, between where a word is expected and where the PDF reader
// places it; every position check below compares within this margin.
constexpr double Tolerance = 0.3; // mm
// Where the title band of every referral document starts on the page.
constexpr double Left = 10;
// Each case's name offset is added to Left and TitleTop, so a name at {8, 36} is expected to start
// at 18 across and 85 down.
constexpr double TitleTop = 49;

// Adds a scratch directory for exported PDFs and the words read back from them, so tests can check
// both what each document prints and where.
class Documents : public ConsoleTest
{
protected:
    // Every document previewed goes to PDF; its words are kept by the document's name.
    void exportEveryPreview()
    {
        // Replaces any earlier handler; the fixture's preview hook still records the document's
        // name in previewed before calling it.
        onPreview = [this](const documents::Document& document) {
            const QString path = m_dir.filePath(document.objectName() + QStringLiteral(".pdf"));
            // An ASSERT here only leaves the lambda, so a failed export stores nothing and the
            // test's later lookup through operator[] gets an empty word list.
            ASSERT_TRUE(document.QuickRep1().exportPdf(path));
            // Keyed by objectName, so a second preview of the same document overwrites the first
            // one's words.
            words[document.objectName()] = readPdfWords(path);
        };
    }
    // Selects with a real click on column 1 of the row rather than moving the dataset directly, so
    // the grid's own click handling must move cdsaluno; the ASSERT checks that it did.
    void selectRow(int row)
    {
        auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Lets the handling of the click reach the dataset before recNo is read.
        QApplication::processEvents();
        ASSERT_EQ(dm->cdsaluno->recNo(), row);
    }
    QString current(const char* field) const
    {
        return dm->cdsaluno->fieldByName(QLatin1String(field)).displayText();
    }

    QTemporaryDir m_dir;
    std::map<QString, std::vector<PdfWord>> words;
};

// Filters to one status, selects the fourth row, then presses each referral button in turn and
// checks the document's name, where the child's name lands, the school, and whether the president
// appears.
TEST_F(Documents, EachButtonPrintsTheRequestSelectedInTheGrid)
{
    exportEveryPreview();
    open();
    pick(w("edtStatus"), QStringLiteral("AGUARDANDO"));
    click(console.get(), "btn_filtra_status");
    // Row 3 must exist, so at least four requests must match the filter.
    ASSERT_GE(dm->cdsaluno->recordCount(), 4);
    selectRow(3);
    const QString name = current("NOME_ALUNO");
    const QString school = current("NOME_ESCOLAS");
    const QString president = dm->cdspresidente->fieldByName(QStringLiteral("NOME_PRESIDENTE")).asString();
    ASSERT_FALSE(president.isEmpty());

    const struct
    {
        const char* button;
        const char* document;
        QPointF name; // where the child's name starts in the title band
        bool signedByPresident;
    } cases[] = {
        {"btn_encaminhamento_completo", "Frm_encaminhamento_vaga", {8, 36}, true},
        {"btn_encaminhamento_preenchido", "Frm_escaminhamento_vaga_Preenchido", {8, 36}, false},
        {"btn_encaminhamento_espera", "Frm_Procura_Vaga", {25, 28}, false},
        {"Button6", "Frm_Rel_Declaracao_nao_ha_vagas", {39, 85}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared per case, so the equality shows that each button previews exactly one document.
        previewed.clear();
        click(console.get(), c.button);
        ASSERT_EQ(previewed, QStringList{QLatin1String(c.document)});
        const std::vector<PdfWord>& page = words[QLatin1String(c.document)];
        const QRectF box = findPhrase(page, name);
        ASSERT_FALSE(box.isNull()) << name.toStdString();
        EXPECT_NEAR(box.left(), Left + c.name.x(), Tolerance);
        EXPECT_NEAR(box.top(), TitleTop + c.name.y(), Tolerance);
        EXPECT_GE(countPhrase(page, school), 1);
        // The president's name is printed once on the documents the president signs and never on
        // the others.
        EXPECT_EQ(countPhrase(page, president), c.signedByPresident ? 1 : 0);
        // printing moves nothing
        EXPECT_EQ(dm->cdsaluno->recNo(), 3);
        EXPECT_EQ(filter(), QStringLiteral("status = 'AGUARDANDO'"));
    }
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// The full referral prints ANO_VIGENTE on the heading's line, starting near 170 across (Left 10
// plus 160).
TEST_F(Documents, TheFullReferralCarriesThePresidentsYear)
{
    exportEveryPreview();
    open();
    selectRow(1);
    click(console.get(), "btn_encaminhamento_completo");
    const std::vector<PdfWord>& page = words[QStringLiteral("Frm_encaminhamento_vaga")];
    const QString year = dm->cdspresidente->fieldByName(QStringLiteral("ANO_VIGENTE")).asString();
    const QRectF heading = findPhrase(page, QStringLiteral("ENCAMINHAMENTO PARA MATRICULA -"));
    const QRectF printedYear = findPhrase(page, year);
    ASSERT_FALSE(heading.isNull());
    ASSERT_FALSE(printedYear.isNull());
    EXPECT_NEAR(printedYear.left(), Left + 160, Tolerance);
    EXPECT_NEAR(printedYear.top(), heading.top(), Tolerance);
    EXPECT_FALSE(findPhrase(page, current("NOME_ALUNO")).isNull());
}

// The child's names as the list prints them: the words of each line left of the school column.
QStringList printedNames(const std::vector<PdfWord>& words)
{
    constexpr double FirstRowTop = 51; // under the page header and, on the first page, the headings
    // Words starting at or right of 75 across belong to the school column; taking off Tolerance
    // keeps a school word drawn slightly left of 75 out of the names.
    constexpr double SchoolColumn = Left + 65 - Tolerance;
    QStringList names;
    int page = 0;
    double top = -1;
    // A word joins the previous name only when it is on the same page and its top is within 0.5 of
    // that name's first word, so the words of one line must arrive one after another.
    for (const PdfWord& word : words) {
        // Skips the school column, anything above 45 on every page, and on page 1 anything above
        // 51, where the headings sit.
        if (word.rectMm.left() >= SchoolColumn || word.rectMm.top() < FirstRowTop - 6 ||
            (word.page == 1 && word.rectMm.top() < FirstRowTop))
            continue;
        // page starts at 0 and top at -1, so the first word kept always starts a new name.
        if (word.page != page || std::abs(word.rectMm.top() - top) > 0.5) {
            names << word.text;
            page = word.page;
            top = word.rectMm.top();
        } else {
            names.last() += u' ' + word.text;
        }
    }
    return names;
}

// Filters by the benefit, prints the general table, and checks its pages, letterhead, column
// header and the order of the names.
TEST_F(Documents, TheTablePrintsTheRequestsInViewByDateUnderTheLetterheadOfEveryPage)
{
    const int rows = count(QStringLiteral("RECEBE_S_N = 'SIM' and NOME_ALUNO is not null"));
    // 23 + 24 = 47 rows fill two pages exactly, so more rows force a third page.
    ASSERT_GT(rows, 23 + 24); // more than two pages
    int pages = 0;
    onPreview = [&](const documents::Document& document) {
        const report::ReportLayout layout = document.QuickRep1().layout();
        pages = static_cast<int>(layout.pages.size());
        for (const report::LayoutPage& page : layout.pages) {
            EXPECT_NE(page.findNamed(QStringLiteral("letterhead")), nullptr) << page.number;
            // The column header band appears on page 1 only.
            EXPECT_EQ(page.bandsOfType(report::BandType::ColumnHeader).size(), page.number == 1 ? 1u : 0u);
        }
        const QString path = m_dir.filePath(QStringLiteral("tabela.pdf"));
        ASSERT_TRUE(document.QuickRep1().exportPdf(path));
        words[document.objectName()] = readPdfWords(path);
    };
    open();
    pick(w("db_bolsa_familia"), QStringLiteral("SIM"));
    click(console.get(), "btn_filtra_bf");
    ASSERT_EQ(total(), QString::number(rows));
    selectRow(5); // the list prints every request in view, whichever is selected
    click(console.get(), "Button1");
    ASSERT_EQ(previewed, QStringList{QStringLiteral("Frm_Rel_Geral_Aluno_Cadastrado")});

    QStringList expected;
    const int name = dm->cdsaluno->fieldIndex(QStringLiteral("NOME_ALUNO"));
    const int served = dm->cdsaluno->fieldIndex(QStringLiteral("DATA_ATENDIMENTO"));
    // Builds the expected names in dataset order, checking along the way that no row's
    // DATA_ATENDIMENTO comes before the previous row's.
    for (int row = 0; row < dm->cdsaluno->recordCount(); ++row) {
        expected << dm->cdsaluno->value(row, name).toString();
        if (row > 0) {
            EXPECT_LE(dm->cdsaluno->value(row - 1, served).toDate(),
                      dm->cdsaluno->value(row, served).toDate());
        }
    }
    const std::vector<PdfWord>& printed = words[QStringLiteral("Frm_Rel_Geral_Aluno_Cadastrado")];
    EXPECT_EQ(printedNames(printed).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // Ceiling division of the rows after the first 23: with 50 rows, (50 - 23 + 23) / 24 = 2, plus
    // the first page gives 3.
    EXPECT_EQ(pages, 1 + (rows - 23 + 24 - 1) / 24); // 23 rows on the first page, 24 on the others
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(countPhrase(printed, QStringLiteral("RELATORIO GERAL"), page), 1) << page;
    EXPECT_EQ(dm->cdsaluno->recNo(), 5);
}

// An empty view still prints one page with the title and the Escola heading, and printedNames
// finds no row on it.
TEST_F(Documents, TheTableWithNothingInViewPrintsItsHeadings)
{
    exportEveryPreview();
    open();
    typeInto(w<QLineEdit>("edtbuscanome"), QStringLiteral("NINGUEM COM ESTE NOME"));
    ASSERT_EQ(dm->cdsaluno->recordCount(), 0);
    click(console.get(), "Button1");
    const std::vector<PdfWord>& printed = words[QStringLiteral("Frm_Rel_Geral_Aluno_Cadastrado")];
    EXPECT_EQ(countPhrase(printed, QStringLiteral("RELATORIO GERAL")), 1);
    EXPECT_FALSE(findPhrase(printed, QStringLiteral("Escola")).isNull());
    EXPECT_TRUE(printedNames(printed).isEmpty());
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

} // namespace
