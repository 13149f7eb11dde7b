#pragma once
// Reports chosen moments of play, and purchase revenue, to the attribution service.
// Game event names map to the service's event tokens through the table of the services
// configuration ("Attribution" section); plain events are paced so that at most one is
// handed to the client every 0.5 seconds. Token values are never written to the log.
// A name without a token is dropped with an error line, except the few names the game
// sends knowing the table has none (the first level start, the first mode choice, the
// retention days), whose miss is an ordinary line.
// The client is local: tracked events become rows of the analytics database. While the
// device has no network the client is offline and holds what it tracks; it sends them
// when the network is back (offline mode follows reachability at every send).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

// One event as the attribution client received it.
struct AttributionRecord {
    std::string name, token;
    std::optional<double> revenue;
    std::string currency, transactionId;
    std::vector<std::pair<std::string, std::string>> partnerParams;
    bool sentOffline = false;  // held while offline, sent when the network came back
};

// What the client reports back about a tracked event or session; absent fields are not
// logged. The event token is never logged.
struct AttributionResponse {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
    bool willRetry = false;  // failures only
};
// The install attribution the client reports when it changes.
struct AttributionInfo {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel, adid;
};

// What the attribution client was started with (tests read it); never logged.
struct AttributionClientConfig {
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
    enum class Environment { Sandbox, Production };
    std::string appToken;
    Environment environment = Environment::Sandbox;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false, eventBuffering = false, launchDeferredDeeplink = true;
    std::string urlStrategy;
};

class AdjustEventHandler : public engine::Component {
public:
    static constexpr const char* kLogPrefix = "<QLN ADJUST SDK> ";
    static constexpr float kPaceSeconds = 0.5f;
    static inline AdjustEventHandler* m_instance = nullptr;

    std::string appToken;  // from the services configuration
    bool eventBuffering = false, sendInBackground = false, launchDeferredDeeplink = true;
    // Set in the scene; the start of the client overwrites both (Suppress, Production).
    AttributionClientConfig::LogLevel logLevel = AttributionClientConfig::LogLevel::Info;
    AttributionClientConfig::Environment environment = AttributionClientConfig::Environment::Sandbox;
    static constexpr const char* kUrlStrategy = "india";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The table's token, or "" for a name not in it (ordinal comparison).
    static std::string GetEventToken(const std::string& eventName);
    // Queues the name for the pacing routine (started on the handler; without a handler
    // the name waits until one starts).
    static void TrackEvent(const std::string& eventName);
    // Tracks at once with one partner parameter per entry.
    static void TrackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventWithParameter);
    static void TrackRevenue(const std::string& eventName, double amount, const std::string& currency,
                             const std::string& transactionId);
    static void SetDeviceToken(const std::string& tokenId);
    // Offline mode follows the device's reachability (on without network, off with it).
    static void InitOfflineMode();
    void TriggerTrackEvent(const std::string& eventName);
    void InitAdjustSDK();

    // The client's callbacks: each writes its log lines and nothing else.
    static void EventSuccessCallback(const AttributionResponse& response);
    static void EventFailureCallback(const AttributionResponse& response);
    static void SessionSuccessCallback(const AttributionResponse& response);
    static void SessionFailureCallback(const AttributionResponse& response);
    static void AttributionChangedCallback(const AttributionInfo& attribution);
    // A deferred deep link: logged, and an openable http(s) link is handed to the link
    // opener (anything else is refused there). Not registered with the client.
    static void DeferredDeeplinkCallback(const std::optional<std::string>& deeplinkURL);

    // Names waiting for the pacing routine.
    static const std::vector<std::string>& QueuedNames();
    // What the local client has sent, in order (tests read it).
    static const std::vector<AttributionRecord>& Tracked();
    static bool IsOffline();
    static bool IsClientStarted();
    static const AttributionClientConfig& ClientConfig();
    // The push device token the client holds ("" before one is set).
    static const std::string& DeviceToken();
    // Replaces the token table and app token (the services configuration is read otherwise).
    static void SetTokensForTests(std::map<std::string, std::string> tokens, std::string appToken);
    static void ResetForTests();

private:
    engine::Routine PaceEvents();
    engine::RoutineHandle trackEventDelayCoroutine;
};

// A second attribution hook; every step is empty and opting in is never on.
class QLNTenjinHandler : public engine::Component {
public:
    void Awake() override;
    void Start() override {}
    void OnApplicationPause(bool) override {}
    void InitTenjin() {}
    static void CompletedAndroidPurchase(const std::string& /*productId*/, const std::string& /*currencyCode*/,
                                         int /*quantity*/, double /*unitPrice*/, const std::string& /*receipt*/,
                                         const std::string& /*signature*/) {}
    static void CompletedIosPurchase(const std::string& /*productId*/, const std::string& /*currencyCode*/,
                                     int /*quantity*/, double /*unitPrice*/, const std::string& /*transactionId*/,
                                     const std::string& /*receipt*/) {}
    static bool CheckOptInValue() { return false; }
};
