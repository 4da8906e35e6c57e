#pragma once

#include <functional>

namespace sys {

// Turns SIGINT, SIGTERM and SIGHUP into a call of quit on the user-interface thread, where the
// program can end in order: windows gone, database detached. Installing again takes the
// signals back from a library that set handlers of its own meanwhile (the Firebird client
// does when it first attaches). A signal the process was started with ignored (nohup) stays
// ignored. Call on the user-interface thread, with the application object in place.
void installQuitSignals(std::function<void()> quit);

} // namespace sys
