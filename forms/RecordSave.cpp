/*
 * Copies the editors into the row, saves it, and maps the result: Saved, KeptAsTyped when refused,
 * or Dropped once the caller's drop has run because the failure report returned true.
 */
#include "forms/RecordSave.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DataSource.h"

SaveOutcome saveAndReport(QWidget* window, dbw::DataSource& source, const std::function<void()>& drop,
                          const record_messages::Wording& wording)
{
    source.updateRecord();
    const ds::ApplyResult result = source.dataSet()->saveRecord();
    if (result.ok())
        return SaveOutcome::Saved;
    if (record_messages::showSaveFailure(window, result, wording)) {
        drop();
        return SaveOutcome::Dropped;
    }
    return SaveOutcome::KeptAsTyped;
}
