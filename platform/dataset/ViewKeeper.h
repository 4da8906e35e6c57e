#pragma once

#include "platform/dataset/ColumnStore.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/PendingChanges.h"

#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace ds {

// The rows of a client dataset in view, by their number in its store: the kept rows in the
// order of the index, those the filter and the master link let through. Rebuilt when what
// decides it changes; kept up to date row by row as rows are inserted, changed and deleted, and
// narrowed from the rows already in view when a new filter can only narrow them.
// Positions are places in the view; the cursor on them belongs to the dataset.
class ViewKeeper final
{
public:
    ViewKeeper(const ColumnStore& store, const PendingChanges& changes) : m_store(store), m_changes(changes)
    {
    }

    // What decides the view. Setting one leaves the view as it stands: the upkeep below follows.
    const FilterExpression& filter() const { return m_filter; }
    void setFilter(FilterExpression filter) { m_filter = std::move(filter); }
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on) { m_filtered = on; }
    bool caseInsensitive() const { return m_caseInsensitive; }
    void setCaseInsensitive(bool on)
    {
        m_caseInsensitive = on;
        forgetNarrowing();
    }
    void setIndexFields(std::vector<int> fields);
    // Linked to a master: only the rows whose detail fields hold the master's values show, and
    // none while there are no values.
    void setLink(bool linked, std::vector<int> detailFields);
    void setLinkValues(std::vector<QVariant> values)
    {
        m_linkValues = std::move(values);
        forgetNarrowing();
    }
    const std::vector<int>& detailFields() const { return m_detailFields; }
    const std::vector<QVariant>& linkValues() const { return m_linkValues; }
    // Whether a change of the field may move a row (ordersBy) or show or hide it (showsBy).
    bool ordersBy(int field) const;
    bool showsBy(int field) const;

    // The view
    const std::vector<int>& rows() const { return m_view; }
    int size() const { return static_cast<int>(m_view.size()); }
    bool empty() const { return m_view.empty(); }
    int rowAt(int position) const { return m_view[static_cast<size_t>(position)]; }
    int positionOf(int row) const; // -1 when out of view

    // Upkeep of the whole view
    void reorder(); // the rows or the index changed: sorted anew, then rebuilt
    void rebuild(); // anew from the rows in order
    void release(); // no rows: memory given back
    // Places in the view, first to last, of rows that left it together.
    using Runs = std::vector<std::pair<int, int>>;
    // Past this many runs a grid takes a reset sooner than each run taken out in turn.
    static constexpr size_t kMostRuns = 64;
    struct Narrowed
    {
        std::vector<int> before; // the view before
        Runs left;               // ascending
    };
    // A new filter while filtering is on. When it can only narrow the old one, what the view
    // was and the places in it of the rows that left, when they left in kMostRuns runs or
    // fewer; otherwise none. A filter the view was narrowed from since the rows last changed
    // (a letter of a search taken back) shows the rows it showed then, without reading them.
    std::optional<Narrowed> refilter(FilterExpression filter);
    // Puts back the view before a narrowing, to take the rows that left out run by run.
    void showBefore(std::vector<int> before) { m_view = std::move(before); }
    void takeOut(int first, int last) { m_view.erase(m_view.begin() + first, m_view.begin() + last + 1); }
    // Where the row would stand with filtering off; -1 when it would not show.
    int unfilteredPosition(int row);
    // Filtering switched on or off. Switched off, the filtered view is remembered while nothing
    // changes, so that a filter that narrows it, switched on, starts from its rows.
    void switchFiltering(bool on);

    // Upkeep row by row
    void addUnposted(int position, int row);
    void dropUnposted(int position);
    // A row changed none of the values that place or show it.
    void rowChangedInPlace() { forgetNarrowing(); }
    // The row at position changed values that may move it (reordered; always so for a row new
    // to the order: inserted) or hide it. Returns where it stands now, -1 when it left the view.
    int rowChanged(int position, bool inserted, bool reordered);
    void rowDeleted(int position);
    // Rows read again: the gone ones leave; the placed ones (new, or changed in what orders
    // them) go where the index wants them, after the rows they tie with, as a posted row does.
    // Then the view is rebuilt.
    void rowsReread(const std::vector<int>& gone, std::vector<int> placed);

private:
    bool matchesLink(int row) const;
    bool visible(int row) const;
    bool sortsBefore(int a, int b) const;
    void ensureOrder();
    void ensureRank();
    void dropFromOrder(int row);
    void placeInOrder(int row);
    void orderIntoView(std::vector<int> rows);
    void forgetNarrowing()
    {
        m_narrowing.reset();
        m_passed.clear();
    }
    std::optional<std::vector<int>> passedView(const FilterExpression& filter);
    bool worthNarrowing(const std::vector<int>& view) const;
    static std::optional<Runs> leftRuns(const std::vector<int>& before, const std::vector<int>& after);

    const ColumnStore& m_store;
    const PendingChanges& m_changes;

    FilterExpression m_filter;
    bool m_filtered = false;
    bool m_caseInsensitive = false;
    std::vector<int> m_indexFields;
    bool m_linked = false;
    std::vector<int> m_detailFields;
    std::vector<QVariant> m_linkValues;

    std::vector<int> m_order; // every kept row in index order, so filtering needs no sort
    std::vector<int> m_rank;  // position of each row in m_order, once asked for
    bool m_orderValid = false;
    bool m_rankValid = false;
    std::vector<int> m_view;
    // The filtered view left when filtering was switched off, while nothing has changed since:
    // switching it on again with a filter that narrows that one starts from those rows.
    struct Narrowing
    {
        std::vector<int> view;
        FilterExpression expression;
        bool caseInsensitive;
    };
    std::optional<Narrowing> m_narrowing;
    // The views a search has narrowed from, oldest first, while nothing else has changed.
    struct Passed
    {
        FilterExpression expression;
        std::vector<int> view;
    };
    std::vector<Passed> m_passed;
};

} // namespace ds
