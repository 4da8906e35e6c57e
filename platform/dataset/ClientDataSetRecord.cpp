// The save, delete and cancel that every record-editing screen runs, so that none of them
// has to know how a refused change is kept or dropped.
#include "platform/dataset/ClientDataSet.h"

#include <algorithm>

namespace ds {

ApplyResult ClientDataSet::saveRecord()
{
    requireActive();
    const int slot = isEditing() ? currentSlot() : -1;
    post();
    ApplyResult result = applyUpdates();
    if (!result.ok() && slot >= 0)
        reopenRecord(slot);
    return result;
}

// Puts the cursor back on a posted row and opens it for editing with the values it holds.
void ClientDataSet::reopenRecord(int slot)
{
    auto inView = [this, slot] { return std::find(m_view.begin(), m_view.end(), slot) - m_view.begin(); };
    if (inView() == static_cast<std::ptrdiff_t>(m_view.size()))
        setFiltered(false); // the filter hides the row just typed
    const auto position = inView();
    if (position == static_cast<std::ptrdiff_t>(m_view.size()))
        return;
    moveTo(static_cast<int>(position));
    edit();
}

ApplyResult ClientDataSet::deleteRecordAndApply()
{
    const int slot = currentSlot();
    deleteRecord();
    ApplyResult result = applyUpdates();
    if (!result.ok()) {
        cancelUpdates();
        // back on the row the user meant to delete, not a neighbour a second delete would take
        const auto position = std::find(m_view.begin(), m_view.end(), slot) - m_view.begin();
        if (position < static_cast<std::ptrdiff_t>(m_view.size()))
            moveTo(static_cast<int>(position));
        refresh();
    }
    return result;
}

void ClientDataSet::cancelRecord()
{
    cancel();
    if (changeCount() > 0) {
        cancelUpdates();
        refresh();
    }
}

} // namespace ds
