#pragma once
// The context of the current level: starts a level (free-space check, bundles present or
// the download screen, precaching), holds the level bundle table and the cross-scene
// flags. Lives for the whole run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/RVDiscountData.h"
#include "content/AssetBundleLevelInfo.h"
#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "rewards/FreeVideoConfig.h"
#include "scoring/Scoring.h"

namespace QLN {

class GameManager {
public:
    // The one level-context object, created on first use.
    static GameManager& Instance();

    static constexpr const char* DEBUG_TAG = "[QLN.GameManager:] ";
    static constexpr const char* kNotEnoughSpacePanel = "NotEnoughSpace";
    static constexpr const char* kPopUpScene = "PopUp";
    static constexpr const char* kAssetDownloaderScene = "AssetDownloader";
    // A level starts only with more free space than this, the same rule as for saves.
    static constexpr int kMinimumFreeDiskMB = 20;

    // The callback handed to the last StartLevel.
    static inline std::function<void(bool)> OnLevelAssetsReady;

    // Starts the current level of the data root: refuses with the not-enough-space panel
    // at 20 MB free or less; with every bundle of the level present, calls back with true
    // and precaches; otherwise opens the download screen.
    void StartLevel(std::function<void(bool)> onLevelAssetsReady);
    // The 1-based level being played: EventCount + 1 in multiplayer, contestId + 1 otherwise.
    static int GetCurrentLevel();
    // The game mode of the data root (single player without one).
    static MyGame::GameMode CurrentGameMode();
    // The level bundle table, loaded from the shipped lists on first use.
    AssetBundleLevelInfo& LevelBundleInfo();
    Scoring& GetScoring(MyGame::GameMode gameMode) {
        return gameMode == MyGame::GameMode::SpecialEvents ? scoringSE : scoring;
    }

    bool styleEventClicked = false;
    bool styleDiaryClicked = false;
    int coinAmount = 0;
    bool doOpenWinner = false;
    bool doOpenVoting = false;
    bool doOpenStyleEvent = false;
    bool doOpenStyleDiary = false;
    bool fromIngame = false;
    // Which hub entry the next main menu opens (1 style diary, 2 style events, 3 voting, 4 winners).
    int MainMenuScreenNum = 0;
    std::string startLevelEventSource;
    int totalReward = 0;
    bool IsSceneLoadingDone = false;
    FreeVideoConfig freeVideoConfig;
    // The two packaged scoring configurations, kept for the life of the app.
    Scoring scoring{Scoring::AssetPath};
    Scoring scoringSE{Scoring::AssetPath_SE};
    RVDiscountData rvDiscountData;
    // The running level: the player's look record (the player state's, set by the styling
    // screen; null before), the opponent's look and the level's item categories.
    EventInfo* currentPlayerEvent = nullptr;
    EventInfo currentOpponentEvent;
    std::vector<MyGame::Category> ItemCategory;

private:
    std::unique_ptr<AssetBundleLevelInfo> m_assetBundleLevelInfo;
};

}  // namespace QLN
