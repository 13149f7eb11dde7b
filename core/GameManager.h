#pragma once
// The context of the current level (the fields the content and data code read).
// A small stand-in until the styling session is built.
#include "ads/RVDiscountData.h"
#include "rewards/FreeVideoConfig.h"
#include "scoring/Scoring.h"

namespace QLN {

class GameManager {
public:
    // The one level-context object, created on first use.
    static GameManager& Instance();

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
    int totalReward = 0;
    bool IsSceneLoadingDone = false;
    FreeVideoConfig freeVideoConfig;
    // The two packaged scoring configurations, kept for the life of the app.
    Scoring scoring{Scoring::AssetPath};
    Scoring scoringSE{Scoring::AssetPath_SE};
    RVDiscountData rvDiscountData;
};

}  // namespace QLN
