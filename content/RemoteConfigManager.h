#pragma once
// Our remote-configuration service client: fetches one JSON document of key / value
// pairs (http on the loopback content server, or file://) once per process, activates
// it, answers typed reads with defaults and raises the completion action once, on the
// main thread. Offline or failed: every read gives its default, nothing crashes.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "analytics/ClientReadiness.h"
#include "ui/BaseManager.h"

class RemoteConfigManager : public BaseManager {
public:
    static RemoteConfigManager* instance;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The start-up message the manager sends on the messenger (engine/Messenger.h) with its
    // state as the text ("RemoteConfig Initialized"); the preloader listens for it.
    static constexpr const char* kDownloadResponseMessage = "DownloadResponse";

    // Where the document comes from ("" = none: the fetch fails and defaults stay).
    static void SetSourceUrl(const std::string& url);
    static const std::string& SourceUrl();

    // The client is usable (ours is as soon as the manager starts); the analytics side
    // reads the same flag.
    static inline bool& IsFirebaseInitialized = ClientReadiness::initialized;
    // A fetch finished successfully; never reset.
    static bool HasFetchCompleted();
    // Completion action: run once on the frame after the first completed fetch, then
    // emptied. Add returns an id for Remove; a late subscriber is never called.
    static int AddOnRemoteConfigLoaded(std::function<void()> callback);
    static void RemoveOnRemoteConfigLoaded(int id);
    // Readiness callbacks, run once when the client becomes usable.
    static void AddOnFirebaseInited(std::function<void()> callback);

    // The value as a whole number; def when not ready, absent or not a whole number.
    static int FetchInt(const std::string& key, int def);
    // The value as a number; def when not ready, absent or not a number.
    static float FetchFloat(const std::string& key, float def);
    // The value's text; def when not ready; "" for a key the document lacks.
    static std::string FetchString(const std::string& key, const std::string& def);
    // Whether the activated document has the key (absent keys keep current values).
    static bool HasValue(const std::string& key);

    enum class ValueType { Int, String, Float, Other };
    using Boxed = std::variant<int, float, std::string>;
    // def until the fetch completed, else the typed read; nullopt for another type.
    static std::optional<Boxed> GetValueFor(const std::string& key, ValueType type, std::optional<Boxed> def);

    // The manager's start-up: readiness on the next frame, then one fetch, then the completion action.
    static void StartUp();
    // Starts another fetch when the client is usable (the intro's retry).
    static void fetchAgain();

    // Activates a document directly, as a completed fetch would (tools and tests).
    static bool ActivateForTests(const std::string& documentText);
    // The same with a document the caller has already parsed (and may have read itself).
    static void ActivateParsedForTests(class RemoteConfigValues&& values);
    static void ResetForTests();
};
