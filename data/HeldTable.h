#pragma once

#include "data/ChangeLog.h"
#include "platform/dataset/RowKeeper.h"

#include <QString>

#include <optional>

namespace ds {
class ClientDataSet;
}

// A client dataset over one table kept up to date through the change log: a refresh reads
// again only the rows changed since the dataset was last read, by any workstation, and every
// row where the log cannot tell what changed. Given to the dataset as its keeper, its openings
// and refreshes go through it, and its rows stay held while it is closed.
class HeldTable final : public ds::RowKeeper
{
public:
    // The dataset's provider selects from table, whose integer key is keyColumn.
    HeldTable(ds::ClientDataSet& dataSet, QString table, QString keyColumn);

    struct Outcome
    {
        // Every row was read; why, in Portuguese. Otherwise only the rows of changedKeys.
        std::optional<QString> wholeFetch;
        int changedKeys = 0;
    };

    // Opens the dataset when it is closed, else brings it up to date; the rows in view, their
    // order and the current row come out as a reload would leave them. Refused, as a reload is,
    // while changes are pending.
    Outcome refresh();
    const ds::ClientDataSet& dataSet() const { return m_dataSet; }

    // What the last opening or refresh through it read.
    const Outcome& lastOutcome() const { return m_lastOutcome; }

    void bringUpToDate(ds::ClientDataSet& dataSet) override;
    bool canKeepRows() const override { return m_mark.has_value(); }

private:
    ds::ClientDataSet& m_dataSet;
    QString m_table;
    QString m_keyColumn;
    // Where the log stood when the rows held were read; held rows read later, by a reload
    // elsewhere, only make it cautious.
    std::optional<change_log::Mark> m_mark;
    Outcome m_lastOutcome;
};
