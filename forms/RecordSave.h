#pragma once

#include "forms/RecordMessages.h"

#include <functional>

class QWidget;

namespace dbw {
class DataSource;
}

enum class SaveOutcome {
    Saved,
    KeptAsTyped, // refused: the row is open as typed, and saving again tries again
    Dropped,     // its key was taken and the user chose to reload: drop ran
};

// The record pattern's save and its report: the row the editors show is posted and applied at
// once. A refusal is shown and keeps the row as typed; when the row may be stored already (its
// key taken) and the user asks to reload, drop runs, as the screen's cancel does.
SaveOutcome saveAndReport(QWidget* window, dbw::DataSource& source, const std::function<void()>& drop,
                          const record_messages::Wording& wording = {});
