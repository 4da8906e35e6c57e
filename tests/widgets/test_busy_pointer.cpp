// The pointer says when the program works: during a wait for the server that lasts, and while
// a scope of work runs; a box that asks the user shows a plain pointer meanwhile.
#include "platform/dialogs/BusyCursor.h"
#include "platform/dialogs/MessageBoxService.h"
#include "platform/dialogs/ServerWait.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Gives the top override cursor's shape, or the plain arrow when no override is set.
Qt::CursorShape pointer()
{
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

TEST(BusyPointer, ForTheScopeOfTheWork)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        dlg::BusyCursor busy;
        EXPECT_EQ(pointer(), Qt::WaitCursor);
        // done() restores the pointer before the scope ends; a second call must not pop another
        // override.
        busy.done();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        busy.done();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "once";
    }
    {
        // Without done(), leaving the scope alone restores the pointer.
        const dlg::BusyCursor busy;
        EXPECT_EQ(pointer(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, AWaitForTheServerThatLasts)
{
    const testing_support::DialogScript dialogs;
    Qt::CursorShape during = Qt::ArrowCursor;
    QTimer look;
    // The timer samples the pointer every 20 ms. Since the sample must change during the 400 ms
    // call, waitForServer has to keep processing events while it waits.
    QObject::connect(&look, &QTimer::timeout, [&] { during = pointer(); });
    look.start(20);
    dlg::waitForServer([] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }, [] {});
    EXPECT_EQ(during, Qt::BusyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    during = Qt::ArrowCursor;
    dlg::waitForServer([] {}, [] {});
    // A call that returns at once must leave no override behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a short call changes nothing";
}

TEST(BusyPointer, ABoxShowsAPlainPointer)
{
    QWidget window;
    window.show();
    dlg::MessageBoxService service;
    // The busy pointer is set before the box opens, so the box has to swap it for the arrow and
    // then put it back.
    const dlg::BusyCursor busy;
    Qt::CursorShape overTheBox = Qt::WaitCursor;
    QTimer answer;
    // Once the modal box appears, the timer records the pointer over it and closes it, which lets
    // show() return.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            overTheBox = pointer();
            box->close();
        }
    });
    answer.start(20);
    service.show(&window, {QStringLiteral("Quenara"), QStringLiteral("Erro"), dlg::Icon::Error});
    EXPECT_EQ(overTheBox, Qt::ArrowCursor);
    EXPECT_EQ(pointer(), Qt::WaitCursor) << "busy again once the box is gone";
}

} // namespace
