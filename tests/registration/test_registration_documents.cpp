// The registration form with its receipt, and the printed list, as the PDF shows them.
#include "PdfWords.h"

#include "common/Deployment.h"
#include "data/U_datamodulo.h"
#include "documents/Document.h"
#include "registration/U_cad_escolar_anual.h"
#include "registration/U_pesq_cad_escolar_anual.h"
#include "tests/registration/AnnualFixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Allowed error, in millimetres, for positions read back from the PDF.
constexpr double Tolerance = 0.3; // mm
// Left edge of the printed body, in millimetres. List names start 3 mm inside it.
constexpr double Left = 10;
constexpr double BodyTop = 49; // under the 39 mm letterhead band

// Adds an address, a work declaration, a proof of address and a disability to CODIGO 3, and gives
// the president a term, so the form has every field filled.
class DocumentTest : public AnnualTest
{
protected:
    void SetUp() override
    {
        AnnualTest::SetUp();
        useKnownRegistrations();
        exec(
            QStringLiteral("update CAD_ESCOLAR_ANUAL set ENDERECO = 'RUA DOS IPES, 120', BAIRRO = 'JARDIM "
                           "PRIMAVERA', DECL_TRABALHO = 'SIM', DECL_ENDERECO = 'LUZ', DEFICIENCIA = 'AUTISMO "
                           "(TEA)' where CODIGO = 3"));
        exec(QStringLiteral("update PRESIDENTE set DATA_VIGENTE = '2026-2028'"));
    }

    // Opens the registration screen and exports what its preview is given.
    void openScreen()
    {
        // Held as a member so that TearDown can destroy it before the base fixture tears down.
        screen = std::make_unique<TFrm_Cad_Escolar_Anual>();
        // The screen reads the time from the fixture's clock, not the system's.
        screen->setClock(&AnnualTest::now);
        // Replaces the preview, so each document the screen would show is exported and read back
        // instead.
        screen->setPreview([this](const documents::Document& document, QWidget*) { keep(document); });
        showScreen(screen.get());
    }
    void keep(const documents::Document& document)
    {
        // A running count keeps file names apart. For example, the second export of a document
        // named X is X_2.pdf inside the temporary folder.
        const QString path =
            m_dir.filePath(QStringLiteral("%1_%2.pdf").arg(document.objectName()).arg(++m_count));
        ASSERT_TRUE(document.QuickRep1().exportPdf(path));
        // Each export replaces words, so a test checks the last document printed.
        words = readPdfWords(path);
        // Counts pages from the report's own layout rather than from the PDF.
        layoutPages = int(document.QuickRep1().layout().pages.size());
        // When QN_REPORT_OUT is set, a PNG of each PDF is also written there under the same file
        // name, for looking at the pages. When it is unset, nothing more is written.
        const QString out = qEnvironmentVariable("QN_REPORT_OUT");
        if (!out.isEmpty())
            renderPdfToPng(out + QLatin1Char('/') + QFileInfo(path).fileName());
    }
    void TearDown() override
    {
        // The screen is destroyed before the base teardown runs.
        screen.reset();
        AnnualTest::TearDown();
    }

    std::unique_ptr<TFrm_Cad_Escolar_Anual> screen;
    std::vector<PdfWord> words;
    int layoutPages = 0;

private:
    // The folder and the PDFs in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
    int m_count = 0;
};

// A caption and, on the same line just after it, its value.
struct FormLine
{
    QString caption;
    QString value; // empty: the caption stands alone
    // Which match of the caption to take, 0 for the first. This is needed for captions that recur,
    // such as Data: on the form and on the receipt.
    int occurrence = 0;
};

// Checks each line: the captions in the order given, top to bottom, and each value right after
// its caption on the same line.
void expectLines(const std::vector<PdfWord>& words, const std::vector<FormLine>& lines)
{
    // Starting at BodyTop makes the first caption fall below the letterhead.
    double lastTop = BodyTop;
    for (const FormLine& line : lines) {
        SCOPED_TRACE(line.caption.toStdString());
        const QRectF caption = findPhrase(words, line.caption, 1, line.occurrence);
        ASSERT_FALSE(caption.isNull());
        // Tops may not go up by more than the tolerance, so captions sharing a line still pass.
        EXPECT_GE(caption.top(), lastTop - Tolerance);
        lastTop = caption.top();
        if (line.value.isEmpty())
            continue;
        bool found = false;
        // Tries each match of the value until one lies on the caption's line, with tops within 1.5
        // mm, and starts no more than 4 mm right of the caption's end. With the caption ending at
        // 60 mm, a value at 62 mm passes and one at 65 mm does not. When the matches run out, the
        // assert stops the check.
        for (int i = 0; !found; ++i) {
            const QRectF value = findPhrase(words, line.value, 1, i);
            ASSERT_FALSE(value.isNull()) << "no " << line.value.toStdString() << " after it";
            found = std::abs(value.top() - caption.top()) < 1.5 &&
                    value.left() > caption.right() - Tolerance && value.left() < caption.right() + 4;
        }
    }
}

TEST_F(DocumentTest, TheFormAndItsReceiptPrintTheCurrentRegistrationLineByLine)
{
    // Fills the enrollment calendar so that the last two lines print dates, shown as dd/MM/yyyy.
    exec(QStringLiteral("update CAD_ESCOLAR_CRON set DATA_I_E_I = '2027-01-11', DATA_F_E_I = '2027-01-22', "
                        "DATA_I_E_F = '2027-01-25', DATA_F_E_F = '2027-02-05'"));
    openScreen();
    // Makes MARIANA's registration, CODIGO 3, the current row before printing.
    ASSERT_TRUE(dm->cds_cad_escolar_anual->locate(QStringLiteral("CODIGO"), 3, false, false));
    screen->FormulriodeCadastroEscolarCMEI1Click();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(layoutPages, 1);

    // The letterhead: the deployment's municipality and state, one source.
    const QString state = deployment::stateName();
    for (const QString& line :
         {deployment::municipalGovernmentName(), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"),
          QString(u"ESTADO DE " + state), deployment::departmentAddress()}) {
        const QRectF box = findPhrase(words, line);
        ASSERT_FALSE(box.isNull()) << line.toStdString();
        EXPECT_LT(box.bottom(), BodyTop) << line.toStdString();
        // Each letterhead line is centred at 10 + 36 + 61.5 = 107.5 mm.
        EXPECT_NEAR(box.center().x(), Left + 36 + 123 / 2.0, Tolerance) << line.toStdString();
    }
    EXPECT_FALSE(findPhrase(words, QStringLiteral("CNPJ: ") + deployment::departmentTaxNumber()).isNull());
    EXPECT_EQ(countPhrase(words, QStringLiteral("MINAS")), 0);

    // The inscription number printed is CONTROLE_INTERNO, which is 2 for this row, not CODIGO 3.
    // The receipt's Assinatura do servidor and Data: are the second matches, the first being on
    // the form.
    expectLines(
        words,
        {
            {QStringLiteral("CADASTRO ESCOLAR -"), QStringLiteral("2026-2028")},
            {QStringLiteral("FICHA DE INSCRIÇÃO DO CANDIDATO - INSCRIÇÃO: Nº"), QStringLiteral("2")},
            {QStringLiteral("Posto:"), QStringLiteral("CMEI PEQUENO PRINCIPE")},
            {QStringLiteral("Municipio: CORMAVI/") + deployment::stateCode(), {}},
            {QStringLiteral("Vaga Solitidada:"), QStringLiteral("MATERNAL III")},
            {QStringLiteral("Nas vagas para creche o responsavel apresentou declaração de traballho?"),
             QStringLiteral("SIM")},
            {QStringLiteral("Nome do(a) Candidato(a):"), known::Mariana},
            {QStringLiteral("nascido(a) em"), QStringLiteral("20/08/2021")},
            {QStringLiteral("(Data base: Candidato que completar a idadte ate 31/03 do ano subsequente)."),
             {}},
            {QStringLiteral("Endereço Completo (Rua):"), QStringLiteral("RUA DOS IPES, 120")},
            {QStringLiteral("Bairro:"), QStringLiteral("JARDIM PRIMAVERA")},
            {QStringLiteral("Contato:"), QStringLiteral("(64)99901-0003")},
            {QStringLiteral("Comprovante de residencia:"), QStringLiteral("LUZ")},
            {QStringLiteral("Informações sobre o tipo de deficiencia e/ou transtornos globais do "
                            "desenvolvimento do candidato"),
             {}},
            {QStringLiteral("Qual?"), QStringLiteral("AUTISMO (TEA)")},
            {QStringLiteral("Assinatura do cadastrante:"), QString(39, u'_')},
            {QStringLiteral("Data:"), QStringLiteral("03/12/2026")},
            {QStringLiteral("Assinatura do servidor responsavel pelo cadastramento"), QString(42, u'_')},
            {QString(87, u'>'), {}},
            {QStringLiteral("RECIBO DE INSCRIÇÃO DO CANDIDATO - GUARDÁ-LO PARA EVENTUAL COMPROVAÇÃO"), {}},
            {QStringLiteral("POSTO:"), QStringLiteral("CMEI PEQUENO PRINCIPE")},
            {QStringLiteral("INSCRIÇÃO Nº"), QStringLiteral("2")},
            {QStringLiteral("Nome do Candidato"), known::Mariana},
            {QStringLiteral("Assinatura do servidor"), QString(39, u'_'), 1},
            {QStringLiteral("Data:"), QStringLiteral("03/12/2026"), 1},
            {QStringLiteral("Vaga Solicitada:"), QStringLiteral("MATERNAL III")},
            {QStringLiteral("QUALQUER INFORMAÇÃO OU DOCUMENTOS FALSO TORNARÁ NULO O CADASTRO DO CANDIDATO"),
             {}},
            {QStringLiteral("ATENÇÃO PARA A DATA DA MATRICULA"), {}},
            {QStringLiteral("> 1º Terá vaga assegurada o candidato cadastrado que efetuara a matricula no "
                            "prazo abaixo.*"),
             {}},
            {QStringLiteral("> 2º - O candidato que não realizar a matrícula no prazo previsto será "
                            "reencaminhado para escola onde houver vaga remanescente."),
             {}},
            {QStringLiteral("*MATRICULA . ED. INFANTIL -"), QStringLiteral("11/01/2027 A 22/01/2027")},
            {QStringLiteral("*MATRICULA ED. FUNDAMENTAL -"), QStringLiteral("25/01/2027 A 05/02/2027")},
        });
    // Twice each: once on the form, once on the receipt.
    for (const QString& twice : {known::Mariana, QStringLiteral("CMEI PEQUENO PRINCIPE"),
                                 QStringLiteral("MATERNAL III"), QStringLiteral("03/12/2026")})
        EXPECT_EQ(countPhrase(words, twice), 2) << twice.toStdString();
    // The cut line of > signs sits between the form and the receipt. The form's INSCRIÇÃO: Nº lies
    // above it, the receipt heading below it, and the receipt's INSCRIÇÃO Nº below that heading.
    const QRectF receipt = findPhrase(words, QStringLiteral("RECIBO DE INSCRIÇÃO"));
    const QRectF cut = findPhrase(words, QString(87, u'>'));
    EXPECT_LT(cut.bottom(), receipt.top());
    EXPECT_LT(findPhrase(words, QStringLiteral("INSCRIÇÃO: Nº")).bottom(), cut.top());
    EXPECT_GT(findPhrase(words, QStringLiteral("INSCRIÇÃO Nº")).top(), receipt.bottom());
    // No other registration is printed; everything stays inside the page's frame.
    EXPECT_EQ(countPhrase(words, known::AnaClara), 0);
    // Every word stays between 10 and 200 mm across the page.
    for (const PdfWord& w : words) {
        EXPECT_GE(w.rectMm.left(), Left) << w.text.toStdString();
        EXPECT_LE(w.rectMm.right(), 200) << w.text.toStdString();
    }
    // The page number at the bottom right.
    const QRectF page =
        findPhrase(words, QStringLiteral("1"), 1, countPhrase(words, QStringLiteral("1")) - 1);
    EXPECT_GT(page.top(), 277);
    EXPECT_GT(page.left(), 180);
}

// An empty calendar prints the labels and the "A" between empty dates; an empty disability
// prints "Qual?" alone.
TEST_F(DocumentTest, EmptyCalendarAndEmptyDisability)
{
    // Registration 1 is printed with no calendar dates set by this test.
    openScreen();
    ASSERT_TRUE(dm->cds_cad_escolar_anual->locate(QStringLiteral("CODIGO"), 1, false, false));
    screen->FormulriodeCadastroEscolarCMEI1Click();
    const struct
    {
        const char* caption;
        QStringList after; // the words that follow it on its line
    } cases[] = {
        {"*MATRICULA . ED. INFANTIL -", {QStringLiteral("A")}},
        {"*MATRICULA ED. FUNDAMENTAL -", {QStringLiteral("A")}},
        {"Qual?", {}},
    };
    for (const auto& c : cases) {
        const QRectF box = findPhrase(words, QString::fromUtf8(c.caption));
        ASSERT_FALSE(box.isNull()) << c.caption;
        QStringList after;
        for (const PdfWord& w : words) {
            // Collects the words on the caption's line, with tops within 1 mm, that lie right of
            // its end, in PDF order.
            if (std::abs(w.rectMm.top() - box.top()) < 1 && w.rectMm.left() > box.right())
                after << w.text;
        }
        EXPECT_EQ(after, c.after) << c.caption;
    }
    // The candidate's name still prints beside its caption.
    expectLines(words, {{QStringLiteral("Nome do(a) Candidato(a):"), known::AnaClara}});
}

// Without any registration the form still prints, its labels with empty values.
TEST_F(DocumentTest, TheFormWithoutARegistration)
{
    // With no rows, the form still prints on one page, receipt included.
    exec(QStringLiteral("delete from CAD_ESCOLAR_ANUAL"));
    openScreen();
    screen->FormulriodeCadastroEscolarCMEI1Click();
    EXPECT_EQ(layoutPages, 1);
    EXPECT_FALSE(findPhrase(words, QStringLiteral("RECIBO DE INSCRIÇÃO DO CANDIDATO")).isNull());
    EXPECT_FALSE(findPhrase(words, QStringLiteral("Nome do Candidato")).isNull());
}

// The list prints the rows in view in the grid's order, and only those.
TEST_F(DocumentTest, TheListPrintsWhatTheGridShows)
{
    // One screen serves all three cases, and each case opens the search dialog again.
    openScreen();
    const struct
    {
        const char* what;
        std::function<void(QWidget*)> narrow;
        int rows;
    } cases[] = {
        {"every row, by registration number",
         [](QWidget* search) {
             // By registration number with every row shown: all 8.
             child<QRadioButton>(search, "radioinscricao")->setChecked(true);
             click(search, "btfiltragem");
         },
         8},
        {"one school",
         [](QWidget* search) {
             // Rows 2, 4 and 7 are at E.M. PAULO FREIRE.
             pick(child<QComboBox>(search, "db_escola_1"), QStringLiteral("E.M. PAULO FREIRE"));
             click(search, "Button2");
         },
         3},
        {"nothing",
         [](QWidget* search) {
             // No known row is at this school, so the printed list is empty.
             pick(child<QComboBox>(search, "db_escola_1"), QStringLiteral("E.M. VILA NOVA"));
             click(search, "Button2");
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList grid;
        // Runs in the search dialog that bntpesquisar opens. It narrows the rows, records the
        // grid's names before filtrar4 prints, then leaves.
        onNextModal([&](QWidget* search) {
            c.narrow(search);
            grid = namesInView();
            click(search, "filtrar4");
            click(search, "btSair");
        });
        click(screen.get(), "bntpesquisar");
        EXPECT_EQ(grid.size(), c.rows);
        // in the grid's order, top to bottom
        double lastTop = 0;
        for (const QString& name : grid) {
            const QRectF box = findPhrase(words, name);
            ASSERT_FALSE(box.isNull()) << name.toStdString();
            EXPECT_GT(box.top(), lastTop) << name.toStdString();
            // Names are printed 3 mm inside the left edge, at 13 mm.
            EXPECT_NEAR(box.left(), Left + 3, Tolerance);
            lastTop = box.top();
        }
        int printedRows = 0;
        // Summing the counts of all eight names shows that no row outside the grid was printed.
        for (const QString& name : {known::AnaClara, known::Antonio, known::Mariana, known::Marcos,
                                    known::Joao, known::Beatriz, known::Carlos, known::SemEscola})
            printedRows += countPhrase(words, name);
        EXPECT_EQ(printedRows, c.rows);
        // the header bands, even for an empty list
        EXPECT_EQ(countPhrase(words, QStringLiteral("RELATORIO GERAL")), 1);
        EXPECT_EQ(countPhrase(words, QStringLiteral("Nome")), 1);
    }
}

} // namespace
