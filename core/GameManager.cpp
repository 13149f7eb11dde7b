#include "core/GameManager.h"

#include <charconv>

#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/PreGameScript.h"
#include "core/GameDatas.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "shell/LevelLoader.h"

namespace QLN {

GameManager& GameManager::Instance() {
    static GameManager manager;
    return manager;
}

AssetBundleLevelInfo& GameManager::LevelBundleInfo() {
    if (!m_assetBundleLevelInfo) m_assetBundleLevelInfo = std::make_unique<AssetBundleLevelInfo>();
    return *m_assetBundleLevelInfo;
}

MyGame::GameMode GameManager::CurrentGameMode() {
    return GameDatas::instance ? GameDatas::instance->gameMode : MyGame::GameMode::SinglePlayer;
}

int GameManager::GetCurrentLevel() {
    if (!GameDatas::instance) return 1;
    const GameDatas& data = *GameDatas::instance;
    if (data.gameMode == MyGame::GameMode::Multiplayer) {
        int count = 0;
        const char* end = data.EventCount.data() + data.EventCount.size();
        auto [ptr, ec] = std::from_chars(data.EventCount.data(), end, count);
        if (ec != std::errc() || ptr != end) count = 0;
        return count + 1;
    }
    return data.contestId + 1;
}

void GameManager::StartLevel(std::function<void(bool)> onLevelAssetsReady) {
    OnLevelAssetsReady = std::move(onLevelAssetsReady);
    if (engine::FreeDiskMB() <= kMinimumFreeDiskMB) {
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", "background");
        if (LevelLoader::activePanel != kNotEnoughSpacePanel)
            LevelLoader::LoadLevelAdditive(kPopUpScene, kNotEnoughSpacePanel);
        return;
    }
    LevelBundleInfo();
    AssetBundleAPI::Initialise();
    AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
    const bool present = api && api->CheckAssetBundleContent(GetCurrentLevel(), CurrentGameMode());
    if (present) {
        if (OnLevelAssetsReady) OnLevelAssetsReady(true);
        if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
        return;
    }
    engine::Log::Info(std::string(DEBUG_TAG) + "HAVE TO DOWNLOAD.....");
    LevelLoader::LoadLevelAdditive(kAssetDownloaderScene, "");
}

}  // namespace QLN
