#pragma once

#include <functional>

namespace dlg {

// Waits for a call to the server, which may block for as long as the server takes, keeping the
// user-interface thread alive: call runs on a worker thread while this thread goes on painting
// and running its timers (user input waits for the call to end), and once the wait has lasted
// the service's delay the box "Aguardando o servidor..." appears, whose button calls cancel.
// Returns when call has ended; rethrows its failure. Run on the user-interface thread.
void waitForServer(const std::function<void()>& call, const std::function<void()>& cancel);

} // namespace dlg
