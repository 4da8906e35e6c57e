/*
 * Refreshes a held dataset through the change log. It first checks that the dataset has a provider
 * and posts any pending edit. It then reads the log on one connection, starting from the stored
 * mark, and fetches the changed rows by key within the log's snapshot. Depending on that reading,
 * it either reloads or opens the whole dataset, or merges only the fetched rows. It finishes by
 * storing the new mark.
 */
#include "data/HeldTable.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/KeyedFetch.h"
#include "platform/dataset/Provider.h"
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"

HeldTable::HeldTable(ds::ClientDataSet& dataSet, QString table, QString keyColumn)
    : m_dataSet(dataSet), m_table(std::move(table)), m_keyColumn(std::move(keyColumn))
{
}

HeldTable::Outcome HeldTable::refresh()
{
    if (!m_dataSet.provider())
        throw ds::DataError(QStringLiteral("Missing data provider or data packet"));
    const bool held = m_dataSet.isActive();
    if (held) {
        m_dataSet.post(); // as a reload does
        if (m_dataSet.changeCount() > 0)
            throw ds::DataError(QStringLiteral("Must apply updates before refreshing data"));
    }
    // A closed dataset holds no rows, so no mark is passed even if one is stored.
    const std::optional<change_log::Mark> since = held ? m_mark : std::nullopt;
    ds::SqlQuery& query = *m_dataSet.provider()->query();
    const std::vector<ds::FieldDef> fields = m_dataSet.fieldDefs();
    change_log::Reading reading;
    ds::ColumnStore rows;
    query.connection()->run([&](fb::Connection& connection) {
        reading = change_log::read(connection, m_table, since,
                                   [&](fb::Transaction& snapshot, const std::vector<qint64>& keys) {
                                       rows = ds::fetchByKeys(snapshot, query, fields, m_keyColumn, keys);
                                   });
    });
    Outcome outcome;
    if (reading.wholeFetch) {
        outcome.wholeFetch = reading.wholeFetch;
        // Clearing the mark first leaves canKeepRows false if the whole read throws before the new
        // mark is stored.
        m_mark.reset(); // until every row is read
        if (held)
            m_dataSet.refreshWholly();
        else
            m_dataSet.openWholly();
    } else {
        outcome.changedKeys = static_cast<int>(reading.keys.size());
        m_dataSet.mergeRows(m_keyColumn, reading.keys, rows);
    }
    m_mark = std::move(reading.mark);
    m_lastOutcome = outcome;
    return outcome;
}

void HeldTable::bringUpToDate(ds::ClientDataSet& dataSet)
{
    // Only the dataset given at construction may be brought up to date through this keeper.
    if (&dataSet != &m_dataSet)
        throw ds::DataError(QStringLiteral("The dataset is kept by another table"));
    refresh();
}
