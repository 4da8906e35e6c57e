/*
 * Tests the report preview window over a three-page report: fitting the page to the window,
 * paging, zoom, saving and printing, the file and job names it proposes, and how it paints text.
 * The fixture builds 90 detail rows of 6 mm under a page header and above a footer printing
 * "Pagina N", which gives three pages. Save and print dialogs are replaced by DialogScript answers
 * and setPrintDialogRunner callbacks so that no real dialog blocks, and the PDFs they produce are
 * read back as words. The last test paints a PreviewPageView into an image and measures where each
 * text's dark pixels end.
 */
#include "MemoryDataSource.h"
#include "PdfWords.h"

#include "platform/report/PreviewPageView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace report;

namespace {

class Preview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QList<QHash<QString, QString>> rows;
        for (int i = 1; i <= 90; ++i)
            rows.append({{QStringLiteral("NOME"), QStringLiteral("Linha %1").arg(i)}});
        m_source = MemoryDataSource(rows);
        m_report.addBand(BandType::PageHeader, 20)
            .addLabel({5, 5}, QStringLiteral("CABECALHO"), boldFont(14));
        Band& detail = m_report.addBand(BandType::Detail, 6);
        detail.setDetailSource(&m_source);
        detail.addField({3, 1}, &m_source, QStringLiteral("NOME"), regularFont(9));
        // The footer's "Pagina 2" and "Pagina 3" are what the save and print checks look for to
        // tell which pages were written.
        m_report.addBand(BandType::PageFooter, 10)
            .addSystemData({170, 2}, SystemData::PageNumber, boldFont(10))
            .withPrefix(QStringLiteral("Pagina "));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    MemoryDataSource m_source;
    Report m_report{QStringLiteral("QuickRep1")};
};

TEST_F(Preview, OpensWithTheWholePageInItsWindow)
{
    ReportPreview preview(m_report);
    preview.resize(700, 900);
    preview.show();
    // Events are processed so the window's layout and the page fit settle before any size is read.
    QApplication::processEvents();

    EXPECT_TRUE(preview.fitsWholePage());
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.pageCount(), 3);
    auto* scroll = preview.findChild<QScrollArea*>(QStringLiteral("previewScroll"));
    auto* page = preview.findChild<PreviewPageView*>(QStringLiteral("previewPage"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_LE(page->width(), scroll->viewport()->width());
    EXPECT_LE(page->height(), scroll->viewport()->height());
    // ...and not much smaller than it can be in one direction.
    EXPECT_GE(std::max(double(page->width()) / scroll->viewport()->width(),
                       double(page->height()) / scroll->viewport()->height()),
              0.95);

    preview.resize(500, 600);
    QApplication::processEvents();
    // After the window shrinks the fit is redone, so the page still fits in height.
    EXPECT_LE(page->height(), scroll->viewport()->height());
}

TEST_F(Preview, NavigatesWithinItsPages)
{
    ReportPreview preview(m_report);
    preview.show();
    auto* label = preview.findChild<QLabel*>(QStringLiteral("lblPagina"));
    auto action = [&](const char* name) { return preview.findChild<QAction*>(QString::fromLatin1(name)); };
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
    // On the first page there is nowhere to go back to.
    EXPECT_FALSE(action("actPrevious")->isEnabled());

    action("actNext")->trigger();
    EXPECT_EQ(preview.currentPage(), 2);
    action("actLast")->trigger();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_FALSE(action("actNext")->isEnabled());
    // nextPage on the last page stays at page 3 instead of moving past it.
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    action("actFirst")->trigger();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
}

TEST_F(Preview, ZoomLeavesTheFittedViewUntilAskedBack)
{
    ReportPreview preview(m_report);
    preview.resize(700, 900);
    preview.show();
    QApplication::processEvents();
    const double fitted = preview.zoom();

    preview.findChild<QAction*>(QStringLiteral("actZoomIn"))->trigger();
    EXPECT_FALSE(preview.fitsWholePage());
    // Zooming in multiplies the fitted zoom by 1.25 and leaves fit mode.
    EXPECT_NEAR(preview.zoom(), fitted * 1.25, 1e-9);
    preview.findChild<QAction*>(QStringLiteral("actActualSize"))->trigger();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    preview.resize(800, 900);
    QApplication::processEvents();
    // Once out of fit mode, resizing the window keeps the chosen zoom.
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.0);
    preview.findChild<QAction*>(QStringLiteral("actFitPage"))->trigger();
    EXPECT_TRUE(preview.fitsWholePage());
    // Fitting again at 800x900 brings the page below actual size.
    EXPECT_LT(preview.zoom(), 1.0);
}

TEST_F(Preview, SaveWritesWhatIsShownWhereTheSaveBoxSays)
{
    testing_support::DialogScript dialogs;
    ReportPreview preview(m_report);
    // The answer has no suffix, so the file is looked for as salvo.pdf.
    dialogs->answerSavePath(path(QStringLiteral("salvo"))); // no suffix: .pdf is added

    ASSERT_TRUE(preview.save());
    ASSERT_EQ(dialogs->saveRequests().size(), 1u);
    EXPECT_EQ(dialogs->saveRequests()[0].filter, QStringLiteral("Arquivo PDF (*.pdf)"));
    const auto words = readPdfWords(path(QStringLiteral("salvo.pdf")));
    // "Linha 90" is the last row, on page 3, and "Pagina 2" a middle footer, so all pages were
    // written.
    EXPECT_EQ(countPhrase(words, QStringLiteral("Linha 90"), 3), 1);
    EXPECT_EQ(countPhrase(words, QStringLiteral("Pagina 2"), 2), 1);

    // With no path scripted, the second save acts as a cancel: it returns false and shows no box.
    EXPECT_FALSE(preview.save()); // the user gives up
    EXPECT_TRUE(dialogs->shown().empty());
}

// A file is proposed in the documents folder under the document's title, the person it is
// about and the day it was made; a print job carries the same name.
TEST_F(Preview, ProposesTheDocumentsTitlePersonAndDateInTheDocumentsFolder)
{
    // The row expected in the name is the second one: its outer spaces are trimmed and its '/'
    // becomes a space, giving "JOAO PEDRO DA SILVA".
    MemoryDataSource people({{{QStringLiteral("NOME_ALUNO"), QStringLiteral("OUTRA PESSOA")}},
                             {{QStringLiteral("NOME_ALUNO"), QStringLiteral(" JOAO/PEDRO DA SILVA ")}}},
                            1);
    struct Case
    {
        const char* name;
        QString title;
        const MemoryDataSource* person;
        QString expected;
    };
    // The date part is in ISO form, year-month-day.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const Case cases[] = {
        {"title, person and date", QStringLiteral("Encaminhamento Completo"), &people,
         QStringLiteral("Encaminhamento Completo - JOAO PEDRO DA SILVA - ") + today},
        {"no person", QStringLiteral("Demanda x Vagas"), nullptr,
         QStringLiteral("Demanda x Vagas - ") + today},
        {"no title: the report's name", QString(), nullptr, QStringLiteral("QuickRep1 - ") + today},
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When no documents folder exists, the home folder is proposed instead.
    const QString folder = QDir(documents).exists() ? documents : QDir::homePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_report.setDocumentTitle(c.title);
        m_report.setPersonField(c.person, QStringLiteral("NOME_ALUNO"));
        testing_support::DialogScript dialogs;
        ReportPreview preview(m_report);
        // No path is scripted, so save returns false, but the request still records the path that
        // was proposed.
        EXPECT_FALSE(preview.save());
        ASSERT_EQ(dialogs->saveRequests().size(), 1u);
        EXPECT_EQ(dialogs->saveRequests()[0].proposedPath,
                  QDir(folder).filePath(c.expected + QStringLiteral(".pdf")));

        QString job;
        QString workingFolder;
        // The runner records the job name and the working folder at the moment the dialog would
        // show, then cancels.
        preview.setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
            job = printer.docName();
            workingFolder = QDir::currentPath(); // where the dialog proposes printing to a file
            return false;
        });
        const QString before = QDir::currentPath();
        EXPECT_FALSE(preview.print());
        EXPECT_EQ(job, c.expected);
        EXPECT_EQ(QDir(workingFolder).canonicalPath(), QDir(folder).canonicalPath());
        // The working folder is switched only for the dialog and restored after print returns.
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

TEST_F(Preview, SaveFailureIsReportedInAnErrorBox)
{
    testing_support::DialogScript dialogs;
    ReportPreview preview(m_report);
    // A path inside folders that do not exist makes writing fail.
    dialogs->answerSavePath(path(QStringLiteral("nao/existe/x.pdf")));

    EXPECT_FALSE(preview.save());
    // The failure shows exactly one box, an error with some text in it.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].icon, dlg::Icon::Error);
    EXPECT_FALSE(dialogs->shown()[0].text.isEmpty());
}

// On a desktop's screen the preview takes most of it, and its whole toolbar shows.
TEST_F(Preview, OpensOverMostOfTheScreenWithItsWholeToolBar)
{
    ReportPreview preview(m_report);
    preview.show();
    QApplication::processEvents();
    const QRect available = preview.screen()->availableGeometry();
    // Width and height must each reach at least 85% of the screen's available area, e.g. 1632 px
    // of a 1920 px wide area, with the whole frame inside that area.
    EXPECT_GE(preview.width(), int(available.width() * 0.85));
    EXPECT_GE(preview.height(), int(available.height() * 0.85));
    EXPECT_TRUE(available.contains(preview.frameGeometry()));
    auto* bar = preview.findChild<QToolBar*>(QStringLiteral("previewToolBar"));
    ASSERT_NE(bar, nullptr);
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        const QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
        // Each button ends within the toolbar's width, so none is cut off.
        EXPECT_LE(button->geometry().right(), bar->width()) << action->objectName().toStdString();
    }
    const auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    // qt_toolbar_ext_button is the toolbar's overflow button; it must be absent or hidden so that
    // no action is pushed into an overflow menu.
    EXPECT_TRUE(!more || !more->isVisible());
}

TEST_F(Preview, DocumentPreviewIsModalAndClosesThroughItsCloseCommand)
{
    // The preview of Report::preview runs its own loop; close it from inside that loop.
    bool seen = false;
    // A zero-delay timer runs only once control returns to an event loop, here the modal loop that
    // Report::preview starts.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        seen = preview->isModal() && preview->fitsWholePage();
        preview->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    });
    // preview blocks until the window is closed, so seen is set by the time the check below runs.
    m_report.preview(nullptr);
    EXPECT_TRUE(seen);
}

TEST_F(Preview, PrintsThePagesChosenInThePrintDialog)
{
    ReportPreview preview(m_report);
    const QString out = path(QStringLiteral("impresso.pdf"));
    // The dialog must offer pages 1 to 3 by default; the runner then sends pages 2 and 3 to a PDF
    // file.
    preview.setPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), 3);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    ASSERT_TRUE(preview.print());
    const auto words = readPdfWords(out);
    EXPECT_EQ(countPhrase(words, QStringLiteral("Pagina 2"), 1), 1);
    EXPECT_EQ(countPhrase(words, QStringLiteral("Pagina 3"), 2), 1);
    // No "Linha 1", so page 1 was left out.
    EXPECT_EQ(countPhrase(words, QStringLiteral("Linha 1"), 1), 0);

    bool asked = false;
    // The comma operator sets asked and then returns false, a cancelled dialog, so print must
    // return false.
    preview.setPrintDialogRunner([&](QPrinter&, QWidget*) { return asked = true, false; });
    EXPECT_FALSE(preview.print());
    EXPECT_TRUE(asked);
}

// The screen shows each text where the PDF has it: its ink ends where the layout's width says,
// at every zoom, so that neighbouring items do not run into each other on screen.
TEST(PreviewPainting, TextsEndWhereTheLayoutEndsThemAtEveryZoom)
{
    // Two labels on one title band: a bold heading and a long accented note, each measured
    // separately.
    Report report(QStringLiteral("Textos"));
    Band& title = report.addBand(BandType::Title, 60);
    const QString heading = QStringLiteral("ENCAMINHAMENTO PARA MATRICULA");
    const QString note =
        QStringLiteral("segurança estabelecidas pela Sec. M. Saúde, utilizando máscaras, álcool "
                       "em gel e higienização do local evitando");
    title.addLabel({5, 3}, heading, boldFont(20));
    title.addLabel({4, 30}, note, regularFont(10));
    const ReportLayout layout = report.layout();
    PreviewPageView view(layout);
    for (const double zoom : {0.45, 0.55, 0.7, 1.0, 1.6}) {
        SCOPED_TRACE(zoom);
        view.setZoom(zoom);
        QImage image(view.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view.render(&image);
        // Pixels per millimetre at this zoom, e.g. 1.0 at 96 dpi gives 96 / 25.4, about 3.78.
        const double dpm = zoom * view.logicalDpiX() / 25.4;
        // The scan stops at the paper's right edge so that pixels beside the page are never
        // counted as ink.
        const int paperRight = int(view.paperOrigin().x() + layout.paperSizeMm.width() * dpm);
        for (const PlacedItem& item : layout.pages[0].items) {
            SCOPED_TRACE(item.text().toStdString());
            // The item's rectangle converted from millimetres to pixels and moved to where the
            // paper starts in the view.
            const QRect rows = QRectF(item.rectMm.topLeft() * dpm, item.rectMm.size() * dpm)
                                   .translated(view.paperOrigin())
                                   .toAlignedRect();
            // right stays -1 when no dark pixel is found, which then fails the lower bound.
            int right = -1;
            // Rows are clipped to the image, and each row is scanned past the item's rectangle up
            // to the paper edge, so ink running beyond the layout is caught.
            for (int y = std::max(0, rows.top()); y <= std::min(image.height() - 1, rows.bottom()); ++y)
                for (int x = rows.left(); x < paperRight; ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        right = std::max(right, x);
            // The layout ends the text at its left edge plus the measured width of its first line,
            // converted to pixels.
            const double expected =
                view.paperOrigin().x() + (item.rectMm.left() + item.lines[0].widthMm) * dpm;
            // Never past the layout's end (one anti-aliased column aside), nor a millimetre short.
            EXPECT_LE(right, expected + 1.5);
            // Up to 2.5 px or one millimetre's worth of pixels short, whichever is larger, is
            // accepted.
            EXPECT_GE(right, expected - std::max(2.5, dpm));
        }
    }
}
} // namespace
