#include "platform/dialogs/ServerWait.h"

#include "platform/dialogs/DialogService.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace dlg {

namespace {
// A call that ends within this time never lets the event loop run, so nothing else runs in the
// middle of the usual short calls.
constexpr std::chrono::milliseconds kQuietWait(100);
} // namespace

void waitForServer(const std::function<void()>& call, const std::function<void()>& cancel)
{
    QEventLoop loop;
    std::promise<void> endedPromise;
    const std::future<void> ended = endedPromise.get_future();
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        endedPromise.set_value(); // before waking the loop, which then finds the call ended
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        const auto joined = qScopeGuard([&worker] { worker.join(); });
        auto hasEnded = [&ended] {
            return ended.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        };
        if (ended.wait_for(kQuietWait) != std::future_status::ready) {
            // a wait the user can feel: the pointer says so until the call ends
            QApplication::setOverrideCursor(Qt::BusyCursor);
            const auto cursorBack = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            DialogService& service = dialogService();
            QTimer boxDue;
            boxDue.setSingleShot(true);
            QObject::connect(&boxDue, &QTimer::timeout, &loop, &QEventLoop::quit);
            boxDue.start(std::max(service.waitBoxDelay() - kQuietWait, std::chrono::milliseconds(0)));
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            if (!hasEnded()) {
                QWidget* parent = QApplication::activeModalWidget();
                if (!parent)
                    parent = QApplication::activeWindow();
                // modal: the windows behind it take no input while it is up
                const std::unique_ptr<WaitBox> box =
                    service.openWaitBox(parent, QStringLiteral("Aguardando o servidor..."), cancel);
                while (!hasEnded())
                    loop.exec();
            }
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace dlg
