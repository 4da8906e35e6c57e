#pragma once

#include "platform/dataset/ApplyResult.h"
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PackedRow.h"

#include <QObject>
#include <QString>

#include <vector>

namespace fb {
class Transaction;
}

namespace ds {

class SqlQuery;

// One pending change, in the order it was made.
struct RowChange
{
    enum class Kind { Insert, Modify, Delete };
    Kind kind;
    const PackedRow* current;  // Insert, Modify
    const PackedRow* original; // Modify, Delete: the values as read from the database
};

// Packs the rows of its SQL dataset for a client dataset and turns changes back into SQL.
class Provider final : public QObject
{
    Q_OBJECT

public:
    Provider(SqlQuery* query, bool quoteIdentifiers, QObject* parent = nullptr);

    SqlQuery* query() const { return m_query; }
    bool quotesIdentifiers() const { return m_quote; }

    // Loads every row into store, in the order of fields; a field missing from the result
    // throws "Field 'X' not found". With no fields given, they are taken from the result.
    void fetch(std::vector<FieldDef>& fields, ColumnStore& store);

    // One transaction; the first failed change rolls back everything. A row changed or
    // deleted elsewhere since it was read (any column but a blob the change leaves alone,
    // trailing blanks included) is a conflict.
    ApplyResult apply(const std::vector<FieldDef>& fields, const std::vector<RowChange>& changes);

    QString tableName() const { return m_table; }

private:
    QString identifier(const QString& name) const;
    // The WHERE clause of an UPDATE or DELETE: every column but the blobs still holds the
    // value read, exactly; appends the values to bind.
    QString rowCheck(const std::vector<FieldDef>& fields, const PackedRow& original,
                     std::vector<QVariant>& values) const;
    // Whether the blob columns that a change overwrites still hold the values read.
    bool blobsAsRead(fb::Transaction& transaction, const std::vector<FieldDef>& fields,
                     const RowChange& change) const;
    // The saves' statements stay prepared on the connection; a prepared statement goes on with
    // the table's columns and triggers as they were. Drops them once the committed structure
    // of the table is not the one they were prepared with (a trigger added by an upgrade).
    void dropStaleStatements(fb::Transaction& transaction);

    SqlQuery* m_query;
    bool m_quote;
    QString m_table;
    QByteArray m_keptStructure; // the table's structure when the kept statements were prepared
};

} // namespace ds
