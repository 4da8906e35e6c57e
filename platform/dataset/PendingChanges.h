#pragma once

#include "platform/dataset/ApplyResult.h"
#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FieldDef.h"
#include "platform/dataset/PackedRow.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace ds {

class Provider;

// What became of a row of the store since the rows were read. The kept ones first.
enum class RowStatus : unsigned char { Unchanged, Inserted, Modified, Deleted, Unposted, Discarded };

// The changes made to a client dataset's rows since they were read, in the order made: the
// status of every row of its store, the values as read of the rows changed or deleted, and the
// apply that writes the changes and forgets them. The store keeps each row's current values.
class PendingChanges final
{
public:
    explicit PendingChanges(ColumnStore& store) : m_store(store) {}

    // The store holds rows just read: every one unchanged, nothing pending.
    void reset();
    // The rows are dropped: memory given back.
    void release();

    int rowCount() const { return static_cast<int>(m_status.size()); }
    RowStatus status(int row) const
    {
        return static_cast<RowStatus>(m_status[static_cast<size_t>(row)] & ~kLogged);
    }
    // Neither deleted nor discarded nor unposted: one of the dataset's rows.
    bool isKept(int row) const { return status(row) <= RowStatus::Modified; }
    int pendingCount() const { return static_cast<int>(m_log.size()); }

    // A new row at the end of the store, every cell null, unposted until posted or discarded.
    int addRow();
    // A row read again after the others, unchanged.
    int addReadRow();
    // An unposted row given up, or a row read that the database no longer has.
    void discard(int row);
    // A row about to be posted, before its new values are stored: a new one, or one read,
    // whose values as read are kept the first time it changes.
    void posting(int row, bool inserted);
    // A row deleted: a new one is forgotten, one read waits to be deleted in the database.
    void deleted(int row);

    // Writes every pending change in one transaction. A text longer than its field's size is
    // refused before anything is sent; on any refusal every change stays pending.
    ApplyResult apply(Provider& provider, const std::vector<FieldDef>& fields);
    // Every pending change undone: the rows read get their values as read back, new rows go.
    void revert();

private:
    static constexpr unsigned char kLogged = 0x80; // in m_status: the row is in m_log

    void setStatus(int row, RowStatus status);
    void log(int row);
    void keepOriginal(int row);
    // The refusal of the first pending row holding a text longer than its field's size.
    std::optional<QString> overLongText(const std::vector<FieldDef>& fields) const;

    ColumnStore& m_store;
    std::vector<unsigned char> m_status;            // one RowStatus per row, with kLogged
    std::unordered_map<int, PackedRow> m_originals; // changed rows: the values as read
    std::vector<int> m_log;                         // rows with a pending change, in the order changed
};

} // namespace ds
