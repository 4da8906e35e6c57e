/*
 * Checks sign-in passwords in one of two modes, chosen by whether SENHA_PROTECAO exists and holds
 * a row. matches takes that mode as an argument, so callers ask isProtected first and pass the
 * answer along. hashOf turns the hashing library's error into fb::Error, and storeHash writes the
 * hash and the mark in the caller's transaction. protectAll first runs the one upgrade step that
 * adds the tables, then converts every plain SENHA inside a single write transaction and sets the
 * flag row last.
 */
#include "data/PasswordStore.h"

#include "data/SchemaUpgrade.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"
#include "platform/system/PasswordHash.h"

#include <optional>
#include <utility>
#include <vector>

namespace passwords {

namespace {

int count(fb::Transaction& transaction, const QString& sql)
{
    fb::Statement statement(transaction, sql);
    statement.open();
    // No row yields 0, so an empty result reads as a count of zero.
    const int n = statement.next() ? statement.value(0).toInt() : 0;
    statement.close();
    return n;
}

void execute(fb::Transaction& transaction, const QString& sql, const std::vector<QVariant>& values)
{
    fb::Statement statement(transaction, sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i), values[i]);
    statement.execute();
}

} // namespace

QString protectedMark()
{
    return QStringLiteral("(protegida)");
}

QString upgradeStep()
{
    return QStringLiteral("senhas protegidas");
}

bool isProtected(fb::Transaction& transaction)
{
    // The table is looked up in the system catalogue first, since selecting from a missing
    // SENHA_PROTECAO would raise an error instead of answering false.
    if (count(transaction, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = "
                                          "'SENHA_PROTECAO'")) == 0)
        return false;
    return count(transaction, QStringLiteral("select count(*) from SENHA_PROTECAO")) > 0;
}

bool isProtected(ds::SqlConnection* connection)
{
    bool result = false;
    connection->run([&](fb::Connection& attachment) {
        fb::Transaction transaction = attachment.startReadTransaction();
        result = isProtected(transaction);
        transaction.commit();
    });
    return result;
}

bool matches(ds::SqlConnection* connection, bool protectedDatabase, int user, const QString& storedSenha,
             const QString& typed)
{
    // Unprotected: a plain, case-sensitive QString comparison, so an empty stored SENHA matches an
    // empty typed text.
    if (!protectedDatabase)
        return storedSenha == typed;
    std::optional<QByteArray> hash;
    connection->run([&](fb::Connection& attachment) {
        fb::Transaction transaction = attachment.startReadTransaction();
        fb::Statement statement(transaction,
                                QStringLiteral("select HASH_SENHA from USUARIO_SENHA where CODIGO = ?"));
        statement.bind(0, user);
        statement.open();
        // No row for the user, or a null hash, leaves hash empty and the result false.
        if (statement.next() && !statement.isNull(0))
            hash = statement.value(0).toString().toUtf8();
        statement.close();
        transaction.commit();
    });
    // the slow comparison runs with the connection free
    return hash && sys::passwordMatchesHash(typed, *hash);
}

QByteArray hashOf(const QString& password)
{
    try {
        return sys::hashPassword(password);
    } catch (const sys::PasswordHashError& error) {
        throw fb::Error(QString::fromUtf8(error.what()));
    }
}

void storeHash(fb::Transaction& transaction, int user, const QByteArray& hash)
{
    // matching (CODIGO) makes a second store for the same user replace its row rather than add
    // one.
    execute(transaction,
            QStringLiteral(
                "update or insert into USUARIO_SENHA (CODIGO, HASH_SENHA) values (?, ?) matching (CODIGO)"),
            {user, QString::fromLatin1(hash)});
    execute(transaction, QStringLiteral("update USUARIO set SENHA = ? where CODIGO = ?"),
            {protectedMark(), user});
}

Protection protectAll(fb::Connection& connection)
{
    std::vector<schema_upgrade::Step> steps = schema_upgrade::parseSteps(schema_upgrade::upgradeScript());
    // Keeps only the step named by upgradeStep(); none, or several with that name, throw before
    // anything runs.
    std::erase_if(steps, [](const schema_upgrade::Step& step) { return step.name != upgradeStep(); });
    if (steps.size() != 1)
        throw fb::Error(QStringLiteral("the upgrade script has no step \"%1\"").arg(upgradeStep()));
    // Creates only objects still missing, so on a database that already has the tables this
    // changes nothing.
    schema_upgrade::upgrade(connection, steps);

    Protection protection;
    fb::Transaction transaction = connection.startTransaction();
    // Plain passwords are gathered first and written only after the cursor is closed, so no update
    // runs while the locked select is still open.
    std::vector<std::pair<int, QString>> plain;
    {
        // locked: a user saved meanwhile waits for the protection and is checked against it
        fb::Statement users(transaction, QStringLiteral("select CODIGO, SENHA from USUARIO with lock"));
        users.open();
        while (users.next()) {
            // A null SENHA counts as empty, so it lands in withoutPassword.
            const QString senha = users.isNull(1) ? QString() : users.value(1).toString();
            if (senha.isEmpty())
                ++protection.withoutPassword;
            else if (senha == protectedMark())
                ++protection.alreadyHashed;
            else
                plain.emplace_back(users.value(0).toInt(), senha);
        }
        users.close();
    }
    for (const auto& [user, senha] : plain) {
        storeHash(transaction, user, hashOf(senha));
        ++protection.hashed;
    }
    // Always row ID 1; a later run updates its date and time instead of adding a row.
    execute(transaction,
            QStringLiteral("update or insert into SENHA_PROTECAO (ID, DATA, HORA) values (1, current_date, "
                           "current_time) matching (ID)"),
            {});
    // Nothing is committed before this line, so hashes, marks and the flag row become visible
    // together.
    transaction.commit();
    return protection;
}

} // namespace passwords
