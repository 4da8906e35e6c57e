#pragma once

#include <QString>

namespace ds {
class SqlConnection;
}

// The tables that following a request adds. A database made by an older copy of the program
// lacks them until it is upgraded; the screens then say so instead of failing.
namespace requests {

QString historyTable(); // ENCAMINHAMENTO_HISTORICO
QString contactTable(); // TENTATIVA_CONTATO

bool hasTable(ds::SqlConnection* connection, const QString& table);

// What the screen shows in place of a list the database cannot hold yet: what is missing and
// the command that adds it, with the database the program is connected to.
QString missingTableText(ds::SqlConnection* connection, const QString& what, const QString& table);

} // namespace requests
