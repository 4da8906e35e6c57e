#pragma once

#include <QStringList>

class QTextStream;

namespace dbtool {

// The database tool's commands beyond creating and upgrading; each takes the arguments after
// its name and returns the exit status (2 for a wrong command line, after its usage line).
// Passwords come from QUENARA_DB_PASSWORD or the terminal, never from the command line.
int backupCommand(QStringList args, QTextStream& out, QTextStream& err);
int restoreCommand(QStringList args, QTextStream& out, QTextStream& err);
int verifyCommand(QStringList args, QTextStream& out, QTextStream& err);
int createUserCommand(QStringList args, QTextStream& out, QTextStream& err);

} // namespace dbtool
