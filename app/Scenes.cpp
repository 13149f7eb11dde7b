#include "app/Scenes.h"

#include <map>
#include <string_view>

#include "content/AssetBundleDownloadHelperV2.h"
#include "content/RemoteConfigManager.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "shell/DataLayerBootstrap.h"
#include "shell/SettingsScene.h"
#include "shell/LevelLoader.h"
#include "shell/StandInScene.h"
#include "styling/IngameScene.h"
#include "shell/Strings.h"
#include "ui/PopUpScene.h"
#include "ui/NoInternetScene.h"

namespace {

std::string g_firstScreen;

// Until the preloader screen exists: once the data layer has started, leave for the intro
// (or the screen asked for on the command line).
class PreloaderStandIn : public engine::Component {
public:
    void Start() override {
        if (DataLayerBootstrap::StartUpFailed()) return;
        StartRoutine(OpenWhenReady());
    }

private:
    // A scene load drops the data layer's pending delayed calls, so wait for the remote
    // configuration (or give up on it after a few seconds, as when offline).
    engine::Routine OpenWhenReady() {
        const float giveUpAt = engine::Time::realtimeSinceStartup() + kWaitForRemoteSeconds;
        co_await engine::WaitUntil([giveUpAt] {
            return RemoteConfigManager::HasFetchCompleted() || RemoteConfigManager::SourceUrl().empty() ||
                   engine::Time::realtimeSinceStartup() >= giveUpAt;
        });
        if (g_firstScreen.empty() || g_firstScreen == Strings::SCENE_PRELOADER)
            LevelLoader::LoadLevel(Strings::SCENE_INTRO, Strings::SCENE_PRELOADER);
        else if (g_firstScreen == Strings::SCENE_IN_GAME)
            OpenStylingOnNextLevel();
        else
            StandInScene::OpenAsPlayer(g_firstScreen);
        // Opened on its own, the no-internet scene shows its plain notice.
        if (g_firstScreen == Strings::SCENE_NO_INTERNET) LevelLoader::activePanel2 = Strings::POPUP_NO_INTERNET_PANEL;
    }
    static constexpr float kWaitForRemoteSeconds = 5.0f;
};

}  // namespace

void SetFirstScreen(std::string scene) { g_firstScreen = std::move(scene); }

// The screens that are built, by scene name; every other scene of the table opens its
// stand-in. Add one line per screen.
using SceneBuilder = void (*)(engine::Scene&);
const std::map<std::string_view, SceneBuilder>& BuiltScenes() {
    static const std::map<std::string_view, SceneBuilder> built = {
        {Strings::SCENE_POPUP, &BuildPopUpScene},
        {Strings::SCENE_ASSET_DOWNLOADER, &BuildAssetDownloaderScene},
        {Strings::SCENE_NO_INTERNET, BuildNoInternetScene},
        {Strings::SCENE_SETTINGS, BuildSettingsScene},
        {Strings::SCENE_IN_GAME, BuildIngameScene},
    };
    return built;
}

void RegisterScenes(engine::SceneManager& scenes) {
    for (const char* name : Strings::ALL_SCENES) {
        if (auto it = BuiltScenes().find(name); it != BuiltScenes().end()) {
            scenes.Register(name, it->second);
            continue;
        }
        const StandInInfo* info = StandInScene::Find(name);
        if (!info) continue;
        scenes.Register(name, [info](engine::Scene& scene) {
            const std::string_view n = info->scene;
            if (n == Strings::SCENE_PRELOADER) DataLayerBootstrap::Build(scene);  // data root and service managers
            StandInScene::Build(scene, *info);
            engine::GameObject& canvas = *scene.Find("Canvas");
            if (n == Strings::SCENE_PRELOADER) canvas.AddComponent<PreloaderStandIn>();
        });
    }
}
