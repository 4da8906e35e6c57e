#pragma once

#include "platform/firebird/FbConnection.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>

namespace fb {
class Transaction;
}

namespace ds {

// The program's one database connection. It asks its before-connect hook for the attach
// parameters every time it is about to attach, reopens on the next use after a close, and
// attaches again on the next use after its connection was lost.
class SqlConnection final : public QObject
{
    Q_OBJECT

public:
    // How a database call is waited for: runs call, which blocks for as long as the server
    // takes, returns when it has ended and rethrows its failure; meanwhile cancel may be called
    // on the waiting thread when the user gives up. Without a waiter calls run directly.
    using Waiter =
        std::function<void(const std::function<void()>& call, const std::function<void()>& cancel)>;

    explicit SqlConnection(QObject* parent = nullptr);

    // The hook runs on the thread that attaches (the waiter's).
    void setBeforeConnect(std::function<void(fb::AttachParams&)> hook) { m_beforeConnect = std::move(hook); }
    void setWaiter(Waiter waiter) { m_waiter = std::move(waiter); }
    const fb::AttachParams& params() const { return m_params; }
    fb::AttachParams& params() { return m_params; }

    void open();
    // Also closes a connection already lost, quietly: there is nothing left to close.
    void close();
    bool isConnected() const { return m_connection.isOpen(); }

    // Whether the structure of the database (its tables' record formats and its triggers) is no
    // longer what the attachment found when it was made. An attachment goes on running the
    // trigger bodies it has loaded, even in statements prepared anew (a trigger of a table that a
    // saved table's trigger writes), until it is made again: see renewAttachment.
    bool structureChangedSinceAttach(fb::Transaction& transaction) const;
    // Detaches quietly, the SQL datasets staying open; the next call attaches again.
    void renewAttachment();

    // Runs operation on the attachment, one call at a time. Attaches first when closed, or when
    // the attachment turns out dead before anything was done on it (a restarted server). A
    // connection lost during the operation is dropped, so the next call attaches again, and
    // the failure is thrown as it came; when the user cancelled the wait, the failure carries
    // the "operation was cancelled" code.
    void run(const std::function<void(fb::Connection&)>& operation);

signals:
    void aboutToClose();

private:
    void waitFor(const std::function<void()>& call);
    void attach();
    void dropLost();
    void throwIfCancelled() const;
    void cancelRunning();

    std::function<void(fb::AttachParams&)> m_beforeConnect;
    Waiter m_waiter;
    fb::AttachParams m_params;
    fb::Connection m_connection;
    QByteArray m_attachedStructure; // the structure when the attachment was made
    bool m_running = false;
    unsigned m_callNumber = 0;
    std::atomic<bool> m_cancelled = false;
};

} // namespace ds
