/*
 * Runs a level list that binds a small window of levels to a fixed pool of rows and moves the
 * window when the player swipes near its ends. Start makes the rows, sizes the content for the
 * whole mode, loads the first window and then scrolls to the current level. DoUpdate, subscribed
 * to the update manager between OnEnable and OnDisable, turns touches into LoadEventDetails calls,
 * which clamp the new window and start the routine that fills the rows. A row reads the mode, its
 * saved look and the played count when it is bound, and binding can also write progress.
 */
#include "events/EventsListScreen.h"

#include <algorithm>
#include <cmath>

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "events/LevelRowTexts.h"
#include "events/ScrollerClass.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/TextLocalization.h"
#include "ui/ScreenKit.h"

using MyGame::GameMode;

namespace {
// Together with the owner pointer this identifies the subscription, so OnEnable and OnDisable must
// pass the same text.
constexpr const char* kUpdateMethod = "DoUpdate";

// The played count of the mode and its setter (special events: the running event's).
int Played(GameMode mode) {
    switch (mode) {
        case GameMode::Multiplayer: return QLNGameConstants::MultiPlayerLevelsPlayed();
        case GameMode::SpecialEvents: {
            auto& set = QLNGameConstants::SpecialEventSetProgression();
            // Only the first entry is read; an empty set counts as 0 played, and SetPlayed then
            // writes nothing.
            return set.eventSetsProgression.empty() ? 0 : set.eventSetsProgression.front().levelsPlayed;
        }
        default: return QLNGameConstants::LevelsPlayed();
    }
}
void SetPlayed(GameMode mode, int value) {
    switch (mode) {
        case GameMode::Multiplayer: QLNGameConstants::MultiPlayerLevelsPlayed(value); break;
        case GameMode::SpecialEvents: {
            auto& set = QLNGameConstants::SpecialEventSetProgression();
            if (!set.eventSetsProgression.empty()) set.eventSetsProgression.front().levelsPlayed = value;
            break;
        }
        default: QLNGameConstants::LevelsPlayed(value); break;
    }
}
// Ids below this value are open without play. With a value of 3, IsActive opens ids 0, 1 and 2,
// while InitLevelDetails marks only 0 and 1 as cracked because it stops one short.
int DefaultOpen(GameMode mode) {
    switch (mode) {
        case GameMode::Multiplayer: return QLNGameConstants::Default_MP_LevelsUnlocked();
        case GameMode::SpecialEvents: return QLNGameConstants::SPECIAL_EVENT_MAX_LEVEL;
        default: return QLNGameConstants::DefaultLevelsUnlocked();
    }
}
EventCategory CategoryOf(GameMode mode) {
    switch (mode) {
        case GameMode::Multiplayer: return EventCategory::OnlineContest;
        case GameMode::SpecialEvents: return EventCategory::SpecialEvents;
        default: return EventCategory::StyleDiary;
    }
}
}  // namespace

GameMode EventsListScreen::Mode() {
    // Without a GameDatas instance the list behaves as the single-player one.
    return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::SinglePlayer;
}

// Binds a pooled row to the 0-based list position level. levelId is the event that the mode's
// order puts there, and the texts, header picture and saved look are all keyed by it rather than
// by the position.
void EventsLevelUIPrefab::InitLevelDetails(int level) {
    const GameMode mode = EventsListScreen::Mode();
    id = level;
    if (m_levelNoText) m_levelNoText->text = level_rows::LevelNumberText(level);
    levelId = GameDataManager::GetLevelOrder(mode, id);
    const std::string prefix = mode == GameMode::Multiplayer ? "mp_" : "";
    // Event 7 gives "mp_eventname_7" in multiplayer and "eventname_7" in the other modes.
    nameKey = prefix + "eventname_" + std::to_string(levelId);
    descriptionKey = prefix + "eventdescription_" + std::to_string(levelId);
    if (mode != GameMode::SpecialEvents) {
        if (m_eventNameText) TextLocalization::GetText(nameKey, *m_eventNameText);
        if (m_eventDescriptionText) TextLocalization::GetText(descriptionKey, *m_eventDescriptionText);
    }
    // Stays null when the lookup throws; the row is then bound as unscored but still gets its
    // number, texts and header. Otherwise the writes below go to the record GetEventInfo refers
    // to.
    EventInfo* info = nullptr;
    try {
        info = &EventInfoFile::GetEventInfo(CategoryOf(mode), levelId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("QLN_ERROR EventsLevelUIPrefab: no saved look: ") + e.what());
    }
    // Default-open levels, except the last of them, count as completed the first time a row shows
    // them. isCracked keeps a later rebind from raising the played count again, and the count
    // never passes the mode's maximum here.
    if (info && id < DefaultOpen(mode) - 1 && !info->isCracked) {
        const int played = Played(mode);
        if (played < QLNGameConstants::GetMaxLevel(mode)) SetPlayed(mode, played + 1);
        info->isCracked = true;
        if (info->score < 0) info->score = 0;
    }
    // A level cracked just above without an earlier score has score 0, so it gets neither tick nor
    // score text.
    const bool scored = info && info->isCracked && info->score > 0;
    ui::Show(m_tickImage, scored);
    ui::Show(m_scorePanel, false);
    if (m_scoreText) m_scoreText->text = scored ? level_rows::ScoreText(info->score) : "";
    // Runs after the played count may have risen above, so IsActive judges the lock by the new
    // count.
    ui::Show(m_lockedPanel, !IsActive() && !(info && info->score > 0));
    if (m_eventHeaderImage && EventsListScreen::Instance)
        m_eventHeaderImage->sprite = EventsListScreen::Instance->eventsHeaderReference.GetSprite(levelId, mode);
}

bool EventsLevelUIPrefab::IsActive() const {
    // The current mode's own record and counters decide (not the style diary's in every mode).
    const GameMode mode = EventsListScreen::Mode();
    // With 4 levels played, ids 0 to 4 are open: the four completed ones and the next. The saved
    // look is consulted only when neither counter opens the level.
    if (Played(mode) >= id || id < DefaultOpen(mode)) return true;
    try {
        return EventInfoFile::GetEventInfo(CategoryOf(mode), levelId).score > 0;
    } catch (const std::exception&) {
        // A level without a saved look counts as locked.
        return false;
    }
}

engine::Vec2 ScrollContentHandler::ContentAnchoredPosition() const {
    return content ? content->Rect().anchoredPosition : engine::Vec2{};
}

void ScrollContentHandler::InitPoolObject(
    const std::function<engine::GameObject&(engine::GameObject&, int)>& rowTemplate) {
    // Without content or a template the pool keeps its null entries, which LoadEventsLevels skips.
    if (!content || !rowTemplate) return;
    for (int slot = 0; slot < kPoolSize; ++slot) {
        engine::GameObject& row = rowTemplate(*content, slot);
        row.SetActive(false);
        m_poolObjects[static_cast<size_t>(slot)] = &row;
    }
}

void ScrollContentHandler::ExpandContainer(engine::Vec2 rowSize, int startIndex, int endIndex) {
    // The sizes are stored before the content check because paging and row placement read them
    // later. For rows of 1080 by 700 and the range 0 to 20 the content becomes 1080 by 14000; a
    // reversed range gives height 0.
    itemHeight = rowSize.y;
    itemWidth = rowSize.x;
    if (!content) return;
    content->Rect().sizeDelta = {itemWidth, itemHeight * static_cast<float>(std::max(0, endIndex - startIndex))};
    content->Rect().anchoredPosition = {0, 0};
}

void ScrollContentHandler::AutoScrollToItem(int itemIndex, bool toFirst) {
    if (!content) return;
    // Stops leftover scroll movement first, so that it does not carry the content away from the
    // position set next.
    if (m_scrollRect) m_scrollRect->StopMovement();
    // Each item takes its height plus a gap of 10: with height 700, item 3 lies at 30 + 2100 =
    // 2130. DoUpdate measures with the same step.
    content->Rect().anchoredPosition =
        toFirst ? engine::Vec2{0, 0}
                : engine::Vec2{0, static_cast<float>(itemIndex) * 10 + itemHeight * static_cast<float>(itemIndex)};
}

engine::Routine ScrollContentHandler::LoadEventsLevels(int startIndex, int endIndex) {
    if (content) {
        const int c = std::max(1, m_columnCount);
        const float a = itemHeight;
        int r = 0;
        for (int i = startIndex; i < endIndex; ++i) {
            // r counts the lines of the grid. With one column it rises for each level, so the
            // window's first row is placed with r = 1.
            if (i % c == 0) ++r;
            // A level's slot is its index modulo 15, so a window of up to 15 levels never uses a
            // row twice. Levels 10 to 19 take slots 10 to 14 and then 0 to 4.
            engine::GameObject* row = m_poolObjects[static_cast<size_t>(i % kPoolSize)];
            if (!row) continue;
            row->SetActive(true);
            row->name = std::to_string(i);
            if (row->Parent() != content) row->SetParent(content);
            if (auto* ui = row->GetComponent<EventsLevelUIPrefab>()) ui->InitLevelDetails(i);
            list_layout::PlaceRow(*row, *content, i, r, startIndex, c, a);
        }
    }
    // The loop above never suspends, so the whole window is bound in one go; this wait is what
    // makes the function a coroutine.
    co_await engine::WaitFrames(1);
}

void EventsListScreen::Awake() {
    // Must be set before rows are bound, since they fetch their header pictures through Instance.
    Instance = this;
    QLNGameConstants::AppRatorShown = false;
    QLNGameConstants::PNSPopupShown = false;
    if (eventsHeaderReference.m_eventHeaderSprites.empty()) eventsHeaderReference.LoadPackagedHeaders();
}

void EventsListScreen::OnDestroy() {
    // A newer screen may have taken over Instance, and its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void EventsListScreen::OnEnable() {
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
}
void EventsListScreen::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod); }

void EventsListScreen::Start() {
    if (!m_scrollContentHandler) return;
    const GameMode mode = Mode();
    const int max = QLNGameConstants::GetMaxLevel(mode);
    // The order matters: rows must exist before they are bound, ExpandContainer sets the row
    // height used to place them and resets the scroll position, so scrolling comes last.
    m_scrollContentHandler->InitPoolObject(m_eventsLevelUIPrefab);
    m_startValue = 0;
    m_endValue = max;
    m_scrollContentHandler->ExpandContainer(rowSize, 0, max);
    LoadEventDetails(0);
    int t = 0;
    // When every multiplayer level is open by default the played count does not tell where the
    // player was, so the last played level is used: level 6 scrolls to item 5.
    if (mode == GameMode::Multiplayer)
        t = QLNGameConstants::Default_MP_LevelsUnlocked() == max ? QLNGameConstants::LAST_PLAYED_LEVEL() - 1
                                                                 : QLNGameConstants::MultiPlayerLevelsPlayed();
    else if (mode == GameMode::SpecialEvents || mode == GameMode::SinglePlayer) t = Played(mode);
    if (QLNPlayerState::IsFirstStyleDiary()) {
        m_scrollContentHandler->AutoScrollToItem(t, true);
        // Cleared only now because LoadEventDetails above reads the same flag to start the window
        // at 0.
        QLNPlayerState::IsFirstStyleDiary(false);
    } else {
        m_scrollContentHandler->AutoScrollToItem(t, false);
    }
}

// Moves the window: index 0 centres on progress with 5 levels, a negative index pages back and a
// positive one forward with 10. From the window 4 to 9, index 1 gives 8 to 18, overlapping by one
// level, and index -1 gives -6, clamped to 0 to 10 (given enough levels).
void EventsListScreen::LoadEventDetails(int index) {
    const GameMode mode = Mode();
    const int max = QLNGameConstants::GetMaxLevel(mode);
    const int p = index == 0 ? 5 : 10;
    QLNGameConstants::SinglePlayerLevelPool = p;
    int start = m_startValue;
    if (index < 0) {
        start = m_startValue - p;
    } else if (index > 0) {
        start = m_endValue - 1 + (index - 1) * p;
    } else if (mode == GameMode::Multiplayer) {
        const bool allOpen =
            QLNGameConstants::MultiPlayerLevelsPlayed() >= max || QLNGameConstants::Default_MP_LevelsUnlocked() == max;
        start = allOpen ? QLNGameConstants::LAST_PLAYED_LEVEL() - 3 : QLNGameConstants::MultiPlayerLevelsPlayed() - 1;
    } else {
        const int played = Played(mode);
        // With 7 played the window starts at 6, one level before the next open one. With all 20 of
        // 20 played it starts at 17 and binds the last three.
        start = played == max ? played - 3 : played - 1;
    }
    start = std::max(0, start);
    if ((mode == GameMode::SinglePlayer && QLNPlayerState::IsFirstStyleDiary()) ||
        (mode == GameMode::Multiplayer && QLNPlayerState::IsFirstStyleEvent()))
        start = 0;
    // A start equal to max leaves an empty window, for which no row is bound.
    m_startValue = std::min(start, max);
    m_endValue = std::min(m_startValue + p, max);
    isLevelLoading = false;
    if (m_scrollContentHandler) StartRoutine(m_scrollContentHandler->LoadEventsLevels(m_startValue, m_endValue));
}

void EventsListScreen::DoUpdate() {
    for (const engine::Touch& t : engine::Input::Touches()) {
        if (t.phase == engine::TouchPhase::Began) startPosition = {t.position.x, t.position.y};
        // Negative when the touch ended at a larger y than it began, which pages forward. The
        // value waits here until a later step uses it up.
        if (t.phase == engine::TouchPhase::Ended) swipe = startPosition.y - t.position.y;
    }
    if (currentYPos.y != previousYPos.y) {
        previousYPos = currentYPos;
        return;
    }
    if (std::fabs(swipe) < 1e-4f || !m_scrollContentHandler) return;
    const float y = m_scrollContentHandler->ContentAnchoredPosition().y;
    const float step = m_scrollContentHandler->Content_Height() + 10;
    const bool next = swipe < 0;
    // One swipe triggers at most one page change, even when the position test below rejects it.
    swipe = 0;
    if (isLevelLoading) return;
    // With a step of 710 and the window 0 to 5, the next page loads from y = 710 on; with a window
    // starting at 8, the previous one loads at y = 7100 or less.
    if (next && y >= step * static_cast<float>(m_endValue - 4)) {
        isLevelLoading = true;
        LoadEventDetails(1);
    } else if (!next && y <= step * static_cast<float>(m_startValue + 2)) {
        isLevelLoading = true;
        LoadEventDetails(-1);
    }
}

void EventsListScreen::OnClickBack() {
    QLNGameConstants::clickedOnStyleDiary = false;
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = false;
    gm.doOpenStyleEvent = false;
    gm.MainMenuScreenNum = 1;
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
}
