#include "shell/DataLayerBootstrap.h"

#include "analytics/AdjustEventHandler.h"
#include "analytics/AnalyticsService.h"
#include "analytics/DayTrackEventHandler.h"
#include "analytics/GAHelper.h"
#include "content/AssetBundleAPI.h"
#include "content/ByteBuffer.h"
#include "content/DateMaster.h"
#include "content/MoveContent.h"
#include "content/NetworkManager.h"
#include "content/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "content/ServerTimeManager.h"
#include "content/WebRequestHandler.h"
#include "core/GameDatas.h"
#include "core/PackedDate.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "events/SpecialEventHandler.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "analytics/AnalyticsManager.h"
#include "shell/BackButtonScript.h"
#include "shell/LevelLoader.h"
#include "shell/SoundManager.h"
#include "shell/UpdateManager.h"
#include "shell/Yielder.h"
#include "ui/HindiLoader.h"
#include "ui/ThaiLoader.h"

namespace {

// The preloader's first frame as far as the data layer needs it.
class PreloaderScript : public engine::Component {
public:
    static constexpr int kFileCacheMB = 85;
    void Awake() override { GAHelper::TEST_DEBUG_EVENTS(true); }
    void Start() override {
        if (!GameDatas::instance || GameDatas::instance->StartUpFailed()) return;
        ByteBuffer::SetSize(kFileCacheMB);
        ByteBuffer::Initialize();
        QLNGameConstants::SessionCount(QLNGameConstants::SessionCount() + 1);
        engine::Prefs::SetString(DateMaster::kLastSavedDateKey, PackedDate::ToText(std::chrono::system_clock::now()));
        GameDatas::instance->HandleUpdateScenario();
        SoundManager::PlayTitleMusic();
    }
};

}  // namespace

void DataLayerBootstrap::Configure(const DataLayerOptions& options) {
    NetworkStatus::SetForcedOffline(options.offline);
    std::string remote = engine::Prefs::GetString(kRemoteConfigUrlPref, "");
    if (options.contentServerUrl) {
        remote = *options.contentServerUrl + kRemoteConfigPath;
        ServerTimeManager::configuredFeedUrl = *options.contentServerUrl + kTimeFeedPath;
        DateMaster::configuredWorldClockUrl = *options.contentServerUrl + kWorldClockPath;
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = *options.contentServerUrl + kBundlePath;
        AssetBundleAPIBehaviour::baseUrlFromCommandLine = true;
        SpecialEventHandler::AssetBundleBaseUrl = *options.contentServerUrl + SpecialEventHandler::kContentServerPath;
        NetworkStatus::SetLoopbackContentServer(NetworkStatus::IsLoopbackUrl(*options.contentServerUrl));
    }
    if (options.remoteConfigUrl) remote = *options.remoteConfigUrl;
    RemoteConfigManager::SetSourceUrl(remote);
}

void DataLayerBootstrap::Build(engine::Scene& scene) {
    Yielder::Install();
    auto keep = [&scene](const char* name) -> engine::GameObject& {
        auto& go = scene.CreateObject(name);
        engine::GameObject::DontDestroyOnLoad(&go);
        return go;
    };
    keep("AnalyticsService").AddComponent<AnalyticsService>();  // analytics.db, flushed each frame
    keep("GameDatas").AddComponent<GameDatas>();
    if (GameDatas::instance && GameDatas::instance->StartUpFailed()) return;
    keep("AnalyticsManager").AddComponent<AnalyticsManager>();
    keep("UpdateManager").AddComponent<UpdateManager>();
    keep("Yielder").AddComponent<Yielder>();
    keep("LevelLoader").AddComponent<LevelLoader>();
    keep("BackButtonScript").AddComponent<BackButtonScript>();
    keep("RemoteConfigManager").AddComponent<RemoteConfigManager>();
    keep("NetworkManager").AddComponent<NetworkManager>();
    keep("CloudSaveManager").AddComponent<CloudSaveManager>();
    keep("ServerTimeManager").AddComponent<ServerTimeManager>();
    keep("DateMaster").AddComponent<DateMaster>();
    keep("WebRequestHandler").AddComponent<WebRequestHandler>();
    keep("HindiLoader").AddComponent<HindiLoader>();  // the script faces, kept for the whole run
    keep("ThaiLoader").AddComponent<ThaiLoader>();
    keep(SoundManager::kObjectName).AddComponent<SoundManager>();  // the one sound source
    keep("AdjustEventHandler").AddComponent<AdjustEventHandler>();
    keep("MoveContent").AddComponent<MoveContent>();  // the first-run bundle copy, before any level
    keep("SpecialEventHandler").AddComponent<SpecialEventHandler>();  // before the main menu asks for events
    scene.CreateObject("DayTrackEventHandler").AddComponent<DayTrackEventHandler>();
    scene.CreateObject("Preloader").AddComponent<PreloaderScript>();
}

bool DataLayerBootstrap::StartUpFailed() { return GameDatas::instance && GameDatas::instance->StartUpFailed(); }
