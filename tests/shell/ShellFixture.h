#pragma once

#include "tests/support/ScreenDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class QWidget;

namespace shell_test {

// What the program asked of the operating system during a test.
struct DesktopLog
{
    std::vector<QUrl> opened;
    int restarts = 0;
    int terminations = 0;
};

// A demo database shared by the suite, a fresh data module per test, the boxes answered by a
// script and the operating system's services recorded instead of run. The echo service
// points at a port that refuses, so that showing the login form does not wait.
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The long-lived windows, as the start creates them.
    void createWindows();
    // Makes the user of this login the signed-in one, as a sign-in would.
    void signInAs(const QString& login, const QString& password);

    testing_support::DialogScript script;
    DesktopLog desktop;

private:
    static QTemporaryDir* s_dir;
};

using namespace screen_driver;

// Processes events until the login form's external address panel has its answer.
void waitForExternalAddress();

// A port on 127.0.0.1 where nothing listens.
QUrl refusedUrl();

// An address-echo service on 127.0.0.1 that answers every GET with the body given.
class EchoServer final : public QTcpServer
{
public:
    explicit EchoServer(QByteArray body, bool answer = true);
    QUrl url() const;

private:
    QByteArray m_body;
    bool m_answer;
};

} // namespace shell_test
