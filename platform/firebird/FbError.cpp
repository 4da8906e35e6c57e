#include "platform/firebird/FbError.h"

#include <algorithm>

namespace fb {

namespace {
// gdscodes from the Firebird error table.
constexpr long kDeadlock = 335544336L;
constexpr long kLockConflict = 335544345L;
constexpr long kUpdateConflict = 335544451L;
constexpr long kUniqueKeyViolation = 335544665L;
constexpr long kNoDuplicates = 335544349L; // a unique index without a constraint
constexpr long kPlainText = 335544382L;    // isc_random: a message given as text alone

constexpr long kConnectionLost[] = {
    335544324L, // bad_db_handle: what every call on an attachment gets once its connection failed
    335544375L, // unavailable
    335544421L, // connect_reject: also a server that does not answer the attach in time
    335544506L, // shutinprog
    335544528L, // shutdown
    335544648L, // conn_lost
    335544704L, // net_lookup_err
    335544721L, // network_error: "Unable to complete network request to host"
    335544722L, // net_connect_err
    335544723L, // net_connect_listen_err
    335544726L, // net_read_err
    335544727L, // net_write_err
    335544741L, // lost_db_connection
    335544856L, // att_shutdown: "connection shutdown"
    335544971L, // net_server_shutdown
};
} // namespace

Error::Error(QString message, std::vector<long> gdsCodes)
    : m_message(std::move(message)), m_codes(std::move(gdsCodes))
{
    // what() is what an error box shows: a server out of reach is said plainly, with what to do;
    // a cancelled wait needs no more than that (the client's own text for it is English)
    QString shown = m_message;
    if (isCancelled())
        shown = QStringLiteral("A espera pelo servidor do banco de dados foi cancelada.");
    else if (isConnectionLost())
        shown =
            QStringLiteral("A conexao com o servidor do banco de dados foi perdida. Verifique a rede e se o "
                           "servidor esta ligado e tente novamente: o programa se conecta de novo.\r") +
            m_message;
    m_utf8 = shown.toUtf8();
}

bool Error::hasCode(long gdsCode) const
{
    return std::find(m_codes.begin(), m_codes.end(), gdsCode) != m_codes.end();
}

bool Error::isConflict() const
{
    if (hasCode(kUpdateConflict) || hasCode(kDeadlock) || hasCode(kLockConflict))
        return true;
    // A row deleted and committed by another transaction while this one waited to change it: the
    // server says so in text alone.
    return hasCode(kPlainText) && m_message.contains(QLatin1String("cannot update erased record"));
}

bool Error::isKeyViolation() const
{
    return hasCode(kUniqueKeyViolation) || hasCode(kNoDuplicates);
}

bool Error::isConnectionLost() const
{
    return std::any_of(std::begin(kConnectionLost), std::end(kConnectionLost),
                       [this](long code) { return hasCode(code); });
}

bool Error::isCancelled() const
{
    return hasCode(kCancelled);
}

} // namespace fb
