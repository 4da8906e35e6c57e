/*
 * Exports table models and a dataset-backed grid to CSV, then reads the bytes back the way a
 * spreadsheet would. readCsv is a small parser of the layout every test expects: a UTF-8
 * byte-order mark first, ';' between values, double quotes around values with doubled quotes
 * inside, and CRLF closing each row. Each test builds a model or a grid, exports it, parses the
 * result and compares it with an expected table of strings. The grid test drives the save dialog
 * through DialogScript, which supplies the chosen path and records any message the export shows.
 */
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/widgets/CsvExport.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Table = std::vector<QStringList>;

// A reader as a spreadsheet reads the file: ";" between values, quoted values may hold ";",
// doubled quotes and line breaks.
Table readCsv(const QByteArray& bytes)
{
    // These three bytes are the UTF-8 byte-order mark; they are cut off before the rest is
    // decoded, so a missing mark also throws off the first value.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "byte-order mark";
    const QString text = QString::fromUtf8(bytes.mid(3));
    Table rows;
    QStringList row;
    QString value;
    bool quoted = false;
    // A small state machine: outside quotes, ';' ends a value and CRLF ends a row; inside quotes
    // every character is literal except a quote, which either doubles into one quote or closes the
    // quoting.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Worked: "A""B" reads as A"B, because the opening quote starts quoting, the pair of
            // quotes adds one quote, and the last quote closes it.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            row << value;
            value.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << value;
            rows.push_back(row);
            row.clear();
            value.clear();
            ++i;
        } else {
            value += c;
        }
    }
    // If the file lacks the final CRLF, its last row is never pushed, and this check reports it.
    EXPECT_TRUE(row.isEmpty() && value.isEmpty()) << "the last row ends with CRLF";
    return rows;
}

TEST(CsvExport, WhatAViewShowsReadsBackCellForCell)
{
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("NOME"), QStringLiteral("OBS"), QStringLiteral("NASC"), QStringLiteral("QTD")});
    // Items hold raw values in EditRole, so the export itself has to format them: a date becomes
    // dd/mm/yyyy and an int its decimal text.
    auto add = [&](const QVariant& nome, const QVariant& obs, const QVariant& nasc, const QVariant& qtd) {
        QList<QStandardItem*> items;
        for (const QVariant& v : {nome, obs, nasc, qtd}) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
    };
    add(QStringLiteral("JOÃO ÇÁ"), QStringLiteral("a;b"), QDate(2020, 2, 29), 3);
    // Null variants in NASC and QTD must come out as empty cells.
    add(QStringLiteral("ANA \"NINA\""), QStringLiteral("linha 1\nlinha 2"), QVariant(), QVariant());
    // Leading and trailing spaces must survive the round trip, and an empty name must stay an
    // empty cell.
    add(QString(), QStringLiteral("  espaços  "), QDate(1999, 12, 31), -1);

    const QByteArray bytes = dbw::csvOf(model);
    // Besides reading back, this checks the raw bytes to show that a value holding ';' sits inside
    // quotes.
    EXPECT_TRUE(bytes.contains("\"a;b\"")) << "a value holding ; is quoted";
    const Table expected = {
        {QStringLiteral("NOME"), QStringLiteral("OBS"), QStringLiteral("NASC"), QStringLiteral("QTD")},
        {QStringLiteral("JOÃO ÇÁ"), QStringLiteral("a;b"), QStringLiteral("29/02/2020"), QStringLiteral("3")},
        {QStringLiteral("ANA \"NINA\""), QStringLiteral("linha 1\nlinha 2"), QString(), QString()},
        {QString(), QStringLiteral("  espaços  "), QStringLiteral("31/12/1999"), QStringLiteral("-1")},
    };
    EXPECT_EQ(readCsv(bytes), expected);
}

// A cell a spreadsheet would run as a formula reads back behind an apostrophe, as text; numbers
// and dates stay readable as such, a minus sign included.
TEST(CsvExport, FormulasReadBackAsText)
{
    // Text starting with =, +, -, @, a tab or a CR gains a leading apostrophe, and so does a lone
    // minus. Real numbers, text such as -3,50, -1.234,56 or +55, dates, an '=' in mid-text and
    // text already starting with an apostrophe come back unchanged.
    const struct
    {
        QVariant value;
        QString readBack;
    } cells[] = {
        {QStringLiteral("=HYPERLINK(\"http://x.example\";\"Clique\")"),
         QStringLiteral("'=HYPERLINK(\"http://x.example\";\"Clique\")")},
        {QStringLiteral("-2+3+cmd|' /C calc'!A0"), QStringLiteral("'-2+3+cmd|' /C calc'!A0")},
        {QStringLiteral("+2+3"), QStringLiteral("'+2+3")},
        {QStringLiteral("@SUM(A1:A9)"), QStringLiteral("'@SUM(A1:A9)")},
        {QStringLiteral("\t=1+1"), QStringLiteral("'\t=1+1")},
        {QStringLiteral("\r=1+1"), QStringLiteral("'\r=1+1")},
        {QStringLiteral("-"), QStringLiteral("'-")},
        {QStringLiteral("=1"), QStringLiteral("'=1")},
        {-12, QStringLiteral("-12")},
        {-3.5, QStringLiteral("-3.5")},
        {QStringLiteral("-3,50"), QStringLiteral("-3,50")},
        {QStringLiteral("-1.234,56"), QStringLiteral("-1.234,56")},
        {QStringLiteral("+55"), QStringLiteral("+55")},
        {QDate(2020, 2, 29), QStringLiteral("29/02/2020")},
        {QStringLiteral("MARIA = JOSE"), QStringLiteral("MARIA = JOSE")},
        {QStringLiteral("'JÁ COM APÓSTROFO"), QStringLiteral("'JÁ COM APÓSTROFO")},
    };
    QStandardItemModel model(0, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("NOME")});
    Table expected = {{QStringLiteral("NOME")}};
    // Each case goes on its own row under the single NOME column, so the expected table lines up
    // case by case.
    for (const auto& cell : cells) {
        auto* item = new QStandardItem;
        item->setData(cell.value, Qt::EditRole);
        model.appendRow(item);
        expected.push_back({cell.readBack});
    }
    EXPECT_EQ(readCsv(dbw::csvOf(model)), expected);
}

TEST(CsvExport, TheProposedFileIsTheTitleAndTheDayInTheDocumentsFolder)
{
    // The '/' in the title becomes '-', and the day is appended as year-month-day before the .csv
    // extension.
    const QString path =
        dbw::proposedCsvPath(QStringLiteral("CADASTRO DE ALUNOS / 2026"), QDate(2026, 12, 12));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/CADASTRO DE ALUNOS - 2026 - 2026-12-12.csv")))
        << path.toStdString();
    // An empty title falls back to the word Lista.
    EXPECT_TRUE(dbw::proposedCsvPath(QString(), QDate(2026, 1, 2))
                    .endsWith(QStringLiteral("/Lista - 2026-01-02.csv")));
}

// A grid over a client dataset exports its rows in view, in its order, dates as dd/mm/yyyy;
// the entry asks where through the dialog service and reports a file it cannot write.
TEST(CsvExport, AGridExportsItsRowsInViewThroughItsEntry)
{
    testing_support::TestDatabase db;
    // Three rows, one of them with a null date, to check how the export handles an empty cell.
    db.run(QStringLiteral("create table T (ID integer not null primary key, NOME varchar(20), DN date);\n"
                          "insert into T values (1, 'CARLA', '2019-05-01');\n"
                          "insert into T values (2, 'ABEL', null);\n"
                          "insert into T values (3, 'BRUNO', '2020-01-10');\n"));
    ds::SqlConnection connection;
    connection.params() = db.params();
    ds::SqlQuery query(&connection, QStringLiteral("select * from T"));
    ds::Provider provider(&query, false);
    ds::ClientDataSet cds;
    cds.setProvider(&provider);
    cds.setIndexFieldNames(QStringLiteral("NOME"));
    // Sorted by NOME and filtered to names containing an A, the rows leave BRUNO out and put ABEL
    // before CARLA. The export must keep that view order, not the insert order.
    cds.setFilter(QStringLiteral("NOME like '%A%'"));
    cds.setFiltered(true);
    cds.open();
    dbw::DataSource source(&cds);
    dbw::DBGrid grid;
    grid.setWindowTitle(QStringLiteral("Alunos"));
    grid.setDataSource(&source);
    // NOME is shown under the title ALUNO, and DN, given no title, keeps its field name. ID is not
    // listed as a column and must not appear in the file.
    grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("ALUNO")}, {QStringLiteral("DN"), {}}});

    QAction* entry = dbw::csvExportAction(&grid);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Exportar para CSV..."));
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_TRUE(grid.actions().contains(entry)) << "in the grid's context menu";

    testing_support::DialogScript dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alunos.csv"));
    // The scripted dialog answers the next save request with this path.
    dialogs->answerSavePath(path);
    entry->trigger();
    ASSERT_EQ(dialogs->saveRequests().size(), 1u);
    // The proposed path starts from the grid's window title, as proposedCsvPath builds it from a
    // title.
    EXPECT_TRUE(dialogs->saveRequests()[0].proposedPath.contains(QStringLiteral("Alunos - ")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Table expected = {{QStringLiteral("ALUNO"), QStringLiteral("DN")},
                            {QStringLiteral("ABEL"), QString()},
                            {QStringLiteral("CARLA"), QStringLiteral("01/05/2019")}};
    EXPECT_EQ(readCsv(file.readAll()), expected);
    // A successful write must show no message.
    EXPECT_TRUE(dialogs->texts().isEmpty());

    // A path inside a folder that does not exist makes the write fail, and exactly one message
    // beginning with the failure text must appear.
    dialogs->answerSavePath(dir.filePath(QStringLiteral("no/such/folder/x.csv")));
    entry->trigger();
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo")));

    entry->trigger(); // the user gives up: nothing happens
    EXPECT_EQ(dialogs->texts().size(), 1);
}

} // namespace
