#pragma once
// A headless harness with the shell's long-lived services in the persistent scene (the
// frame fan-out, the delayed-call sweep, the scene loader) and empty scenes by name.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenPresence.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        engine::SceneManager::ClearRegistry();
        engine::SceneManager::Register("Services", [](engine::Scene& s) {
            auto keep = [&s](const char* name) -> engine::GameObject& {
                auto& go = s.CreateObject(name);
                engine::GameObject::DontDestroyOnLoad(&go);
                return go;
            };
            keep("UpdateManager").AddComponent<UpdateManager>();
            keep("Yielder").AddComponent<Yielder>();
            keep("LevelLoader").AddComponent<LevelLoader>();
        });
        engine::SceneManager::LoadSceneNow("Services");
    }
    void TearDown() override {
        harness.App().Shutdown();
        LevelLoader::ResetForTests();
        UpdateManager::ResetForTests();
        ScreenPresence::Reset();
        engine::SceneManager::ClearRegistry();
    }
    // Registers empty scenes under these names.
    static void Scenes(std::initializer_list<const char*> names) {
        for (const char* n : names) engine::SceneManager::Register(n, [](engine::Scene&) {});
    }
    // Names of the loaded scenes in load order.
    static std::vector<std::string> Loaded() {
        std::vector<std::string> out;
        for (engine::Scene* s : engine::SceneManager::LoadedScenes()) out.push_back(s->name());
        return out;
    }
    engine::Harness harness{{.tempDataDir = true}};
};
