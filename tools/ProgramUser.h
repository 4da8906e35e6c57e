#pragma once

#include <QString>

#include <functional>

namespace fb {
class Connection;
}

namespace dbtool {

struct ProgramUserReport
{
    bool created = false; // false: the user was there already, its password untouched
    int tables = 0;
    int procedures = 0;
    int sequences = 0;
};

// A user name Firebird takes without quotes: letters, digits, "_" and "$", a letter first.
bool isPlainUserName(const QString& name);

// Gives the program a database user of its own instead of SYSDBA. On a server the user is
// created (with the password newPassword returns) unless it exists; then it is granted what
// the program does on this database: read and write every table, run every procedure, draw
// from every sequence. Safe to run again, after an upgrade added tables. connection must be
// attached as SYSDBA (or the database's owner). On a local file, which the embedded engine
// opens without checking passwords, only the grants are made.
ProgramUserReport createProgramUser(fb::Connection& connection, const QString& name, bool onServer,
                                    const std::function<QString()>& newPassword);

} // namespace dbtool
