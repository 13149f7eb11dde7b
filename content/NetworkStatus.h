#pragma once
// The platform's reachability value: 0 not reachable, 1 carrier data network, 2 local
// network. Real check: a non-loopback interface is up with an address, unless the last
// web request could not reach its host (a later success clears that). --offline forces
// 0; tests set a fixed value.
#include <optional>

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
    // True when a non-loopback interface is up and running with an IPv4/IPv6 address.
    static bool InterfaceUp();
};
