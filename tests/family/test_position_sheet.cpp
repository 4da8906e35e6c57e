// The family's position sheet: its position, the URGENTE ahead, its history in plain words, and
// no name or document; printed from the register and the console.
#include "PdfWords.h"

#include "console/U_pesquisa_relatorios.h"
#include "documents/Document.h"
#include "documents/U_posicao_pedido.h"
#include "platform/report/Report.h"
#include "referral/U_Cad_Alunos.h"
#include "requests/PositionSheet.h"
#include "tests/family/FamilyFixture.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

// Fixture that turns each previewed document into searchable text. The screens call m_preview
// through a forwarding lambda, so keepSheets must run before anything is previewed: an empty
// std::function throws bad_function_call when called. sheets holds one joined string per preview,
// in preview order, and lastPdf names the most recent export so it can be rendered or kept.
class PositionSheet : public FamilyTest
{
protected:
    // Words of every sheet previewed, one text per sheet.
    void keepSheets()
    {
        // ASSERT inside this lambda returns only from the lambda, so a wrong form or a failed
        // export is still recorded as a test failure, but the test's own code goes on running.
        m_preview = [this](const documents::Document& document, QWidget*) {
            ASSERT_EQ(document.objectName(), QStringLiteral("Frm_Posicao_Pedido"));
            // The file number is the count of sheets already kept, so the first preview writes
            // folha0.pdf and the second folha1.pdf, and no export overwrites an earlier one.
            const QString pdf = m_dir.filePath(QStringLiteral("folha%1.pdf").arg(sheets.size()));
            ASSERT_TRUE(document.QuickRep1().exportPdf(pdf));
            QStringList words;
            for (const PdfWord& word : readPdfWords(pdf))
                words << word.text;
            // Words are joined with single spaces so that phrases spread over several PDF words,
            // such as "3º de 4", can be found with contains.
            sheets << words.join(u' ');
            lastPdf = pdf;
        };
    }
    QTemporaryDir m_dir;
    std::function<void(const documents::Document&, QWidget*)> m_preview;
    QStringList sheets;
    QString lastPdf;
};

TEST_F(PositionSheet, PositionUrgentAheadAndHistoryOfEachRequest)
{
    addChildren();
    // Marking 90001 URGENTE puts it ahead of every other request, so the positions below are read
    // after this change and not in the seeded order.
    exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'URGENTE' where CODIGO = 90001"));
    const struct
    {
        int code;
        const char* position;
        // -1 marks a request with no standing at all; the check below expects standing to be
        // absent exactly then.
        int urgentAhead; // -1: not waiting
        // An empty history skips the comparison, so only 90001's full history is checked.
        QStringList history;
    } cases[] = {
        // now the oldest URGENTE: first, nobody urgent ahead
        {90001,
         "1º de 4",
         0,
         {QStringLiteral("<hoje>: pedido registrado com o status AGUARDANDO"),
          QStringLiteral("<hoje>: escola pedida: E.M. FAMILIA TESTE"),
          QStringLiteral("<hoje>: série pedida: 1° PERIODO"),
          QStringLiteral("<hoje>: turno pedido: MATUTINO"),
          QStringLiteral("<hoje>: status mudou de AGUARDANDO para URGENTE")}},
        {90004, "3º de 4", 2, {}},
        {90003, "4º de 4", 3, {}},
        {90005, "fora da fila de espera (status ESTUDANDO)", -1, {}},
    };
    // History lines carry the database's current date, while now() is the test clock (11/12/2026
    // 14:35 on the printed sheet), so the placeholder is filled with the real date.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); // the database's stamp
    for (const auto& c : cases) {
        const std::optional<requests::PositionSheetData> data =
            requests::positionSheetData(dm->conexao, c.code, now());
        ASSERT_TRUE(data) << c.code;
        EXPECT_EQ(requests::positionText(*data), QString::fromUtf8(c.position)) << c.code;
        EXPECT_EQ(data->standing.has_value(), c.urgentAhead >= 0) << c.code;
        if (data->standing) {
            EXPECT_EQ(data->standing->urgentAhead, c.urgentAhead) << c.code;
        }
        if (!c.history.isEmpty()) {
            QStringList history = c.history;
            history.replaceInStrings(QStringLiteral("<hoje>"), today);
            EXPECT_EQ(data->history, history) << c.code;
        }
    }
    // An unknown protocol yields an empty optional instead of a sheet.
    EXPECT_FALSE(requests::positionSheetData(dm->conexao, 123456, now())); // no such request
}

TEST_F(PositionSheet, PrintedFromTheRegisterWithoutNameOrDocument)
{
    addChildren();
    TFrm_Cad_Aluno screen;
    // The fixed clock makes the "Impresso em" line predictable.
    screen.setClock(&ScreenTest::now);
    keepSheets();
    screen.setPreview([this](const documents::Document& d, QWidget* p) { m_preview(d, p); });
    showScreen(&screen);
    // The action prints for the current record of cdsaluno, so locating 90003 first picks which
    // request's sheet comes out.
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 90003, false, false));
    screen.findChild<QAction*>(QStringLiteral("FolhaPosicao1"))->trigger();
    ASSERT_EQ(sheets.size(), 1);
    const QString sheet = sheets.front();
    for (const char* expected :
         {"POSIÇÃO NA FILA DE ESPERA", "Protocolo: 90003", "Criança: A. S.", "3º de 4",
          "2 pedido(s) URGENTE à frente", "Impresso em 11/12/2026 às 14:35", "E.M. FAMILIA TESTE",
          "pedido registrado com o status AGUARDANDO", "URGENTE primeiro"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(expected))) << expected << "\n" << sheet.toStdString();
    // Besides the full name, its single words are checked, so the sheet may show the child only as
    // initials ("A. S."). The documents and the telephone must not appear either.
    for (const char* secret :
         {"ANA DOS SANTOS", "ANA", "SANTOS", "390.533.447-05", "222.333.444-55", "3212-3344"})
        EXPECT_FALSE(sheet.contains(QString::fromUtf8(secret))) << secret;
    renderPdfToPng(lastPdf, 80);
    // Setting QN_KEEP_PDF keeps a copy of the sheet at that path for looking at by hand.
    if (!qEnvironmentVariableIsEmpty("QN_KEEP_PDF"))
        QFile::copy(lastPdf, qEnvironmentVariable("QN_KEEP_PDF"));
    leave(&screen);
}

TEST_F(PositionSheet, PrintedFromTheConsoleForTheRequestSelected)
{
    addChildren();
    TFrm_Pesquisas console;
    console.setClock(&ScreenTest::now);
    keepSheets();
    console.setPreview([this](const documents::Document& d, QWidget* p) { m_preview(d, p); });
    showScreen(&console);
    ASSERT_TRUE(dm->cdsaluno->locate(QStringLiteral("CODIGO"), 90004, false, false));
    // In the console, 90004 is 2º de 4 with only 90002 URGENTE ahead, since this test does not
    // make 90001 urgent.
    click(&console, "btn_folha_posicao");
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets.front().contains(QStringLiteral("Protocolo: 90004"))) << sheets.front().toStdString();
    EXPECT_TRUE(sheets.front().contains(QStringLiteral("2º de 4")));
    EXPECT_TRUE(sheets.front().contains(QStringLiteral("1 pedido(s) URGENTE à frente")));
    leave(&console);
}

// A request referred through a seat given from the queue says where its seat is: reserved with
// the family's deadline, or confirmed; a released seat is not shown.
TEST_F(PositionSheet, ShowsTheSeatReservedOrConfirmedForTheRequest)
{
    addChildren();
    // Two seats for the fixture's own school, grade and shift, so the expected place text is built
    // from those three values.
    exec(
        QStringLiteral("insert into VAGAS (VAGA_CODIGO, ESCOLA, SERIE, TURNO, QTD_VAGAS) values (9801, '%1', "
                       "'%2', '%3', 2)")
            .arg(school(), grade(), shift()));
    // ENCAMINHADO takes both requests out of the waiting queue, which leaves the seat as what the
    // sheet reports.
    exec(QStringLiteral("update ENCAMINHAMENTO set STATUS = 'ENCAMINHADO' where CODIGO in (90003, 90004)"));
    exec(QStringLiteral(
        "insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, SITUACAO, PRAZO) "
        "values (9901, 9801, 90004, 'RESERVADA', '2026-12-16')"));
    // The released reservation has no deadline. The check below expects it to give no seat line at
    // all.
    exec(QStringLiteral("insert into VAGA_RESERVA (CODIGO, VAGA_CODIGO, CODIGO_ENCAMINHAMENTO, SITUACAO) "
                        "values (9902, 9801, 90003, 'LIBERADA')"));
    const QString place = QStringLiteral("E.M. FAMILIA TESTE / 1° PERIODO / MATUTINO");

    // An empty string stands both for a missing sheet and for a sheet without a seat. The
    // EXPECT_TRUE tells the two apart.
    auto seatLine = [this](int code) {
        const std::optional<requests::PositionSheetData> data =
            requests::positionSheetData(dm->conexao, code, now());
        EXPECT_TRUE(data) << code;
        return data && data->seat ? requests::seatText(*data->seat) : QString();
    };
    EXPECT_EQ(seatLine(90004),
              QStringLiteral("Vaga RESERVADA em ") + place + QStringLiteral("; comparecer até 16/12/2026"));
    EXPECT_EQ(seatLine(90003), QString()) << "a released seat";
    EXPECT_EQ(seatLine(90001), QString()) << "a request without a seat";

    // The document is built directly, without a screen. The deadline is stored as 2026-12-16 and
    // has to print as 16/12/2026.
    const auto sheet = documents::positionSheetFor(dm->conexao, 90004, now(), nullptr);
    ASSERT_TRUE(sheet);
    const QString pdf = m_dir.filePath(QStringLiteral("vaga.pdf"));
    ASSERT_TRUE(sheet->QuickRep1().exportPdf(pdf));
    QStringList words;
    for (const PdfWord& word : readPdfWords(pdf))
        words << word.text;
    EXPECT_TRUE(words.join(u' ').contains(QStringLiteral("comparecer até 16/12/2026")))
        << words.join(u' ').toStdString();

    // Once the seat is CONFIRMADA, the "comparecer até" deadline is no longer part of the text.
    exec(QStringLiteral("update VAGA_RESERVA set SITUACAO = 'CONFIRMADA' where CODIGO = 9901"));
    EXPECT_EQ(seatLine(90004), QStringLiteral("Vaga CONFIRMADA em ") + place);
}

} // namespace
