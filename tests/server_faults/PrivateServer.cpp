/*
 * Gives each fault test its own Firebird server and lets the test stop, restart, freeze and thaw
 * it. Every action runs one shell function from the fbserver script through script(), which
 * reports success only on a clean exit with code 0 and can return the merged output. start() picks
 * a free port, starts the server in a fresh temporary directory, takes the password from the
 * script's last output line and registers a watchdog on this process. The destructor stops the
 * server. The four controls go through mustRun(), which records a test failure instead of
 * throwing, and m_frozen tracks whether the process is frozen.
 */
#include "tests/server_faults/PrivateServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace server_faults {

namespace {
// Bounds each script call; a call still running after 30 seconds is killed and reported as failed.
constexpr int kScriptTimeoutMs = 30000;
const char* const kFbServerScript = QN_FBSERVER_SCRIPT;
} // namespace

bool PrivateServer::script(const QString& command, const QStringList& arguments, QString* output)
{
    // Standard output and standard error are merged, so the text returned on failure includes the
    // script's error messages.
    QProcess bash;
    bash.setProcessChannelMode(QProcess::MergedChannels);
    // $0 is the script, the arguments follow as $1...
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), QStringLiteral("source \"$0\" && ") + command,
                           QString::fromUtf8(kFbServerScript)}
                   << arguments);
    // Success needs all three: the call finished in time, bash was not killed by a signal, and it
    // exited with code 0.
    const bool finished = bash.waitForFinished(kScriptTimeoutMs);
    if (!finished)
        bash.kill();
    if (output)
        *output = QString::fromUtf8(bash.readAll()).trimmed();
    return finished && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0;
}

std::unique_ptr<PrivateServer> PrivateServer::start(QString* reason)
{
    // With no server binary, start returns null and fills reason, and ServerFaultTest::SetUp skips
    // the test with that text.
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/firebird"))) {
        *reason = QStringLiteral("no Firebird server installed (/usr/sbin/firebird)");
        return nullptr;
    }
    // The XXXXXX part is replaced with a unique suffix, so parallel runs get separate roots.
    QTemporaryDir parent(QDir::tempPath() + QStringLiteral("/quenara-faults-XXXXXX"));
    parent.setAutoRemove(false); // the watchdog or the destructor removes it
    const QString root = parent.path();
    QString port;
    // a port of its own: other test runs pick theirs from 3051 upwards
    const int first = 3300 + static_cast<int>(QRandomGenerator::global()->bounded(2000));
    if (!script(QStringLiteral("free_port \"$1\""), {QString::number(first)}, &port)) {
        *reason = port;
        return nullptr;
    }
    QString password;
    // The password is echoed after start_fbserver's own output, so only the last line of that text
    // is used as the password, at the split below.
    if (!script(QStringLiteral("start_fbserver \"$1\" \"$2\" && echo \"$FBSERVER_PASSWORD\""), {root, port},
                &password)) {
        *reason = QStringLiteral("the server did not start: ") + password;
        // Stops the server even after a failed start, so anything half-started under root is shut
        // down before returning.
        script(QStringLiteral("stop_fbserver \"$1\""), {root}, nullptr);
        return nullptr;
    }
    QString output;
    // The watchdog is tied to this process's id. If it cannot be set up, the failure is recorded
    // but the server is still handed back.
    if (!script(QStringLiteral("watch_fbserver \"$1\" \"$2\""),
                {root, QString::number(QCoreApplication::applicationPid())}, &output))
        ADD_FAILURE() << "no watchdog for the test server: " << output.toStdString();
    return std::unique_ptr<PrivateServer>(
        new PrivateServer(root, port, password.split(QLatin1Char('\n')).last()));
}

PrivateServer::PrivateServer(QString root, QString port, QString password)
    : m_root(std::move(root)), m_port(std::move(port)), m_password(std::move(password))
{
}

PrivateServer::~PrivateServer()
{
    QString output;
    if (!script(QStringLiteral("stop_fbserver \"$1\""), {m_root}, &output))
        ADD_FAILURE() << "the test server did not stop: " << output.toStdString();
}

void PrivateServer::mustRun(const QString& command)
{
    QString output;
    if (!script(command + QStringLiteral(" \"$1\""), {m_root}, &output))
        ADD_FAILURE() << command.toStdString() << " failed: " << output.toStdString();
}

void PrivateServer::halt()
{
    mustRun(QStringLiteral("halt_fbserver"));
    // A halted server is not frozen, so ServerFaultTest::TearDown will not try to thaw it.
    m_frozen = false;
}

void PrivateServer::resume()
{
    mustRun(QStringLiteral("resume_fbserver"));
}

void PrivateServer::freeze()
{
    mustRun(QStringLiteral("freeze_fbserver"));
    m_frozen = true;
}

void PrivateServer::thaw()
{
    mustRun(QStringLiteral("thaw_fbserver"));
    m_frozen = false;
}

} // namespace server_faults
