#pragma once

#include "platform/dataset/ApplyResult.h"
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PackedRow.h"

#include <QObject>
#include <QString>

#include <functional>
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
    // deleted elsewhere since it was read (any column but a blob an update leaves alone,
    // trailing blanks included) is a conflict. The statements stay prepared on the connection;
    // when the database's tables or triggers changed since it attached (an upgrade), it attaches
    // again first, so that the save runs the triggers the database has now.
    ApplyResult apply(const std::vector<FieldDef>& fields, const std::vector<RowChange>& changes);

    // Writes that stand or fall with the changes (a user's password kept in a table of its own):
    // run in the apply's transaction after its statements, before the commit. They throw
    // fb::Error to refuse.
    using CompanionWrites = std::function<void(fb::Transaction&)>;
    void setCompanionWrites(CompanionWrites writes) { m_companionWrites = std::move(writes); }

    QString tableName() const { return m_table; }

private:
    QString identifier(const QString& name) const;
    // The WHERE clause of an UPDATE or DELETE: every column but the blobs still holds the
    // value read, exactly (a time or moment within the millisecond read); appends the values to
    // bind.
    QString rowCheck(const std::vector<FieldDef>& fields, const PackedRow& original,
                     std::vector<QVariant>& values) const;
    // Whether the blob columns that a change overwrites (an update's changed ones, every one of
    // a deleted row) still hold the values read.
    bool blobsAsRead(fb::Transaction& transaction, const std::vector<FieldDef>& fields,
                     const RowChange& change) const;

    SqlQuery* m_query;
    bool m_quote;
    QString m_table;
    CompanionWrites m_companionWrites;
};

} // namespace ds
