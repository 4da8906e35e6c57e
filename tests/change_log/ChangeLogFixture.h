#pragma once

#include "data/HeldTable.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbConnection.h"
#include "platform/firebird/FbTransaction.h"
#include "tests/support/TemplateDatabase.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace change_log_test {

// A database of the shipped schema (or the old one) with the demo rows: a file of the embedded
// engine, or a file of a server reached as host:path.
class Database final
{
public:
    // A file of the embedded engine.
    explicit Database(testing_support::Schema schema = testing_support::Schema::Current)
        : Database(QString(), QString(), QString(), schema)
    {
    }
    // On the server when host is given (the file then lives in serverDirectory).
    Database(const QString& host, const QString& password, const QString& serverDirectory,
             testing_support::Schema schema = testing_support::Schema::Current);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const fb::AttachParams& params() const { return m_params; }
    QString file() const { return m_file; }                     // the path on this machine
    QString name() const { return fb::attachString(m_params); } // as the tools take it

private:
    QTemporaryDir m_dir;
    QString m_file;
    fb::AttachParams m_params;
};

// One attachment whose transactions the test opens and ends when it wants, as another
// workstation or an isql session would.
class Clerk final
{
public:
    explicit Clerk(const fb::AttachParams& params);
    void begin();
    void run(const QString& sql); // in the open transaction, or in one of its own
    void commit();
    void rollback();
    qint64 scalar(const QString& sql); // in a transaction of its own
    void detach();

private:
    fb::Connection m_connection;
    std::optional<fb::Transaction> m_transaction;
};

// The fields the data module declares for a table.
std::vector<ds::FieldDef> fieldsOf(const QString& table);

struct View
{
    QString sql = QStringLiteral("select * from ENCAMINHAMENTO");
    QString index = QStringLiteral("DATA_ATENDIMENTO");
    QString filter;
};

// A workstation holding a table in a client dataset, refreshed through the change log.
class Reader final
{
public:
    Reader(const fb::AttachParams& params, const QString& table, const View& view = {});

    HeldTable::Outcome refresh() { return held.refresh(); }
    // The rows in view, row by row, all their values; rows that tie on the index (every row,
    // without one) in the order of their key, which the database does not fix.
    QStringList rows();
    // The same from a dataset with the same settings that reads every row now.
    QStringList wholeFetch();

    fb::AttachParams params;
    QString table;
    QString keyColumn;
    View view;
    ds::SqlConnection connection;
    ds::SqlQuery query;
    ds::Provider provider;
    ds::ClientDataSet cds;
    HeldTable held;
};

QStringList rowsOf(ds::ClientDataSet& cds, const QString& keyColumn);

// Whether two lists of rows are the same; else the first row where they part.
::testing::AssertionResult sameRows(const QStringList& held, const QStringList& whole);

} // namespace change_log_test
