/*
 * Wraps one Firebird attachment through the client's interface API. attach builds a parameter
 * block from AttachParams, opens the database through the dispatcher provider and stores the
 * handle under m_handleLock, which detach and cancel also take so that a cancel from another
 * thread never meets a released handle. Each attach bumps m_attachNumber, and keep checks that
 * number so a statement prepared before a detach or reattach is freed rather than kept.
 * Transactions start from the stored handle, and static helpers create a database file and steer
 * the client library's shutdown.
 */
#include "platform/firebird/FbConnection.h"

#include "platform/firebird/FbApi.h"
#include "platform/firebird/FbTransaction.h"

#include <QFileInfo>

#include <mutex>
#include <utility>

namespace fb {

using namespace detail;

namespace {

constexpr int kSqlDialect = 3;
// Page size in bytes given to a database made by createDatabase.
constexpr int kPageSize = 8192;
// Most prepared statements m_kept holds; keeping one more frees the oldest.
constexpr size_t kKeptStatements = 16;

// Frees a statement on the server; a statement whose attachment is gone is only let go.
void freeStatement(Firebird::IStatement* statement)
{
    Status status;
    // On success free also drops the reference; when it fails, the reference is released here
    // instead.
    statement->free(status.get());
    if (status.failed())
        statement->release();
}

// Asked before the engine shuts down; anything but 0 refuses.
int refuseShutdownOnSignal(int reason, int, void*)
{
    // Registered with fb_shut_confirmation in keepEngineOnSignals: a shutdown caused by a signal
    // is refused, and any other reason, such as the one shutdownEngine gives, goes ahead.
    return reason == fb_shutrsn_signal ? 1 : 0;
}

Firebird::IXpbBuilder* newDpb()
{
    // The builder is the caller's to dispose; attach and createDatabase do so both on success and
    // on every thrown error.
    return checked([](auto* s) { return util()->getXpbBuilder(s, Firebird::IXpbBuilder::DPB, nullptr, 0); });
}

void insertString(Firebird::IXpbBuilder* builder, unsigned char tag, const QString& value)
{
    if (value.isEmpty())
        return; // an empty parameter is left out, not sent empty
    // The UTF-8 copy lives until this function returns, so the pointer handed to the builder stays
    // valid during the call.
    const QByteArray utf8 = value.toUtf8();
    checked([&](auto* s) { builder->insertString(s, tag, utf8.constData()); });
}

} // namespace

QString attachString(const AttachParams& params)
{
    // Example: hostname "dbhost" with database "/srv/base.fdb" gives "dbhost:/srv/base.fdb"; an
    // empty hostname gives the database text unchanged, and both empty give an empty string, which
    // attach refuses.
    if (params.hostname.isEmpty())
        return params.database;
    return params.hostname + QLatin1Char(':') + params.database;
}

Connection::Connection() = default;

Connection::~Connection()
{
    // Kept statements are freed while the attachment they were prepared on still exists.
    dropKept();
    if (m_attachment) {
        Status status;
        m_attachment->detach(status.get()); // best effort at teardown
        if (status.failed())
            m_attachment->release();
        m_attachment = nullptr;
    }
}

void Connection::attach(const AttachParams& params)
{
    // Any current attachment and its kept statements go first; a failing detach throws here,
    // before anything new is tried.
    detach();
    const QByteArray target = attachString(params).toUtf8();
    if (target.isEmpty())
        throw Error(QStringLiteral(
            "Banco de dados não informado: a chave DATABASE do config.ini está vazia ou ausente"));
    Firebird::IXpbBuilder* dpb = newDpb();
    try {
        insertString(dpb, isc_dpb_user_name, params.userName);
        insertString(dpb, isc_dpb_password, params.password);
        insertString(dpb, isc_dpb_sql_role_name, params.role);
        insertString(dpb, isc_dpb_lc_ctype, QStringLiteral("UTF8"));
        checked([&](auto* s) { dpb->insertInt(s, isc_dpb_sql_dialect, kSqlDialect); });
        // A timeout of zero or less leaves the parameter out, so the client's own default applies.
        if (params.connectTimeout > 0)
            checked([&](auto* s) { dpb->insertInt(s, isc_dpb_connect_timeout, params.connectTimeout); });
        Firebird::IProvider* provider = master()->getDispatcher();
        Status status;
        Firebird::IAttachment* attachment =
            provider->attachDatabase(status.get(), target.constData(), dpb->getBufferLength(status.get()),
                                     dpb->getBuffer(status.get()));
        // The provider is released before the status is checked, so a failed attach does not leave
        // it referenced.
        provider->release();
        status.check();
        // Only the store of the handle takes the lock, so a cancel from another thread sees either
        // no attachment or a complete one.
        const std::lock_guard lock(m_handleLock);
        m_attachment = attachment;
        // Statements kept from an earlier attachment now carry an older number, which keep
        // refuses.
        ++m_attachNumber;
    } catch (...) {
        dpb->dispose();
        throw;
    }
    dpb->dispose();
}

void Connection::detach()
{
    dropKept();
    Firebird::IAttachment* attachment = nullptr;
    {
        const std::lock_guard lock(m_handleLock);
        attachment = m_attachment;
        if (!attachment)
            return;
        // stays visible, and alive, for a cancel from another thread while the server answers
        attachment->addRef();
    }
    Status status;
    // The detach runs outside the lock, so cancel can take the lock and reach the attachment while
    // the server answers.
    attachment->detach(status.get());
    {
        const std::lock_guard lock(m_handleLock);
        // Cleared before the status is checked: even a failed detach leaves the connection closed,
        // and a later attach starts afresh.
        m_attachment = nullptr;
    }
    if (status.failed())
        attachment->release(); // the reference a successful detach would have dropped
    // Drops the reference taken by addRef above.
    attachment->release();
    status.check();
}

Firebird::IStatement* Connection::takeKept(const QByteArray& text)
{
    // Searched newest first, so when two copies of one text are kept, the most recently kept one
    // is handed out.
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it) {
        if (it->text == text) {
            Firebird::IStatement* statement = it->statement;
            // std::next(it).base() is the forward iterator to the element it points at; the caller
            // holds the statement until it hands it back through keep.
            m_kept.erase(std::next(it).base()); // in use: a second user of the text prepares its own
            return statement;
        }
    }
    return nullptr;
}

void Connection::keep(const QByteArray& text, Firebird::IStatement* statement, unsigned attachNumber)
{
    // attachNumber is the value read when the statement was prepared; after a reattach it differs
    // from m_attachNumber, and after a detach m_attachment is null.
    if (!m_attachment || attachNumber != m_attachNumber) {
        freeStatement(statement); // prepared on an attachment that is gone
        return;
    }
    m_kept.push_back({text, statement});
    // Example: with 16 statements kept, a seventeenth is appended, then the front one, the least
    // recently kept, is freed and removed, leaving 16.
    if (m_kept.size() > kKeptStatements) {
        freeStatement(m_kept.front().statement);
        m_kept.erase(m_kept.begin());
    }
}

void Connection::dropKept()
{
    for (const Kept& kept : m_kept)
        freeStatement(kept.statement);
    m_kept.clear();
}

bool Connection::isOpen() const
{
    // Locked because detach and attach, possibly on another thread, change the handle.
    const std::lock_guard lock(m_handleLock);
    return m_attachment != nullptr;
}

void Connection::ping()
{
    if (!m_attachment)
        throw Error(QStringLiteral("The database connection is not open"));
    checked([&](auto* s) { m_attachment->ping(s); });
}

void Connection::cancelOperation()
{
    cancel(fb_cancel_raise);
}

void Connection::abortOperation()
{
    cancel(fb_cancel_abort);
}

void Connection::cancel(int option)
{
    // The lock is held across the server call, so a concurrent detach cannot release the handle in
    // the middle of it.
    const std::lock_guard lock(m_handleLock);
    if (!m_attachment)
        return;
    Status status;
    // a refusal ("nothing to cancel") only means that no call was running
    m_attachment->cancelOperation(status.get(), option);
}

Transaction Connection::startTransaction()
{
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    return start(tpb, sizeof tpb);
}

Transaction Connection::startReadTransaction()
{
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    return start(tpb, sizeof tpb);
}

Transaction Connection::start(const unsigned char* tpb, unsigned length)
{
    if (!m_attachment)
        throw Error(QStringLiteral("The database connection is not open"));
    Firebird::ITransaction* handle =
        checked([&](auto* s) { return m_attachment->startTransaction(s, length, tpb); });
    // The new transaction is tied to this connection and the handle the server returned.
    return Transaction(*this, handle);
}

void Connection::createDatabase(const QString& path, const QString& userName, const QString& password)
{
    // The existing file is reported before any parameter block is built.
    if (QFileInfo::exists(path))
        throw Error(QStringLiteral("The file %1 already exists; it was left untouched").arg(path));
    Firebird::IXpbBuilder* dpb = newDpb();
    try {
        checked([&](auto* s) { dpb->insertInt(s, isc_dpb_page_size, kPageSize); });
        checked([&](auto* s) { dpb->insertInt(s, isc_dpb_sql_dialect, kSqlDialect); });
        insertString(dpb, isc_dpb_user_name, userName);
        insertString(dpb, isc_dpb_password, password);
        // set_db_charset makes UTF8 the database's default character set; lc_ctype sets the
        // connection's, as attach does.
        insertString(dpb, isc_dpb_set_db_charset, QStringLiteral("UTF8"));
        insertString(dpb, isc_dpb_lc_ctype, QStringLiteral("UTF8"));
        const QByteArray target = path.toUtf8();
        Firebird::IProvider* provider = master()->getDispatcher();
        Status status;
        Firebird::IAttachment* attachment =
            provider->createDatabase(status.get(), target.constData(), dpb->getBufferLength(status.get()),
                                     dpb->getBuffer(status.get()));
        provider->release();
        status.check();
        // The new attachment is detached at once; a failing detach throws even though the file has
        // already been created.
        checked([&](auto* s) { attachment->detach(s); });
    } catch (...) {
        dpb->dispose();
        throw;
    }
    dpb->dispose();
}

void Connection::keepEngineOnSignals()
{
    static std::once_flag registered;
    // std::call_once marks the flag done only when the lambda returns normally, so after a throw a
    // later call tries the registration again.
    std::call_once(registered, [] {
        ISC_STATUS_ARRAY status;
        if (fb_shutdown_callback(status, refuseShutdownOnSignal, fb_shut_confirmation, nullptr) != 0)
            throw Error(QStringLiteral("The Firebird client refused the shutdown callback"));
    });
}

void Connection::shutdownEngine()
{
    Firebird::IProvider* provider = master()->getDispatcher();
    Status status;
    // Its status is never checked, so shutdownEngine does not throw when the shutdown fails.
    provider->shutdown(status.get(), 0, fb_shutrsn_app_stopped);
    provider->release();
}

} // namespace fb
