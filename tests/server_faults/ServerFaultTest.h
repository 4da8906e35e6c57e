#pragma once

#include "tests/server_faults/PrivateServer.h"
#include "tests/support/ScriptedDialogs.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace server_faults {

// The data module on a database of a private loopback server, waiting for it as the program
// does (through the wait box, answered by the script), so that a test can stop, restart,
// freeze and thaw the server under it. Skipped when no server can be started.
class ServerFaultTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Another workstation: its own attachment, one statement, committed.
    void exec(const QString& sql) const;
    QVariant scalar(const QString& sql) const;

    testing_support::DialogScript dialogs;
    std::unique_ptr<PrivateServer> server;

private:
    QTemporaryDir m_configDir;
    QString m_database;
};

} // namespace server_faults
