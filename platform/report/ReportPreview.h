#pragma once

#include "platform/report/ReportLayout.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolBar;

namespace report {

class PreviewPageView;
class Report;

// The modal preview: page navigation, zoom, print through the system dialog and save as PDF.
// It lays the report out once, so the screen, the printer and the file show the same pages.
// Files are proposed in the user's documents folder under the document's title, its person
// and its date; the save box and a failed save go through the dialog service.
class ReportPreview final : public QDialog
{
    Q_OBJECT

public:
    // Return true to print with the printer as set up.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

    explicit ReportPreview(const Report& report, QWidget* parent = nullptr);

    // For every preview made afterwards: a stand-in for the print dialog (tests). Empty: the
    // system's.
    static void setDefaultPrintDialogRunner(PrintDialogRunner runner);
    ~ReportPreview() override;

    const ReportLayout& layout() const { return m_layout; }
    int pageCount() const { return int(m_layout.pages.size()); }
    int currentPage() const; // from 1
    double zoom() const;
    bool fitsWholePage() const { return m_fit == Fit::Page; }

    // The file proposed by "Salvar PDF", and the name of a print job.
    QString proposedFilePath() const;
    QString jobName() const;
    void setPrintDialogRunner(PrintDialogRunner runner) { m_printDialogRunner = std::move(runner); }

public slots:
    void showPage(int number);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void fitPage();
    void fitWidth();
    void actualSize();
    void zoomIn();
    void zoomOut();
    bool save();
    bool saveTo(const QString& path);
    bool print();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Fit { None, Page, Width };

    void buildToolBar();
    void fitToScreen();
    void setZoom(double zoom, Fit fit);
    void applyFit();
    void refreshState();

    const Report& m_report;
    ReportLayout m_layout;
    QToolBar* m_toolBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    PreviewPageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    Fit m_fit = Fit::Page;
    PrintDialogRunner m_printDialogRunner;
};

} // namespace report
