/*
 * Keeps a status byte for every row of the column store, whose high bit kLogged marks a row
 * already queued in m_log. posting and deleted move rows between statuses and, the first time a
 * read row changes, pack its values as read into m_originals. apply turns the logged rows into
 * RowChange entries for the Provider and forgets them once they are written; revert puts the
 * packed values back instead. reset must follow each fresh read so that m_status has one entry per
 * store row, and addRow and addReadRow keep the two in step as rows are appended.
 */
#include "platform/dataset/PendingChanges.h"

#include "platform/dataset/Provider.h"

#include <algorithm>

namespace ds {

void PendingChanges::reset()
{
    // One byte per store row, all Unchanged with kLogged clear, so nothing counts as pending.
    m_status.assign(static_cast<size_t>(m_store.rowCount()),
                    static_cast<unsigned char>(RowStatus::Unchanged));
    m_originals.clear();
    m_log.clear();
}

void PendingChanges::release()
{
    // Swapping with an empty vector gives the capacity back, which clear alone would keep.
    std::vector<unsigned char>().swap(m_status);
    m_originals.clear();
    m_log.clear();
}

void PendingChanges::setStatus(int row, RowStatus status)
{
    unsigned char& s = m_status[static_cast<size_t>(row)];
    // Only the low bits are replaced and kLogged is kept: a logged Modified row (0x82) set to
    // Deleted becomes 0x83 and stays in m_log.
    s = static_cast<unsigned char>((s & kLogged) | static_cast<unsigned char>(status));
}

void PendingChanges::log(int row)
{
    unsigned char& s = m_status[static_cast<size_t>(row)];
    // A row enters m_log only at its first change, so the log keeps the order of first changes and
    // apply sends each row once.
    if (!(s & kLogged)) {
        s |= kLogged;
        m_log.push_back(row);
    }
}

void PendingChanges::keepOriginal(int row)
{
    // Only the first change of a read row takes a snapshot; later posts must not overwrite the
    // values as read, which the WHERE clause of its UPDATE or DELETE compares against.
    if (status(row) == RowStatus::Unchanged)
        m_originals[row] = m_store.pack(row);
}

int PendingChanges::addRow()
{
    const int row = m_store.appendRow();
    // Unposted, so isKept leaves the row out until it is posted.
    m_status.push_back(static_cast<unsigned char>(RowStatus::Unposted));
    return row;
}

int PendingChanges::addReadRow()
{
    const int row = m_store.appendRow();
    m_status.push_back(static_cast<unsigned char>(RowStatus::Unchanged));
    return row;
}

void PendingChanges::discard(int row)
{
    setStatus(row, RowStatus::Discarded);
}

void PendingChanges::posting(int row, bool inserted)
{
    // An inserted row needs no original, because its INSERT uses only current values. Posting an
    // Inserted or Modified row again changes no status.
    if (inserted) {
        setStatus(row, RowStatus::Inserted);
    } else if (status(row) == RowStatus::Unchanged) {
        keepOriginal(row);
        setStatus(row, RowStatus::Modified);
    }
    log(row);
}

void PendingChanges::deleted(int row)
{
    if (status(row) == RowStatus::Inserted) {
        // Plain assignment clears kLogged as well, matching the removal from m_log below; the new
        // row never reaches the database.
        m_status[static_cast<size_t>(row)] = static_cast<unsigned char>(RowStatus::Discarded); // not logged
        m_log.erase(std::remove(m_log.begin(), m_log.end(), row), m_log.end());
        return;
    }
    // A row already Modified keeps its earlier snapshot, so the DELETE still checks the values as
    // read.
    keepOriginal(row);
    setStatus(row, RowStatus::Deleted);
    log(row);
}

std::optional<QString> PendingChanges::overLongText(const std::vector<FieldDef>& fields) const
{
    for (const int row : m_log) {
        if (status(row) != RowStatus::Inserted && status(row) != RowStatus::Modified)
            continue;
        for (size_t f = 0; f < fields.size(); ++f) {
            const FieldDef& def = fields[f];
            const int column = static_cast<int>(f);
            if ((def.type != FieldType::String && def.type != FieldType::FixedString) || def.size <= 0 ||
                m_store.isNull(row, column))
                continue;
            // Counts characters, not bytes: "ação" is 6 bytes of UTF-8 but 4 characters, so it
            // fits a size of 4.
            const qsizetype length = characterCount(m_store.bytes(row, column));
            if (length > def.size)
                return QStringLiteral("o campo %1 aceita no máximo %2 caracteres e o texto dele tem %3")
                    .arg(def.name)
                    .arg(def.size)
                    .arg(length);
        }
    }
    return std::nullopt;
}

ApplyResult PendingChanges::apply(Provider& provider, const std::vector<FieldDef>& fields)
{
    // The refusal comes before the provider is called, so no transaction is started.
    if (std::optional<QString> refusal = overLongText(fields)) {
        ApplyResult result;
        result.errorCount = 1;
        result.failure = ApplyResult::Failure::Refused;
        result.message = *refusal;
        return result;
    }
    std::vector<RowChange> changes;
    std::vector<PackedRow> currents; // the changed rows' values, packed for the statements
    // Reserving the full size up front means push_back never reallocates; the RowChange entries
    // hold pointers into currents, which a reallocation would leave dangling.
    currents.reserve(m_log.size());
    changes.reserve(m_log.size());
    for (const int row : m_log) {
        switch (status(row)) {
        case RowStatus::Inserted:
            currents.push_back(m_store.pack(row));
            changes.push_back({RowChange::Kind::Insert, &currents.back(), nullptr});
            break;
        case RowStatus::Modified:
            currents.push_back(m_store.pack(row));
            changes.push_back({RowChange::Kind::Modify, &currents.back(), &m_originals.at(row)});
            break;
        case RowStatus::Deleted:
            changes.push_back({RowChange::Kind::Delete, nullptr, &m_originals.at(row)});
            break;
        default:
            break;
        }
    }
    ApplyResult result = provider.apply(fields, changes);
    if (!result.ok())
        return result; // everything was rolled back: all changes stay pending
    for (const int row : m_log) {
        // Plain assignment also clears kLogged; a deleted row becomes Discarded, so isKept leaves
        // it out from now on.
        m_status[static_cast<size_t>(row)] = static_cast<unsigned char>(
            status(row) == RowStatus::Deleted ? RowStatus::Discarded
                                              : RowStatus::Unchanged); // no longer logged
        m_originals.erase(row);
    }
    m_log.clear();
    return result;
}

void PendingChanges::revert()
{
    for (const int row : m_log) {
        // A new row is only marked Discarded and its cells stay in the store. A modified or
        // deleted row gets its values as read back and becomes Unchanged, so a deleted row is kept
        // again.
        if (status(row) == RowStatus::Inserted) {
            m_status[static_cast<size_t>(row)] = static_cast<unsigned char>(RowStatus::Discarded);
        } else {
            m_store.assign(row, m_originals.at(row));
            m_originals.erase(row);
            m_status[static_cast<size_t>(row)] = static_cast<unsigned char>(RowStatus::Unchanged);
        }
    }
    m_log.clear();
}

} // namespace ds
