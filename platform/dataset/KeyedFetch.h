#pragma once

#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"

#include <QString>

#include <vector>

namespace fb {
class Transaction;
}

namespace ds {

class SqlQuery;

// The rows of the SQL dataset's SELECT whose integer key field holds one of keys, loaded in the
// order of fields: the changed rows of a held table read again. A key without a row is a row
// deleted, or no longer selected. Keys go in batches, all in one snapshot.
ColumnStore fetchByKeys(SqlQuery& query, const std::vector<FieldDef>& fields, const QString& keyField,
                        const std::vector<qint64>& keys);
// The same in a transaction the caller holds (on the query's connection).
ColumnStore fetchByKeys(fb::Transaction& transaction, const SqlQuery& query,
                        const std::vector<FieldDef>& fields, const QString& keyField,
                        const std::vector<qint64>& keys);

} // namespace ds
