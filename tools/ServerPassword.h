#pragma once

#include <QString>

class QTextStream;

// The tool's database password, never taken from its command line, where every user of the
// machine sees it in the process list: the environment's QUENARA_DB_PASSWORD, else the Firebird
// client's own ISC_PASSWORD, else asked on the terminal without echo when the database is on a
// server. Empty otherwise: the embedded engine checks no password.
QString serverPassword(const QString& database, const QString& user, QTextStream& prompt);

// Whether the database text names a server ("host:/path", "host/3050:/path").
bool isServerDatabase(const QString& database);

// What the tool says to "--password", which it no longer takes.
QString passwordOptionRefusal();
