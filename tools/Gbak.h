#pragma once

#include <QString>
#include <QStringList>

namespace dbtool {

// Who the tool attaches as; the password is handed to child programs through their
// environment, never on their command line.
struct Login
{
    QString userName = QStringLiteral("SYSDBA");
    QString password;
};

// Runs Firebird's backup program gbak (package firebird3.0-utils) with the arguments, the login
// in its environment; throws with gbak's own report when it fails.
void runGbak(const QStringList& arguments, const Login& login);

} // namespace dbtool
