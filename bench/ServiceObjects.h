#pragma once
// The service objects a screen benchmark runs its scene over (the data root, the update
// manager and the level loader, kept across scene loads), registered as the scene
// "Services", and the clean-up after the timed frames.
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"

inline void RegisterServiceObjects() {
    engine::SceneManager::Register("Services", [](engine::Scene& s) {
        auto keep = [&s](const char* name) -> engine::GameObject& {
            auto& go = s.CreateObject(name);
            engine::GameObject::DontDestroyOnLoad(&go);
            return go;
        };
        keep("GameDatas").AddComponent<GameDatas>();
        keep("UpdateManager").AddComponent<UpdateManager>();
        keep("LevelLoader").AddComponent<LevelLoader>();
    });
}

// Unloads every scene, destroys the kept objects and resets the scene table and the records.
inline void TearDownBenchScenes(engine::Harness& harness) {
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
    for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
    harness.Step(2);
    engine::SceneManager::Reset();
    DataObjectHolder::ResetForTests();
}
