/*
 * Builds the multiplayer level list and starts the next level from it. Awake runs DisplayScreen,
 * which calls OnLineEvents to set the game mode and then AddButtonToContest to build the rows and
 * pick the scroll offset. ScrollerClass calls BindRow for each row it places, and BindRow turns
 * the list position into an event id and a theme tag. OpenLastPlayedLevel takes a shorter path: it
 * fills GameDatas for the next level and starts it without a row being tapped.
 */
#include "events/OnlineEventsListsManager.h"

#include "core/Strings.h"
#include "ui/LevelLoader.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/ScrollerClass.h"
#include "events/StyleEventUtility.h"
#include "ui/TextLocalization.h"

using MyGame::GameMode;

namespace {
constexpr float kFirstVisitOffset = -30;
}

void OnlineEventsListsManager::Awake() {
    instance = this;
    // Stored before DisplayScreen, because AddButtonToContest reads this value back to choose the
    // scroll offset.
    if (FirstTimeOpening) QLNGameConstants::LastPlayedLevelMultiPlayer(QLNGameConstants::MultiPlayerLevelsPlayed());
    // The catalogue has to reach the scroller before rows are bound; without it ThemeTagOf gives
    // "" for every row.
    if (scroll) scroll->m_LevelData = m_LevelData;
    OEventsListsManager::Awake();
    DisplayScreen(screenNumber);
    if (levelDropDown) levelDropDown->SetActive(false);
    if (startButton) startButton->SetActive(false);
}

void OnlineEventsListsManager::OnDestroy() {
    // A newer list may already have registered itself, so only the current holder clears the
    // pointer.
    if (instance == this) instance = nullptr;
    OEventsListsManager::OnDestroy();
}

void OnlineEventsListsManager::DisplayScreen(int num) {
    OnLineEvents();
    if (num != kWinnersScreen) return;
    // The winners list opens over the style-events list; the next opening is the list again.
    screenNumber = kLevelScreen;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_WINNERS_LIST);
}

void OnlineEventsListsManager::OnLineEvents() {
    auto& gm = QLN::GameManager::Instance();
    if (gm.fromIngame) gm.fromIngame = false;
    // Set before the list is built, since ScrollerClass takes its row pitch from this mode.
    if (GameDatas::instance) GameDatas::instance->gameMode = GameMode::Multiplayer;
    if (onlinePlayPanel) onlinePlayPanel->SetActive(true);
    AddButtonToContest();
}

void OnlineEventsListsManager::BindRow(engine::GameObject& row, int index) {
    auto* button = row.GetComponent<StyleEventUtility>();
    if (!button) return;
    const int eventId = GameDataManager::GetLevelOrder(GameMode::Multiplayer, index);
    button->initObject(index, scroll ? scroll->ThemeTagOf(index, eventId) : "");
}

void OnlineEventsListsManager::AddButtonToContest() {
    OEventsListsManager::AddButtonToContest();
    const int max = QLNGameConstants::GetMaxLevel(GameMode::Multiplayer);
    const int last = QLNGameConstants::LastPlayedLevelMultiPlayer();
    const int tapped = QLNGameConstants::LAST_PLAYED_LEVEL();
    float y = 0;
    // One row is 710 high. With every level unlocked the offset is one row above the tapped level:
    // tapped 5 gives 3500 + 50 - 710 = 2840. Otherwise it is the last played level's own row: last
    // 5 gives 3550. From the final index on, 2 is taken off: last 19 of 20 gives 13488.
    if (last < max - 1 && QLNGameConstants::Default_MP_LevelsUnlocked() == max)
        y = static_cast<float>(tapped * 700 + tapped * 10 - 710);
    else if (last < max - 1) y = static_cast<float>(last * 700 + last * 10);
    else y = static_cast<float>(last * 700 + last * 10 - 2);
    // The first visit overrides the computed offset once; clearing the flag gives later builds the
    // offset above.
    if (QLNPlayerState::IsFirstStyleEvent()) {
        y = kFirstVisitOffset;
        QLNPlayerState::IsFirstStyleEvent(false);
    }
    SetScrollOffsetY(y);
}

void OnlineEventsListsManager::OpenLastPlayedLevel() {
    OEventsListsManager::OpenLastPlayedLevel();
    if (m_oopsPanel) m_oopsPanel->SetActive(false);
    // The count of played levels is also the zero-based index of the next one: 4 played opens
    // index 4, which analytics reports as level 5.
    const int n = PlayedCountOfMode();
    const int eventId = GameDataManager::GetLevelOrder(GameMode::Multiplayer, n);
    if (GameDatas::instance && scroll)
        GameDatas::instance->_tagText = TextLocalization::GetText(scroll->ThemeTagOf(n, eventId));
    if (QLNGameConstants::FTUEStartLevel() != 1) {
        QLNFireBaseEvents::FTUE_Level("start_ftue_level", n + 1, eventName, "start");
        QLNGameConstants::FTUEStartLevel(1);
    }
    if (GameDatas::instance) {
        GameDatas::instance->EventCount = std::to_string(n);
        GameDatas::instance->MultiPlayerEventID = eventId;
    }
    mainEventHeaderSprite = GetEventHeader(eventId, GameMode::Multiplayer);
    QLN::GameManager::Instance().InitBotBestScores(eventId);
    QLNFireBaseEvents::TriggerSelectLevel("level_locked_popup", "unlocked", n + 1);
    // Offline, the call ends here with GameDatas already filled, but no loading cover is shown and
    // no level starts.
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    ShowLoadingPatch(true);
    QLN::GameManager::Instance().StartLevel([](bool) { engine::Log::Info("<LevelLoader> Loaded Scene "); });
}

std::shared_ptr<engine::Sprite> OnlineEventsListsManager::GetEventHeader(int levelID, GameMode gameMode) {
    return OEventsListsManager::GetEventHeader(levelID, gameMode);
}
