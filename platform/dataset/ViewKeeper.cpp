#include "platform/dataset/ViewKeeper.h"

#include "platform/dataset/SortOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace ds {

void ViewKeeper::setIndexFields(std::vector<int> fields)
{
    m_indexFields = std::move(fields);
    m_orderValid = false;
    forgetNarrowing();
}

void ViewKeeper::setLink(bool linked, std::vector<int> detailFields)
{
    m_linked = linked;
    m_detailFields = std::move(detailFields);
    forgetNarrowing();
}

bool ViewKeeper::ordersBy(int field) const
{
    return std::find(m_indexFields.begin(), m_indexFields.end(), field) != m_indexFields.end();
}

bool ViewKeeper::showsBy(int field) const
{
    return (m_filtered && m_filter.refersTo(field)) ||
           std::find(m_detailFields.begin(), m_detailFields.end(), field) != m_detailFields.end();
}

int ViewKeeper::positionOf(int row) const
{
    const auto it = std::find(m_view.begin(), m_view.end(), row);
    return it == m_view.end() ? -1 : static_cast<int>(it - m_view.begin());
}

bool ViewKeeper::matchesLink(int row) const
{
    if (!m_linked)
        return true;
    if (m_linkValues.empty())
        return false;
    for (size_t k = 0; k < m_detailFields.size(); ++k) {
        const QVariant v = m_store.value(row, m_detailFields[k]);
        if (v.isNull() || v != m_linkValues[k])
            return false;
    }
    return true;
}

bool ViewKeeper::visible(int row) const
{
    if (!m_changes.isKept(row))
        return m_changes.status(row) == RowStatus::Unposted;
    if (!matchesLink(row))
        return false;
    if (m_filtered && !m_filter.isEmpty())
        return m_filter.matches(StoredRow(m_store, row), m_caseInsensitive);
    return true;
}

bool ViewKeeper::sortsBefore(int a, int b) const
{
    return rowSortsBefore(m_store, m_indexFields, a, b);
}

void ViewKeeper::ensureOrder()
{
    if (m_orderValid)
        return;
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(m_changes.rowCount()));
    for (int row = 0; row < m_changes.rowCount(); ++row) {
        if (m_changes.isKept(row))
            kept.push_back(row);
    }
    m_order = sortRows(m_store, m_indexFields, std::move(kept));
    m_orderValid = true;
    m_rankValid = false;
}

void ViewKeeper::ensureRank()
{
    if (m_rankValid)
        return;
    m_rank.assign(static_cast<size_t>(m_changes.rowCount()), -1);
    for (size_t i = 0; i < m_order.size(); ++i)
        m_rank[static_cast<size_t>(m_order[i])] = static_cast<int>(i);
    m_rankValid = true;
}

void ViewKeeper::dropFromOrder(int row)
{
    if (!m_orderValid)
        return;
    const auto at = m_rankValid ? m_order.begin() + m_rank[static_cast<size_t>(row)]
                                : std::find(m_order.begin(), m_order.end(), row);
    if (at != m_order.end() && *at == row)
        m_order.erase(at);
    m_rankValid = false;
}

// A posted row takes its place in the index order after the rows that sort equal to it.
void ViewKeeper::placeInOrder(int row)
{
    if (!m_orderValid)
        return;
    const auto at = m_indexFields.empty()
                        ? m_order.end()
                        : std::upper_bound(m_order.begin(), m_order.end(), row,
                                           [this](int a, int b) { return sortsBefore(a, b); });
    m_order.insert(at, row);
    m_rankValid = false;
}

void ViewKeeper::reorder()
{
    m_orderValid = false;
    m_rankValid = false;
    rebuild();
}

void ViewKeeper::rebuild()
{
    forgetNarrowing();
    ensureOrder();
    const bool filtering = m_filtered && !m_filter.isEmpty();
    if (!filtering && !m_linked) {
        m_view = m_order;
    } else if (!filtering) {
        m_view.clear();
        for (const int row : m_order) {
            if (matchesLink(row))
                m_view.push_back(row);
        }
    } else {
        // Test the rows in storage order (cheap on memory), then put those that pass in index order.
        std::vector<int> rows;
        if (!m_linked && m_order.size() == static_cast<size_t>(m_changes.rowCount())) {
            rows = m_filter.selectAll(m_store, m_changes.rowCount(), m_caseInsensitive); // every row is kept
        } else {
            rows.reserve(m_order.size());
            for (int row = 0; row < m_changes.rowCount(); ++row) {
                if (m_changes.isKept(row) && matchesLink(row))
                    rows.push_back(row);
            }
            m_filter.select(m_store, rows, m_caseInsensitive);
        }
        orderIntoView(std::move(rows));
    }
}

// Rows in storage order into the view in index order: their places in the order marked, then
// the marked places read first to last, which reads the order only where a row shows. Without an
// index, storage order is the order.
void ViewKeeper::orderIntoView(std::vector<int> rows)
{
    if (m_indexFields.empty()) {
        m_view = std::move(rows);
        return;
    }
    ensureRank();
    std::vector<uint64_t> shown((m_order.size() + 63) / 64); // small enough to stay in cache
    for (const int row : rows) {
        const auto place = static_cast<size_t>(m_rank[static_cast<size_t>(row)]);
        shown[place >> 6] |= uint64_t{1} << (place & 63);
    }
    m_view.resize(rows.size());
    size_t kept = 0;
    for (size_t word = 0; word < shown.size(); ++word) {
        for (uint64_t bits = shown[word]; bits != 0; bits &= bits - 1)
            m_view[kept++] = m_order[(word << 6) + static_cast<size_t>(std::countr_zero(bits))];
    }
}

void ViewKeeper::release()
{
    forgetNarrowing();
    std::vector<int>().swap(m_order);
    std::vector<int>().swap(m_rank);
    m_orderValid = false;
    m_rankValid = false;
    std::vector<int>().swap(m_view);
}

// The rows in view are in index order, so testing them reads memory here and there: worth it
// while they are a good deal fewer than all the rows, which a filter reads in sequence.
bool ViewKeeper::worthNarrowing(const std::vector<int>& view) const
{
    return view.size() * 4 <= m_order.size();
}

std::optional<ViewKeeper::Narrowed> ViewKeeper::refilter(FilterExpression filter)
{
    if (!filter.narrows(m_filter)) {
        std::optional<std::vector<int>> view = passedView(filter);
        m_filter = std::move(filter);
        if (view)
            m_view = std::move(*view);
        else
            rebuild();
        return std::nullopt;
    }
    const bool narrows = worthNarrowing(m_view);
    std::vector<Passed> passed = std::exchange(m_passed, {}); // the rows do not change here
    FilterExpression previous = std::exchange(m_filter, std::move(filter));
    std::vector<int> before;
    if (narrows) {
        // Typing on in a search box: the rows in view are the only ones that can still match.
        before = m_view;
        forgetNarrowing();
        m_filter.select(m_store, m_view, m_caseInsensitive);
    } else {
        before = std::move(m_view);
        rebuild();
    }
    m_passed = std::move(passed);
    std::optional<Runs> left = leftRuns(before, m_view);
    if (!previous.isEmpty()) // without a filter the view is the order, read again at no cost
        m_passed.push_back(Passed{std::move(previous), left ? before : std::move(before)});
    if (!left)
        return std::nullopt;
    return Narrowed{std::move(before), std::move(*left)};
}

// The view the filter showed when the view was last narrowed from it, the views narrowed from
// since dropped; none when it is not one of them.
std::optional<std::vector<int>> ViewKeeper::passedView(const FilterExpression& filter)
{
    for (auto it = m_passed.rbegin(); it != m_passed.rend(); ++it) {
        if (filter.narrows(it->expression) && it->expression.narrows(filter)) {
            std::vector<int> view = std::move(it->view);
            m_passed.erase(std::prev(it.base()), m_passed.end());
            return view;
        }
    }
    return std::nullopt;
}

// Where after keeps some of before's rows in before's order, in kMostRuns runs or fewer;
// otherwise none.
std::optional<ViewKeeper::Runs> ViewKeeper::leftRuns(const std::vector<int>& before,
                                                     const std::vector<int>& after)
{
    Runs runs;
    size_t kept = 0;
    for (size_t at = 0; at < before.size(); ++at) {
        if (kept < after.size() && after[kept] == before[at]) {
            ++kept;
            continue;
        }
        const int place = static_cast<int>(at);
        if (!runs.empty() && runs.back().second == place - 1)
            runs.back().second = place;
        else if (runs.size() == kMostRuns)
            return std::nullopt;
        else
            runs.emplace_back(place, place);
    }
    if (kept != after.size())
        return std::nullopt;
    return runs;
}

int ViewKeeper::unfilteredPosition(int row)
{
    ensureOrder();
    if (!m_linked) {
        ensureRank();
        return m_rank[static_cast<size_t>(row)];
    }
    int position = 0;
    for (const int ordered : m_order) {
        if (ordered == row)
            return matchesLink(row) ? position : -1;
        position += matchesLink(ordered) ? 1 : 0;
    }
    return -1;
}

void ViewKeeper::switchFiltering(bool on)
{
    m_filtered = on;
    if (!on) {
        std::vector<int> filteredView = std::move(m_view);
        rebuild();
        if (!m_filter.isEmpty())
            m_narrowing = Narrowing{std::move(filteredView), m_filter, m_caseInsensitive};
        return;
    }
    std::optional<Narrowing> from = std::exchange(m_narrowing, std::nullopt);
    if (from && from->caseInsensitive == m_caseInsensitive && m_filter.narrows(from->expression) &&
        worthNarrowing(from->view)) {
        // Off, a new filter, on again (a search box's keystroke): start from the rows of before.
        m_view = std::move(from->view);
        m_filter.select(m_store, m_view, m_caseInsensitive);
    } else {
        rebuild();
    }
}

void ViewKeeper::addUnposted(int position, int row)
{
    forgetNarrowing();
    m_view.insert(m_view.begin() + position, row);
}

void ViewKeeper::dropUnposted(int position)
{
    forgetNarrowing();
    m_view.erase(m_view.begin() + position);
}

int ViewKeeper::rowChanged(int position, bool inserted, bool reordered)
{
    forgetNarrowing();
    const int row = rowAt(position);
    if (reordered) {
        if (!inserted)
            dropFromOrder(row);
        placeInOrder(row);
    }
    // Out of the view, then back where the order wants it (reordered) or where it was, if it
    // is still visible.
    m_view.erase(m_view.begin() + position);
    if (!visible(row))
        return -1;
    auto at = m_view.begin() + position;
    if (reordered) {
        // without an index a new row comes last, as it does in the order
        at = m_indexFields.empty() ? m_view.end()
                                   : std::upper_bound(m_view.begin(), m_view.end(), row,
                                                      [this](int a, int b) { return sortsBefore(a, b); });
    }
    return static_cast<int>(m_view.insert(at, row) - m_view.begin());
}

void ViewKeeper::rowDeleted(int position)
{
    forgetNarrowing();
    dropFromOrder(rowAt(position));
    m_view.erase(m_view.begin() + position);
}

void ViewKeeper::rowsReread(const std::vector<int>& gone, std::vector<int> placed)
{
    if (m_orderValid) {
        std::vector<char> out(static_cast<size_t>(m_changes.rowCount()), 0);
        for (const int row : gone)
            out[static_cast<size_t>(row)] = 1;
        for (const int row : placed)
            out[static_cast<size_t>(row)] = 1;
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                     [&out](int row) { return out[static_cast<size_t>(row)] != 0; }),
                      m_order.end());
        std::sort(placed.begin(), placed.end());
        std::stable_sort(placed.begin(), placed.end(), [this](int a, int b) { return sortsBefore(a, b); });
        const auto middle = static_cast<std::ptrdiff_t>(m_order.size());
        m_order.insert(m_order.end(), placed.begin(), placed.end());
        std::inplace_merge(m_order.begin(), m_order.begin() + middle, m_order.end(),
                           [this](int a, int b) { return sortsBefore(a, b); });
        m_rankValid = false;
    }
    rebuild();
}

} // namespace ds
