#include "app/Scenes.h"

#include "app/EngineCheckScene.h"
#include "content/RemoteConfigManager.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "shell/DataLayerBootstrap.h"

namespace {
// Until the intro exists, the boot scene opens the engine check scene over itself once the
// data layer has started, so a player who opens the game sees a screen, not black.
class IntroStandIn : public engine::Component {
public:
    void Start() override {
        if (DataLayerBootstrap::StartUpFailed()) return;
        if (engine::SceneManager::IsRegistered(kEngineCheckSceneName)) StartRoutine(OpenWhenReady());
    }

private:
    // A scene load cancels the data layer's pending delayed calls, so wait for the remote
    // configuration (or give up on it after a few seconds, as when offline).
    engine::Routine OpenWhenReady() {
        const float giveUpAt = engine::Time::realtimeSinceStartup() + kWaitForRemoteSeconds;
        co_await engine::WaitUntil([giveUpAt] {
            return RemoteConfigManager::HasFetchCompleted() || RemoteConfigManager::SourceUrl().empty() ||
                   engine::Time::realtimeSinceStartup() >= giveUpAt;
        });
        engine::SceneManager::LoadScene(kEngineCheckSceneName, engine::LoadSceneMode::Additive);
    }
    static constexpr float kWaitForRemoteSeconds = 5.0f;
};
}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    // A placeholder first scene until the game's own scenes are registered here.
    scenes.Register(kBootSceneName, [](engine::Scene& scene) {
        auto& root = scene.CreateObject("Canvas");
        root.Rect().StretchToParent();
        DataLayerBootstrap::Build(scene);  // data root and service managers
        root.AddComponent<IntroStandIn>();
    });
}
