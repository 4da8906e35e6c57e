// Ctrl+C and SIGTERM end the run as "Sair" does, modal windows and all: the database is
// detached by the program, not torn away by the engine. A session that ends with a row being
// typed asks first, and never saves it behind the user's back.
#include "app/SessionEnd.h"
#include "app/Startup.h"
#include "data/U_datamodulo.h"
#include "shell/U_login.h"
#include "tests/support/DemoDataModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString besideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
}

class QuitSignal : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { QFile::remove(besideExecutable()); }
};

TEST_P(QuitSignal, EndsTheRunFromAModalWindowAndDetaches)
{
    testing_support::DemoDataModule data;
    delete dm; // the program makes its own
    dm = nullptr;
    QFile config(besideExecutable());
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(
        QStringLiteral("[CONFIG]\nDATABASE=%1\nUSER_NAME=SYSDBA\n").arg(data.databasePath()).toUtf8());
    config.close();
    testing_support::DialogScript dialogs;

    bool attachedWhenSignalled = false;
    int modalResult = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QThread::currentThread()->loopLevel() != 1 || !FrmLogin || !FrmLogin->isVisible())
            return;
        probe.stop();
        attachedWhenSignalled = dm && dm->conexao->isConnected();
        // a screen open over the login form when the signal comes
        QDialog screen(FrmLogin);
        QTimer::singleShot(100, [signal = GetParam()] { kill(getpid(), signal); });
        modalResult = screen.exec();
    });
    probe.start(50);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runQuenara(*qApp), 0);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(attachedWhenSignalled);
    EXPECT_EQ(modalResult, 0) << "the modal window's loop ended too";
    EXPECT_EQ(dm, nullptr);
    EXPECT_EQ(FrmLogin, nullptr);
    EXPECT_TRUE(dialogs->shown().empty());
    // the engine still runs: the program detached, nothing tore the attachment away
    EXPECT_GT(data.scalar(QStringLiteral("select count(*) from ESCOLA")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

TEST(SessionEnd, ARowBeingTypedIsNotLeftWithoutAsking)
{
    testing_support::DemoDataModule data;
    testing_support::DialogScript dialogs;
    EXPECT_TRUE(mayEndSession());
    EXPECT_TRUE(dialogs->shown().empty()) << "nothing being typed: no question";

    dm->cdsescola->open();
    dm->cdsescola->insert();
    dialogs->answer(dlg::Button::No);
    EXPECT_FALSE(mayEndSession()) << "the user stays to save it";
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text,
              QStringLiteral("Há um registro sendo digitado que ainda não foi gravado.\r"
                             "Sair mesmo assim? O registro não será gravado."));
    EXPECT_EQ(dialogs->shown()[0].defaultButton, dlg::Button::No);
    dialogs->answer(dlg::Button::Yes);
    EXPECT_TRUE(mayEndSession());
    EXPECT_TRUE(dm->cdsescola->isEditing()) << "nothing saved or dropped by asking";
    dm->cdsescola->cancel();
}

} // namespace
