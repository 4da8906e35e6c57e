/*
 * Exports what an item view's model shows to a CSV file. addCsvExport attaches one named action to
 * the view. Triggering it runs exportView, which asks for a path starting from proposedCsvPath,
 * writes csvOf under a busy cursor and reports the outcome through the dialog service.
 */
#include "platform/widgets/CsvExport.h"

#include "platform/dialogs/BusyCursor.h"
#include "platform/dialogs/DialogService.h"
#include "platform/dialogs/SavedFiles.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVariant>

namespace dbw {

namespace {

const char* const kActionName = "acExportarCsv";

// A cell a spreadsheet would take for a formula ("=HYPERLINK(...)", "-2+3+cmd|...", "@SUM(...)", or
// one behind a TAB or CR) is written behind an apostrophe, so it reads as the text it is. A
// number written as text ("-12", "-3,5", "+55") is left as it is.
QString neutralised(const QString& text)
{
    // Examples: "-12", "-3,5" and "1.234,56" match and stay as they are; "-2+3" does not match and
    // gets the apostrophe.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+([.,][0-9]+)*$"));
    if (text.isEmpty())
        return text;
    const QChar first = text.front();
    const bool formulaStart =
        first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
    if (!formulaStart || number.match(text).hasMatch())
        return text;
    return QLatin1Char('\'') + text;
}

QString cellText(const QAbstractItemModel& model, const QModelIndex& index)
{
    const QVariant value = model.data(index, Qt::EditRole);
    // Dates are recognised by their edit value and written day first; anything else goes by its
    // display text, so a cell without display data comes out empty.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return neutralised(model.data(index, Qt::DisplayRole).toString());
}

QString quoted(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("[;\"\r\n]"));
    // Only values holding ";", a quote, CR or LF are quoted, and an inner quote is doubled, so a"b
    // is written "a""b".
    if (!text.contains(special))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void appendLine(QString& out, const QStringList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(';');
        out += quoted(values[i]);
    }
    out += QStringLiteral("\r\n");
}

void exportView(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    QWidget* window = view->window();
    const QString path =
        dlg::askSaveFileName(window, {QStringLiteral("Exportar para CSV"),
                                      proposedCsvPath(window->windowTitle(), QDate::currentDate()),
                                      QStringLiteral("Arquivo CSV (*.csv)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    // The busy cursor is ended before either message, so the dialog shows the normal cursor.
    dlg::BusyCursor writing;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csvOf(*model)) < 0 ||
        !file.flush()) {
        writing.done();
        dlg::showError(window, QStringLiteral("Não foi possível gravar o arquivo %1:\r%2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    writing.done();
    dlg::showSavedFileNote(window, path);
}

} // namespace

QByteArray csvOf(const QAbstractItemModel& model)
{
    QString out;
    QStringList values;
    const int columns = model.columnCount();
    for (int c = 0; c < columns; ++c)
        values << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    appendLine(out, values);
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values << cellText(model, model.index(r, c));
        appendLine(out, values);
    }
    // The byte-order mark is prepended after encoding, so a spreadsheet opens the file as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QString proposedCsvPath(const QString& title, const QDate& today)
{
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\r\\n]"));
    QString name = title.simplified();
    // Runs of blanks are collapsed first, then each character a file name cannot hold becomes "-":
    // "Clientes: SP/RJ" becomes "Clientes- SP-RJ". A blank title gives "Lista".
    name.replace(unfit, QStringLiteral("-"));
    if (name.isEmpty())
        name = QStringLiteral("Lista");
    return QDir(dlg::documentsFolder())
        .filePath(name + QStringLiteral(" - ") + today.toString(Qt::ISODate) + QStringLiteral(".csv"));
}

QAction* addCsvExport(QAbstractItemView* view)
{
    // A second call returns the existing action, so a view never gets two.
    if (QAction* existing = csvExportAction(view))
        return existing;
    auto* action = new QAction(QStringLiteral("Exportar para CSV..."), view);
    action->setObjectName(QLatin1String(kActionName));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut works only while the view or one of its children has focus, so two exporting
    // views in one window do not clash.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, view, [view] { exportView(view); });
    view->addAction(action);
    // A view with its own context-menu policy keeps it; only the default policy is switched to
    // listing the view's actions.
    if (view->contextMenuPolicy() == Qt::DefaultContextMenu)
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

QAction* csvExportAction(const QAbstractItemView* view)
{
    return view->findChild<QAction*>(QLatin1String(kActionName), Qt::FindDirectChildrenOnly);
}

} // namespace dbw
