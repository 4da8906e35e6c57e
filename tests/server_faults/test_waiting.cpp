// Waiting for the server: the worker thread, the wait box and giving up, without a server to
// stop (an embedded database hears a cancel at once).
#include "platform/dataset/SqlConnection.h"
#include "platform/dataset/SqlQuery.h"
#include "platform/dialogs/MessageBoxService.h"
#include "platform/dialogs/ServerWait.h"
#include "platform/firebird/FbError.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::DialogScript;

// The text of the wait box; the scripted dialogs record it in waitBoxes(), and the real box shows
// it in its label.
const QString kWaitBox = QStringLiteral("Aguardando o servidor...");

TEST(WaitForServer, AShortCallShowsNoBox)
{
    DialogScript dialogs;
    int calls = 0;
    // A call that returns at once leaves no wait box recorded, and the cancel callback must not
    // run; `calls` shows that the call ran exactly once.
    dlg::waitForServer([&calls] { ++calls; }, [] { ADD_FAILURE() << "nothing to cancel"; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialogs->waitBoxes().isEmpty());
}

TEST(WaitForServer, ALongCallRunsAsideWhileTheLoopGoesOnAndTheBoxComesAndGoes)
{
    DialogScript dialogs;
    // 150 ms is well under the 600 ms that the call sleeps, so the box is due to open exactly once
    // during the call.
    dialogs->setWaitBoxDelay(150ms);
    int beats = 0;
    QTimer heartbeat;
    // A 20 ms timer on the caller's thread; a count above zero proves the event loop kept turning
    // while the call ran.
    QObject::connect(&heartbeat, &QTimer::timeout, [&beats] { ++beats; });
    heartbeat.start(20);
    std::thread::id caller;
    dlg::waitForServer(
        [&caller] {
            caller = std::this_thread::get_id();
            std::this_thread::sleep_for(600ms);
        },
        [] { ADD_FAILURE() << "nobody gave up"; });
    // The call ran on a thread other than the test's own.
    EXPECT_NE(caller, std::this_thread::get_id());
    EXPECT_GT(beats, 0);
    EXPECT_EQ(dialogs->waitBoxes(), QStringList{kWaitBox});
    // Zero boxes up after return: the box opened for the call was closed again when the call
    // ended.
    EXPECT_EQ(dialogs->waitBoxesUp(), 0);
}

TEST(WaitForServer, TheBoxGivesUpAndTheCallsFailureComesBack)
{
    DialogScript dialogs;
    dialogs->setWaitBoxDelay(50ms);
    // Has the scripted box give up once it is open, which runs the second callback passed to
    // waitForServer.
    dialogs->cancelWaitBoxes(true);
    // Set by the cancel callback and polled by the call on its worker thread, hence atomic.
    std::atomic<bool> stop = false;
    try {
        dlg::waitForServer(
            [&stop] {
                while (!stop)
                    std::this_thread::sleep_for(5ms);
                // The exception thrown on the worker thread has to come back out of waitForServer
                // to this catch; if it is lost, ADD_FAILURE fires.
                throw std::runtime_error("stopped");
            },
            [&stop] { stop = true; });
        ADD_FAILURE() << "the call's failure was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "stopped");
    }
}

// Giving up asks the server to stop the statement; the attachment stays for the next call.
TEST(WaitForServer, ASlowStatementIsCancelledOnTheServer)
{
    DialogScript dialogs;
    dialogs->setWaitBoxDelay(50ms);
    dialogs->cancelWaitBoxes(true);
    testing_support::TestDatabase database;
    ds::SqlConnection connection;
    connection.setBeforeConnect([&database](fb::AttachParams& params) { params = database.params(); });
    // With the waiter set, the connection's calls go through waitForServer, so giving up the box
    // reaches the running statement.
    connection.setWaiter(dlg::waitForServer);
    // A triple cross join of a system table, long enough to outlast the 50 ms box delay.
    ds::SqlQuery slow(&connection, QStringLiteral("select count(*) from rdb$relation_fields a cross join "
                                                  "rdb$relation_fields b cross join rdb$relation_fields c"));
    auto nothing = [](const fb::Statement&) {};
    try {
        slow.fetch(nothing, nothing);
        ADD_FAILURE() << "the statement ran to its end";
    } catch (const fb::Error& error) {
        // A cancellation and not a lost connection: the server stopped the statement while the
        // attachment stayed up.
        EXPECT_TRUE(error.isCancelled()) << error.what();
        EXPECT_FALSE(error.isConnectionLost()) << "stopped by the server, not by closing the connection";
    }
    EXPECT_TRUE(connection.isConnected());
    // Turned off so that the quick query runs to its end on the same attachment, proving the
    // attachment is still usable.
    dialogs->cancelWaitBoxes(false);
    int rows = 0;
    ds::SqlQuery quick(&connection, QStringLiteral("select 1 from rdb$database"));
    quick.fetch(nothing, [&rows](const fb::Statement&) { ++rows; });
    EXPECT_EQ(rows, 1);
}

// The box the user sees: modal over the window, given up once by its button, Esc or the
// title-bar close, and up until the call has stopped (the program closes it).
TEST(WaitBox, TheBoxOnScreenGivesUpOnceAndStaysUntilClosed)
{
    dlg::MessageBoxService service;
    QWidget window;
    window.show();
    int cancels = 0;
    // The box is a child of `window`, which is how findChild locates it by object name.
    std::unique_ptr<dlg::WaitBox> box = service.openWaitBox(&window, kWaitBox, [&cancels] { ++cancels; });
    const QPointer<QDialog> dialog = window.findChild<QDialog*>(QStringLiteral("AguardandoServidor"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    ASSERT_TRUE(dialog->findChild<QLabel*>());
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), kWaitBox);
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btncancelar"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Cancelar"));

    // The button, Esc and the title-bar close are each tried, yet `cancels` counts one: only the
    // first give-up reaches the callback. The box stays visible with its button disabled.
    button->click();
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(button->isEnabled());

    // Dropping the WaitBox closes and destroys the dialog; the QPointer turns null once the dialog
    // is gone.
    box.reset();
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
