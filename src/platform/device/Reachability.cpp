#include "platform/device/Reachability.h"

#include <chrono>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Orvane::Reachability {

namespace {
int g_override = -1;
int g_cached = NotReachable;
std::chrono::steady_clock::time_point g_lastQuery{};
bool g_queried = false;
} // namespace

int Query() {
    // An interface that is up, not loopback, and has an IPv4 or IPv6 address counts as a LAN route.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NotReachable;
    int result = NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
        int fam = a->ifa_addr->sa_family;
        if (fam == AF_INET || fam == AF_INET6) {
            result = ViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

int Current() {
    if (g_override >= 0) return g_override;
    auto now = std::chrono::steady_clock::now();
    if (!g_queried || now - g_lastQuery >= std::chrono::seconds(1)) {
        g_cached = Query();
        g_lastQuery = now;
        g_queried = true;
    }
    return g_cached;
}

void SetOverride(int value) { g_override = value; }

} // namespace Orvane::Reachability
