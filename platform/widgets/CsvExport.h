#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;

namespace dbw {

// The rows a model shows, in its order, under its column captions, the way a spreadsheet in
// Brazilian Portuguese opens them: UTF-8 with a byte-order mark, ";" between values, CRLF
// between rows, a value holding ";", a quote or a line break quoted (its quotes doubled),
// dates as dd/mm/yyyy, nulls empty. A text that a spreadsheet would run as a formula (it begins
// with "=", "+", "-", "@", a TAB or a CR and is no plain number) is written after an apostrophe.
QByteArray csvOf(const QAbstractItemModel& model);

// "<title> - <yyyy-mm-dd>.csv" in the user's documents folder (the home folder when there is
// none); characters a file name cannot hold become "-".
QString proposedCsvPath(const QString& title, const QDate& today);

// Gives the view the entry "Exportar para CSV..." (Ctrl+E), in its context menu unless the
// view has a menu of its own (which then takes the returned action), and as a shortcut. It
// asks where to save through the dialog service, reports a failure to write, and says where
// the file went in a note at the foot of the window.
QAction* addCsvExport(QAbstractItemView* view);

// The export entry of a view, or null.
QAction* csvExportAction(const QAbstractItemView* view);

} // namespace dbw
