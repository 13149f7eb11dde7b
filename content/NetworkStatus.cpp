/*
 * Answers reachability from one shared state that the setters change, and looks at the machine's
 * interfaces only when that state does not decide. The real check does not tell carrier from local
 * network: value 1 can come only from the test override.
 */
#include "content/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

struct State {
    bool forcedOffline = false;
    std::optional<int> override;
    bool lastRequestFailed = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int NetworkStatus::Reachability() {
    // The order sets the priority: a test value wins even over forced offline, and both win over
    // the last request's outcome.
    if (S().override) return *S().override;
    if (S().forcedOffline) return NotReachable;
    if (S().lastRequestFailed) return NotReachable;
    return InterfaceUp() ? ReachableViaLocalAreaNetwork : NotReachable;
}

void NetworkStatus::SetForcedOffline(bool offline) { S().forcedOffline = offline; }

bool NetworkStatus::IsForcedOffline() { return S().forcedOffline; }

void NetworkStatus::SetOverrideForTests(std::optional<int> reachability) { S().override = reachability; }

void NetworkStatus::ReportRequestOutcome(bool reachedHost) { S().lastRequestFailed = !reachedHost; }

bool NetworkStatus::InterfaceUp() {
    ifaddrs* list = nullptr;
    // A failed listing counts as no network, and there is nothing to free.
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // The system lists interfaces without an address too, with a null pointer here.
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        up = true;
    }
    ::freeifaddrs(list);
    return up;
}
