// The public waiting list: places as the queue ranks them, and nothing that names the child or
// the family in the document or the CSV.
#include "PdfWords.h"

#include "documents/Document.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "platform/widgets/CsvExport.h"
#include "referral/U_lista_publica.h"
#include "requests/PublicWaitingList.h"
#include "tests/family/FamilyFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace {

using requests::PublicSection;

// Linear search by school name that returns the first matching section, or null. The pointer stays
// valid only as long as the vector passed in.
const PublicSection* sectionOf(const std::vector<PublicSection>& sections, const QString& school)
{
    for (const PublicSection& section : sections) {
        if (section.school == school)
            return &section;
    }
    return nullptr;
}

TEST_F(FamilyTest, EachWaitingRequestByPositionProtocolAndInitials)
{
    addChildren();
    // waitingRequests reads the rows and publicWaitingList groups them into sections, so
    // standingOf below works on the same grouping the list shows.
    const std::vector<PublicSection> sections =
        requests::publicWaitingList(requests::waitingRequests(dm->conexao));
    const PublicSection* ours = sectionOf(sections, school());
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->grade, grade());
    EXPECT_EQ(ours->shift, shift());
    // The fixture's five children share one section. The ESTUDANDO one is left out, which leaves
    // four lines.
    ASSERT_EQ(ours->lines.size(), 4u); // the one ESTUDANDO does not wait
    const struct
    {
        int code;
        const char* initials;
        QDate birth;
        bool urgent;
    } expected[] = {{90002, "J. P. A.", QDate(2021, 7, 1), true},
                    {90004, "P. H. S.", QDate(2021, 1, 5), true},
                    {90003, "A. S.", QDate(2020, 11, 30), false},
                    {90001, "M. S. S.", QDate(2021, 3, 14), false}};
    for (int i = 0; i < 4; ++i) {
        const requests::PublicLine& line = ours->lines[static_cast<size_t>(i)];
        EXPECT_EQ(line.position, i + 1);
        EXPECT_EQ(line.code, expected[i].code);
        EXPECT_EQ(line.initials, QString::fromUtf8(expected[i].initials));
        EXPECT_EQ(line.birth, expected[i].birth);
        EXPECT_EQ(line.urgent, expected[i].urgent);
    }
    // The cells give the birth date as month and year only ("07/2021"), the request date in full,
    // and URGENTE as a word.
    EXPECT_EQ(requests::publicListCells(*ours, ours->lines[0]),
              QStringList({school(), grade(), shift(), QStringLiteral("1"), QStringLiteral("90002"),
                           QStringLiteral("J. P. A."), QStringLiteral("07/2021"),
                           QStringLiteral("05/03/2026"), QStringLiteral("URGENTE")}));

    // How many ahead are URGENTE: all of them for an urgent request, both for the others.
    const struct
    {
        int code;
        int position;
        int urgentAhead;
    } standings[] = {{90002, 1, 0}, {90004, 2, 1}, {90003, 3, 2}, {90001, 4, 2}};
    for (const auto& s : standings) {
        const std::optional<requests::Standing> standing = requests::standingOf(sections, s.code);
        ASSERT_TRUE(standing) << s.code;
        EXPECT_EQ(standing->place.position, s.position) << s.code;
        EXPECT_EQ(standing->place.count, 4) << s.code;
        EXPECT_EQ(standing->urgentAhead, s.urgentAhead) << s.code;
    }
    // A request that is not waiting has no standing in any section.
    EXPECT_FALSE(requests::standingOf(sections, 90005)); // studying: in no list
}

// Every name, document, telephone and address stored for any request, in the forms the
// register may have stored them.
QStringList privateTexts()
{
    // Gathers every text that could name someone, from all requests, including the demo rows as
    // well as the fixture's.
    QStringList texts;
    ds::SqlQuery query(dm->conexao,
                       QStringLiteral("select NOME_ALUNO, RESPONSAVEL_1, RESPONSAVEL_2, CPF, NIS_ALUNO, "
                                      "CONTATO_1, CONTATO_2, ENDERECO from ENCAMINHAMENTO"));
    // The first callback is given an empty body and does nothing. Each row goes to the second
    // callback.
    query.fetch([](const fb::Statement&) {},
                [&](const fb::Statement& row) {
                    // 8 is the number of columns in the select above.
                    for (int c = 0; c < 8; ++c) {
                        const QString value = row.value(c).toString().simplified();
                        if (value.size() < 6)
                            continue; // an empty or placeholder value names nobody
                        texts << value;
                        QString digits = value;
                        // A digits-only copy catches a document printed without its punctuation:
                        // "390.533.447-05" also yields "39053344705". Values with fewer than 8
                        // digits are not added this way.
                        digits.remove(QRegularExpression(QStringLiteral("\\D")));
                        if (digits.size() >= 8)
                            texts << digits;
                    }
                });
    return texts;
}

TEST_F(FamilyTest, NoNameDocumentOrTelephoneInThePrintedListOrTheCsv)
{
    addChildren();
    TFrm_Lista_Publica window;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    // The preview exports the list to a PDF, and the window's model is the source of the CSV, so
    // both outputs are checked.
    window.setPreview([&](const documents::Document& document, QWidget*) {
        ASSERT_TRUE(document.QuickRep1().exportPdf(pdf));
    });
    showScreen(&window);
    click(&window, "btn_imprimir_lista");
    const std::vector<PdfWord> words = readPdfWords(pdf);
    ASSERT_FALSE(words.empty());
    QStringList pdfWords;
    for (const PdfWord& word : words)
        pdfWords << word.text;
    const QString pdfText = pdfWords.join(u' ');
    const QString csv = QString::fromUtf8(dbw::csvOf(*window.model()));

    // The list is there: every waiting request's protocol and initials, in both.
    const int waiting =
        scalar(QStringLiteral("select count(*) from ENCAMINHAMENTO where trim(STATUS) in ('AGUARDANDO', "
                              "'URGENTE')"))
            .toInt();
    ASSERT_GT(waiting, 4);
    EXPECT_EQ(window.model()->rowCount(), waiting);
    for (const Child& c : children()) {
        const bool waits = QLatin1String(c.status) != QLatin1String("ESTUDANDO");
        // The protocol is matched between semicolons so that it is not found inside a longer
        // number. The ESTUDANDO child must be absent from both outputs.
        EXPECT_EQ(csv.contains(QStringLiteral(";%1;").arg(c.code)), waits) << c.code;
        EXPECT_EQ(pdfWords.contains(QString::number(c.code)), waits) << c.code;
    }
    EXPECT_TRUE(pdfText.contains(QStringLiteral("M. S. S."))) << pdfText.left(400).toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral(";M. S. S.;")));
    // The first CRLF line is the header. A leading U+FEFF is removed before comparing it.
    EXPECT_EQ(
        csv.section(QStringLiteral("\r\n"), 0, 0).remove(QChar(0xFEFF)),
        QStringLiteral("ESCOLA;SÉRIE;TURNO;POSIÇÃO;PROTOCOLO;INICIAIS;NASCIMENTO;DATA DO PEDIDO;URGENTE"));

    const QStringList secrets = privateTexts();
    // Over 900 texts shows that the query did read the requests, so the loop below cannot pass
    // just because it had nothing to check.
    ASSERT_GT(secrets.size(), 300 * 3); // the demo requests and ours, each with several
    for (const QString& secret : secrets) {
        EXPECT_FALSE(pdfText.contains(secret, Qt::CaseInsensitive)) << "PDF: " << secret.toStdString();
        EXPECT_FALSE(csv.contains(secret, Qt::CaseInsensitive)) << "CSV: " << secret.toStdString();
    }
    // The fixture's own values are checked as written, including any the length filter in
    // privateTexts would skip.
    for (const Child& c : children()) {
        for (const char* secret : {c.name, c.cpf, c.nis, c.phone})
            EXPECT_FALSE(pdfText.contains(QString::fromUtf8(secret)) ||
                         csv.contains(QString::fromUtf8(secret)))
                << secret;
    }
    renderPdfToPng(pdf, 80);
    if (!qEnvironmentVariableIsEmpty("QN_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QN_KEEP_PDF"));
    leave(&window);
}

} // namespace
