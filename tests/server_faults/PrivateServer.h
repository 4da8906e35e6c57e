#pragma once

#include <QString>

#include <memory>

namespace server_faults {

// A Firebird server on loopback for one test alone, run through scripts/fbserver.sh, so that
// the test may stop and restart it, or freeze and thaw it. It is stopped with the object, or
// by a watchdog when the test process ends first.
class PrivateServer final
{
public:
    // Null when no server could be started here; why is in reason.
    static std::unique_ptr<PrivateServer> start(QString* reason);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    QString hostname() const { return QStringLiteral("127.0.0.1/") + m_port; }
    const QString& password() const { return m_password; }
    // Where the server may create databases.
    QString databaseDirectory() const { return m_root + QStringLiteral("/db"); }

    // Each returns once done (the stop is graceful: about two seconds).
    void halt();
    void resume();
    void freeze();
    void thaw();
    bool frozen() const { return m_frozen; }

private:
    PrivateServer(QString root, QString port, QString password);
    // Runs one function of fbserver.sh; false with its output in failure when it failed.
    static bool script(const QString& command, const QStringList& arguments, QString* output);
    void mustRun(const QString& command);

    QString m_root;
    QString m_port;
    QString m_password;
    bool m_frozen = false;
};

} // namespace server_faults
