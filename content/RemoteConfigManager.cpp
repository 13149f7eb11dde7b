/*
 * Keeps the remote configuration in one process-wide ClientState that the static functions share
 * and that outlives the component. StartUp queues Initialize, the readiness check of a following
 * frame runs it, and that starts Fetch. Complete takes the outcome, swaps in the parsed values
 * and, on the first success, schedules the completion action. The typed reads look keys up in
 * whatever values are active at that moment, so a failed refetch leaves the earlier document in
 * use. The state has no lock, so calls belong on one thread.
 */
#include "content/RemoteConfigManager.h"

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/NetworkStatus.h"
#include "core/UrlPolicy.h"
#include "engine/Messenger.h"
#include "engine/Web.h"
#include "content/PNSManager.h"
#include "ui/Yielder.h"
#include "content/RemoteConfigValues.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

constexpr std::string_view kTag = "[RemoteConfig:] ";
constexpr const char* kCompletionId = "TryFireCompletionAction";
constexpr const char* kReadinessId = "RemoteConfigReadiness";
constexpr auto kCacheAge = std::chrono::seconds(30);
constexpr float kFetchTimeoutSeconds = 20.0f;

struct ClientState {
    std::string url;
    RemoteConfigValues values;
    bool fetchCompleted = false;
    bool started = false;
    // Ordered by id, and ids only grow, so handlers run in the order they were added.
    std::map<int, std::function<void()>> loaded;
    int nextId = 1;
    // Non-null while a request is in flight; Fetch uses it as its pending flag.
    std::shared_ptr<engine::WebRequest> request;
    // Set by a successful Complete only, so a failure does not hold back the next attempt.
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
    std::string lastBody;
};

ClientState& S() {
    static ClientState s;
    return s;
}

void Info(const std::string& line) { engine::Log::Info(std::string(kTag) + line); }

void TryFireCompletionAction();

void Complete(bool ok, const std::string& body, const std::string& error) {
    ClientState& s = S();
    if (!ok) {
        Info("Fetch encountered an error.");
        Info("LastFetchStatus.Failure + FetchFailureReason.Error");
        if (NetworkStatus::IsForcedOffline()) Info("offline: the built-in values stay");
        else if (S().url.empty()) Info("no remote configuration address is set: the built-in values stay");
        else if (!error.empty()) engine::Log::Error(std::string(kTag) + "Remote configuration fetch failed: " + error);
        // Values, fetchCompleted and lastFetch are left as they were, so reads carry on with what
        // was active before.
        return;
    }
    std::string parseError;
    RemoteConfigValues fresh;
    if (!fresh.Parse(body, parseError)) {
        Info("Fetch encountered an error.");
        engine::Log::Error(std::string(kTag) + "Remote configuration rejected: " + parseError);
        return;
    }
    Info("Fetch completed successfully!");
    // The completion action runs at the start of the next frame (its own id: a scene load
    // in between does not drop it), not inside the request's answer.
    if (!s.fetchCompleted) Yielder::InvokeRepeatingAfterYield(TryFireCompletionAction, 0.0f, 0.0f, kCompletionId);
    // Set after the test above, so only the first success schedules the completion action; later
    // ones just replace the values.
    s.fetchCompleted = true;
    s.values = std::move(fresh);  // activation
    s.lastFetch = std::chrono::steady_clock::now();
    // On the cached path body refers to lastBody itself, which string assignment tolerates.
    s.lastBody = body;
    Info(std::to_string(s.values.Count()) + " Remote data loaded and ready (last fetch time " +
         std::to_string(
             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                 .count()) +
         ").");
}

void Fetch() {
    ClientState& s = S();
    if (s.request) {
        Info("Latest Fetch call still pending.");
        return;
    }
    // Ten seconds after a success the stored body is parsed again; at 30 seconds or more a new
    // request is made. This comes before the offline test, so a recent document is still served
    // while offline.
    if (s.lastFetch && std::chrono::steady_clock::now() - *s.lastFetch < kCacheAge) {
        Complete(true, s.lastBody, {});  // served from the client's cache
        return;
    }
    if (NetworkStatus::IsForcedOffline()) {
        Complete(false, {}, "offline");
        return;
    }
    if (s.url.empty()) {
        Complete(false, {}, "no remote configuration address is set");
        return;
    }
    if (!UrlPolicy::IsAllowed(s.url)) {
        Complete(false, {}, "refused address " + s.url + " (https, loopback http or file:// only)");
        return;
    }
    s.request = engine::WebRequest::Get(s.url);
    s.request->SetMaxBodyBytes(RemoteConfigValues::kMaxDocumentBytes);
    s.request->SetTimeoutSeconds(kFetchTimeoutSeconds);
    s.request->OnComplete([](engine::WebRequest& r) {
        // Body and error are copied out first: S().request may hold the last reference to r, and
        // the reset below could destroy it.
        const bool ok = r.Succeeded();
        const std::string body = r.Body();
        const std::string error = r.Error();
        // A 404 passes true, because a server answered; only a failed web request with status 0
        // passes false.
        NetworkStatus::ReportRequestOutcome(ok || r.Status() != 0 || UrlPolicy::IsFileUrl(r.Url()));
        S().request.reset();
        Complete(ok, body, error);
    });
    s.request->Send();
}

void TryFireCompletionAction() {
    ClientState& s = S();
    if (!s.fetchCompleted) return;
    // The call was scheduled as a repeating one, so it has to be cancelled here to run once.
    Yielder::CancelRepeatingCall(kCompletionId);
    // Each handler is taken out just before it runs, so one removed by an earlier
    // handler is not called.
    std::vector<int> ids;
    // The ids are copied because a handler may add or remove entries while the loop runs. One
    // added during this pass is not called by it.
    for (const auto& [id, cb] : s.loaded) ids.push_back(id);
    for (int id : ids) {
        auto it = s.loaded.find(id);
        if (it == s.loaded.end()) continue;
        // Moved to a local before the erase, so the callable outlives its map entry while it runs.
        auto cb = std::move(it->second);
        s.loaded.erase(it);
        if (cb) cb();
    }
}

void Initialize() {
    if (RemoteConfigManager::IsFirebaseInitialized) Fetch();
    else ClientReadiness::Add([] { Fetch(); });
}

// Run on the frame after start-up, under its own id: a scene loaded before it (a screen opened
// by name right after start-up) must not cancel it, or the configuration is never fetched that run.
void ReadinessCheck() {
    if (!RemoteConfigManager::IsFirebaseInitialized) return;
    Yielder::CancelRepeatingCall(kReadinessId);
    Info("Remote configuration client initialised");
    // Initialize is among the callbacks StartUp queued, so the first fetch starts from here.
    ClientReadiness::Run();
    PNSManager::TryInitiatingPNS();
}

void Broadcast(const std::string& text) {
    engine::Messenger::Broadcast(RemoteConfigManager::kDownloadResponseMessage, text);
}

}  // namespace

void RemoteConfigManager::SetSourceUrl(const std::string& url) { S().url = url; }
const std::string& RemoteConfigManager::SourceUrl() { return S().url; }
bool RemoteConfigManager::HasFetchCompleted() { return S().fetchCompleted; }

int RemoteConfigManager::AddOnRemoteConfigLoaded(std::function<void()> callback) {
    const int id = S().nextId++;
    S().loaded.emplace(id, std::move(callback));
    return id;
}

void RemoteConfigManager::RemoveOnRemoteConfigLoaded(int id) { S().loaded.erase(id); }

void RemoteConfigManager::AddOnFirebaseInited(std::function<void()> callback) {
    ClientReadiness::Add(std::move(callback));
}

int RemoteConfigManager::FetchInt(const std::string& key, int def) {
    if (!IsFirebaseInitialized) return def;
    // Text such as "12.5" or "true" is not a whole number and gives def.
    return S().values.Int(key).value_or(def);
}

float RemoteConfigManager::FetchFloat(const std::string& key, float def) {
    if (!IsFirebaseInitialized) return def;
    auto v = S().values.Double(key);
    return v ? static_cast<float>(*v) : def;
}

std::string RemoteConfigManager::FetchString(const std::string& key, const std::string& def) {
    if (!IsFirebaseInitialized) return def;
    // Between readiness and the first document the values are empty, so this gives "" and not def.
    // GetValueFor holds def until a fetch has completed.
    return S().values.Text(key).value_or(std::string());
}

bool RemoteConfigManager::HasValue(const std::string& key) { return IsFirebaseInitialized && S().values.Has(key); }

std::optional<RemoteConfigManager::Boxed> RemoteConfigManager::GetValueFor(const std::string& key, ValueType type,
                                                                           std::optional<Boxed> def) {
    if (!HasFetchCompleted()) return def;
    switch (type) {
        case ValueType::Int: {
            // A default of another type is dropped: a float 2.5 passed for an Int read counts as
            // 0.
            int d = def && std::holds_alternative<int>(*def) ? std::get<int>(*def) : 0;
            return Boxed(FetchInt(key, d));
        }
        case ValueType::Float: {
            float d = def && std::holds_alternative<float>(*def) ? std::get<float>(*def) : 0.0f;
            return Boxed(FetchFloat(key, d));
        }
        case ValueType::String: {
            std::string d = def && std::holds_alternative<std::string>(*def) ? std::get<std::string>(*def) : "";
            return Boxed(FetchString(key, d));
        }
        default: return std::nullopt;
    }
}

RemoteConfigManager* RemoteConfigManager::instance = nullptr;

void RemoteConfigManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void RemoteConfigManager::Start() {
    // A duplicate may still reach Start after Awake has asked for its destruction; the test keeps
    // it from starting anything.
    if (instance == this) StartUp();
}

void RemoteConfigManager::OnDisable() { ClientReadiness::Clear(); }

void RemoteConfigManager::OnDestroy() {
    // A duplicate's destruction leaves the pointer to the real instance alone.
    if (instance == this) instance = nullptr;
}

void RemoteConfigManager::StartUp() {
    ClientState& s = S();
    // The flag lives in the shared state, so a manager created later does not start the client
    // again.
    if (s.started) return;
    s.started = true;
    if (IsFirebaseInitialized) Initialize();
    else ClientReadiness::Add([] { Initialize(); });
    // The client is usable from the next frame on (each frame asks until it is).
    Yielder::InvokeRepeatingAfterYield(ReadinessCheck, 0.0f, 0.0f, kReadinessId);
    // The dependency check: our client has none to resolve, so it is usable at once.
    Broadcast("RemoteConfig Initialized");
    // Set last: were it true earlier, the branch above would fetch at once instead of queueing
    // Initialize for the readiness check.
    IsFirebaseInitialized = true;
}

void RemoteConfigManager::fetchAgain() {
    // The pending and cache tests apply here too, so a retry within 30 seconds of a success sends
    // no request.
    if (IsFirebaseInitialized) Fetch();
}

bool RemoteConfigManager::ActivateForTests(const std::string& documentText) {
    std::string error;
    if (!S().values.Parse(documentText, error)) return false;
    // Neither the completion action nor lastFetch is touched, so waiting handlers are not run and
    // a later Fetch does not take this document for a cached one.
    S().fetchCompleted = true;
    IsFirebaseInitialized = true;
    return true;
}

void RemoteConfigManager::ActivateParsedForTests(RemoteConfigValues&& values) {
    S().values = std::move(values);
    S().fetchCompleted = true;
    IsFirebaseInitialized = true;
}

void RemoteConfigManager::ResetForTests() {
    // Aborted while the state still holds the request, since the next line drops that pointer.
    if (S().request) S().request->Abort();
    S() = ClientState{};
    ClientReadiness::Clear();
    IsFirebaseInitialized = false;
}
