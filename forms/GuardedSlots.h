#pragma once

#include "platform/dialogs/ErrorReport.h"

#include <QObject>
#include <QWidget>

// A screen's handlers run under its error report (dlg::guarded): a failure shows its box over
// the window and the rest of the handler does not run; the screen goes on.

// A slot that runs call so: for a connection to a lambda, or a timer.
template <typename Call> auto guardedCall(QWidget* window, Call call)
{
    return [window, call] { dlg::guarded(window, call); };
}

// Connects the sender's signal to one of the window's handlers, run so.
template <typename Sender, typename Signal, typename Window>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Window* window,
                                       void (Window::*handler)())
{
    return QObject::connect(sender, signal, window,
                            [window, handler] { dlg::guarded(window, [&] { (window->*handler)(); }); });
}
