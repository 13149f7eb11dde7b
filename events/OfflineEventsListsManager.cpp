/*
 * Provides the single-player list on top of the shared paging: it binds rows, remembers where the
 * list should open and starts the next level. Its scroll listener feeds currentYPos, without which
 * the base could not tell a moving list from one at rest. Awake has to finish the base setup
 * before it lays out rows, since the layout needs the pool and the scroll content. The page and
 * oops-panel buttons reach the list through the static instance and do nothing when there is none.
 */
#include "events/OfflineEventsListsManager.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ScrollView.h"
#include "events/EventButtonUtility.h"
#include "events/ScrollerClass.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/TextLocalization.h"

using MyGame::GameMode;

namespace {
constexpr float kFirstVisitOffset = -30;
constexpr float kTutorialLiftDelay = 0.5f;
}  // namespace

void OfflineEventsListsManager::Awake() {
    instance = this;
    // While the flag is set, the last played level is taken from the number of levels played.
    // Clearing it lets later openings return to the level chosen since then.
    if (FirstTimeOpening) QLNGameConstants::LastPlayedLevelSinglePlayer(QLNGameConstants::LevelsPlayed());
    FirstTimeOpening = false;
    // The scroller needs the level data before AddButtonToContest lays out the first rows.
    if (scroll) scroll->m_LevelData = m_LevelData;
    OEventsListsManager::Awake();
    if (scrollView) scrollView->onValueChanged.AddListener([this](engine::Vec2) { onScrollstop(); });
    ftue_fuc();
    AddButtonToContest();
    if (levelDropDown) levelDropDown->SetActive(false);
    if (startButton) startButton->SetActive(false);
}

void OfflineEventsListsManager::OnDestroy() {
    // Another list may already have taken over instance in its own Awake; that pointer must stay.
    if (instance == this) instance = nullptr;
    OEventsListsManager::OnDestroy();
}

// The index is the place in the list and the event id comes from the level order; the theme tag
// lookup needs both. A row without the button component is left untouched.
void OfflineEventsListsManager::BindRow(engine::GameObject& row, int index) {
    auto* button = row.GetComponent<EventButtonUtility>();
    if (!button) return;
    const int eventId = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, index);
    button->initObject(index, scroll ? scroll->ThemeTagOf(index, eventId) : "");
}

void OfflineEventsListsManager::AddButtonToContest() {
    const int max = QLNGameConstants::GetMaxLevel(GameMode::SinglePlayer);
    // A last played level equal to max lies one past the final index, so the list starts again
    // from the top. This precedes the base call, which reads the value to choose the opening
    // window.
    if (QLNGameConstants::LastPlayedLevelSinglePlayer() == max) QLNGameConstants::LastPlayedLevelSinglePlayer(0);
    OEventsListsManager::AddButtonToContest();
    if (QLNPlayerState::IsFirstStyleDiary()) {
        SetScrollOffsetY(kFirstVisitOffset);
        // Cleared only after the base call, because LoadEventDetails checks the same flag to open
        // at level 0.
        QLNPlayerState::IsFirstStyleDiary(false);
    } else {
        const int last = QLNGameConstants::LastPlayedLevelSinglePlayer();
        // Each level takes 710 units, 700 plus 10, so a last played level of 3 scrolls to 2130.
        SetScrollOffsetY(static_cast<float>(last * 700 + last * 10));
    }
}

void OfflineEventsListsManager::Back() {
    OEventsListsManager::Back();
    if (!QLNGameConstants::IsFtueGameFlowOn()) QLNGameConstants::IsGameFlowFtueShow(true);
    QLN::GameManager::Instance().doOpenStyleDiary = false;
    QLNGameConstants::clickedOnStyleDiary = false;
}

// Starts the next unplayed level from the oops panel. Once the number played reaches GracePlay and
// there is no network, the grace popup opens instead and the level context stays unchanged.
void OfflineEventsListsManager::OpenLastPlayedLevel() {
    if (QLNGameConstants::LevelsPlayed() >= QLNPlayerState::GracePlay() && !QLNGameConstants::NetworkAvailable(false)) {
        if (m_oopsPanel) m_oopsPanel->SetActive(false);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_GRACEPLAY);
        return;
    }
    if (m_oopsPanel) m_oopsPanel->SetActive(false);
    QLN::GameManager::Instance().startLevelEventSource = "level_lock_popup";
    OEventsListsManager::OpenLastPlayedLevel();
    // The same clamped count that the base call just used, so both describe one level.
    const int n = PlayedCountOfMode();
    GAHelper::LogFireBaseEvent("screen", "start_screen", QLNFireBaseEvents::STYLE_DIARY, true);
    const int eventId = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, n);
    if (GameDatas::instance && scroll)
        GameDatas::instance->_tagText = TextLocalization::GetText(scroll->ThemeTagOf(n, eventId));
    // The report counts levels from 1, hence n + 1: index 0 is sent as level 1.
    QLNFireBaseEvents::TriggerSelectLevel("level_locked_popup", "unlocked", n + 1);
    if (GameDatas::instance) {
        GameDatas::instance->gameMode = GameMode::SinglePlayer;  // a diary level is a single-player level
        GameDatas::instance->contestId = n;
        GameDatas::instance->SinglePlayerEventID = eventId;
    }
    eventNum = eventId;
    // Set before the level starts, because the screens that follow read this shared picture.
    mainEventHeaderSprite = GetEventHeader(eventId, GameMode::SinglePlayer);
    // The patch stays up until OnSceneLoaded hides it.
    ShowLoadingPatch(true);
    QLN::GameManager::Instance().StartLevel([](bool) { engine::Log::Info("<LevelLoader> Loaded Scene "); });
}

std::shared_ptr<engine::Sprite> OfflineEventsListsManager::GetEventHeader(int levelID, GameMode gameMode) {
    return OEventsListsManager::GetEventHeader(levelID, gameMode);
}

// Runs on every scroll change, not only at the end. DoUpdate treats the list as stopped once a
// frame passes without a new value.
void OfflineEventsListsManager::onScrollstop() { currentYPos.y = ScrollOffsetY(); }

// Paging is paused first so that the list does not rebind rows while one of them is being lifted
// onto the tutorial panel.
void OfflineEventsListsManager::TutorialFunc(engine::RectTransform& row) {
    pauseScroll = true;
    if (m_TutorualPanel) m_TutorualPanel->SetActive(true);
    StartRoutine(LiftRow(&row.gameObject()));
}

engine::Routine OfflineEventsListsManager::LiftRow(engine::GameObject* row) {
    co_await engine::WaitSeconds(kTutorialLiftDelay);
    // Checked after the wait, since the row may have been destroyed during that half second.
    if (row && m_TutorualPanel && !row->IsDestroyed()) row->SetParent(m_TutorualPanel, true);
}

// At first-run step 0 the back button is hidden, so the player cannot leave the list with it.
void OfflineEventsListsManager::ftue_fuc() {
    if (backButton && QLNGameConstants::FTUE() == 0) backButton->SetActive(false);
}

void HandleOfflinePage::showEvents(int direction) {
    if (OfflineEventsListsManager::instance) OfflineEventsListsManager::instance->ShowPage(direction);
}

void HandleOfflinePage::hideOopsPanel() {
    if (OfflineEventsListsManager::instance) OfflineEventsListsManager::instance->HideOopsPanel();
}
