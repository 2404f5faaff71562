#include "platform/device/Reachability.h"

#include <chrono>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/engine/Engine.h"

namespace Orvane::Reachability {

namespace {
// What one engine run has asked and been told.
struct State {
    int override = -1;
    int cached = NotReachable;
    std::chrono::steady_clock::time_point lastQuery{};
    bool queried = false;
};
State& S() { return Engine::Running("Reachability").Own<State>(); }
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
    State& s = S();
    if (s.override >= 0) return s.override;
    auto now = std::chrono::steady_clock::now();
    if (!s.queried || now - s.lastQuery >= std::chrono::seconds(1)) {
        s.cached = Query();
        s.lastQuery = now;
        s.queried = true;
    }
    return s.cached;
}

void SetOverride(int value) { S().override = value; }

} // namespace Orvane::Reachability
