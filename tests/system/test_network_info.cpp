// The workstation's address on its network, as the login form's "Ip Local" shows it.
#include "platform/system/NetworkInfo.h"

#include <gtest/gtest.h>

namespace {

// Each case gives what the resolver returned for the host name and the interfaces' addresses, and
// the list lanIPv4Addresses must give from them.
TEST(LanAddress, TheNetworksAddressNotLoopback)
{
    // The one address that most cases expect.
    const QStringList lan = {QStringLiteral("192.168.0.17")};
    const struct
    {
        const char* name;
        QStringList resolved;
        QStringList interfaces;
        QStringList expected;
    } cases[] = {
        {"the host name resolves to the network address", lan, {QStringLiteral("10.0.0.2")}, lan},
        {"Debian's 127.0.1.1 for the host name: the interface's",
         {QStringLiteral("127.0.1.1")},
         {QStringLiteral("127.0.0.1"), QStringLiteral("192.168.0.17"), QStringLiteral("fe80::1")},
         lan},
        {"loopback left out of the resolver's list, its order kept",
         {QStringLiteral("127.0.1.1"), QStringLiteral("10.1.2.3"), QStringLiteral("192.168.0.17")},
         {},
         {QStringLiteral("10.1.2.3"), QStringLiteral("192.168.0.17")}},
        {"link-local and IPv6 are no network address",
         {QStringLiteral("169.254.3.4"), QStringLiteral("2001:db8::1")},
         {QStringLiteral("169.254.3.4"), QStringLiteral("192.168.0.17"), QStringLiteral("192.168.0.17")},
         lan},
        {"a name that does not resolve: the interfaces'", {}, lan, lan},
        {"no network at all", {QStringLiteral("127.0.1.1")}, {QStringLiteral("127.0.0.1")}, {}},
    };
    // The lists are compared in order, and the name labels a failing case; the fourth case also
    // shows an interface address listed twice coming out once.
    for (const auto& c : cases)
        EXPECT_EQ(sys::lanIPv4Addresses(c.resolved, c.interfaces), c.expected) << c.name;
}

// Runs on the real machine, whatever its network; an empty list passes.
TEST(LanAddress, ThisMachineNeverGivesLoopback)
{
    for (const QString& address : sys::hostIPv4Addresses())
        EXPECT_FALSE(address.startsWith(QStringLiteral("127."))) << address.toStdString();
}

} // namespace
