#pragma once
// The few values of the data root, the settings and the player state that the content
// model reads or raises, gathered in one place so the content code names no owner twice.
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/TableProgression.h"

class EventsContestDataObject;

struct ContentContext {
    // Data root: the current mode and special event (the data root's when it exists,
    // else the two values below), and the scene's catalogue objects (nullptr: use the
    // built-in ones) with the resource names of their fallback texts.
    static MyGame::GameMode CurrentGameMode();
    static int CurrentSpecialEventID();
    static inline MyGame::GameMode gameMode = MyGame::GameMode::SinglePlayer;
    static inline int SpecialEventID = -1;
    static inline EventsContestDataObject* onlineEventsContest = nullptr;
    static inline EventsContestDataObject* offlineEventsContest = nullptr;
    static inline std::string onlineEventsContestText = "EventsContest/OnlineContestText";
    static inline std::string offlineEventsContestText = "EventsContest/OfflineContestText";

    // Settings: the running app's version and the content version high-water marks.
    static float APPLICATION_VERSION();
    enum class VersionMark {
        CoinMultiplier,
        MultiplayerCoinMultiplier,
        OutfitCategory,
        MultiplayerOutfitCategory,
        SinglePlayerLevelOrder,
        LockItemCoin
    };
    // Raises the mark to v when v is greater (nothing before the records exist: their load
    // brings the stored marks).
    static void RaiseVersion(VersionMark mark, float v);

    // Player state: the version the item tables were last merged for, the shop's own-tag
    // switch, the closet totals, and what the player owns (coin unlocks and video progress).
    static float INSTALLED_VERSION();
    static int OwnTagOn();
    static void AddToTotalClosetValue(int value);
    static void AddOutfitUnlock();
    static const std::vector<std::string>& ItemsUnlockedByCoin();
    static TableProgression& tableProgression();

    // The two record saves.
    static void SaveGameData();
    static void SavePlayerState();
};
