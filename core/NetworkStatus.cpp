/*
 * Answers the reachability question from process-wide settings that the setters change, and scans
 * the network interfaces only when no setting decides. No answer is cached, so a changed setting
 * shows in the next call.
 */
#include "core/NetworkStatus.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

struct State {
    bool forcedOffline = false;
    std::optional<int> override;
    bool lastRequestFailed = false;
    bool loopbackServer = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

// The order of the checks is the precedence: with an override of 2 and forced offline set, this
// gives 2 while IsForcedOffline still says true.
int NetworkStatus::Reachability() {
    if (S().override) return *S().override;
    if (S().forcedOffline) return NotReachable;
    if (S().lastRequestFailed) return NotReachable;
    return S().loopbackServer || InterfaceUp() ? ReachableViaLocalAreaNetwork : NotReachable;
}

void NetworkStatus::SetLoopbackContentServer(bool configured) { S().loopbackServer = configured; }

bool NetworkStatus::IsLoopbackUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.rfind(prefix, 0) != 0) continue;
        const std::string rest = url.substr(prefix.size());
        for (const char* host : {"127.0.0.1", "[::1]", "localhost"}) {
            const std::string h = host;
            // The host must end here or be followed by a port or path, so "localhost:80" matches
            // but "localhosts" does not; the comparison is case-sensitive.
            if (rest.rfind(h, 0) == 0 && (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
                return true;
        }
    }
    return false;
}

void NetworkStatus::SetForcedOffline(bool offline) { S().forcedOffline = offline; }

bool NetworkStatus::IsForcedOffline() { return S().forcedOffline; }

void NetworkStatus::SetOverrideForTests(std::optional<int> reachability) { S().override = reachability; }

void NetworkStatus::ReportRequestOutcome(bool reachedHost) { S().lastRequestFailed = !reachedHost; }

bool NetworkStatus::InterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stops through the loop condition rather than a return, so the list is freed on both
    // outcomes.
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        // getifaddrs may list an interface without an address.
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
