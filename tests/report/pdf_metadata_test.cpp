// A saved PDF names its author (the signed-in user) besides its title and creator, embeds
// only the characters it uses of each font, reads as before, and the preview says where it
// went.
#include "MemoryDataSource.h"
#include "PdfWords.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Runs an external tool on the file and returns its standard output; a run still going after 30 s
// or a nonzero exit fails the test, which goes on with whatever output there is.
QString run(const QString& program, const QString& path)
{
    QProcess process;
    process.start(program, {path});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the rest of the first line that starts with key and a colon, trimmed, or an empty string
// when no line matches; the multiline option lets ^ and $ match at each line.
QString infoLine(const QString& info, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// 60 rows of 6 mm each under a 20 mm header fill two pages, the page count checked below; the
// accented names make the fonts need more than plain ASCII.
class PdfMetadata : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<QHash<QString, QString>> rows;
        for (int i = 1; i <= 60; ++i)
            rows.append({{QStringLiteral("NOME"), QStringLiteral("Aluna Çãé %1").arg(i)}});
        m_source = MemoryDataSource(rows);
        m_report.setDocumentTitle(QStringLiteral("Lista de Pedidos"));
        m_report.addBand(BandType::PageHeader, 20)
            .addLabel({5, 5}, QStringLiteral("CABECALHO"), boldFont(14));
        Band& detail = m_report.addBand(BandType::Detail, 6);
        detail.setDetailSource(&m_source);
        detail.addField({3, 1}, &m_source, QStringLiteral("NOME"), regularFont(9));
    }
    // The author is set through a free function rather than on the report, so it is cleared after
    // each test to keep it out of the tests that follow.
    void TearDown() override { setDocumentAuthor(QString()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    MemoryDataSource m_source;
    Report m_report{QStringLiteral("QuickRep1")};
};

TEST_F(PdfMetadata, TheSignedInUserIsTheAuthorAndTheFontsAreSubsets)
{
    testing_support::DialogScript dialogs;
    ReportPreview preview(m_report);
    preview.show();
    // The author is set only after the preview is built and shown, and the saved file must still
    // carry it.
    setDocumentAuthor(QStringLiteral("JOÃO"));
    const QString saved = path(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(preview.saveTo(saved));

    const QString info = run(QStringLiteral("pdfinfo"), saved);
    EXPECT_EQ(infoLine(info, QStringLiteral("Author")), QStringLiteral("JOÃO")) << info.toStdString();
    EXPECT_EQ(infoLine(info, QStringLiteral("Title")), QStringLiteral("Lista de Pedidos"));
    EXPECT_EQ(infoLine(info, QStringLiteral("Creator")), QStringLiteral("Quenara"));
    EXPECT_EQ(infoLine(info, QStringLiteral("Pages")), QStringLiteral("2"));
    // The last name, accents included, must be found exactly once in the text read back from the
    // file.
    EXPECT_EQ(countPhrase(readPdfWords(saved), QStringLiteral("Aluna Çãé 60"), 2), 1) << "it reads as before";

    // name, type, encoding, emb, sub, uni, object: every font embedded as a subset
    const QStringList fonts = run(QStringLiteral("pdffonts"), saved).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        // A subset font's name starts with a tag of six capital letters and a '+'; the three "yes"
        // columns are emb, sub and uni, followed by the object numbers.
        EXPECT_TRUE(font.contains(
            QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ .* yes\\s+yes\\s+yes\\s+\\d+\\s+\\d+$"))))
            << font.toStdString();
    }

    // The preview shows a note naming the saved path, and no dialog box.
    auto* note = preview.findChild<QWidget*>(QStringLiteral("NotaArquivoSalvo"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->findChild<QLabel*>(QStringLiteral("lblArquivoSalvo"))->text(),
              QStringLiteral("Arquivo salvo em ") + saved);
    EXPECT_TRUE(dialogs->shown().empty());
}

// writePdf called directly with no author set must leave the Author field out, so infoLine finds
// no such line.
TEST_F(PdfMetadata, NobodySignedInNoAuthor)
{
    const QString saved = path(QStringLiteral("sem-autor.pdf"));
    ASSERT_TRUE(writePdf(m_report.layout(), m_report.page(), saved, QStringLiteral("Lista")));
    const QString info = run(QStringLiteral("pdfinfo"), saved);
    EXPECT_EQ(infoLine(info, QStringLiteral("Author")), QString()) << info.toStdString();
    EXPECT_EQ(infoLine(info, QStringLiteral("Title")), QStringLiteral("Lista"));
}

} // namespace
