/*
 * Builds the pieces the dataset tests stand on: one workstation's chain from connection to client
 * dataset, and a scratch database on the test server. The constructor creates connection, query,
 * provider and dataset in that order, because each later piece is given a pointer to the one
 * before. scalar and exec each run one statement in a short transaction of their own on the same
 * connection.
 */
#include "tests/dataset/Workstation.h"

#include "platform/firebird/FbScript.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QCoreApplication>
#include <QFile>

namespace dataset_test {

Workstation::Workstation(const fb::AttachParams& params, const QString& sql, bool quoting)
{
    // The lambda holds its own copy of params and overwrites whatever attach parameters the
    // connection offers just before it connects.
    connection.setBeforeConnect([params](fb::AttachParams& p) { p = params; });
    query = std::make_unique<ds::SqlQuery>(&connection, sql);
    provider = std::make_unique<ds::Provider>(query.get(), quoting);
    cds.setProvider(provider.get());
}

QVariant Workstation::scalar(const QString& sql)
{
    fb::Transaction tx = connection.connection().startTransaction();
    fb::Statement st(tx, sql);
    st.open();
    // A query with no rows yields a null QVariant.
    const QVariant v = st.next() ? st.value(0) : QVariant();
    st.close();
    tx.commit();
    return v;
}

void Workstation::exec(const QString& sql)
{
    fb::Transaction tx = connection.connection().startTransaction();
    fb::Statement st(tx, sql);
    st.execute();
    tx.commit();
}

ServerDatabase::ServerDatabase(const testing_support::TestServer& server, const QString& name,
                               const QString& script)
{
    // The process id in the file name keeps concurrent test runs apart; a leftover file of the
    // same name is removed before the database is created.
    const QString path =
        server.directory + QStringLiteral("/%1-%2.fdb").arg(name).arg(QCoreApplication::applicationPid());
    QFile::remove(path);
    m_params = {server.hostname, path, QStringLiteral("SYSDBA"), server.password, {}};
    fb::Connection::createDatabase(fb::attachString(m_params), m_params.userName, m_params.password);
    fb::Connection setup;
    setup.attach(m_params);
    fb::runScript(setup, script);
    setup.detach();
}

ServerDatabase::~ServerDatabase()
{
    // Removes the database file by path.
    QFile::remove(m_params.database);
}

} // namespace dataset_test
