#pragma once

#include <QString>

namespace dbtool {

// Whether a database text names a server ("host:path", "host/port:path") rather than a local
// file, which the embedded engine opens without checking any password.
bool namesServer(const QString& database);

// A password the tool needs: the environment variable's value when it is set (for scripts and
// the backup timer), otherwise typed at the terminal without echo, otherwise the first line of
// the standard input. Never taken from the command line, where other users could read it.
QString readSecret(const char* environmentVariable, const QString& prompt);

// The password of the database user the tool attaches as: QUENARA_DB_PASSWORD, else the
// Firebird client's own ISC_PASSWORD, or asked for. A local file needs none; a variable's value
// is still used when set.
QString databasePassword(const QString& database, const QString& userName);

// What the tool says to "--password", which it no longer takes.
QString passwordOptionRefusal();

} // namespace dbtool
