#pragma once
// Opens the styling screen on a style-diary level for a benchmark: the data root, the
// level's bundles copied into the data folder, and the screen reached through the level
// start, as the game's own start does.
#include <algorithm>
#include <filesystem>
#include <string>

#include "ShippedAssets.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "shell/InstallServices.h"
#include "shell/LoadingScenes.h"
#include "styling/InGameScript.h"
#include "styling/IngameScene.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"

// The shown thumbnail row has all its buttons set up.
inline bool StylingRowReady() {
    auto* rows = ThumbnailContentHolderHandler::Instance;
    if (!rows || rows->ShownRow().thumbnailScriptList.empty()) return false;
    const auto& list = rows->ShownRow().thumbnailScriptList;
    return std::all_of(list.begin(), list.end(), [](ThumbnailScript* t) { return t->isButtonInitilized; });
}

inline bool OpenStylingScreen(engine::Harness& h, std::string& error, int levelIndex) {
    namespace fs = std::filesystem;
    engine::Paths::SetContent(ShippedAssets());
    engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
    h.Step(3);
    engine::Random::InitState(7);
    QLNGameConstants::LevelsPlayed(levelIndex);
    QLN::GameManager::Instance().LevelBundleInfo();
    const auto* record = AssetBundleLevelInfo::GetLevelInfoData(levelIndex + 1, MyGame::GameMode::SinglePlayer);
    if (!record) {
        error = "no bundle list for the level";
        return false;
    }
    fs::create_directories(bundle_locations::PersistentFolder());
    for (const auto& name : record->assetBundleList)
        fs::copy_file(engine::Paths::Bundles() / name, bundle_locations::PersistentFolder() / name,
                      fs::copy_options::overwrite_existing);
    InstallServices();  // as the game's start does
    engine::SceneManager::Register(Strings::SCENE_IN_GAME, BuildIngameScene);
    engine::SceneManager::Register(Strings::SCENE_GAMEPLAY_LOADER, BuildGameplayLoadingScene);
    OpenStylingOnNextLevel();
    if (!h.StepUntil([] { return InGameScript::instance && StylingRowReady(); }, 1200)) {
        error = "the styling screen did not open";
        return false;
    }
    return true;
}
