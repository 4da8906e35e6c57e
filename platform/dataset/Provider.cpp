/*
 * Loads a query's result into a ColumnStore through RowLoader and remembers the table that the
 * first field's column comes from. It then turns a list of RowChange entries into INSERT, UPDATE
 * and DELETE statements, all run in one transaction on the query's connection. An update or delete
 * matches its row by every non-blob column as read, and the blobs it overwrites are checked first
 * under a row lock. A statement that affects no row is a conflict and rolls everything back. fetch
 * must run before apply, which needs the table name.
 */
#include "platform/dataset/Provider.h"

#include "platform/dataset/DataError.h"
#include "platform/dataset/RowLoader.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace ds {

namespace {

// Only text columns carry a size, their character length, which PendingChanges later enforces on
// posted text; a column of type Other falls back to String with no size.
FieldDef fieldFromColumn(const fb::Column& column)
{
    FieldDef field;
    field.name = column.name;
    switch (column.type) {
    case fb::ColumnType::Text:
        field.type = FieldType::String;
        field.size = static_cast<int>(column.charLength);
        break;
    case fb::ColumnType::FixedText:
        field.type = FieldType::FixedString;
        field.size = static_cast<int>(column.charLength);
        break;
    case fb::ColumnType::SmallInt:
    case fb::ColumnType::Integer:
    case fb::ColumnType::BigInt:
        field.type = FieldType::Integer;
        break;
    case fb::ColumnType::Float:
    case fb::ColumnType::Double:
        field.type = FieldType::Float;
        break;
    case fb::ColumnType::Date:
        field.type = FieldType::Date;
        break;
    case fb::ColumnType::Time:
        field.type = FieldType::Time;
        break;
    case fb::ColumnType::Timestamp:
        field.type = FieldType::DateTime;
        break;
    case fb::ColumnType::Blob:
        field.type = FieldType::Blob;
        break;
    case fb::ColumnType::TextBlob:
        field.type = FieldType::Memo;
        break;
    case fb::ColumnType::Boolean:
        field.type = FieldType::Boolean;
        break;
    case fb::ColumnType::Other:
        field.type = FieldType::String;
        break;
    }
    return field;
}

ApplyResult::Failure failureOf(const fb::Error& error)
{
    // The first test that matches wins, so a cancelled statement is reported as Cancelled even if
    // it also failed in another way.
    if (error.isCancelled())
        return ApplyResult::Failure::Cancelled;
    if (error.isConnectionLost())
        return ApplyResult::Failure::ConnectionLost;
    if (error.isConflict())
        return ApplyResult::Failure::Conflict;
    return ApplyResult::Failure::DatabaseError;
}

// Cells are compared by their packed bytes; two nulls are equal, and a null never equals a value.
bool sameCell(const PackedRow& a, const PackedRow& b, int cell)
{
    if (a.isNull(cell) != b.isNull(cell))
        return false;
    return a.isNull(cell) || a.bytes(cell) == b.bytes(cell);
}

// A time or moment is kept to the millisecond, while the database keeps tenths of one: a value
// another program wrote with those digits ("10:00:00.1234") is matched by the millisecond it
// falls in.
QString momentCheck(const QString& column, const QVariant& read, std::vector<QVariant>& values)
{
    // The value read is always bound first. For 10:00:00.123 the condition becomes "col >= ? AND
    // col < ?" bound to 10:00:00.123 and 10:00:00.124.
    values.push_back(read);
    QVariant next;
    if (read.typeId() == QMetaType::QTime) {
        const QTime time = read.toTime();
        // A day has 86400000 ms. At 23:59:59.999, one more millisecond would wrap to midnight and
        // make the range empty, so next stays null and only the lower bound is used.
        if (time.msecsSinceStartOfDay() + 1 < 24 * 60 * 60 * 1000)
            next = time.addMSecs(1);
    } else {
        // A moment carries its date, so one millisecond past the last of a day falls on the next
        // day and the range stays ordered.
        next = read.toDateTime().addMSecs(1);
    }
    if (next.isNull())
        return column + QStringLiteral(" >= ?"); // the last millisecond of the day
    values.push_back(next);
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
}

} // namespace

Provider::Provider(SqlQuery* query, bool quoteIdentifiers, QObject* parent)
    : QObject(parent), m_query(query), m_quote(quoteIdentifiers)
{
}

QString Provider::identifier(const QString& name) const
{
    // The name is wrapped in double quotes, which makes it a delimited identifier that the
    // database matches with its exact case.
    return m_quote ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}

void Provider::fetch(std::vector<FieldDef>& fields, ColumnStore& store)
{
    std::unique_ptr<RowLoader> loader;
    // This runs once the statement's columns are known. With no fields given, the fields are
    // derived from the columns, then the store is reset to those fields and a new loader is built
    // for them.
    auto onColumns = [&](const fb::Statement& st) {
        if (fields.empty()) {
            for (const fb::Column& column : st.columns())
                fields.push_back(fieldFromColumn(column));
        }
        store.reset(fields);
        loader.reset();
        loader = std::make_unique<RowLoader>(st, fields, store);
        if (!st.columns().empty()) {
            // RowLoader's constructor has just thrown for any field missing from the result, so
            // the index found here is valid.
            const int first = fields.empty() ? 0 : st.columnIndex(fields.front().name);
            m_table = st.columns()[static_cast<size_t>(first)].relation;
        }
    };
    auto onRow = [&](const fb::Statement& st) { loader->add(st); };
    m_query->fetch(onColumns, onRow);
    // The loader is null when the query never reported its columns; finish waits for the storing
    // thread, if one was started.
    if (loader)
        loader->finish();
    store.shrink();
}

QString Provider::rowCheck(const std::vector<FieldDef>& fields, const PackedRow& original,
                           std::vector<QVariant>& values) const
{
    QStringList conditions;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldDef& field = fields[static_cast<size_t>(i)];
        if (isBlobType(field.type))
            continue; // see blobsAsRead
        const QString column = identifier(field.name);
        // A NULL never compares equal with "=", so a null cell read needs IS NULL.
        if (original.isNull(i)) {
            conditions.append(column + QStringLiteral(" IS NULL"));
            continue;
        }
        if (field.type == FieldType::Time || field.type == FieldType::DateTime) {
            conditions.append(momentCheck(column, cellValueOf(original, i, field.type), values));
            continue;
        }
        conditions.append(column + QStringLiteral(" = ?"));
        values.push_back(cellValueOf(original, i, field.type));
        // The check applies to String fields only. A read value "ab " (3 characters) still matches
        // a stored "ab" with "=", but CHAR_LENGTH 2 against 3 fails.
        if (field.type == FieldType::String) {
            // "=" pads the shorter text with blanks; the length makes trailing blanks count
            conditions.append(QStringLiteral("CHAR_LENGTH(%1) = ?").arg(column));
            // The count is of characters, to match what the database's CHAR_LENGTH counts.
            values.push_back(static_cast<qint64>(characterCount(original.bytes(i))));
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

bool Provider::blobsAsRead(fb::Transaction& transaction, const std::vector<FieldDef>& fields,
                           const RowChange& change) const
{
    std::vector<int> changed;
    QStringList columns;
    // A deleted row takes every blob with it, so each blob column is checked, not only the changed
    // ones.
    const bool deleting = change.kind == RowChange::Kind::Delete;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const FieldDef& field = fields[static_cast<size_t>(i)];
        if (isBlobType(field.type) && (deleting || !sameCell(*change.current, *change.original, i))) {
            changed.push_back(i);
            columns.append(identifier(field.name));
        }
    }
    // With no blob to check, no SELECT is run and the change goes ahead.
    if (changed.empty())
        return true;
    // The WHERE clause cannot compare blobs: read them under a row lock instead, so that no
    // other workstation changes them between this check and the UPDATE.
    std::vector<QVariant> values;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 WITH LOCK")
                            .arg(columns.join(QStringLiteral(", ")), identifier(m_table),
                                 rowCheck(fields, *change.original, values));
    fb::Statement statement(transaction, sql);
    // The values come from rowCheck in the same order as its "?" marks.
    for (size_t i = 0; i < values.size(); ++i)
        statement.bind(static_cast<int>(i), values[i]);
    statement.open();
    bool found = false;
    // No matching row leaves found false: the row was deleted or changed in a non-blob column,
    // which apply treats as a conflict.
    while (statement.next()) {
        found = true;
        for (size_t k = 0; k < changed.size(); ++k) {
            const int cell = changed[k];
            const int column = static_cast<int>(k);
            // Column k of the SELECT list is the cell changed[k] of the packed row.
            if (statement.isNull(column) != change.original->isNull(cell))
                return false;
            if (!statement.isNull(column) && statement.blob(column) != change.original->bytes(cell))
                return false;
        }
    }
    return found;
}

ApplyResult Provider::apply(const std::vector<FieldDef>& fields, const std::vector<RowChange>& changes)
{
    ApplyResult result;
    // With nothing to write, the default result is returned and no transaction is started.
    if (changes.empty())
        return result;
    // m_table is empty until a fetch has named the table of the first field's column.
    if (m_table.isEmpty()) {
        result.errorCount = 1;
        result.failure = ApplyResult::Failure::DatabaseError;
        result.message = QStringLiteral("Unable to find the table to update");
        return result;
    }
    const int count = static_cast<int>(fields.size());
    // This is read in the catch below, to tell an insert's key violation apart from other errors.
    std::optional<RowChange::Kind> running; // the change whose statement is being run
    SqlConnection* sqlConnection = m_query->connection();
    bool renew = false; // the attachment has to be made again first
    bool checkStructure = true;
    try {
        // Held in a function so that it can run a second time after the attachment is renewed.
        const std::function<void(fb::Connection&)> save = [&](fb::Connection& connection) {
            fb::Transaction transaction = connection.startTransaction();
            // Returns before any statement runs; renew then makes apply attach again and run save
            // once more.
            if (checkStructure && sqlConnection->structureChangedSinceAttach(transaction)) {
                renew = true;
                return;
            }
            // The rollback happens here, so commit is never reached; return conflict() ends the
            // save lambda.
            auto conflict = [&] {
                transaction.rollback();
                result.errorCount = 1;
                result.failure = ApplyResult::Failure::Conflict;
                result.message = QStringLiteral("Record not found or changed by another user");
            };
            for (const RowChange& change : changes) {
                running = change.kind;
                std::vector<QVariant> values;
                QString sql;
                if (change.kind == RowChange::Kind::Insert) {
                    QStringList columns;
                    QStringList marks;
                    for (int i = 0; i < count; ++i) {
                        // Null cells are left out of the INSERT, so those columns take whatever
                        // the database gives omitted columns.
                        if (change.current->isNull(i))
                            continue;
                        const FieldDef& field = fields[static_cast<size_t>(i)];
                        columns.append(identifier(field.name));
                        marks.append(QStringLiteral("?"));
                        values.push_back(cellValueOf(*change.current, i, field.type));
                    }
                    sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(identifier(m_table), columns.join(QStringLiteral(", ")),
                                   marks.join(QStringLiteral(", ")));
                } else if (change.kind == RowChange::Kind::Modify) {
                    QStringList sets;
                    for (int i = 0; i < count; ++i) {
                        // Only changed cells go into SET. Their values are bound before the ones
                        // rowCheck appends, matching the order of "?" marks in the statement text.
                        if (sameCell(*change.current, *change.original, i))
                            continue;
                        const FieldDef& field = fields[static_cast<size_t>(i)];
                        sets.append(identifier(field.name) + QStringLiteral(" = ?"));
                        values.push_back(cellValueOf(*change.current, i, field.type));
                    }
                    if (sets.isEmpty())
                        continue; // posted without a change
                    // The blobs are checked, and the row locked, before the UPDATE is sent.
                    if (!blobsAsRead(transaction, fields, change))
                        return conflict();
                    sql = QStringLiteral("UPDATE %1 SET %2 WHERE ")
                              .arg(identifier(m_table), sets.join(QStringLiteral(", ")));
                    sql += rowCheck(fields, *change.original, values);
                } else {
                    if (!blobsAsRead(transaction, fields, change))
                        return conflict();
                    sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(identifier(m_table));
                    sql += rowCheck(fields, *change.original, values);
                }
                // the same few texts come back with every save of the screen's rows
                fb::Statement statement(transaction, sql, fb::Statement::Reuse::Kept);
                for (size_t i = 0; i < values.size(); ++i)
                    statement.bind(static_cast<int>(i), values[i]);
                // No row affected means the WHERE clause matched nothing: the row was changed or
                // deleted since it was read.
                if (statement.execute() == 0)
                    return conflict();
            }
            // Cleared so that an error from the companion writes or from the commit is not taken
            // for an insert's key violation.
            running.reset();
            // Runs in the same transaction; an fb::Error it throws lands in the catch below with
            // nothing committed.
            if (m_companionWrites)
                m_companionWrites(transaction);
            transaction.commit();
        };
        sqlConnection->run(save);
        if (renew) {
            // the new attachment reads the structure as it is now; a change made meanwhile does
            // not hold the save up again
            sqlConnection->renewAttachment();
            // The second run skips the structure check, so the save cannot renew and retry without
            // end.
            checkStructure = false;
            sqlConnection->run(save);
        }
    } catch (const fb::Error& error) {
        result.errorCount = 1;
        // A key violation counts as KeyExists only while an INSERT was running; any other error
        // goes through failureOf.
        result.failure = running == RowChange::Kind::Insert && error.isKeyViolation()
                             ? ApplyResult::Failure::KeyExists
                             : failureOf(error);
        result.message = error.message();
    }
    return result;
}

} // namespace ds
