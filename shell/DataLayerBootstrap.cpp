/*
 * Sets the addresses the network clients use, then creates the objects that carry the data layer.
 * Configure writes its choices into static settings and Build adds the components, so Configure
 * has to run first for them to start with the right addresses. Both begin with InstallServices,
 * because the code they call may already need the installed interfaces. Build can stop early when
 * GameDatas reports a failed start, and StartUpFailed lets the caller find that out afterwards.
 */
#include "shell/DataLayerBootstrap.h"

#include "analytics/AdjustEventHandler.h"
#include "analytics/AnalyticsService.h"
#include "analytics/DayTrackEventHandler.h"
#include "analytics/GAHelper.h"
#include "content/AssetBundleAPI.h"
#include "content/DateMaster.h"
#include "content/MoveContent.h"
#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "content/WebRequestHandler.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "events/SpecialEventHandler.h"
#include "promo/QLNPavucaching.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "shell/BroadCastMessage.h"
#include "shell/BackButtonScript.h"
#include "shell/InstallServices.h"
#include "shell/SoundManager.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"
#include "ui/HindiLoader.h"
#include "ui/ThaiLoader.h"
#include "core/DynamicDataLoader.h"

namespace {

// Runs the dynamic-data loader for the whole run: its start marks the permission and
// consent prompts as due for this run (the hub's first visit shows the consent popup).
class DynamicDataHost : public engine::Component {
public:
    // The loader is a plain member and not a component added to an object, so the host has to pass
    // its own Awake and Start on to it.
    void Awake() override { m_loader.Awake(); }
    void Start() override { m_loader.Start(); }

private:
    LoadDynamicData m_loader;
};

}  // namespace

// The remote configuration address has three sources, each overriding the one before: the saved
// preference, the content server, the explicit option. Paths are appended as they stand and begin
// with a slash, so a base B gives B/remote_config.json and should be passed without a trailing
// slash.
void DataLayerBootstrap::Configure(const DataLayerOptions& options) {
    InstallServices();
    NetworkStatus::SetForcedOffline(options.offline);
    std::string remote = engine::Prefs::GetString(kRemoteConfigUrlPref, "");
    if (options.contentServerUrl) {
        remote = *options.contentServerUrl + kRemoteConfigPath;
        ServerTimeManager::configuredFeedUrl = *options.contentServerUrl + kTimeFeedPath;
        DateMaster::configuredWorldClockUrl = *options.contentServerUrl + kWorldClockPath;
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = *options.contentServerUrl + kBundlePath;
        // Makes the asset_bundle_url row return early; without it, a remote value could replace
        // the bundle address set just above.
        AssetBundleAPIBehaviour::baseUrlFromCommandLine = true;
        SpecialEventHandler::AssetBundleBaseUrl = *options.contentServerUrl + SpecialEventHandler::kContentServerPath;
        QLNPavucaching::configuredFeedUrl = *options.contentServerUrl + kPromoFeedPath;
        NetworkStatus::SetLoopbackContentServer(NetworkStatus::IsLoopbackUrl(*options.contentServerUrl));
    }
    // Overrides the configuration address alone; the time, bundle, event and promotion addresses
    // stay on the content server if one was given.
    if (options.remoteConfigUrl) remote = *options.remoteConfigUrl;
    RemoteConfigManager::SetSourceUrl(remote);
}

void DataLayerBootstrap::Build(engine::Scene& scene) {
    InstallServices();
    Yielder::Install();
    // Marks each object to survive scene changes. The lambda holds scene by reference, so it must
    // not outlive this call.
    auto keep = [&scene](const char* name) -> engine::GameObject& {
        auto& go = scene.CreateObject(name);
        engine::GameObject::DontDestroyOnLoad(&go);
        return go;
    };
    keep("AnalyticsService").AddComponent<AnalyticsService>();  // analytics.db, flushed each frame
    keep("GameDatas").AddComponent<GameDatas>();
    // Checked before anything else is created: after a failed start only the analytics and
    // GameDatas objects exist, and none of the managers below are added.
    if (GameDatas::instance && GameDatas::instance->StartUpFailed()) return;
    keep("UpdateManager").AddComponent<UpdateManager>();
    keep("Yielder").AddComponent<Yielder>();
    keep("BackButtonScript").AddComponent<BackButtonScript>();
    // Listens for the managers' start-up messages before any manager starts.
    keep("BroadCastMessage").AddComponent<BroadCastMessage>();
    keep("ServerTimeManager").AddComponent<ServerTimeManager>();
    keep("DateMaster").AddComponent<DateMaster>();
    keep("WebRequestHandler").AddComponent<WebRequestHandler>();
    keep("HindiLoader").AddComponent<HindiLoader>();  // the script faces, kept for the whole run
    keep("ThaiLoader").AddComponent<ThaiLoader>();
    keep(SoundManager::kObjectName).AddComponent<SoundManager>();  // the one sound source
    keep("AdjustEventHandler").AddComponent<AdjustEventHandler>();
    keep("MoveContent").AddComponent<MoveContent>();                  // the first-run bundle copy, before any level
    keep("SpecialEventHandler").AddComponent<SpecialEventHandler>();  // before the main menu asks for events
    keep("LoadDynamicData").AddComponent<DynamicDataHost>();
    keep("QLNPavucaching").AddComponent<QLNPavucaching>();  // the promotion picture feed
    // Created without keep, so it is not marked to survive and belongs to this scene.
    scene.CreateObject("DayTrackEventHandler").AddComponent<DayTrackEventHandler>();
}

// Also false while there is no GameDatas instance, so the answer means something only after Build.
bool DataLayerBootstrap::StartUpFailed() { return GameDatas::instance && GameDatas::instance->StartUpFailed(); }
