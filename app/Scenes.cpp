#include "app/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "shell/DataLayerBootstrap.h"

void RegisterScenes(engine::SceneManager& scenes) {
    // A placeholder first scene until the game's own scenes are registered here.
    scenes.Register(kBootSceneName, [](engine::Scene& scene) {
        auto& root = scene.CreateObject("Canvas");
        root.Rect().StretchToParent();
        DataLayerBootstrap::Build(scene);  // data root and service managers
    });
}
