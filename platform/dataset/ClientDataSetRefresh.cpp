// Bringing held rows up to date by reading again only those that changed.
#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/DataError.h"
#include "platform/dataset/KeyedFetch.h"
#include "platform/dataset/Provider.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace ds {

// The key field's index, once the dataset may be refreshed.
int ClientDataSet::refreshableKey(const QString& keyField)
{
    // Order matters here: an open edit is posted first, so the pending-change check below sees the
    // rows after that post; any pending change then throws.
    requireActive();
    if (isEditing())
        post();
    if (m_changes.pendingCount() != 0)
        throw DataError(QStringLiteral("Must apply updates before refreshing data"));
    const Field key = fieldByName(keyField);
    // Only an Integer key is accepted, since putInPlace reads keys with int32 from both the held
    // and the fetched rows.
    if (key.def().type != FieldType::Integer)
        throw DataError(QStringLiteral("Field '%1' is not an integer key").arg(key.name()));
    return key.index();
}

namespace {

// Sorted and without repeats, so putInPlace can binary_search it: {5, 2, 5} becomes {2, 5}.
std::vector<qint64> ascending(std::vector<qint64> keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace

void ClientDataSet::refreshKeys(const QString& keyField, const std::vector<qint64>& keys)
{
    const int key = refreshableKey(keyField);
    const std::vector<qint64> wanted = ascending(keys);
    // A list that is empty once repeats are dropped reads nothing and changes nothing.
    if (!wanted.empty())
        putInPlace(
            key, wanted,
            fetchByKeys(*m_provider->query(), m_fields, m_fields[static_cast<size_t>(key)].name, wanted));
}

void ClientDataSet::mergeRows(const QString& keyField, const std::vector<qint64>& keys,
                              const ColumnStore& rows)
{
    const int key = refreshableKey(keyField);
    // Only the number of columns is checked; rows are compared and copied by column index.
    if (rows.columnCount() != fieldCount())
        throw DataError(QStringLiteral("The rows read do not have the dataset's fields"));
    const std::vector<qint64> wanted = ascending(keys);
    if (!wanted.empty())
        putInPlace(key, wanted, rows);
}

// keys ascending; fetched holds the rows of those keys that the SELECT gives now.
void ClientDataSet::putInPlace(int keyField, const std::vector<qint64>& keys, const ColumnStore& fetched)
{
    std::unordered_map<qint64, int> held; // key -> its row here, until the database's row is met
    std::vector<int> gone;                // rows no longer selected, and a second row of one key
    // First pass: each kept slot whose key is in keys is held under that key, and a second slot
    // with the same key goes straight to gone. Slots with a null key are never touched.
    for (int slot = 0; slot < m_changes.rowCount(); ++slot) {
        if (!m_changes.isKept(slot) || m_store.isNull(slot, keyField))
            continue;
        const qint64 key = m_store.int32(slot, keyField);
        if (std::binary_search(keys.begin(), keys.end(), key) && !held.emplace(key, slot).second)
            gone.push_back(slot);
    }
    std::vector<int> placed; // rows to put (again) where the index order wants them
    bool changed = false;
    // Second pass: a fetched row with no held slot gets a new slot. A held one is erased from
    // held, and only fields whose nullness or bytes differ are written, so afterwards held keeps
    // just the keys the SELECT no longer gives. E.g. keys {3, 7} are held in slots 0 and 4, and
    // fetched gives only key 3 with a new name: slot 0 gets the name and slot 4 is discarded.
    for (int row = 0; row < fetched.rowCount(); ++row) {
        const auto found = held.find(fetched.int32(row, keyField));
        if (found == held.end()) {
            const int slot = m_changes.addReadRow();
            m_store.assign(slot, fetched.pack(row));
            placed.push_back(slot);
            changed = true;
            continue;
        }
        const int slot = found->second;
        held.erase(found);
        bool reordered = false;
        for (int f = 0; f < fieldCount(); ++f) {
            const bool isNull = fetched.isNull(row, f);
            if (isNull == m_store.isNull(slot, f) &&
                (isNull || fetched.bytes(row, f) == m_store.bytes(slot, f)))
                continue;
            if (isNull)
                m_store.setNull(slot, f);
            else
                m_store.setBytes(slot, f, fetched.bytes(row, f));
            changed = true;
            // A changed field that the view orders by makes the slot be placed again; other
            // changes leave it where it is.
            reordered = reordered || m_view.ordersBy(f);
        }
        if (reordered)
            placed.push_back(slot);
    }
    for (const auto& [key, slot] : held)
        gone.push_back(slot);
    // With nothing written and nothing gone, no signal is emitted and the view is left untouched.
    if (!changed && gone.empty())
        return;
    for (const int slot : gone)
        m_changes.discard(slot);
    // The current slot is taken before the view drops and re-places rows, and is restored after.
    const int keep = currentSlot();
    m_view.rowsReread(gone, std::move(placed));
    restorePosition(keep);
    emit dataReset();
    emit currentChanged();
}

} // namespace ds
