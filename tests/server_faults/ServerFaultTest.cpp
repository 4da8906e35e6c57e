/*
 * Sets up the data module on a database held by a private server, so each test can disturb the
 * server under a running program. SetUp starts the server or skips the test, copies the template
 * database into the server's directory, adds three SERIE rows, and writes a config.ini that points
 * the module at that server. It then starts Tdm with the same wait function the program uses.
 * TearDown thaws a frozen server, deletes the module, and only then stops the server. exec and
 * scalar open their own attachment for each statement through testing_support, separate from the
 * module's connection.
 */
#include "tests/server_faults/ServerFaultTest.h"

#include "data/U_datamodulo.h"
#include "platform/dialogs/ServerWait.h"
#include "platform/firebird/FbConnection.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QFile>

#include <chrono>

namespace server_faults {

namespace {
fb::AttachParams paramsOf(const PrivateServer& server, const QString& database)
{
    // Attaches as SYSDBA with the password read at start; the trailing braces leave the last field
    // of AttachParams at its default.
    return {server.hostname(), database, QStringLiteral("SYSDBA"), server.password(), {}};
}
} // namespace

void ServerFaultTest::SetUp()
{
    QString reason;
    server = PrivateServer::start(&reason);
    if (!server)
        GTEST_SKIP() << "no private Firebird server: " << reason.toStdString();
    m_database = server->databaseDirectory() + QStringLiteral("/faults.fdb");
    testing_support::copyTemplateDatabase(m_database, false);
    // Gives the grade register three known rows; the frozen-server tests locate the first one and
    // expect a record count of 3 after reopening.
    for (const char* serie : {"1 ANO", "2 ANO", "3 ANO"})
        exec(QStringLiteral("INSERT INTO SERIE (SERIE_ID, SERIE) VALUES (NEXT VALUE FOR SEQ_SERIE, '%1')")
                 .arg(QLatin1String(serie)));
    QFile config(m_configDir.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("[CONFIG]\nHOSTNAME=%1\nDATABASE=%2\nUSER_NAME=SYSDBA\nPASSWORD=%3\n")
                     .arg(server->hostname(), m_database, server->password())
                     .toUtf8());
    config.close();
    // A short delay makes the wait box appear soon after a call stalls, so the scripted dialogs
    // see it within the test.
    dialogs->setWaitBoxDelay(std::chrono::milliseconds(200));
    dm = new Tdm;
    dm->setConfigPath(config.fileName());
    dm->conexao->setWaiter(dlg::waitForServer); // as the program starts it
    dm->start();
}

void ServerFaultTest::TearDown()
{
    if (server && server->frozen())
        server->thaw(); // a frozen server would hold the detach below for ever
    // The module is deleted before the server is reset, so its connection detaches while the
    // server is still running.
    delete dm;
    dm = nullptr;
    server.reset();
}

void ServerFaultTest::exec(const QString& sql) const
{
    testing_support::execOn(paramsOf(*server, m_database), sql);
}

QVariant ServerFaultTest::scalar(const QString& sql) const
{
    return testing_support::scalarOn(paramsOf(*server, m_database), sql);
}

} // namespace server_faults
