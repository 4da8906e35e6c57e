#pragma once

#include <QStringList>

namespace sys {

// The workstation's IPv4 addresses on its network: those its host name resolves to, in the
// resolver's order, loopback left out (Debian maps the host name to 127.0.1.1); when none is
// left, those of its network interfaces that are up. Empty when it has none.
QStringList hostIPv4Addresses();

// The rule above, on the resolver's answer and the up interfaces' addresses (any protocol).
QStringList lanIPv4Addresses(const QStringList& resolved, const QStringList& interfaces);

// Whether the operating system reports a connection to the internet.
bool internetConnected();

} // namespace sys
