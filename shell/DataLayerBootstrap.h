#pragma once
// Puts the data layer into a running game: the data root, the time services, the
// per-frame fan-out, the delayed-call sweep, the back-key dispatcher and the start-up
// message listener, all kept across scene changes. The preloader (shell/PreloaderScript.h)
// creates the service managers and runs the first-start / update steps.
#include <optional>
#include <string>

namespace engine {
class Scene;
}

struct DataLayerOptions {
    std::optional<std::string> remoteConfigUrl;   // overrides the preference "remote_config_url"
    std::optional<std::string> contentServerUrl;  // base of the local content server
    bool offline = false;
};

class DataLayerBootstrap {
public:
    static constexpr const char* kRemoteConfigUrlPref = "remote_config_url";
    static constexpr const char* kRemoteConfigPath = "/remote_config.json";
    static constexpr const char* kTimeFeedPath = "/feeds/utcnow?e=1";
    static constexpr const char* kWorldClockPath = "/worldclock";
    // Where the content server keeps the bundles (the end of the bundle base address).
    static constexpr const char* kBundlePath = "/content/pmk/Android/3_4/live/Android/";
    // The promotion picture feed on the local content server.
    static constexpr const char* kPromoFeedPath = "/promo/feed.json";
    // Applies the options to the clients (before the scene is built).
    static void Configure(const DataLayerOptions& options);
    // Creates the data-layer objects in scene (before the preloader's controller).
    static void Build(engine::Scene& scene);
    // True when the services configuration was unusable and start-up stopped.
    static bool StartUpFailed();
};
