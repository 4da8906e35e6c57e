#pragma once

#include "tools/DatabaseDigest.h"
#include "tools/Gbak.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dbtool {

// Firebird's own backup of a database (a local file, or server:path) into a file on this
// machine. It reads a consistent snapshot while workstations go on working; refuses to
// overwrite an existing file.
void backupDatabase(const QString& database, const QString& backupFile, const Login& login);

// A new database made from a backup; never overwrites one. A local file made in a shared
// folder gets the folder's group.
void restoreDatabase(const QString& backupFile, const QString& database, const Login& login);

// What a backup restores to: every table's rows and every sequence, and, when a database to
// compare with was given, how the two differ.
struct VerifyReport
{
    DatabaseDigest restored;
    QStringList differences;
};

// Restores the backup into a temporary file and reads it back whole; the file is gone
// afterwards. Throws when the backup does not restore or cannot be read.
VerifyReport verifyBackup(const QString& backupFile, const std::optional<QString>& compareWith,
                          const Login& login);

} // namespace dbtool
