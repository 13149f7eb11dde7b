/*
 * Runs the paging, the row pool and the shared actions of a level list, while a derived list
 * supplies the mode, the row binding and the scroll position. Awake only makes the pool; rows are
 * laid out once AddButtonToContest sizes the content and asks LoadEventDetails for the opening
 * window. From then on DoUpdate compares currentYPos, which the derived list must keep current,
 * with the last frame's value, and pages or rebinds only when the two agree. The bound levels are
 * always startVal up to but not including endVal, and the scroller receives that range on every
 * change.
 */
#include "events/OEventsListsManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "events/OfflineEventsListsManager.h"
#include "events/OnlineEventsListsManager.h"
#include "events/ScrollerClass.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventsListManager.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"

using MyGame::GameMode;

namespace {
constexpr const char* kUpdateMethod = "DoUpdate";
constexpr const char* kStoreSource = "Level Select";
constexpr const char* kProfileSource = "EventList";
constexpr const char* kBackSource = "levelselect";
constexpr const char* kOopsCondition = "complete_previous_level";

const char* ChapterOf(GameMode mode) {
    switch (mode) {
        case GameMode::Multiplayer: return QLNFireBaseEvents::STYLE_EVENTS;
        case GameMode::SpecialEvents: return QLNFireBaseEvents::SPECIAL_EVENT;
        default: return QLNFireBaseEvents::STYLE_DIARY;
    }
}
}  // namespace

// Without a GameDatas object the mode counts as single player. The result is null when the list of
// that mode has no instance, so callers must check it.
OEventsListsManager* OEventsListsManager::ListOfCurrentMode() {
    const GameMode mode = GameDatas::instance ? GameDatas::instance->gameMode : GameMode::SinglePlayer;
    switch (mode) {
        case GameMode::Multiplayer: return OnlineEventsListsManager::instance;
        case GameMode::SpecialEvents: return SpecialEventsListManager::instance;
        default: return OfflineEventsListsManager::instance;
    }
}

// Loads the config on first use, which lets a caller ask for it before Awake has run. The
// reference points into this object and must not outlive it.
const ::PreCachedConfig& OEventsListsManager::PreCachedConfig() {
    if (!preCachedConfig) preCachedConfig = ::PreCachedConfig::LoadPackaged();
    return *preCachedConfig;
}

void OEventsListsManager::Awake() {
    QLNGameConstants::AppRatorShown = false;
    QLNGameConstants::PNSPopupShown = false;
    if (contentHolderForEvents) scrollContent = &contentHolderForEvents->Rect();
    if (!preCachedConfig) preCachedConfig = ::PreCachedConfig::LoadPackaged();
    if (m_eventsHeaderReference.m_eventHeaderSprites.empty()) m_eventsHeaderReference.LoadPackagedHeaders();
    // Without a content holder or a row template the pool stays full of null pointers. Rows start
    // inactive and are shown only when a window is laid out.
    if (contentHolderForEvents && eventPrefab) {
        for (int slot = 0; slot < kPoolSize; ++slot) {
            engine::GameObject& row = eventPrefab(*contentHolderForEvents, slot);
            row.SetActive(false);
            PrefabPool[static_cast<size_t>(slot)] = &row;
        }
    }
    // These callbacks capture this, so the registration has to be released in OnDestroy.
    m_presence.Set(PresenceClass(), this,
                   {.back = [this] { DeviceBack(); },
                    .panelShowing = [this] { return OopsPanelShowing(); },
                    .hidePanel = [this] { HideOopsPanel(); }});
}

// Both registrations capture this and are undone in OnDisable. The update action is found again by
// owner and method name, the scene handler by the id kept here.
void OEventsListsManager::OnEnable() {
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
    m_sceneLoadedHandler = LevelLoader::AddOnSceneLoadedAction([this](const std::string& s) { OnSceneLoaded(s); });
}

void OEventsListsManager::OnDisable() {
    UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod);
    LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoadedHandler);
    m_sceneLoadedHandler = 0;
}

void OEventsListsManager::OnDestroy() { m_presence.Release(); }

void OEventsListsManager::Start() {
    if (auto* api = AssetBundleAPIBehaviour::instance) api->StartRoutine(api->DelayedUnloadBundles());
    GAHelper::LogFireBaseEvent("screen", "level_select_screen", ChapterOf(Mode()), true);
    // Only step 4 advances, to 5; any other first-run step is left as it is.
    if (QLNGameConstants::FTUE() == 4) QLNGameConstants::FTUE(5);
    QLN::GameManager::Instance().IsSceneLoadingDone = true;
    if (GameDatas::instance && !GameDatas::instance->DiskSpaceAvailable())
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent("shown", kBackSource);
}

// Decides once per frame whether to page. A swipe is recorded when the touch ends but stays
// pending while the content moves, and is consumed on the first frame at rest.
void OEventsListsManager::DoUpdate() {
    // While this is set touches are not read either, so neither paging nor rebinding takes place.
    if (pauseScroll) return;
    for (const engine::Touch& t : engine::Input::Touches()) {
        // All touches share one start position, so with several fingers the latest one to begin or
        // end counts.
        if (t.phase == engine::TouchPhase::Began) startPosition = {t.position.x, t.position.y};
        if (t.phase == engine::TouchPhase::Ended) swipe = startPosition.y - t.position.y;
    }
    if (currentYPos.y != previousYPos.y) {  // the content is still moving
        previousYPos = currentYPos;
        return;
    }
    // A touch that ends at the height where it began, such as a tap, counts as no swipe.
    if (std::fabs(swipe) < 1e-4f) {
        // At rest with no swipe to page by: the rows in view are bound whatever brought them.
        KeepViewBound();
        return;
    }
    // The sign gives the direction: negative means the touch ended at a larger y than it began and
    // asks for the next window, positive for the previous one.
    const float y = ScrollOffsetY();
    if (swipe < 0) {
        swipe = 0;
        if (isLevelLoading) return;
        // With the opening window 0 to 5 the next one loads from offset (5 - 4) * 720 = 720
        // onwards.
        if (y >= static_cast<float>(endVal - 4) * kPagingStep) {
            isLevelLoading = true;
            LoadEventDetails(1);
        }
    } else {
        swipe = 0;
        if (isLevelLoading) return;
        // With a window starting at 4 the previous one loads at offsets up to (4 + 2) * 720 =
        // 4320.
        if (y <= static_cast<float>(startVal + 2) * kPagingStep) {
            isLevelLoading = true;
            LoadEventDetails(-1);
        }
    }
}

// Sets startVal and endVal for the requested window, clamps them to the levels of the mode and
// hands them to the scroller. It does not move the scroll offset; ShowPage and the derived lists
// do that themselves.
void OEventsListsManager::LoadEventDetails(int index) {
    const GameMode mode = Mode();
    const int max = QLNGameConstants::GetMaxLevel(mode);
    const int p = index == 0 ? kOpeningWindow : kLaterWindow;
    QLNGameConstants::SinglePlayerLevelPool = p;
    if (index < 0) {
        // Going back moves by a whole later window: 13 becomes 3, and 4 becomes 0 rather than -6.
        startVal = std::max(0, startVal - p);
    } else if (index > 0) {
        // The next window repeats the last level of the current one: after 0 to 5 comes 4 to 14,
        // then 13 to 23.
        startVal = std::max(0, endVal - 1 + (index - 1) * p);
    } else if (mode == GameMode::SinglePlayer) {
        const int last = QLNGameConstants::LastPlayedLevelSinglePlayer();
        // Opens one level before the last played one, so last = 7 gives 6 to 11 in a long list.
        // When last has reached max it goes back two, and a last of 0 gives -1, which is clamped
        // to 0 below.
        startVal = last >= max ? last - 2 : last - 1;
        if (QLNPlayerState::IsFirstStyleDiary()) startVal = 0;
    } else if (mode == GameMode::Multiplayer) {
        const int last = QLNGameConstants::LastPlayedLevelMultiPlayer();
        // Here the window goes back two levels when every level has been played or unlocked, not
        // when the last played level reaches max.
        const bool allOpen =
            QLNGameConstants::MultiPlayerLevelsPlayed() >= max || QLNGameConstants::Default_MP_LevelsUnlocked() == max;
        startVal = allOpen ? last - 2 : last - 1;
        if (QLNPlayerState::IsFirstStyleEvent()) startVal = 0;
    } else {
        startVal = 0;
    }
    startVal = std::max(0, startVal);
    if ((mode == GameMode::SinglePlayer && QLNPlayerState::IsFirstStyleDiary()) ||
        (mode == GameMode::Multiplayer && QLNPlayerState::IsFirstStyleEvent()))
        startVal = 0;
    // Never a window outside 0..max (it may be empty once startVal reaches max).
    startVal = std::min(startVal, max);
    // The window is cut short at the end of the list: start 6 with p = 10 and max = 12 gives 6 to
    // 12.
    endVal = std::min(startVal + p, max);
    // Ends the guard that DoUpdate raised before calling, so the next swipe can page again.
    isLevelLoading = false;
    if (scroll && contentHolderForEvents)
        scroll->handleStyleDiaryPage(*contentHolderForEvents, nullptr, startVal, endVal);
}

void OEventsListsManager::KeepViewBound() {
    // An empty window means nothing has been laid out yet, or the mode has no levels to bind.
    if (!scroll || !contentHolderForEvents || !scrollView || endVal <= startVal) return;
    const int max = QLNGameConstants::GetMaxLevel(Mode());
    if (max <= 0) return;
    const float pitch = ScrollerClass::RowPitch();
    const int columns = std::max(1, scroll->columnCount);
    const float y = std::max(0.0f, ScrollOffsetY());
    const float h = scrollView->gameObject().Rect().Size().y;
    // Converts the visible strip into level indices, counting partly visible layout rows in full.
    // With a pitch of 100, two columns, offset 250 and view height 300, first is 2 * 2 = 4 and
    // last is (5 + 1) * 2 - 1 = 11.
    const int first = std::clamp(static_cast<int>(y / pitch) * columns, 0, max - 1);
    const int last = std::clamp((static_cast<int>((y + h) / pitch) + 1) * columns - 1, 0, max - 1);
    // Nothing is rebound while the view lies inside the window, which keeps the call cheap enough
    // for every resting frame.
    if (first >= startVal && last < endVal) return;
    QLNGameConstants::SinglePlayerLevelPool = kLaterWindow;
    // Starts one layout row above the view. Near the end it moves back to keep ten levels bound:
    // first = 38 with one column and max = 40 gives 30 to 40.
    startVal = std::max(0, std::min(first - columns, max - kLaterWindow));
    endVal = std::min(startVal + kLaterWindow, max);
    scroll->handleStyleDiaryPage(*contentHolderForEvents, nullptr, startVal, endVal);
}

// The window must be computed first, because the target offset is derived from the new startVal.
void OEventsListsManager::ShowPage(int direction) {
    LoadEventDetails(direction);
    if (!scrollContent || !scrollView) return;
    const float pitch = ScrollerClass::RowPitch();
    const int columns = std::max(1, scroll ? scroll->columnCount : 1);
    // The furthest offset that still fills the view; it is 0 when the content is shorter than the
    // view.
    const float most = std::max(0.0f, scrollContent->Size().y - scrollView->gameObject().Rect().Size().y);
    // Whole-number division finds the layout row holding startVal: level 13 in two columns is in
    // row 6.
    SetScrollOffsetY(std::clamp(static_cast<float>(startVal / columns) * pitch, 0.0f, most));
}

// The content is sized for all levels before the window is chosen; LoadEventDetails(0) then
// replaces the full range set here with the opening window.
void OEventsListsManager::AddButtonToContest() {
    const int max = QLNGameConstants::GetMaxLevel(Mode());
    startVal = 0;
    endVal = max;
    if (scroll && contentHolderForEvents) scroll->expandContainer(*contentHolderForEvents, nullptr, 0, max);
    LoadEventDetails(0);
}

float OEventsListsManager::ScrollOffsetY() const { return scrollContent ? scrollContent->anchoredPosition.y : 0.0f; }

// Movement is stopped before the offset is written, so a running fling does not carry on from the
// new position.
void OEventsListsManager::SetScrollOffsetY(float y) {
    if (!scrollContent) return;
    if (scrollView) scrollView->StopMovement();
    scrollContent->anchoredPosition.y = y;
}

void OEventsListsManager::ShowLoadingPatch(bool show) {
    if (loadingPatchGameObject) loadingPatchGameObject->SetActive(show);
}

bool OEventsListsManager::OopsPanelShowing() const { return m_oopsPanel && m_oopsPanel->ActiveSelf(); }

void OEventsListsManager::DisplayOopsPanel() {
    QLNFireBaseEvents::DisplayCommonPopup(kOopsCondition);
    if (m_oopsPanel) m_oopsPanel->SetActive(true);
}

void OEventsListsManager::HideOopsPanel() {
    if (m_oopsPanel) m_oopsPanel->SetActive(false);
    AddButtonToContest();
}

void OEventsListsManager::OpenStore() {
    QLNGameConstants::storeAccessed = kStoreSource;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void OEventsListsManager::OpenProfile() {
    QLNFireBaseEvents::SourceOpenProfile = kProfileSource;
    QLNFireBaseEvents::openProfile(kProfileSource, "show");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
}

void OEventsListsManager::Back() {
    QLNFireBaseEvents::TriggerLevelSelectBack(kBackSource, true);
    // Special events return to their own scene, the other modes to the main menu.
    if (Mode() == GameMode::SpecialEvents) {
        QLNFireBaseEvents::DisplaySpecialEventsSource = "special_event_levelselect_screen";
        LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_INTRO);
    } else {
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
    }
}

// Levels are counted from 0, so the number played is also the index of the next unplayed level:
// after 3 played levels the result is 3. With 50 of 50 played it is 49, and with no levels at all
// it is 0.
int OEventsListsManager::PlayedCountOfMode() const {
    const GameMode mode = Mode();
    int played =
        mode == GameMode::Multiplayer ? QLNGameConstants::MultiPlayerLevelsPlayed() : QLNGameConstants::LevelsPlayed();
    if (mode == GameMode::SpecialEvents) {
        const SpecialEventHandler* h = SpecialEventHandler::instance;
        const SpecialEventProgression* p = h ? h->getCurrentEventProgression() : nullptr;
        // Without a handler or a current event's progression the event counts as not yet started.
        played = p ? p->levelsPlayed : 0;
    }
    // Every level played: the last level is the one to play again, never one past the end.
    return std::clamp(played, 0, std::max(0, QLNGameConstants::GetMaxLevel(mode) - 1));
}

// Fills in the level context but does not start the level; a derived list does that after calling
// this. If the catalogue has no entry for n, an error is logged, eventName keeps its old value and
// the rest is still set.
void OEventsListsManager::OpenLastPlayedLevel() {
    const GameMode mode = Mode();
    const int n = PlayedCountOfMode();
    const auto& catalogue = GameDataManager::EventsContest(mode);
    if (mode == GameMode::SpecialEvents && SpecialEventHandler::instance)
        eventName = SpecialEventHandler::instance->getEventName(n);
    else if (catalogue.Find(n)) eventName = catalogue.EventName(n);
    else engine::Log::Error(std::to_string(n) + " ::levelsPlayed no event with that id in the catalogue");
    QLNGameConstants::GamePlayCount(QLNGameConstants::GamePlayCount() + 1);
    // contestId holds the position in the list, while eventNum and SelectedEventID hold the id
    // that the level order gives for that position.
    if (GameDatas::instance) GameDatas::instance->contestId = n;
    eventNum = GameDataManager::GetLevelOrder(mode, n);
    QLNPlayerState::SelectedEventID = eventNum;
}

std::shared_ptr<engine::Sprite> OEventsListsManager::GetEventHeader(int levelID, GameMode gameMode) {
    return m_eventsHeaderReference.GetSprite(levelID, gameMode);
}

void OEventsListsManager::ShowPlayerImage() {
    // The profile picture comes from the profile service; until it gives one, the
    // default avatar of the layout stays.
}

// Clears the loading patch after whichever scene the loader reports, not only after a level.
void OEventsListsManager::OnSceneLoaded(const std::string& sceneName) {
    engine::Log::Info(std::string("<LevelLoader> Loaded Scene ") + sceneName);
    ShowLoadingPatch(false);
}
