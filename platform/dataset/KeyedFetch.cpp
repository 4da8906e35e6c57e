#include "platform/dataset/KeyedFetch.h"

#include "platform/dataset/RowLoader.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QStringList>

#include <algorithm>

namespace ds {

namespace {

// Two sizes of key list, so that a few texts stay prepared on the connection; a batch not full
// repeats its last key.
constexpr size_t kFewKeys = 16;
constexpr size_t kManyKeys = 128;

QString keyParameter(size_t i)
{
    return QStringLiteral("QN_CHAVE_%1").arg(i);
}

// The dataset's own SELECT, so that its WHERE and parameters hold, narrowed to the keys; the
// server takes the keys through the table's index.
QString keyedSql(const SqlQuery& query, const QString& keyField, size_t batch)
{
    QStringList marks;
    for (size_t i = 0; i < batch; ++i)
        marks << QLatin1Char(':') + keyParameter(i);
    return QStringLiteral("SELECT * FROM (%1) HELD WHERE HELD.\"%2\" IN (%3)")
        .arg(query.commandText(), QString(keyField).replace(QLatin1Char('"'), QStringLiteral("\"\"")),
             marks.join(QStringLiteral(", ")));
}

} // namespace

ColumnStore fetchByKeys(fb::Transaction& transaction, const SqlQuery& query,
                        const std::vector<FieldDef>& fields, const QString& keyField,
                        const std::vector<qint64>& keys)
{
    ColumnStore store;
    store.reset(fields);
    if (keys.empty())
        return store;
    const size_t batch = keys.size() <= kFewKeys ? kFewKeys : kManyKeys;
    const QString sql = keyedSql(query, keyField, batch);
    for (size_t first = 0; first < keys.size(); first += batch) {
        fb::Statement statement(transaction, sql, fb::Statement::Reuse::Kept);
        for (const QString& name : query.parameterNames())
            statement.bind(name, query.param(name));
        for (size_t i = 0; i < batch; ++i)
            statement.bind(keyParameter(i), keys[std::min(first + i, keys.size() - 1)]);
        RowLoader loader(statement, fields, store);
        statement.open();
        while (statement.next())
            loader.add(statement);
        statement.close();
        loader.finish();
    }
    return store;
}

ColumnStore fetchByKeys(SqlQuery& query, const std::vector<FieldDef>& fields, const QString& keyField,
                        const std::vector<qint64>& keys)
{
    ColumnStore store;
    store.reset(fields);
    if (keys.empty())
        return store;
    query.connection()->run([&](fb::Connection& connection) {
        fb::Transaction transaction = connection.startReadTransaction();
        store = fetchByKeys(transaction, query, fields, keyField, keys);
        transaction.commit();
    });
    return store;
}

} // namespace ds
