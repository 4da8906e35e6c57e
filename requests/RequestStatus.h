#pragma once

#include <QByteArrayView>
#include <QString>

namespace requests {

// "AGUARDANDO" and "URGENTE" wait for a place; every other status does not.
enum class Waiting { No, Yes, Urgent };
Waiting waitingOf(const QString& status);
Waiting waitingOf(QByteArrayView status); // as stored (UTF-8)

} // namespace requests
