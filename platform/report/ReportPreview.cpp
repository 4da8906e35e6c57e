/*
 * A modal print preview. The constructor lays the report out once into m_layout, and every page
 * view, print and PDF save afterwards uses that layout, so they all show the same content and
 * date. A scroll area holds a PreviewPageView that draws one page. Toolbar actions either move
 * between pages, with refreshState updating the label and buttons, or change the zoom. The zoom is
 * either a fixed factor or a fit mode that applyFit recomputes on every show and resize. The print
 * dialog runs through a replaceable runner.
 */
#include "platform/report/ReportPreview.h"

#include "platform/dialogs/BusyCursor.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SavedFiles.h"

#include "platform/report/PreviewPageView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr double ZoomStep = 1.25;

// Qt's print dialog proposes its "print to file" in the working folder under the job's name:
// the working folder is the documents folder while it is open.
class WorkingFolder final
{
public:
    // Saves the current folder before switching, and the destructor restores it, so the change
    // lasts exactly as long as the object's scope. Copying is deleted, so the folder is never
    // restored twice.
    explicit WorkingFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

bool defaultRunPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Empty until setDefaultPrintDialogRunner stores one. The constructor then falls back to a real
// QPrintDialog, and a runner set later affects only previews built afterwards.
ReportPreview::PrintDialogRunner& defaultPrintDialogRunner()
{
    static ReportPreview::PrintDialogRunner runner;
    return runner;
}

} // namespace

void ReportPreview::setDefaultPrintDialogRunner(PrintDialogRunner runner)
{
    defaultPrintDialogRunner() = std::move(runner);
}

ReportPreview::ReportPreview(const Report& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_layout(report.layout()),
      m_printDialogRunner(defaultPrintDialogRunner() ? defaultPrintDialogRunner()
                                                     : PrintDialogRunner(defaultRunPrintDialog))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Visualizar Impressão"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("previewScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view holds a reference to m_layout, which lives as long as the dialog. setWidget gives
    // the scroll area ownership of the view.
    m_view = new PreviewPageView(m_layout);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
    // refreshState writes to the label and actions, so it must run after the toolbar is built.
    refreshState();
    fitToScreen();
}

void ReportPreview::fitToScreen()
{
    // Most of the screen, so that a fitted A4 page is readable, and never narrower than the
    // whole toolbar.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A 1920-pixel-wide screen gives 1728, raised to the toolbar's width if that is larger, then
    // capped at the full available width. The window is centred using its new size.
    const int width = std::max(int(available.width() * 0.9), m_toolBar->sizeHint().width());
    resize(std::min(width, available.width()), int(available.height() * 0.9));
    move(available.center() - rect().center());
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    auto* bar = m_toolBar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action gets an object name and, when a key is given, a shortcut. The action is returned
    // so the page buttons can be kept for enabling and disabling.
    auto add = [&](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty())
            action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("actPrint"), QStringLiteral("Imprimir"), QKeySequence::Print, &ReportPreview::print);
    add(QStringLiteral("actSave"), QStringLiteral("Salvar PDF"), QKeySequence::Save, &ReportPreview::save);
    bar->addSeparator();
    m_first = add(QStringLiteral("actFirst"), QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                  &ReportPreview::firstPage);
    m_previous = add(QStringLiteral("actPrevious"), QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
                     &ReportPreview::previousPage);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    m_next = add(QStringLiteral("actNext"), QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
                 &ReportPreview::nextPage);
    m_last = add(QStringLiteral("actLast"), QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End),
                 &ReportPreview::lastPage);
    m_first->setToolTip(QStringLiteral("Primeira página"));
    m_previous->setToolTip(QStringLiteral("Página anterior"));
    m_next->setToolTip(QStringLiteral("Próxima página"));
    m_last->setToolTip(QStringLiteral("Última página"));
    bar->addSeparator();
    add(QStringLiteral("actFitPage"), QStringLiteral("Página inteira"), QKeySequence(),
        &ReportPreview::fitPage);
    add(QStringLiteral("actFitWidth"), QStringLiteral("Largura"), QKeySequence(), &ReportPreview::fitWidth);
    add(QStringLiteral("actActualSize"), QStringLiteral("100%"), QKeySequence(), &ReportPreview::actualSize);
    add(QStringLiteral("actZoomOut"), QStringLiteral("-"), QKeySequence::ZoomOut, &ReportPreview::zoomOut);
    add(QStringLiteral("actZoomIn"), QStringLiteral("+"), QKeySequence::ZoomIn, &ReportPreview::zoomIn);
    bar->addSeparator();
    add(QStringLiteral("actClose"), QStringLiteral("Fechar"), QKeySequence(), &ReportPreview::reject);
}

int ReportPreview::currentPage() const
{
    return m_view->pageIndex() + 1;
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::showPage(int number)
{
    // setPageIndex clamps the index, so numbers past either end land on the first or last page;
    // going back from page 1 asks for 0 and stays on page 1.
    m_view->setPageIndex(number - 1);
    // Every page change scrolls back to the top.
    m_scroll->verticalScrollBar()->setValue(0);
    refreshState();
}

void ReportPreview::firstPage()
{
    showPage(1);
}

void ReportPreview::previousPage()
{
    showPage(currentPage() - 1);
}

void ReportPreview::nextPage()
{
    showPage(currentPage() + 1);
}

void ReportPreview::lastPage()
{
    showPage(pageCount());
}

void ReportPreview::setZoom(double zoom, Fit fit)
{
    // An explicit zoom clears the fit mode, so later resizes keep the chosen factor; the view
    // clamps the factor to 0.1–8.
    m_fit = fit;
    m_view->setZoom(zoom);
}

void ReportPreview::applyFit()
{
    if (m_fit == Fit::None)
        return;
    // The viewport less room for the bar that appears when the width alone is fitted.
    QSize area = m_scroll->viewport()->size();
    // Fitting the whole page uses the scroll area's size less its frame, which is the room
    // available with no scroll bar. The viewport is not used because bars from the previous zoom
    // may still narrow it.
    if (m_fit == Fit::Width)
        area.rwidth() -= m_scroll->verticalScrollBar()->sizeHint().width();
    else
        area = m_scroll->size() - QSize(2 * m_scroll->frameWidth(), 2 * m_scroll->frameWidth());
    m_view->setZoom(m_view->zoomToFit(area, m_fit == Fit::Width));
}

void ReportPreview::fitPage()
{
    m_fit = Fit::Page;
    applyFit();
}

void ReportPreview::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void ReportPreview::actualSize()
{
    setZoom(1.0, Fit::None);
}

void ReportPreview::zoomIn()
{
    // Steps multiply, so 1.0 goes to 1.25 and then 1.5625, and zooming out divides back unless the
    // view's clamp cut the factor.
    setZoom(zoom() * ZoomStep, Fit::None);
}

void ReportPreview::zoomOut()
{
    setZoom(zoom() / ZoomStep, Fit::None);
}

QString ReportPreview::jobName() const
{
    // The date comes from the layout, so the name carries the date the pages print rather than the
    // moment of saving.
    return m_report.fileBaseName(m_layout.madeAt.date());
}

QString ReportPreview::proposedFilePath() const
{
    return QDir(dlg::documentsFolder()).filePath(jobName() + QStringLiteral(".pdf"));
}

bool ReportPreview::save()
{
    QString path = dlg::askSaveFileName(this, {QStringLiteral("Salvar relatório"), proposedFilePath(),
                                               QStringLiteral("Arquivo PDF (*.pdf)")});
    if (path.isEmpty())
        return false;
    // Only a name with no suffix gets .pdf; a name with any other suffix is kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return saveTo(path);
}

bool ReportPreview::saveTo(const QString& path)
{
    QString error;
    dlg::BusyCursor writing;
    const bool written = writePdf(m_layout, m_report.page(), path, m_report.documentTitle(), &error);
    // The busy cursor ends before the error or the saved-file note is shown.
    writing.done();
    if (!written) {
        dlg::showError(this, error);
        return false;
    }
    dlg::showSavedFileNote(this, path);
    return true;
}

bool ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName());
    // The range is preset to the whole document; the dialog may narrow it, and printLayout reads
    // it back.
    printer.setFromTo(1, pageCount());
    {
        // A scoped block: the working folder is restored as soon as the dialog closes, before
        // printing starts. A cancelled dialog returns false with nothing printed.
        const WorkingFolder documents(dlg::documentsFolder());
        if (!m_printDialogRunner(printer, this))
            return false;
    }
    const dlg::BusyCursor printing;
    return printLayout(m_layout, m_report.page(), printer, m_report.documentTitle());
}

void ReportPreview::refreshState()
{
    const int page = currentPage();
    const int count = pageCount();
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(page).arg(count));
    // On page 1 of 1, all four navigation buttons are disabled.
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fit modes follow the window: every resize and the first show recompute the zoom from the new
    // size, and with Fit::None applyFit changes nothing.
    applyFit();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    applyFit();
}

} // namespace report
