/*
 * Finds the workstation's LAN IPv4 addresses and whether it is online. hostIPv4Addresses gathers
 * the host name's resolved addresses and every up interface's addresses as text and passes both
 * lists to lanIPv4Addresses, so tests and live use share one rule. internetConnected asks Qt's
 * reachability backend and falls back to anyInterfaceOnline.
 */
#include "platform/system/NetworkInfo.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace sys {

namespace {

// Without a reachability backend: some interface other than loopback is up with a routable
// IPv4 address.
bool anyInterfaceOnline()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        // An interface counts only when it is up, running and not loopback.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
            (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // IPv6 and link-local addresses do not count as a way out.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback() && !ip.isLinkLocal())
                return true;
        }
    }
    return false;
}

} // namespace

QStringList lanIPv4Addresses(const QStringList& resolved, const QStringList& interfaces)
{
    const auto addTheOnesOnTheNetwork = [](const QStringList& texts, QStringList& result) {
        for (const QString& text : texts) {
            // Text that does not parse has no IPv4 protocol and is dropped like IPv6; duplicates
            // are compared in QHostAddress's own spelling.
            const QHostAddress address(text);
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
                !address.isLinkLocal() && !result.contains(address.toString()))
                result.append(address.toString());
        }
    };
    QStringList result;
    addTheOnesOnTheNetwork(resolved, result);
    if (result.isEmpty())
        addTheOnesOnTheNetwork(interfaces, result);
    return result;
}

QStringList hostIPv4Addresses()
{
    QStringList resolved;
    for (const QHostAddress& address : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
        resolved.append(address.toString());
    QStringList interfaces;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning))
            continue;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            interfaces.append(entry.ip().toString());
    }
    return lanIPv4Addresses(resolved, interfaces);
}

bool internetConnected()
{
    // The backend is loaded once per process, and later calls reuse that answer.
    static const bool haveBackend =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (haveBackend && QNetworkInformation::instance()) {
        const auto reachability = QNetworkInformation::instance()->reachability();
        // Unknown reachability falls through to the interface check rather than counting as
        // offline.
        if (reachability != QNetworkInformation::Reachability::Unknown)
            return reachability == QNetworkInformation::Reachability::Online;
    }
    return anyInterfaceOnline();
}

} // namespace sys
