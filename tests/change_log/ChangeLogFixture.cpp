/*
 * Builds the databases, sessions and held-table readers that the change-log tests set against each
 * other. Database copies a template database to a file with a unique name, gives the attach
 * parameters for it, and deletes the file when it is destroyed. Clerk is one attachment: after
 * begin() its transaction stays open across calls until commit or rollback, and otherwise run
 * opens and commits one transaction per statement. Reader wires a connection, query, provider and
 * client dataset into a HeldTable; its wholeFetch builds a second Reader with the same settings,
 * which reads every row. rowsOf turns a dataset into lines that can be compared, and sameRows
 * reports the first line where two such lists differ.
 */
#include "tests/change_log/ChangeLogFixture.h"

#include "data/TableDefs.h"
#include "platform/firebird/FbStatement.h"

#include <QDate>
#include <QFile>
#include <QUuid>

#include <algorithm>

namespace change_log_test {

Database::Database(const QString& host, const QString& password, const QString& serverDirectory,
                   testing_support::Schema schema)
{
    // An empty host means the embedded engine, so the file goes in the temporary directory that
    // m_dir owns. With a server, the file goes in serverDirectory, and that same path is what
    // m_params hands to the server.
    const QString folder = host.isEmpty() ? m_dir.path() : serverDirectory;
    // Each Database gets a new UUID in its file name, so tests that share a folder or a server
    // directory never open one another's file.
    m_file = folder + QStringLiteral("/held-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    testing_support::copyTemplateDatabase(m_file, true, QDate(2026, 12, 11), schema);
    m_params.hostname = host;
    m_params.database = m_file;
    m_params.userName = QStringLiteral("SYSDBA");
    m_params.password = password;
}

Database::~Database()
{
    // Tests declare the Database before the Readers and Clerks that attach to it, so those are
    // destroyed before the file is removed.
    QFile::remove(m_file);
}

Clerk::Clerk(const fb::AttachParams& params)
{
    m_connection.attach(params);
}

void Clerk::begin()
{
    // Calling begin while a transaction is already open replaces it in the optional, and run then
    // uses the new one.
    m_transaction.emplace(m_connection.startTransaction());
}

void Clerk::run(const QString& sql)
{
    // own is worked out before begin() is called. A statement run outside begin() is committed at
    // once, the way an autocommit session would do it, while one run after begin() waits for
    // commit or rollback.
    const bool own = !m_transaction;
    if (own)
        begin();
    {
        // The inner scope ends the statement before its transaction is committed.
        fb::Statement statement(*m_transaction, sql);
        statement.execute();
    }
    if (own)
        commit();
}

void Clerk::commit()
{
    // This needs an open transaction, from begin() or from run's own.
    m_transaction->commit();
    // Emptying the optional puts the Clerk back in the state where each run commits on its own.
    m_transaction.reset();
}

void Clerk::rollback()
{
    m_transaction->rollback();
    m_transaction.reset();
}

qint64 Clerk::scalar(const QString& sql)
{
    // This transaction is separate from m_transaction, so scalar can be called between begin() and
    // commit() without ending the open one.
    fb::Transaction transaction = m_connection.startTransaction();
    fb::Statement statement(transaction, sql);
    statement.open();
    // The result is -1 when the query returns no row. A count(*) always returns one row.
    const qint64 value = statement.next() ? statement.integer(0) : -1;
    statement.close();
    transaction.commit();
    return value;
}

void Clerk::detach()
{
    // The open transaction is dropped before the attachment goes.
    m_transaction.reset();
    m_connection.detach();
}

std::vector<ds::FieldDef> fieldsOf(const QString& table)
{
    const TableDef& def = tableDef(table);
    std::vector<ds::FieldDef> fields;
    for (const ColumnDef& column : def.columns) {
        // Only the table's key column gets both flags set; every other column gets both false.
        const bool key = qstrcmp(column.name, def.keyColumn) == 0;
        fields.push_back({QLatin1String(column.name), column.type, column.size, key, key, {}});
    }
    return fields;
}

// Members are built in declaration order. query takes &connection, provider takes &query, and held
// takes cds, and each of these is declared earlier, so every pointer refers to a member that
// already exists.
Reader::Reader(const fb::AttachParams& attach, const QString& tableName, const View& settings)
    : params(attach), table(tableName), keyColumn(QLatin1String(tableDef(tableName).keyColumn)),
      view(settings), query(&connection, settings.sql), provider(&query, true),
      held(cds, tableName, keyColumn)
{
    // The connection gets its attach parameters only through this callback when it connects.
    // attach is captured by value, so the callback does not depend on the caller's object.
    connection.setBeforeConnect([attach](fb::AttachParams& p) { p = attach; });
    cds.setProvider(&provider);
    cds.setFieldDefs(fieldsOf(table));
    cds.setIndexFieldNames(view.index);
    cds.setFilter(view.filter);
    cds.setFiltered(true);
}

QStringList rowsOf(ds::ClientDataSet& cds, const QString& keyColumn)
{
    const int key = cds.fieldIndex(keyColumn);
    std::vector<int> index;
    for (const QString& name : cds.indexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        index.push_back(cds.fieldIndex(name));
    struct Row
    {
        QString order;
        qint64 key;
        QString text;
    };
    std::vector<Row> rows;
    for (int r = 0; r < cds.recordCount(); ++r) {
        Row row{{}, cds.value(r, key).toLongLong(), {}};
        QStringList values;
        for (int f = 0; f < cds.fieldCount(); ++f) {
            const QVariant v = cds.value(r, f);
            // A null is written as "<null>" so that it differs from an empty string.
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        for (const int f : index)
            row.order += values[f] + QChar(0);
        row.text = values.join(u'|');
        rows.push_back(std::move(row));
    }
    // the view's order stands where the index decides it; ties go by key
    for (auto run = rows.begin(); run != rows.end();) {
        const auto end = std::find_if(run, rows.end(), [&](const Row& r) { return r.order != run->order; });
        std::sort(run, end, [](const Row& a, const Row& b) { return a.key < b.key; });
        run = end;
    }
    QStringList out;
    for (const Row& row : rows)
        out << row.text;
    return out;
}

::testing::AssertionResult sameRows(const QStringList& held, const QStringList& whole)
{
    // Rows are compared up to the shorter length first, so the failure names the first differing
    // row. A difference in size fails only when every shared row matches.
    for (qsizetype i = 0; i < std::min(held.size(), whole.size()); ++i) {
        if (held[i] != whole[i])
            return ::testing::AssertionFailure() << "row " << i << " held:\n  " << held[i].toStdString()
                                                 << "\nread whole:\n  " << whole[i].toStdString();
    }
    if (held.size() != whole.size())
        return ::testing::AssertionFailure()
               << held.size() << " rows held, " << whole.size() << " read whole";
    return ::testing::AssertionSuccess();
}

QStringList Reader::rows()
{
    return rowsOf(cds, keyColumn);
}

QStringList Reader::wholeFetch()
{
    // The fresh Reader has its own connection and dataset and reuses nothing from this one, so its
    // rows are what the database holds now.
    Reader fresh(params, table, view);
    fresh.cds.open();
    return fresh.rows();
}

} // namespace change_log_test
