/*
 * Keeps a SELECT's text and its named parameter values, and runs that text through
 * SqlConnection::run, so calls go one at a time and attach again when needed. open only prepares
 * the statement in a committed transaction. fetch prepares it again, binds every parameter name
 * the text uses, reports the columns, then hands over each row before committing. The query turns
 * inactive when its connection is about to close.
 */
#include "platform/dataset/SqlQuery.h"

#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

namespace ds {

SqlQuery::SqlQuery(SqlConnection* connection, QString commandText, QObject* parent)
    : QObject(parent), m_connection(connection), m_commandText(std::move(commandText))
{
    connect(connection, &SqlConnection::aboutToClose, this, &SqlQuery::close);
}

QStringList SqlQuery::parameterNames() const
{
    QStringList names;
    fb::positionalSql(m_commandText, &names);
    QStringList unique;
    for (const QString& name : names) {
        // Names compare case-insensitively, so two spellings of one parameter are listed once,
        // under the first spelling used.
        if (!unique.contains(name, Qt::CaseInsensitive))
            unique.append(name);
    }
    return unique;
}

void SqlQuery::setParam(const QString& name, const QVariant& value)
{
    for (auto& [key, stored] : m_params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            stored = value;
            return;
        }
    }
    m_params.emplace_back(name, value);
}

QVariant SqlQuery::param(const QString& name) const
{
    for (const auto& [key, value] : m_params) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // An unset name gives a null QVariant, which fetch binds as it is.
    return {};
}

void SqlQuery::open()
{
    if (m_active)
        return;
    // Preparing finds a missing table or column; the rows are read once, by the client dataset.
    m_connection->run([this](fb::Connection& connection) {
        fb::Transaction transaction = connection.startTransaction();
        const fb::Statement statement(transaction, m_commandText);
        transaction.commit();
    });
    m_active = true;
}

void SqlQuery::fetch(const std::function<void(const fb::Statement&)>& onColumns,
                     const std::function<void(const fb::Statement&)>& onRow)
{
    m_connection->run([&](fb::Connection& connection) {
        fb::Transaction transaction = connection.startReadTransaction();
        fb::Statement statement(transaction, m_commandText);
        for (const QString& name : parameterNames())
            statement.bind(name, param(name));
        // Called before open, so the sink sees the columns before any row.
        onColumns(statement);
        statement.open();
        while (statement.next())
            onRow(statement);
        statement.close();
        transaction.commit();
    });
    m_active = true;
}

} // namespace ds
