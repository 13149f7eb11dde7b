#pragma once
// The platform's reachability value: 0 not reachable, 1 carrier data network, 2 local
// network. Real check: a non-loopback interface is up with an address, or a content server
// on the loopback address is configured (the local server of `./dev run`), unless the
// last web request could not reach its host (a later success clears that). --offline
// forces 0; tests set a fixed value.
#include <optional>
#include <string>

class NetworkStatus {
public:
    static constexpr int NotReachable = 0;
    static constexpr int ReachableViaCarrierDataNetwork = 1;
    static constexpr int ReachableViaLocalAreaNetwork = 2;

    // The current reachability value.
    static int Reachability();
    // --offline: every check reads 0 and no remote request is started.
    static void SetForcedOffline(bool offline);
    static bool IsForcedOffline();
    // Fixed value for tests (nullopt returns to the real check).
    static void SetOverrideForTests(std::optional<int> reachability);
    // Web clients report whether their last request reached its host.
    static void ReportRequestOutcome(bool reachedHost);
    // A content server on the loopback address is configured (its answers count as a network).
    static void SetLoopbackContentServer(bool configured);
    // True for an http(s) address whose host is 127.0.0.1, ::1 or localhost.
    static bool IsLoopbackUrl(const std::string& url);
    // True when a non-loopback interface is up and running with an IPv4/IPv6 address.
    static bool InterfaceUp();
};
