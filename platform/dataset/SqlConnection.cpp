#include "platform/dataset/SqlConnection.h"

#include "platform/dataset/DataError.h"
#include "platform/firebird/FbError.h"
#include "platform/firebird/FbStatement.h"
#include "platform/firebird/FbTransaction.h"

#include <QScopeGuard>
#include <QTimer>

#include <chrono>

namespace ds {

namespace {
// How long a cancelled call may take to stop before its connection is closed from this side:
// a frozen server never hears the cancel.
constexpr std::chrono::milliseconds kAbortAfter(1000);

// The record format of every table and the name, state and record version of every trigger but
// the system's, each row hashed and the hashes summed by the server: no sort, no list, no blob,
// for this runs before every save. A trigger's record version is the transaction that last
// created or altered it (hashing the compiled bodies read every one of them). The hashes are
// cut to 48 bits so that their sum cannot overflow.
QByteArray structureOf(fb::Transaction& transaction)
{
    fb::Statement statement(
        transaction,
        QStringLiteral(
            "SELECT (SELECT SUM(BIN_AND(HASH(RDB$RELATION_NAME || ':' || COALESCE(RDB$FORMAT, 0)), "
            "281474976710655)) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
            "(SELECT SUM(BIN_AND(HASH(RDB$TRIGGER_NAME || ':' || COALESCE(RDB$TRIGGER_INACTIVE, 0) || "
            "':' || RDB$RECORD_VERSION), 281474976710655)) FROM RDB$TRIGGERS "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) <> 1) "
            "FROM RDB$DATABASE"),
        fb::Statement::Reuse::Kept);
    statement.open();
    QByteArray structure;
    if (statement.next()) {
        for (int column = 0; column < 2; ++column)
            structure +=
                (statement.isNull(column) ? QByteArray("-") : QByteArray::number(statement.integer(column))) +
                ' ';
    }
    statement.close();
    return structure;
}
} // namespace

SqlConnection::SqlConnection(QObject* parent) : QObject(parent) {}

void SqlConnection::open()
{
    if (isConnected())
        return;
    waitFor([this] { attach(); });
}

void SqlConnection::close()
{
    if (!isConnected())
        return;
    emit aboutToClose();
    try {
        waitFor([this] { m_connection.detach(); });
    } catch (const fb::Error& error) {
        if (!error.isConnectionLost() && !error.isCancelled())
            throw;
    }
}

void SqlConnection::run(const std::function<void(fb::Connection&)>& operation)
{
    waitFor([&] {
        // The embedded engine lives in this process: its attachment cannot be lost to a server
        // restart, and the round trip would only slow every call.
        if (m_connection.isOpen() && !m_params.hostname.isEmpty()) {
            try {
                m_connection.ping();
            } catch (const fb::Error& error) {
                if (!error.isConnectionLost())
                    throw;
                dropLost(); // nothing was done on it yet: attaching again is safe
            }
        }
        if (!m_connection.isOpen())
            attach();
        throwIfCancelled();
        try {
            operation(m_connection);
        } catch (const fb::Error& error) {
            if (error.isConnectionLost())
                dropLost();
            throw;
        }
    });
}

void SqlConnection::waitFor(const std::function<void()>& call)
{
    if (m_running)
        throw DataError(QStringLiteral("Another database call is still running on this connection"));
    m_running = true;
    m_cancelled = false;
    ++m_callNumber;
    const auto ended = qScopeGuard([this] { m_running = false; });
    try {
        if (m_waiter)
            m_waiter(call, [this] { cancelRunning(); });
        else
            call();
    } catch (const fb::Error& error) {
        if (!m_cancelled || error.isCancelled())
            throw;
        // aborted from this side: it failed as a lost connection, but the user stopped it
        std::vector<long> codes = error.gdsCodes();
        codes.insert(codes.begin(), fb::Error::kCancelled);
        throw fb::Error(error.message(), std::move(codes));
    }
}

void SqlConnection::attach()
{
    throwIfCancelled();
    if (m_beforeConnect)
        m_beforeConnect(m_params);
    m_connection.attach(m_params);
    try {
        fb::Transaction transaction = m_connection.startReadTransaction();
        m_attachedStructure = structureOf(transaction);
        transaction.commit();
    } catch (const fb::Error&) {
        dropLost(); // attached, and lost at once: the next call starts again
        throw;
    }
}

bool SqlConnection::structureChangedSinceAttach(fb::Transaction& transaction) const
{
    return structureOf(transaction) != m_attachedStructure;
}

void SqlConnection::renewAttachment()
{
    if (!isConnected())
        return;
    try {
        waitFor([this] { m_connection.detach(); });
    } catch (const fb::Error& error) {
        if (!error.isConnectionLost() && !error.isCancelled())
            throw;
    }
}

void SqlConnection::dropLost()
{
    try {
        m_connection.detach();
    } catch (const fb::Error&) {
        // the handle is released all the same; the failure that found the connection lost is
        // the one reported
    }
}

void SqlConnection::throwIfCancelled() const
{
    if (m_cancelled)
        throw fb::Error(QStringLiteral("operation was cancelled"), {fb::Error::kCancelled});
}

void SqlConnection::cancelRunning()
{
    m_cancelled = true;
    m_connection.cancelOperation();
    QTimer::singleShot(kAbortAfter, this, [this, call = m_callNumber] {
        if (m_running && m_callNumber == call)
            m_connection.abortOperation();
    });
}

} // namespace ds
