#pragma once
// Boots the data root for a hub benchmark: a fresh data folder over the shipped content, a
// display of the given options attached to the harness, the service objects, the hub and a
// bare intro, then a first start (balances given, first-run flags cleared). Returns the
// display (data holds the folder, for the caller to remove), or null with error filled.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ShippedAssets.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "shell/MainMenuScene.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"

inline std::unique_ptr<engine::Display> BootHubFirstStart(engine::Harness& harness,
                                                          const engine::DisplayOptions& options,
                                                          const char* folderPrefix, std::filesystem::path& data,
                                                          std::string& error) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
    data = ::mkdtemp(templ.data());
    engine::Paths::Init(data);
    engine::Paths::SetContent(ShippedAssets());
    engine::Prefs::Load(data / "prefs.json");
    auto display = engine::Display::Create(options, error);
    if (!display) return nullptr;
    display->Attach(harness.App());
    engine::SceneManager::Register("Services", [](engine::Scene& s) {
        for (const char* name : {"GameDatas", "UpdateManager", "Yielder", "LevelLoader"}) {
            auto& go = s.CreateObject(name);
            engine::GameObject::DontDestroyOnLoad(&go);
            const std::string n = name;
            if (n == "GameDatas") go.AddComponent<GameDatas>();
            else if (n == "UpdateManager") go.AddComponent<UpdateManager>();
            else if (n == "Yielder") go.AddComponent<Yielder>();
            else go.AddComponent<LevelLoader>();
        }
    });
    engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, BuildMainMenuScene);
    engine::SceneManager::Register(Strings::SCENE_INTRO, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    engine::SceneManager::LoadSceneNow("Services");
    harness.Step(2);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
    harness.Step(3);
    QLNGameConstants::FTUE(10);
    QLNGameConstants::IsGameFlowFtueShow(true);
    return display;
}
