#pragma once
// The few values of the data root, the settings and the player state that the content
// model reads or raises, gathered in one place so the content code names no owner twice.
#include <functional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/TableProgression.h"

class EventsContestDataObject;

struct ContentContext {
    // Data root: the current mode and special event, and the scene's catalogue objects
    // (nullptr: use the built-in ones) with their fallback texts.
    static inline MyGame::GameMode gameMode = MyGame::GameMode::SinglePlayer;
    static inline int SpecialEventID = -1;
    static inline EventsContestDataObject* onlineEventsContest = nullptr;
    static inline EventsContestDataObject* offlineEventsContest = nullptr;
    static inline std::string onlineEventsContestText = "EventsContest/OnlineContestText";
    static inline std::string offlineEventsContestText = "EventsContest/OfflineContestText";

    // Settings: the running app's version and the content version high-water marks.
    static inline float APPLICATION_VERSION = 3.0f;
    static inline float CoinMultiplierDataVersion = 0.0f;
    static inline float MultiplayerCoinMultiplierDataVersion = 0.0f;
    static inline float OutfitCategoryDataVersion = 0.0f;
    static inline float MultiplayerOutfitCategoryDataVersion = 0.0f;
    static inline float SinglePlayerLevelOrderDataVersion = 0.0f;
    static inline float LockItemCoinDataVersion = 0.0f;

    // Player state: the version the item tables were last merged for, and what the
    // player owns (re-applied when a damaged item table is seeded again).
    static inline float INSTALLED_VERSION = 3.0f;
    static inline int OwnTagOn = 0;
    static inline int TotalClosetValue = 0;
    static inline int OutfitUnlockCount = 0;
    static inline std::vector<std::string> itemsUnlocked;  // ids unlocked with coins or diamonds
    static inline TableProgression tableProgression;         // video progress and video unlocks

    // The two record saves (DataObjectHolder); unset: nothing is saved.
    static inline std::function<void()> saveGameData;
    static inline std::function<void()> savePlayerState;

    // Raises a version high-water mark to v when v is greater.
    static void Raise(float& mark, float v) {
        if (v > mark) mark = v;
    }
};
