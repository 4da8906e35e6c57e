// The console's documents: the referral documents of the request selected in its grid.
#include "PdfWords.h"

#include "platform/widgets/DBGrid.h"
#include "referral/ReferralDocument.h"
#include "tests/console/ConsoleFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <map>

namespace {

constexpr double Tolerance = 0.3; // mm
// Where the title band of every referral document starts on the page.
constexpr double Left = 10;
constexpr double TitleTop = 49;

class Documents : public ConsoleTest
{
protected:
    // Every document previewed goes to PDF; its words are kept by the document's name.
    void exportEveryPreview()
    {
        onPreview = [this](const referral::ReferralDocument& document) {
            const QString path = m_dir.filePath(document.objectName() + QStringLiteral(".pdf"));
            ASSERT_TRUE(document.QuickRep1().exportPdf(path));
            words[document.objectName()] = readPdfWords(path);
        };
    }
    void selectRow(int row)
    {
        auto* grid = w<dbw::DBGrid>("dbgrid_aluno");
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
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

TEST_F(Documents, EachButtonPrintsTheRequestSelectedInTheGrid)
{
    exportEveryPreview();
    open();
    pick(w("edtStatus"), QStringLiteral("AGUARDANDO"));
    click(console.get(), "btn_filtra_status");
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
        previewed.clear();
        click(console.get(), c.button);
        ASSERT_EQ(previewed, QStringList{QLatin1String(c.document)});
        const std::vector<PdfWord>& page = words[QLatin1String(c.document)];
        const QRectF box = findPhrase(page, name);
        ASSERT_FALSE(box.isNull()) << name.toStdString();
        EXPECT_NEAR(box.left(), Left + c.name.x(), Tolerance);
        EXPECT_NEAR(box.top(), TitleTop + c.name.y(), Tolerance);
        EXPECT_GE(countPhrase(page, school), 1);
        EXPECT_EQ(countPhrase(page, president), c.signedByPresident ? 1 : 0);
        // printing moves nothing
        EXPECT_EQ(dm->cdsaluno->recNo(), 3);
        EXPECT_EQ(filter(), QStringLiteral("status = 'AGUARDANDO'"));
    }
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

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

} // namespace
