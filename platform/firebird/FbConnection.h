#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace Firebird {
class IAttachment;
class IMaster;
class IStatement;
} // namespace Firebird

namespace fb {

class Transaction;

struct AttachParams
{
    QString hostname;
    QString database;
    QString userName;
    QString password;
    QString role;
    // Seconds the attach waits for the server to answer (a frozen server, a lost route).
    int connectTimeout = 10;
};

// Joins HOSTNAME and DATABASE the way the Firebird client expects: "host:path" when a host is
// given, otherwise the database text alone (a local path runs the embedded engine; a text
// holding "server:path" reaches that server).
QString attachString(const AttachParams& params);

// One attachment, SQL dialect 3, UTF8 connection character set. Its calls may run on any
// thread, one at a time; cancelOperation and abortOperation may come from another thread
// meanwhile.
class Connection final
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void attach(const AttachParams& params);
    void detach();
    bool isOpen() const;
    // A round trip to the server; throws when the attachment is no longer usable.
    void ping();

    // Asks the server to stop the call running on this attachment in another thread: the call
    // fails with "operation was cancelled". A server that does not answer does not hear it;
    // abortOperation closes the connection from this side instead, and the call fails as a
    // lost connection. Neither reports anything: with no call running there is nothing to stop.
    void cancelOperation();
    void abortOperation();

    // Read committed, record versions, waiting on locks, read-write.
    Transaction startTransaction();
    // A snapshot, for loading rows: a read-committed reader can find a row's blob gone ("BLOB
    // not found") when another workstation replaces it meanwhile. Not flagged read-only: a
    // read-only snapshot of Firebird 3.0.11 was seen to skip rows being updated elsewhere.
    Transaction startReadTransaction();

    Firebird::IAttachment* handle() const { return m_attachment; }

    // Statements kept prepared between calls, found by their text: preparing a row's UPDATE
    // costs more than running it. A kept statement belongs to the attachment it was prepared
    // on; attachNumber() tells attachments apart, and a detach frees every kept statement.
    unsigned attachNumber() const { return m_attachNumber; }
    Firebird::IStatement* takeKept(const QByteArray& text); // nullptr when none is kept
    void keep(const QByteArray& text, Firebird::IStatement* statement, unsigned attachNumber);
    void dropKept(); // frees every kept statement

    // Creates a new UTF8 database file; fails when the file exists.
    static void createDatabase(const QString& path, const QString& userName, const QString& password);

    // The client library catches SIGINT and SIGTERM and shuts the engine down under the
    // program's feet, closing every attachment, though the process goes on running. A program
    // that ends by itself on those signals, detaching first, refuses that shutdown.
    static void keepEngineOnSignals();
    // Stops the client library and the embedded engine's threads; call once at exit.
    static void shutdownEngine();

private:
    Transaction start(const unsigned char* tpb, unsigned length);
    void cancel(int option);

    struct Kept
    {
        QByteArray text;
        Firebird::IStatement* statement;
    };
    std::vector<Kept> m_kept; // the most recently kept last
    unsigned m_attachNumber = 0;

    // Guards the handle against a cancel from another thread meeting it being released.
    mutable std::mutex m_handleLock;
    Firebird::IAttachment* m_attachment = nullptr;
};

} // namespace fb
