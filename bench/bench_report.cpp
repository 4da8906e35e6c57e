// Report engine throughput: a list of requests in the manner of the printed request lists
// (100,000 rows unless the first argument says otherwise), written to PDF; and the time the
// preview needs to show its first page.
#include "bench/BenchSupport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSource.h"
#include "platform/report/ReportRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace {

// Serves a made-up list of requests held in memory: row i takes school i mod 3 and a first phone
// ending in i mod 10000, zero-padded to four digits, so 12345 gives the first school and
// "(64)99901-2345".
class BenchSource final : public report::ReportDataSource
{
public:
    // Every row is built here, before either timer starts, so making the data is never part of the
    // measured times.
    explicit BenchSource(int rows)
    {
        const QStringList schools = {QStringLiteral("CMEI PEQUENO PRINCIPE"),
                                     QStringLiteral("E.M. JARDIM DAS FLORES"),
                                     QStringLiteral("E.E. PROFESSORA ANA ROSA")};
        for (int i = 0; i < rows; ++i)
            m_rows.push_back({QStringLiteral("ALUNO NUMERO %1 DA SILVA SAURO").arg(i), schools[i % 3],
                              QStringLiteral("MATERNAL II"), QStringLiteral("MATUTINO"),
                              QStringLiteral("(64)99901-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                              QStringLiteral("(64)3651-0000")});
    }
    int rowCount() const override { return int(m_rows.size()); }
    int currentRow() const override { return 0; }
    QString text(int row, const QString& field) const override
    {
        static const QStringList fields = {QStringLiteral("NOME_ALUNO"),   QStringLiteral("NOME_ESCOLAS"),
                                           QStringLiteral("NOMES_SERIES"), QStringLiteral("NOMES_TURNOS"),
                                           QStringLiteral("CONTATO_1"),    QStringLiteral("CONTATO_2")};
        // The column is found by the field's place in this list, which must match the order the
        // constructor pushes values; an unknown field gives index -1, and QStringList::value then
        // returns an empty string, so that cell prints blank.
        return m_rows[size_t(row)].value(fields.indexOf(field));
    }

private:
    std::vector<QStringList> m_rows;
};

void build(report::Report& r, const BenchSource& source)
{
    using namespace report;
    r.page().orientation = Orientation::Landscape;
    Band& header = r.addBand(BandType::PageHeader, 35);
    header.setFrame(Frame::all());
    header.addLabel({100, 14}, QStringLiteral("RELATORIO GERAL"), boldFont(14)).inColour(Qt::red).onWhite();
    Band& columns = r.addBand(BandType::ColumnHeader, 6);
    columns.setFrame(Frame::all());
    columns.setBackground(QColor(192, 192, 192));
    // These four arrays are read together by index in the loop below, so a new column needs an
    // entry in each and the loop bound raised past 6.
    const double xs[] = {3, 65, 116, 162, 199, 237};
    const double widths[] = {63, 51, 47, 37, 37, 37};
    const char* titles[] = {"Nome", "Escola", "Serie", "Turno", "Contato", "Contato"};
    const char* fields[] = {"NOME_ALUNO",   "NOME_ESCOLAS", "NOMES_SERIES",
                            "NOMES_TURNOS", "CONTATO_1",    "CONTATO_2"};
    Band& detail = r.addBand(BandType::Detail, 6);
    detail.setFrame(Frame::all());
    // The detail band repeats once for each row of the source, which makes the row count decide
    // the page count.
    detail.setDetailSource(&source);
    for (int i = 0; i < 6; ++i) {
        columns.addLabel({xs[i], 1}, QString::fromLatin1(titles[i]), boldFont(9));
        detail.addField({xs[i], 1.5}, &source, QString::fromLatin1(fields[i]), regularFont(7))
            .cutTo(widths[i]);
    }
    r.addBand(BandType::PageFooter, 11);
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform so the benchmark runs without a display, but keeps any
    // platform the caller already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rows = bench::rowCountArgument(argc, argv);
    QGuiApplication app(argc, argv);
    const BenchSource source(rows);
    report::Report r(QStringLiteral("bench"));
    build(r, source);

    // First preview page: lay out everything, then paint page 1 as the fitted preview does.
    QElapsedTimer first;
    first.start();
    // The whole report is laid out inside the first timer, so the first-page figure includes
    // paginating every row, not just page 1.
    const report::ReportLayout layout = r.layout();
    QImage screen(1100, 780, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        // The scale maps a page width of 297 onto the image's 1100 pixels, about 3.7 pixels per
        // unit.
        report::ReportRenderer::paintPage(painter, layout.pages.front(), 1100 / 297.0);
    }
    const double firstMs = first.nsecsElapsed() / 1e6;

    QTemporaryDir dir;
    QElapsedTimer all;
    all.start();
    // The export is timed as a whole; if it fails, the program returns 1 before reporting any
    // figure.
    if (!r.exportPdf(dir.filePath(QStringLiteral("bench.pdf")))) {
        std::fprintf(stderr, "could not write the PDF\n");
        return 1;
    }
    const double seconds = all.nsecsElapsed() / 1e9;
    // The page count comes from the preview layout and is divided by the export's seconds to give
    // pages per second.
    const auto pages = double(layout.pages.size());
    bench::report("report_pages_per_second", pages / seconds, "pages/s");
    bench::report("report_first_page", firstMs, "ms");
    return 0;
}
