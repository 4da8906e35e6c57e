/*
 * Decides whether a status waits by comparing its trimmed UTF-8 text exactly: " URGENTE " counts,
 * "urgente" does not.
 */
#include "requests/RequestStatus.h"

namespace requests {

Waiting waitingOf(const QString& status)
{
    return waitingOf(QByteArrayView(status.toUtf8()));
}

Waiting waitingOf(QByteArrayView status)
{
    const QByteArrayView tidy = status.trimmed();
    if (tidy == "AGUARDANDO")
        return Waiting::Yes;
    return tidy == "URGENTE" ? Waiting::Urgent : Waiting::No;
}

} // namespace requests
