/*
 * Gives a test an empty database file in a private temporary directory, reached as SYSDBA with the
 * password left empty. execOn, scalarOn and run each attach a connection of their own, commit and
 * let it go. TestServer reads a server's coordinates from the environment.
 */
#include "tests/support/TestDatabase.h"

#include "platform/firebird/FbScript.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QUuid>

namespace testing_support {

// m_dir is declared before m_path, so the directory already exists when filePath is called.
TestDatabase::TestDatabase() : m_path(m_dir.filePath(QStringLiteral("test.fdb")))
{
    fb::Connection::createDatabase(m_path, QStringLiteral("SYSDBA"), QString());
}

fb::AttachParams TestDatabase::params() const
{
    fb::AttachParams params;
    params.database = m_path;
    params.userName = QStringLiteral("SYSDBA");
    return params;
}

void execOn(const fb::AttachParams& params, const QString& sql)
{
    fb::Connection connection;
    connection.attach(params);
    fb::Transaction tx = connection.startTransaction();
    fb::Statement statement(tx, sql);
    statement.execute();
    tx.commit();
}

QVariant scalarOn(const fb::AttachParams& params, const QString& sql)
{
    fb::Connection connection;
    connection.attach(params);
    fb::Transaction tx = connection.startTransaction();
    fb::Statement statement(tx, sql);
    statement.open();
    // A query that returns no rows gives a null QVariant.
    const QVariant value = statement.next() ? statement.value(0) : QVariant();
    statement.close();
    tx.commit();
    return value;
}

void TestDatabase::run(const QString& script) const
{
    fb::Connection connection;
    connection.attach(params());
    fb::runScript(connection, script);
    connection.detach();
}

std::optional<TestServer> TestServer::fromEnvironment()
{
    const QString host = qEnvironmentVariable("QN_TEST_SERVER");
    // An unset or empty variable gives nullopt, which server tests take as the sign to skip.
    if (host.isEmpty())
        return std::nullopt;
    return TestServer{host, qEnvironmentVariable("QN_TEST_SERVER_PASSWORD"),
                      qEnvironmentVariable("QN_TEST_SERVER_DIR", QStringLiteral("/tmp"))};
}

} // namespace testing_support
