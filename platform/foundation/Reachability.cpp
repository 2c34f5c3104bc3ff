/*
 * Answers from the machine's own state, without sending anything: a forced-offline switch is
 * consulted first, then the list of network interfaces.
 */
#include "platform/foundation/Reachability.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace foundation {

namespace {

std::atomic<bool> forcedOffline{false};

bool offlineByEnvironment()
{
    const char* value = std::getenv("QXA_OFFLINE");
    return value && std::strcmp(value, "1") == 0;
}

bool hasInterfaceUp()
{
    ifaddrs* interfaces = nullptr;
    // When the list cannot be read, the answer is no network.
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool up = false;
    for (auto* entry = interfaces; entry && !up; entry = entry->ifa_next) {
        // Entries may come without an address, so the pointer is tested before its family.
        bool ip = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        up = ip && (entry->ifa_flags & IFF_UP);
    }
    freeifaddrs(interfaces);
    return up;
}

} // namespace

bool Reachability::isInternetReachable()
{
    return !isForcedOffline() && hasInterfaceUp();
}

void Reachability::setForcedOffline(bool offline)
{
    forcedOffline.store(offline);
}

bool Reachability::isForcedOffline()
{
    // Either source is enough: setForcedOffline(false) does not override QXA_OFFLINE=1.
    return forcedOffline.load() || offlineByEnvironment();
}

} // namespace foundation
