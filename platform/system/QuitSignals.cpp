/*
 * Turns quit signals into a call on the user-interface thread through a self-pipe. onSignal writes
 * one byte into a non-blocking pipe, and a notifier on the read end drains it and calls the
 * function kept by quitCall. openPipe runs only once; later installs replace that function and
 * register the handlers again.
 */
#include "platform/system/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler only writes the signal's number into this pipe; the notifier reads it on the
// user-interface thread.
int g_pipe[2] = {-1, -1};
bool g_ignored[NSIG] = {};

void onSignal(int number)
{
    // errno is restored because the handler may interrupt code that is about to read it.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

std::function<void()>& quitCall()
{
    static std::function<void()> call;
    return call;
}

void openPipe()
{
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("no pipe for the quit signals: %s", strerror(errno));
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // The non-blocking read stops at an empty pipe, so signals that arrive together give one
        // quit call.
        while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (quitCall())
            quitCall()();
    });
    for (int number : kSignals) {
        struct sigaction current
        {
        };
        sigaction(number, nullptr, &current);
        // Dispositions are read only when the pipe opens, so a signal ignored at launch stays
        // ignored after a library sets its own handler.
        g_ignored[number] = current.sa_handler == SIG_IGN;
    }
}

} // namespace

void installQuitSignals(std::function<void()> quit)
{
    quitCall() = std::move(quit);
    if (g_pipe[0] < 0)
        openPipe();
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals) {
        if (!g_ignored[number])
            sigaction(number, &action, nullptr);
    }
}

} // namespace sys
