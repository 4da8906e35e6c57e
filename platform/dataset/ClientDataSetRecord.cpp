// The save, delete and cancel that every record-editing screen runs, so that none of them
// has to know how a refused change is kept or dropped.
#include "platform/dataset/ClientDataSet.h"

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
    if (m_view.positionOf(slot) < 0)
        setFiltered(false); // the filter hides the row just typed
    const int position = m_view.positionOf(slot);
    if (position < 0)
        return;
    moveTo(position);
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
        const int position = m_view.positionOf(slot);
        if (position >= 0)
            moveTo(position);
        if (!result.serverUnheard())
            refresh();
    }
    return result;
}

void ClientDataSet::cancelRecord()
{
    cancel();
    if (changeCount() > 0) {
        cancelUpdates(); // dropped before the reload, which may fail with the server out of reach
        refresh();
    }
}

} // namespace ds
