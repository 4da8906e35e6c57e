/*
 * Grants a user every right the program needs on this database, first creating that user on a
 * server when it is missing. createProgramUser checks and upper-cases the name, looks it up in
 * SEC$USERS and creates it in a transaction committed on its own. It then runs four grantEach
 * passes in one shared transaction that is committed at the end. Each pass lists object names with
 * names() and issues one GRANT per name, quoting each name with quotedName.
 */
#include "tools/ProgramUser.h"

#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace dbtool {

namespace {

// Collects the first column of every row and trims the trailing blanks that the fixed-width name
// columns carry, so each name quotes exactly as it was defined.
QStringList names(fb::Transaction& transaction, const QString& sql)
{
    QStringList result;
    fb::Statement statement(transaction, sql);
    statement.open();
    while (statement.next())
        result << statement.value(0).toString().trimmed();
    statement.close();
    return result;
}

QString quotedName(const QString& name)
{
    // Wraps the name in double quotes and doubles any quote inside it: My"T becomes "My""T".
    // Quoting also keeps mixed-case names from being folded to upper case.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

bool userExists(fb::Connection& connection, const QString& name)
{
    fb::Transaction transaction = connection.startTransaction();
    fb::Statement statement(transaction,
                            QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = :name"));
    statement.bind(QStringLiteral("name"), name);
    statement.open();
    const bool exists = statement.next() && statement.value(0).toInt() > 0;
    statement.close();
    transaction.commit();
    return exists;
}

void createUser(fb::Connection& connection, const QString& name, const QString& password)
{
    // The check comes before any transaction starts, so an empty password creates nothing.
    if (password.isEmpty())
        throw fb::Error(QStringLiteral("a senha do novo usuário não pode ser vazia"));
    fb::Transaction transaction = connection.startTransaction();
    // Single quotes in the password are doubled for the SQL literal, so O'k becomes 'O''k'. The
    // name goes in unquoted because callers pass only names that passed isPlainUserName.
    fb::Statement create(transaction,
                         QStringLiteral("CREATE USER %1 PASSWORD '%2'")
                             .arg(name, QString(password).replace(QLatin1Char('\''), QStringLiteral("''"))));
    create.execute();
    transaction.commit();
}

int grantEach(fb::Transaction& transaction, const QString& listSql, const QString& grantSql,
              const QString& user)
{
    const QStringList objects = names(transaction, listSql);
    for (const QString& object : objects) {
        fb::Statement grant(transaction, grantSql.arg(quotedName(object), user));
        grant.execute();
    }
    return static_cast<int>(objects.size());
}

} // namespace

bool isPlainUserName(const QString& name)
{
    // Allows one to 63 characters with a letter first: A1 and X$Y match, while 1A and a-b do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plain.match(name).hasMatch();
}

ProgramUserReport createProgramUser(fb::Connection& connection, const QString& name, bool onServer,
                                    const std::function<QString()>& newPassword)
{
    if (!isPlainUserName(name))
        throw fb::Error(QStringLiteral("nome de usuário inválido: %1 (use letras, algarismos e \"_\", "
                                       "começando por uma letra)")
                            .arg(name));
    // Unquoted names are matched in upper case, so app is looked up, created and granted as APP.
    const QString user = name.toUpper();
    ProgramUserReport report;
    // newPassword is called only when a user is about to be created, so no password is asked for
    // when the user already exists.
    if (onServer && !userExists(connection, user)) {
        createUser(connection, user, newPassword());
        report.created = true;
    }
    fb::Transaction transaction = connection.startTransaction();
    report.tables = grantEach(transaction,
                              QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO USER %2"), user);
    report.procedures =
        grantEach(transaction,
                  QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                                 "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"),
                  QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO USER %2"), user);
    report.sequences = grantEach(transaction,
                                 QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                                 QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO USER %2"), user);
    // Exceptions are granted as well, but their count is not kept in the report.
    grantEach(transaction,
              QStringLiteral(
                  "SELECT RDB$EXCEPTION_NAME FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
              QStringLiteral("GRANT USAGE ON EXCEPTION %1 TO USER %2"), user);
    transaction.commit();
    return report;
}

} // namespace dbtool
