#pragma once

#include "tests/support/DemoDataModule.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// CdsUsuario as a sign-in leaves it for the access checks: its login parameter set, filtered to
// the row of the user with that login and password.
void leaveSignedIn(const QString& login, const QString& password);

// A screen test: the demo database with the data module started on it and boxes answered by
// the script. The screens' clock and the demo rows stand at 11/12/2026 14:35:50.
class ScreenTest : public ::testing::Test
{
protected:
    static QDateTime now() { return QDateTime(QDate(2026, 12, 11), QTime(14, 35, 50)); }

    void SetUp() override;
    void TearDown() override;

    // As the login form leaves it: the login in the user box, CdsUsuario's parameter set and its
    // filter on the user's row.
    void signInAs(const QString& login, const QString& password);
    // Another workstation: its own attachment, one statement, committed.
    void exec(const QString& sql) const { demo->exec(sql); }
    QVariant scalar(const QString& sql) const { return demo->scalar(sql); }

    DialogScript dialogs;
    std::unique_ptr<DemoDataModule> demo;
};

} // namespace testing_support
