#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace dataset_test {

// One workstation's chain over a table: connection, SQL dataset, provider, client dataset.
struct Workstation
{
    explicit Workstation(const fb::AttachParams& params,
                         const QString& sql = QStringLiteral("select * from PESSOA"), bool quoting = true);
    // The first column of the first row of a query run in a transaction of its own.
    QVariant scalar(const QString& sql);
    // A statement run and committed in a transaction of its own.
    void exec(const QString& sql);

    ds::SqlConnection connection;
    std::unique_ptr<ds::SqlQuery> query;
    std::unique_ptr<ds::Provider> provider;
    ds::ClientDataSet cds;
};

// A database on the loopback server, built from a script; dropped with the object.
class ServerDatabase final
{
public:
    ServerDatabase(const testing_support::TestServer& server, const QString& name, const QString& script);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const fb::AttachParams& params() const { return m_params; }

private:
    fb::AttachParams m_params;
};

} // namespace dataset_test
