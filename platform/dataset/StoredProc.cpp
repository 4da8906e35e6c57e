/*
 * Runs a named stored procedure, with no input parameters, in its own transaction, and returns one
 * named output as an int.
 */
#include "platform/dataset/StoredProc.h"

#include "platform/dataset/DataError.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

namespace ds {

StoredProc::StoredProc(SqlConnection* connection, QString procedureName, QObject* parent)
    : QObject(parent), m_connection(connection), m_name(std::move(procedureName))
{
}

int StoredProc::execute(const QString& outputParam)
{
    QVariant value;
    m_connection->run([&](fb::Connection& connection) {
        fb::Transaction transaction = connection.startTransaction();
        fb::Statement statement(transaction, QStringLiteral("EXECUTE PROCEDURE ") + m_name);
        statement.execute();
        const int column = statement.columnIndex(outputParam);
        // Thrown inside run, before the commit, so the commit is skipped.
        if (column < 0)
            throw DataError(QStringLiteral("Parameter '%1' not found").arg(outputParam));
        value = statement.value(column);
        transaction.commit();
    });
    // A null output fails here rather than being read as 0.
    if (value.isNull())
        throw DataError(QStringLiteral("Procedure %1 returned no value").arg(m_name));
    // QVariant::toInt gives 0 for a value it cannot convert.
    return value.toInt();
}

} // namespace ds
