/*
 * Runs the level list of the selected special event: it builds and positions the rows, starts the
 * next level and leads back to the event-set screen. Awake prepares the screen, but rows appear
 * only once the event's levels data is there; until then m_waitingForLevels holds them back and
 * Update polls the handler. The player's last level and the stars just won, inGameScore, decide
 * where the list opens. Rows live in a fixed pool, so a level's row is found by its index modulo
 * kPoolSize.
 */
#include "events/SpecialEventsListManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollView.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventLevelUtility.h"
#include "events/SpecialEventPopupPanels.h"
#include "events/SpecialEventProgressBar.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/SpecialEventScreenData.h"
#include "events/SpecialEventSet.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/Devices.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"

using MyGame::GameMode;
using namespace special_event_screen;

namespace {

using C = QLNGameConstants;

// OnEnable and OnDisable must pass the same owner and name, as the pair identifies the callback to
// remove.
constexpr const char* kUpdateMethod = "DoUpdate";

// Stars required for the selected event's super prize; 0 without one.
float SuperPrizeStars() {
    const auto mega = Handler() ? Handler()->getMegaReward() : std::nullopt;
    return mega ? static_cast<float>(mega->starsRequired) : 0.0f;
}

float CollectedStars() {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->TotatlStars() : 0.0f;
}

}  // namespace

int SpecialEventsListManager::LastPlayed() const {
    const SpecialEventProgression* p = CurrentProgression();
    return p ? p->lastLevelPlayed : 0;
}

void SpecialEventsListManager::BindRow(engine::GameObject& row, int index) {
    auto* button = row.GetComponent<SpecialEventLevelUtility>();
    if (!button) return;
    // Without a handler the row is still initialised, with an empty tag. The tag is lowered before
    // the row receives it.
    std::string tag = Handler() ? Handler()->getEventType(index) : std::string();
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    button->initObject(index, tag);
}

void SpecialEventsListManager::Awake() {
    // The callback captures this, so its handle is kept for OnDestroy to remove it.
    m_sceneLoaded = LevelLoader::AddOnSceneLoadedAction([this](const std::string& s) { SceneLoaded(s); });
    C::SpecialEventSetProgression().unlockPopUpShown = true;
    C::clickedOnSpecialEvent = false;
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenSpecialEvents = gm.doEnterSpecialEvent = false;
    instance = this;
    const SpecialEventProgression* p = CurrentProgression();
    inGameScore =
        p ? PrefsWrapper::GetInt(std::to_string(p->eventID) + SpecialEventProgression::kInGameScoreSuffix, 0) : 0;
    // The header flies these stars in once it starts.
    SpecialEventProgressHandler::inGameScore = inGameScore;
    if (scrollView) scrollView->onValueChanged.AddListener([this](engine::Vec2) { onScrollstop(); });
    OEventsListsManager::Awake();
    // Must be set before SpecialEvents(), whose AddButtonToContest reads it to decide whether rows
    // can be built.
    m_waitingForLevels = !Handler() || !Handler()->LevelsData();
    SpecialEvents();
    Show(levelDropDown, false);
    Show(startButton, false);
    Show(backButton, true);
    const std::string colour =
        Handler() ? Handler()->LevelSelectBgColor() : SpecialEventHandler::kDefaultLevelSelectBgColor;
    // Reads "#RRGGBB" two hex digits at a time: "#80FF00" gives 128/255, 1 and 0. Text of another
    // shape is skipped silently. If stoi throws on a pair such as "GG", the assignment never
    // happens and the previous colour stays.
    if (colour.size() == 7 && colour[0] == '#') {
        const auto channel = [&colour](int at) {
            return static_cast<float>(std::stoi(colour.substr(static_cast<size_t>(at), 2), nullptr, 16)) / 255.0f;
        };
        try {
            levelSelectBgColor = {channel(1), channel(3), channel(5), 1};
        } catch (const std::exception&) {
            engine::Log::Error("level-select colour does not read: " + colour);
        }
    }
    if (Handler()) Handler()->progressUICanvas = false;
}

void SpecialEventsListManager::Update() {
    if (!m_waitingForLevels) return;
    SpecialEventHandler* h = Handler();
    if (!h || !h->getEventSet()) return;
    if (!h->LevelsData()) {
        // Update runs repeatedly while waiting, so m_levelsAsked keeps the request to a single
        // call.
        if (!m_levelsAsked) h->EnterEvent(false);
        m_levelsAsked = true;
        return;
    }
    // Cleared before AddButtonToContest below, which would otherwise return without building rows.
    m_waitingForLevels = false;
    // First entry into the event. The stars can be set up only now because their number comes from
    // the loaded levels, and hasUserEntered keeps later visits from initialising them again.
    if (SpecialEventProgression* p = CurrentProgression(); p && !p->hasUserEntered) {
        p->initStars(h->gettMaxLevels());
        p->hasUserEntered = true;
        p->save();
    }
    AddButtonToContest();
    if (SpecialEventProgressHandler* header = SpecialEventProgressHandler::instance) header->Refresh();
}

void SpecialEventsListManager::OnEnable() {
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [this] { DoUpdate(); });
}

void SpecialEventsListManager::OnDisable() { UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod); }

void SpecialEventsListManager::OnDestroy() {
    LevelLoader::RemoveOnSceneLoadedAction(m_sceneLoaded);
    m_sceneLoaded = 0;
    // ScrollTo's tween writes to the scroll content and has this object as its target, so it is
    // stopped here.
    engine::Tweens::Kill(this);
    // Another manager may already have registered itself, and its pointer must not be cleared.
    if (instance == this) instance = nullptr;
    OEventsListsManager::OnDestroy();
}

void SpecialEventsListManager::SpecialEvents() {
    auto& gm = QLN::GameManager::Instance();
    if (gm.fromIngame) gm.fromIngame = false;
    if (GameDatas::instance) GameDatas::instance->gameMode = GameMode::SpecialEvents;
    AddButtonToContest();
    // Logged even while the rows still wait. Update later calls AddButtonToContest directly, so
    // their arrival does not log a second showing.
    QLNFireBaseEvents::LogSpecialEventLevelSelect(GameAction::shown, "", SuperPrizeStars(), CollectedStars(),
                                                  QLNFireBaseEvents::GetSpecialEventName());
}

void SpecialEventsListManager::AddButtonToContest() {
    // Rows wait for the event's levels (the level count and every row's texts come from them).
    if (m_waitingForLevels) {
        Show(playNextButton, false);
        return;
    }
    OEventsListsManager::AddButtonToContest();
    engine::Log::Info("special event level list: " + std::to_string(MaxLevel()) + " levels");
    const int last = LastPlayed();
    const int max = MaxLevel();
    if (last >= max) C::LEVELSTARTSOURCE = "levelselect_replay";
    // With fresh stars the list opens on the level just played, where the stars fly from;
    // otherwise it opens on the next one. For last = 5 of 20 that is row 4 or row 5.
    const int row = inGameScore > 0 && last <= max ? last - 1 : last;
    // The opening window starts at the first level; the rows on screen at the opening
    // offset are bound too, not left empty until the first swipe.
    if (endVal < max && row + kRowsOnScreen > endVal) LoadEventDetails(1);
    // A last level of 0 with fresh stars would give row -1, hence the lower bound of 0.
    SetScrollOffsetY(static_cast<float>(std::max(0, row) * ButtonHeight));
    if (replayLevelsPatch) {
        const float k = Devices::IsIPhoneX() ? -120.0f : Devices::IsPhone() ? -60.0f : 120.0f;
        // Integer division: 15 levels give 7, which puts the patch 7 * ButtonHeight below k.
        const int half = Handler() ? Handler()->getMaxLevels() / 2 : 0;
        engine::RectTransform& rect = replayLevelsPatch->Rect();
        rect.anchoredPosition = {0, k - static_cast<float>(ButtonHeight * half)};
        rect.sizeDelta.y = 220;
        replayLevelsPatch->SetAsLastSibling();
    }
    // With every level played there is no next level to offer.
    Show(playNextButton, LevelsPlayedOfEvent() < max);
}

// Unlike AddButtonToContest this ignores inGameScore and goes back to the level just played, which
// is where ScrollTo starts from.
void SpecialEventsListManager::rePosition() {
    const int last = LastPlayed();
    const int row = last <= MaxLevel() ? last - 1 : last;
    SetScrollOffsetY(static_cast<float>(std::max(0, row) * ButtonHeight));
}

void SpecialEventsListManager::scrollToPos(float seconds) { StartRoutine(ScrollTo(seconds)); }

// Jumps to the level just played, waits, then slides to the next one in half the waiting time.
// With 0.3 seconds that is a 0.3 second pause and a 0.15 second slide.
engine::Routine SpecialEventsListManager::ScrollTo(float seconds) {
    rePosition();
    engine::Log::Info("scrollContent.offsetMin.y " +
                      std::to_string(scrollContent ? scrollContent->LocalRect().y : 0.0f));
    co_await engine::WaitSeconds(seconds);
    const int last = LastPlayed();
    // After the last level there is no further row to slide to, so the list stays where rePosition
    // put it.
    if (last >= MaxLevel() || !scrollContent) co_return;
    engine::RectTransform* content = scrollContent;
    engine::Tweens::DOValue(content->anchoredPosition.y, static_cast<float>(last * ButtonHeight), seconds * 0.5f,
                            [content](float y) { content->anchoredPosition.y = y; })
        .SetTarget(this);
}

void SpecialEventsListManager::AddStars(float /*seconds*/, int count) {
    // lastLevelPlayed is one ahead of the zero-based row: after level 5 the stars leave from row
    // 4. With nothing played, row 0 is used.
    const int level = std::max(LastPlayed() - 1, 0);
    engine::GameObject* row = PrefabPool[static_cast<size_t>(level % kPoolSize)];
    auto* button = row ? row->GetComponent<SpecialEventLevelUtility>() : nullptr;
    starsFlying = count;
    // Without a row, button or score patch the start position is the origin, and the animation
    // below is not started.
    starsFrom = button && button->scorePatch ? button->scorePatch->Rect().WorldPosition() : engine::Vec2{};
    if (auto* anim = gameObject().GetComponent<CurrencyTransactionAnim>(); anim && button && button->scorePatch)
        anim->StartAnimation(CurrencyType::Diamond, count, button->scorePatch, starBarPos, nullptr, nullptr);
}

engine::Rect SpecialEventsListManager::getInitialPosition(int levelIndex) const {
    // A negative index is taken as 0, since a negative modulo would index outside the pool. The
    // slot may hold another level if the wanted one has scrolled out of the bound rows.
    engine::GameObject* row = PrefabPool[static_cast<size_t>(std::max(0, levelIndex) % kPoolSize)];
    auto* button = row ? row->GetComponent<SpecialEventLevelUtility>() : nullptr;
    engine::RectTransform* rect = button ? button->getScorePatchRectTransform() : nullptr;
    return rect ? rect->WorldRect() : engine::Rect{};
}

void SpecialEventsListManager::expandContainerAfterComplete() {
    // Phones leave at once; only other devices rebuild the rows and scroll on.
    if (Devices::IsIPhoneX() || Devices::IsPhone()) return;
    AddButtonToContest();
    scrollToPos(0.3f);
}

void SpecialEventsListManager::Back() {
    if (!backButton || !backButton->ActiveSelf()) return;
    OEventsListsManager::Back();
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = gm.doOpenSpecialEvents = false;
    C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
}

// One press undoes one layer: the oops panel first, then the first open reward popup in the order
// below. The screen is left only when none of them is showing.
void SpecialEventsListManager::HandleBackButton() {
    if (OopsPanelShowing()) {
        HideOopsPanel();
        return;
    }
    if (auto* header = SpecialEventProgressHandler::instance) {
        if (header->megaRewardPopup && header->megaRewardPopup->shown) {
            header->megaRewardPopup->close();
            return;
        }
        if (header->megaRewardInfoPopup && header->megaRewardInfoPopup->shown) {
            header->megaRewardInfoPopup->close();
            return;
        }
        if (header->milestoneRewardPopup && header->milestoneRewardPopup->shown) {
            header->milestoneRewardPopup->close();
            return;
        }
    }
    if (!backButton || !backButton->ActiveSelf()) return;
    // Stars from the level just played are taken off the total: 30 collected with 3 fresh ones are
    // logged as 27.
    QLNFireBaseEvents::LogSpecialEventLevelSelect(GameAction::tap, "back_button", SuperPrizeStars(),
                                                  CollectedStars() - static_cast<float>(inGameScore),
                                                  QLNFireBaseEvents::GetSpecialEventName());
    auto& gm = QLN::GameManager::Instance();
    gm.fromIngame = gm.doOpenSpecialEvents = false;
    C::clickedOnSpecialEvent = false;
    gm.MainMenuScreenNum = 1;
    QLNFireBaseEvents::DisplaySpecialEventsSource = kBackSource;
    LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS);
}

void SpecialEventsListManager::SceneLoaded(const std::string& sceneName) {
    // Loads of other scenes are ignored and leave showFtue untouched, so the how-to-play popup
    // stays pending for this one.
    if (sceneName != Strings::SCENE_SPECIAL_EVENTS_LISTS) return;
    if (showFtue) {
        SpecialEventHowToPlayHandler::FTUESpecialEvent = true;
        C::SpecialEventSetProgression().HelpShown(true);
        QLNFireBaseEvents::LogHowToPlay(true, GameAction::shown, "", QLNFireBaseEvents::GetSpecialEventName(),
                                        GameScreen::auto_);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FTUE_SPECIAL_EVENT);
    }
    // Cleared after the first matching load, so a later one does not open the popup again.
    showFtue = false;
}

void SpecialEventsListManager::openInfoPopup() {
    QLNFireBaseEvents::LogHowToPlay(false, GameAction::shown, "", QLNFireBaseEvents::GetSpecialEventName(),
                                    GameScreen::levelselect);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FTUE_SPECIAL_EVENT);
}

void SpecialEventsListManager::OpenLastPlayedLevel() {
    if (!C::NetworkAvailable(true)) return;
    // Level indices start at 0, so the number of levels played is also the index of the next one.
    // With 20 levels, 7 played gives n = 7 and 20 played gives 19; an empty list gives 0.
    const int max = MaxLevel();
    // With every level played there is no next level: play next replays the last one.
    const int n = std::clamp(LevelsPlayedOfEvent(), 0, std::max(0, max - 1));
    // The base call comes first so that the selection written below is the one in force when
    // StartLevel runs.
    OEventsListsManager::OpenLastPlayedLevel();
    if (m_oopsPanel) m_oopsPanel->SetActive(false);
    if (GameDatas::instance) {
        // EventCount holds the position in the list, while SpecialEventID holds the id that
        // GetLevelOrder maps it to.
        GameDatas::instance->EventCount = std::to_string(n);
        GameDatas::instance->SpecialEventID = GameDataManager::GetLevelOrder(GameMode::SpecialEvents, n);
    }
    QLNPlayerState::SelectedEventID = GameDataManager::GetLevelOrder(GameMode::SpecialEvents, n);
    mainEventHeaderSprite = GetEventHeader(n, GameMode::SpecialEvents);
    QLNFireBaseEvents::TriggerSelectLevel("level_locked_popup", "unlocked", QLNPlayerState::SelectedEventID + 1);
    ShowLoadingPatch(true);
    QLN::GameManager::Instance().StartLevel([](bool) {});
}

// Tries sources from the most specific to the most general and returns the first sprite found: the
// base class, the level's own header, the replayed level's header, then the event banner.
std::shared_ptr<engine::Sprite> SpecialEventsListManager::GetEventHeader(int levelID, GameMode gameMode) {
    if (auto sprite = OEventsListsManager::GetEventHeader(levelID, gameMode)) return sprite;
    SpecialEventHandler* h = Handler();
    if (!h) return nullptr;
    if (auto own = Picture(h->getEventHeader(levelID))) return own;
    // A level replaying a style-diary or style-events level shows that level's header: the
    // actual level is the replayed event's id (0 for the first), the one its texts come from.
    const int actual = h->getActualLevelNumber(levelID);
    // 0 is a valid id here, so only negative values are ruled out. New-content events skip this
    // step and fall through to the banner.
    if (actual >= 0 && !SpecialEventHandler::IsNewContentOrNewLevelsEvent()) {
        const GameMode mode = h->isMultiplayerGame(levelID) ? GameMode::Multiplayer : GameMode::SinglePlayer;
        if (auto replayed = m_eventsHeaderReference.GetSprite(actual, mode)) return replayed;
    }
    return Picture(h->getSpecialEventBanner(h->selectedSpecialEventId));
}
