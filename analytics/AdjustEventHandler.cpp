/*
 * Turns game event names into tokens and passes them to an in-process client, which records what
 * it tracks and reports back through the callbacks here. One-argument TrackEvent calls wait in a
 * queue that PaceEvents drains, while calls with parameters or revenue reach Send directly. Each
 * of these paths looks up the token first, then refreshes offline mode, then sends. Queue, token
 * table, client configuration and history live in one static state, so names can be queued before
 * a handler exists.
 */
#include "analytics/AdjustEventHandler.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <deque>
#include <nlohmann/json.hpp>
#include <string_view>

#include "analytics/AnalyticsSink.h"
#include "core/NetworkStatus.h"
#include "core/QLNServicesConstants.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"

namespace {

constexpr const char* kConfigSection = "Attribution";

// Shared by the static calls and the handler. queuedView is a copy of eventNameList, and
// heldOffline keeps records that have reached neither the store nor tracked.
struct AttributionState {
    bool tokensLoaded = false;
    std::map<std::string, std::string> tokens;
    std::string appToken;
    std::deque<std::string> eventNameList;
    std::vector<std::string> queuedView;
    std::vector<AttributionRecord> tracked;
    std::vector<AttributionRecord> heldOffline;
    bool offline = false;
    bool started = false;
    AttributionClientConfig config;
    std::string deviceToken;
};

// Built on first use, so a caller does not depend on the order in which static objects are
// initialised.
AttributionState& A() {
    static AttributionState s;
    return s;
}

void Info(const std::string& text) { engine::Log::Info(std::string(AdjustEventHandler::kLogPrefix) + text); }

// tokensLoaded is set only once the section is present, so a lookup made too early returns without
// latching an empty table. The contains check also guards the const operator[] below, which must
// not be given a missing key. Entries that are not strings are skipped.
void LoadTokens() {
    AttributionState& s = A();
    if (s.tokensLoaded) return;
    const nlohmann::json& config = QLNServicesConstants::ConfigJson();
    if (!config.is_object() || !config.contains(kConfigSection)) return;  // not read yet: asked again later
    s.tokensLoaded = true;
    const nlohmann::json& section = config[kConfigSection];
    if (section.contains("AppToken") && section["AppToken"].is_string())
        s.appToken = section["AppToken"].get<std::string>();
    if (section.contains("EventTokens") && section["EventTokens"].is_object())
        for (auto it = section["EventTokens"].begin(); it != section["EventTokens"].end(); ++it)
            if (it.value().is_string()) s.tokens[it.key()] = it.value().get<std::string>();
}

// The format yields 20 characters, as in "2001-02-03T04:05:06Z", so the text and its terminator
// fit the buffer.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The local client: what it tracks becomes an attribution row of the analytics database,
// and it answers with the tracked (or, without a database, the failed) callback.
void Send(AttributionRecord record) {
    AttributionState& s = A();
    // A held record gets no row, no callback and no entry in tracked until SetOffline sends it
    // again.
    if (s.offline) {
        s.heldOffline.push_back(std::move(record));
        return;
    }
    AttributionResponse response;
    response.timestamp = UtcNow();
    response.eventToken = record.token;
    platform::AnalyticsStore* store = Analytics::Store();
    if (store)
        store->AddAttribution(record.name, record.token, record.revenue, record.currency, record.transactionId,
                              record.sentOffline, record.partnerParams);
    // The record is moved from here, so the response's token and the store's row must be taken
    // before this line. It is listed as tracked even when no store is open.
    s.tracked.push_back(std::move(record));
    if (store) {
        response.message = "Event tracked";
        AdjustEventHandler::EventSuccessCallback(response);
    } else {
        response.message = "No attribution database is open";
        AdjustEventHandler::EventFailureCallback(response);
    }
}

// Acts only on a change of state. Going offline just sets the flag; coming back online also
// replays the held records in the order they were held.
void SetOffline(bool offline) {
    AttributionState& s = A();
    if (s.offline == offline) return;
    // Must change before the replay below: with the flag still set, Send would put each record
    // back into heldOffline.
    s.offline = offline;
    if (offline) return;
    // The replay walks a local vector, so Send never works on the container being iterated.
    auto held = std::move(s.heldOffline);
    s.heldOffline.clear();
    for (AttributionRecord& r : held) {
        r.sentOffline = true;
        Send(std::move(r));
    }
}

// The queue is a deque but QueuedNames returns a vector by reference, so this copy has to be
// refreshed after every push and pop.
void SyncQueuedView() {
    AttributionState& s = A();
    s.queuedView.assign(s.eventNameList.begin(), s.eventNameList.end());
}

// The names the game reports to attribution knowing the token table has none for them:
// the first level start ("start_ftue_level"), the first choice of a mode
// ("ftue_content_name") and the retention days ("day_" and the day number). They reach
// the analytics side only, so their miss is an ordinary line.
bool SentWithoutToken(const std::string& eventName) {
    if (eventName == "start_ftue_level" || eventName == "ftue_content_name") return true;
    constexpr std::string_view kDay = "day_";
    // The size test matters because all_of is true for an empty range: "day_7" passes, while
    // "day_" and "day_7b" do not. The lambda takes unsigned char because isdigit is undefined for
    // negative values.
    return eventName.size() > kDay.size() && eventName.starts_with(kDay) &&
           std::all_of(eventName.begin() + kDay.size(), eventName.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A name without a token is never tracked; the miss is an error unless the name is one
// the game sends without a token on purpose.
bool LookUp(const std::string& eventName, std::string& token) {
    // GetEventToken returns "" for an unknown name, so a table entry whose token is empty counts
    // as a miss too.
    token = AdjustEventHandler::GetEventToken(eventName);
    if (!token.empty()) return true;
    const std::string line = std::string(AdjustEventHandler::kLogPrefix) + "Event Name: " + eventName +
                             " is not in eventTokenIdDict Dictionary";
    if (SentWithoutToken(eventName)) engine::Log::Info(line);
    else engine::Log::Error(line);
    return false;
}

}  // namespace

// The handler that woke last receives the pacing routine. The app token is copied into the member
// here because InitAdjustSDK, called from Start, reads the member and not the shared state.
void AdjustEventHandler::Awake() {
    m_instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    LoadTokens();
    appToken = A().appToken;
}

// Names queued while there was no handler are picked up here, after the client has started. The
// handle test prevents a second pacing routine when TrackEvent has already started one on this
// handler.
void AdjustEventHandler::Start() {
    InitAdjustSDK();
    if (!A().eventNameList.empty() && !trackEventDelayCoroutine) trackEventDelayCoroutine = StartRoutine(PaceEvents());
}

// Destroying an older handler must not unregister a newer one, hence the comparison.
void AdjustEventHandler::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
}

// Copies the handler's settings into the client configuration, then produces the session and
// attribution callbacks itself. Neither callback adds a row or an entry in tracked.
void AdjustEventHandler::InitAdjustSDK() {
    // Production environment, suppressed client log, whatever the scene set; the
    // configuration's own flags.
    logLevel = AttributionClientConfig::LogLevel::Suppress;
    environment = AttributionClientConfig::Environment::Production;
    AttributionClientConfig& c = A().config;
    c.appToken = appToken;
    c.environment = environment;
    c.logLevel = logLevel;
    c.sendInBackground = sendInBackground;
    c.eventBuffering = eventBuffering;
    c.launchDeferredDeeplink = launchDeferredDeeplink;
    c.urlStrategy = kUrlStrategy;
    A().started = true;
    Info("Attribution client started (production)");
    // The local client counts this start as the session and the install as organic.
    AttributionResponse session;
    session.message = "Session tracked";
    session.timestamp = UtcNow();
    SessionSuccessCallback(session);
    AttributionInfo organic;
    organic.trackerName = "Organic";
    organic.network = "Organic";
    AttributionChangedCallback(organic);
}

namespace {
// An absent value writes no line, but a present empty string still writes its label.
void Field(const char* label, const std::optional<std::string>& value) {
    if (value) Info(std::string(label) + *value);
}
void EventFields(const AttributionResponse& r) {
    Field("Message: ", r.message);
    Field("Timestamp: ", r.timestamp);
    Field("Adid: ", r.adid);
    Field("CallbackId: ", r.callbackId);
    Field("JsonResponse: ", r.jsonResponse);
}
void SessionFields(const AttributionResponse& r) {
    Field("Message: ", r.message);
    Field("Timestamp: ", r.timestamp);
    Field("Adid: ", r.adid);
    Field("JsonResponse: ", r.jsonResponse);
}
void WillRetry(const AttributionResponse& r) { Info(std::string("WillRetry: ") + (r.willRetry ? "True" : "False")); }
}  // namespace

// For a response built by Send only the message and timestamp are set, so three lines appear: the
// heading and those two fields.
void AdjustEventHandler::EventSuccessCallback(const AttributionResponse& response) {
    Info("Event tracked successfully!");
    EventFields(response);
}

// Send leaves willRetry at its default, so a failure it reports ends with "WillRetry: False".
void AdjustEventHandler::EventFailureCallback(const AttributionResponse& response) {
    Info("Event tracking failed!");
    EventFields(response);
    WillRetry(response);
}

void AdjustEventHandler::SessionSuccessCallback(const AttributionResponse& response) {
    Info("Session tracked successfully!");
    SessionFields(response);
}

void AdjustEventHandler::SessionFailureCallback(const AttributionResponse& response) {
    Info("Session tracking failed!");
    SessionFields(response);
    WillRetry(response);
}

// trackerToken is the one field left out of the log. The organic attribution from InitAdjustSDK
// writes the heading, tracker name and network only.
void AdjustEventHandler::AttributionChangedCallback(const AttributionInfo& a) {
    Info("Attribution changed!");
    Field("Tracker name: ", a.trackerName);
    Field("Network: ", a.network);
    Field("Campaign: ", a.campaign);
    Field("Adgroup: ", a.adgroup);
    Field("Creative: ", a.creative);
    Field("Click label: ", a.clickLabel);
    Field("ADID: ", a.adid);
}

void AdjustEventHandler::DeferredDeeplinkCallback(const std::optional<std::string>& deeplinkURL) {
    Info("Deferred deeplink reported!");
    // An empty optional must not be dereferenced, so the callback ends here without opening a
    // link.
    if (!deeplinkURL) {
        Info("Deeplink URL is null!");
        return;
    }
    Info("Deeplink URL: " + *deeplinkURL);
    engine::Links::Open(*deeplinkURL);
}

void QLNTenjinHandler::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

// Retries the load on each lookup until the configuration is available. find is used because
// operator[] would insert an empty entry for each unknown name.
std::string AdjustEventHandler::GetEventToken(const std::string& eventName) {
    LoadTokens();
    auto it = A().tokens.find(eventName);
    return it == A().tokens.end() ? std::string() : it->second;
}

// Only queues the name; its token is looked up when PaceEvents takes it out, so a miss is logged
// then and not at this call.
void AdjustEventHandler::TrackEvent(const std::string& eventName) {
    A().eventNameList.push_back(eventName);
    SyncQueuedView();
    AdjustEventHandler* h = m_instance;
    if (h && !h->trackEventDelayCoroutine) h->trackEventDelayCoroutine = h->StartRoutine(h->PaceEvents());
}

// Waits before the first name as well as between names. Three names queued together at 0 s go out
// at about 0.5, 1.0 and 1.5 s; the routine then waits until 2.0 s, so a name added at 1.8 s is
// still sent by it. A name without a token uses up its turn too.
engine::Routine AdjustEventHandler::PaceEvents() {
    co_await engine::WaitSeconds(kPaceSeconds);
    while (!A().eventNameList.empty()) {
        const std::string name = A().eventNameList.front();
        A().eventNameList.pop_front();
        SyncQueuedView();
        TriggerTrackEvent(name);
        co_await engine::WaitSeconds(kPaceSeconds);
    }
    // Clearing the handle lets the next TrackEvent start a new routine. There is no suspension
    // between finding the queue empty and this line, so a name queued by another routine cannot
    // fall between them.
    trackEventDelayCoroutine = engine::RoutineHandle();
    co_await engine::NextFrame();
}

void AdjustEventHandler::TriggerTrackEvent(const std::string& eventName) {
    std::string token;
    if (!LookUp(eventName, token)) return;
    Info("Event Name: " + eventName);
    InitOfflineMode();
    Send(AttributionRecord{eventName, token, std::nullopt, {}, {}, {}, false});
}

// Bypasses the queue, so it can overtake plain names still waiting. The partner parameters are in
// key order because they come from a std::map.
void AdjustEventHandler::TrackEvent(const std::string& eventName,
                                    const std::map<std::string, std::string>& eventWithParameter) {
    std::string token;
    if (!LookUp(eventName, token)) return;
    Info("Event Name: " + eventName);
    InitOfflineMode();
    AttributionRecord r{eventName, token, std::nullopt, {}, {}, {}, false};
    for (const auto& [k, v] : eventWithParameter) r.partnerParams.emplace_back(k, v);
    Send(std::move(r));
}

// Also unpaced. Amount, currency and transaction id are passed on as given, without conversion or
// checks.
void AdjustEventHandler::TrackRevenue(const std::string& eventName, double amount, const std::string& currency,
                                      const std::string& transactionId) {
    std::string token;
    if (!LookUp(eventName, token)) return;
    InitOfflineMode();
    Send(AttributionRecord{eventName, token, amount, currency, transactionId, {}, false});
}

void AdjustEventHandler::SetDeviceToken(const std::string& tokenId) {
    Info("Setting the push device token");
    A().deviceToken = tokenId;
}

// Called before each Send, so when the network has returned the held records go out ahead of the
// new one. They stay held until a call finds the device reachable.
void AdjustEventHandler::InitOfflineMode() { SetOffline(NetworkStatus::Reachability() == NetworkStatus::NotReachable); }

// These accessors return references into the shared state, so their contents change with later
// tracking and with ResetForTests.
const std::vector<std::string>& AdjustEventHandler::QueuedNames() { return A().queuedView; }
const std::vector<AttributionRecord>& AdjustEventHandler::Tracked() { return A().tracked; }
bool AdjustEventHandler::IsOffline() { return A().offline; }
bool AdjustEventHandler::IsClientStarted() { return A().started; }
const AttributionClientConfig& AdjustEventHandler::ClientConfig() { return A().config; }
const std::string& AdjustEventHandler::DeviceToken() { return A().deviceToken; }

// Setting tokensLoaded keeps LoadTokens from merging the configuration into these values. A
// handler copies the app token in Awake, so this must run before then to affect its client.
void AdjustEventHandler::SetTokensForTests(std::map<std::string, std::string> tokens, std::string appTokenValue) {
    A().tokens = std::move(tokens);
    A().appToken = std::move(appTokenValue);
    A().tokensLoaded = true;
}

// Also clears tokensLoaded, so the next lookup reads the configuration again. The handler object
// itself is not destroyed, only unregistered.
void AdjustEventHandler::ResetForTests() {
    A() = AttributionState{};
    m_instance = nullptr;
}
