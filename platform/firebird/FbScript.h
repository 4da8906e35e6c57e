#pragma once

#include <QString>
#include <QStringList>

namespace fb {

class Connection;

// Splits an isql script into statements: "--" and "/* */" comments dropped, ";" as the
// terminator until "SET TERM" changes it, quoted texts kept whole.
QStringList splitScript(const QString& script);

// isql's own commands (COMMIT, SET NAMES and the like), which a script run here skips.
bool isIsqlCommand(const QString& sql);

// Runs each statement of the script in a transaction of its own, as isql does for DDL.
void runScript(Connection& connection, const QString& script);

} // namespace fb
