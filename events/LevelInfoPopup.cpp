/*
 * Builds and drives the brief shown before a level starts, and decides which prompts may accompany
 * it: feedback, rate-us, the PNS opt-in, chapter unlocks and special-event notices.
 * CreateInfoPopup reuses the live popup or builds one, gives ShowTip the start action, then lets
 * handlPopups pick the prompts unless the level is a replay. The start action waits in
 * OnCloseAction: the start path takes it out and runs it after a short delay, while the back path
 * drops it and destroys the popup. What was already asked or unlocked is kept in QLNGameConstants,
 * so the decisions depend on state that outlives the popup object.
 */
#include "events/LevelInfoPopup.h"

#include <exception>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/ServerTimeManager.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/OEventsListsManager.h"
#include "events/SpecialEventHandler.h"
#include "content/PNSManager.h"
#include "core/ServiceConfigs.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/LinkOpener.h"

using MyGame::GameMode;

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 440, 900, 1040};
// The rects inside the panel are measured from its lower left corner with y growing upward. They
// stack with gaps of 20: the description ends at 470 + 370 = 840, just under the name at 860, and
// the tip ends at 290 + 160 = 450, just under the description. Changing one height means moving
// its neighbours.
constexpr ui::Rect kName{50, 860, 800, 130};
constexpr ui::Rect kDescription{60, 470, 780, 370};
constexpr ui::Rect kTip{60, 290, 780, 160};
constexpr ui::Rect kStart{230, 80, 440, 150};
constexpr ui::Rect kClose{790, 930, 90, 90};  // the brief's own close button, inside its top corner
constexpr ui::Rect kRater{140, 600, 800, 720};
constexpr ui::Rect kRaterTitle{100, 520, 600, 130};  // clear of the close button in its corner
constexpr ui::Rect kRaterBody{50, 260, 700, 250};
constexpr ui::Rect kRateNow{40, 70, 340, 140};
constexpr ui::Rect kRateLater{420, 70, 340, 140};
constexpr ui::Rect kRaterClose{690, 610, 100, 100};
constexpr int kDrawAbove = 80;  // over the list, under the popup scene

constexpr const char* kPlayKey = "levelinfo_play";
constexpr const char* kRateTitleKey = "levelinfo_rateus_title";
constexpr const char* kRateBodyKey = "levelinfo_rateus_text";
constexpr const char* kRateNowKey = "levelinfo_rateus_now";
constexpr const char* kRateLaterKey = "levelinfo_rateus_later";
// Names the delayed call, so that a pending one can be cancelled before another is scheduled.
constexpr const char* kPnsInvoke = "actualPNSInit";
constexpr float kPnsDelay = 0.2f;

LevelInfoPopup& BuildPopupObject() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) scene = &engine::SceneManager::PersistentScene();
    engine::GameObject& root = scene->CreateObject("LevelInfoPopup");
    root.Rect().StretchToParent();
    root.sortingOrder = kDrawAbove;
    engine::Image& dimmer = ui::Dimmer(root);
    auto& back = dimmer.gameObject().AddComponent<engine::Button>();
    engine::GameObject& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    auto& name = ui::Text(panel, "EventName", kName, "", {68, ui::colors::kRose});
    auto& description = ui::Text(panel, "EventDescription", kDescription, "", {50});
    auto& tip = ui::Text(panel, "Tip", kTip, "", {42});
    auto& start = ui::TextButton(panel, "Start", kStart, kPlayKey);
    // The brief's close button leaves it as the back key does: back to the list, nothing started.
    auto& closeBrief = ui::IconButton(panel, "Close", kClose, "icon_close");

    // The rate-us question comes over the brief with a dimmer of its own.
    engine::GameObject& raterPanel = ui::DimmedPanel(root, "InternalAppRater", kRater);
    // The rater's dimmer belongs to the panel's parent, so the parent is what gets stored and
    // toggled; hiding the panel alone would leave the dimmer over the brief.
    engine::GameObject& rater = *raterPanel.Parent();
    ui::Label(raterPanel, "Title", kRaterTitle, kRateTitleKey, {60, ui::colors::kRose});
    ui::Label(raterPanel, "Body", kRaterBody, kRateBodyKey, {46});
    auto& rateNow = ui::TextButton(raterPanel, "RateNow", kRateNow, kRateNowKey, "button_green");
    auto& later = ui::TextButton(raterPanel, "Later", kRateLater, kRateLaterKey, "button_grey");
    auto& close = ui::IconButton(raterPanel, "Close", kRaterClose, "icon_close");
    rater.SetActive(false);

    // The widget pointers are filled in only after the component is added, so Awake must not rely
    // on them. It touches just Instance and the presence entry.
    auto& popup = root.AddComponent<LevelInfoPopup>();
    // Despite their names, both of these start the level: ShowTip wires the Start button and the
    // full-screen dimmer behind the panel to CloseAfterSomeTime. Leaving without starting goes
    // through closeBrief or the back key.
    popup.m_CloseButton = &start;
    popup.m_CloseButtonBack = &back;
    popup.internalAppRater = &rater;
    popup.m_EventName = &name;
    popup.m_EventDescription = &description;
    popup.m_Tip = &tip;
    LevelInfoPopup* p = &popup;
    rateNow.onClick.AddListener([p] { p->OnPressRateNow(); });
    later.onClick.AddListener([p] { p->OnClickLaterOrCloseRateUs(2); });
    close.onClick.AddListener([p] { p->OnClickLaterOrCloseRateUs(1); });
    closeBrief.onClick.AddListener([p] { p->handleDevicebackButon(); });
    return popup;
}

// Without game data the mode counts as single player, so callers need no null check of their own.
GameMode CurrentMode() { return GameDatas::instance ? GameDatas::instance->gameMode : GameMode::SinglePlayer; }

}  // namespace

// One shared set of queries, handed out by non-const reference: replacing a member changes what
// every later checkSpecialEventUnlock sees. With no handler instance the yes/no defaults answer
// false, which reads as "no event available".
LevelPromptChain::SpecialEventQueries& LevelPromptChain::SpecialEvents() {
    static SpecialEventQueries queries{
        .isSpecialEventAvailable =
            [] { return SpecialEventHandler::instance && SpecialEventHandler::instance->isSpecialEventAvailable(); },
        .getSpecialEventUnlockLevel = [] { return SpecialEventHandler::getSpecialEventUnlockLevel(); },
        .firstEventRunning =
            [] {
                const SpecialEventProgression* p =
                    SpecialEventHandler::instance ? SpecialEventHandler::instance->getFirstEventProgression() : nullptr;
                return p && p->isCurrentEventRunning();
            },
        .firstEventEndedNextNotStarted =
            [] {
                const SpecialEventProgression* p =
                    SpecialEventHandler::instance ? SpecialEventHandler::instance->getFirstEventProgression() : nullptr;
                return p && p->isEventCompletedAndNewEventNotStartedYet();
            },
        .isRewardAvailableToCollect =
            [] { return SpecialEventHandler::instance && SpecialEventHandler::instance->isRewardAvailableToCollect(); },
    };
    return queries;
}

void LevelInfoPopup::CreateInfoPopup(std::function<void()> a_OnClose) { CreateInfoPopup("", std::move(a_OnClose)); }

void LevelInfoPopup::CreateInfoPopup(const std::string& tip, std::function<void()> onClose, bool isReplay) {
    if (isReplay) isReplayed = true;
    // A popup whose level was started is not destroyed here, so the next brief may find it alive
    // and refill it rather than build a second one.
    if (!Instance) Instance = &BuildPopupObject();
    LevelInfoPopup* popup = Instance;
    popup->shownTip = tip;
    popup->ShowTip(std::move(onClose), true);
    // The replay flag silences the prompts for one brief only. It is cleared right after, or the
    // next ordinary level would lose its prompts too.
    if (!isReplayed) popup->handlPopups();
    isReplayed = false;
}

void LevelInfoPopup::Awake() {
    Instance = this;
    // The hook captures this, so the entry must be released before the object goes away; OnDestroy
    // and CloseButtonHandler both do so.
    m_presence.Set(ScreenClass::LevelInfoPopup, this, {.back = [this] { handleDevicebackButon(); }});
}

void LevelInfoPopup::OnDestroy() {
    // CloseButtonHandler clears Instance before the destruction, so a newer popup may already hold
    // the slot. Only the popup's own registration is wiped.
    if (Instance == this) Instance = nullptr;
    m_presence.Release();
}

void LevelInfoPopup::ShowTip(std::function<void()> a_OnClose, bool /*atStart*/) {
    OnCloseAction = std::move(a_OnClose);  // replaces: never a second start action
    // CloseAfterSomeTime leaves this flag set, so a reused popup would ignore its start buttons
    // unless it is cleared here.
    closing = false;
    isOpen = true;
    gameObject().SetActive(true);
    // Listeners are added on the first showing only; a reused popup would otherwise gather one
    // more on each button every time it is shown.
    if (!m_NotFirstTime) {
        if (m_CloseButton) m_CloseButton->onClick.AddListener([this] { CloseAfterSomeTime(); });
        if (m_CloseButtonBack) m_CloseButtonBack->onClick.AddListener([this] { CloseAfterSomeTime(); });
    }
    // The brief of the level being started.
    const GameMode mode = CurrentMode();
    if (mode == GameMode::SpecialEvents) {
        // The manager's texts for the level, the same the event's level list shows.
        if (m_EventName && m_EventDescription && GameDatas::instance && SpecialEventHandler::instance)
            SpecialEventHandler::instance->HandleEventsData(GameDatas::instance->contestId, *m_EventName,
                                                            *m_EventDescription);
    } else {
        // Multiplayer texts have keys of their own: event 12 reads "mp_eventname_12" there and
        // "eventname_12" in single player.
        const std::string prefix = mode == GameMode::Multiplayer ? "mp_" : "";
        const std::string id = std::to_string(QLNPlayerState::SelectedEventID);
        if (m_EventName) TextLocalization::GetText(prefix + "eventname_" + id, *m_EventName);
        if (m_EventDescription) TextLocalization::GetText(prefix + "eventdescription_" + id, *m_EventDescription);
    }
    if (m_Tip) m_Tip->text = shownTip;
    m_NotFirstTime = true;
}

// The feedback, rate-us and special-event thresholds are compared with this sum, so 3
// single-player and 2 multiplayer levels count as 5.
int LevelPromptChain::Total() { return QLNGameConstants::LevelsPlayed() + QLNGameConstants::MultiPlayerLevelsPlayed(); }

// Feedback has first claim, and the rate-us question is considered only when feedback did not
// open. The opt-in is held back by rate-us but not by feedback, and the unlock checks run only
// when neither was shown. The order matters because each step reads the flags set by the one
// before.
void LevelPromptChain::handlPopups() {
    isAppRaterShown = false;
    isFeedbackShown = false;
    openFeedbackPopup();
    const int total = Total();
    // With APP_RATER_LEVEL at 5 the question can come at totals 5 and 7, not at 6. Showing it at 5
    // stores 5, so reopening the brief at the same total gives 5 - 5 = 0 and stays quiet, while at
    // 7 the difference is 2 and it may be asked again, unless the player has already chosen to
    // rate.
    if (!isFeedbackShown && !QLNGameConstants::InternalAppRaterRateUsDone() && total > 0 &&
        (total == QLNGameConstants::APP_RATER_LEVEL() || total == QLNGameConstants::APP_RATER_LEVEL() + 2) &&
        total - QLNGameConstants::RateUseShownLevel() >= 2) {
        QLNGameConstants::RateUseShownLevel(total);
        // checkForChapterUnlock counts its calls in this same counter, so restarting it here keeps
        // that path from asking again soon after.
        QLNGameConstants::RateUsPopupCount(0);
        isAppRaterShown = true;
    }
    if (!isAppRaterShown) InitPNSPopup();
    if (isAppRaterShown) showAppRater();
    if (!isAppRaterShown && !isFeedbackShown) {
        if (m_options.chapterUnlock) InitUnlockChapter();
        checkSpecialEventUnlock();
    }
}

// The total must equal the feedback level exactly: with a level of 4, a brief opened at total 5 no
// longer asks. A non-empty FeedbackModified also rules it out.
void LevelPromptChain::openFeedbackPopup() {
    const int total = Total();
    if (QLNGameConstants::disableAutoFeedbackPopup || total == 0 || total != QLNGameConstants::AppFeedBackLevel() ||
        !QLNGameConstants::FeedbackModified().empty())
        return;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
    QLNGameConstants::FeedbackSource = m_options.source;
    QLNFireBaseEvents::DisplayFeedback(m_options.source, "shown", 0, 0, 0, "none");
    isFeedbackShown = true;
}

void LevelPromptChain::InitPNSPopup() {
    // Dropping the pending call first leaves at most one scheduled, with the delay counted from
    // the latest request.
    m_owner.CancelInvoke(kPnsInvoke);
    m_owner.Invoke(kPnsInvoke, kPnsDelay, [this] { actualPNSInit(); });
}

void LevelPromptChain::actualPNSInit() {
    try {
        // Checked when the delay has run out, not when the call was scheduled, so an activation in
        // between is respected. A player with no single-player level behind them is not asked.
        if (QLNGameConstants::LevelsPlayed() > 0 && !PNSManager::PNSActivated()) {
            QLNGameConstants::PNSPopupShown = true;
            PNSManager::TryInitiatingPNS();
        }
    } catch (const std::exception& e) {
        // A failing opt-in is only logged; the brief and the other prompts carry on.
        engine::Log::Error(std::string(m_options.pnsError) + e.what());
    }
}

void LevelPromptChain::showAppRater() {
    if (internalAppRater) internalAppRater->SetActive(true);
    isAppRaterShown = true;
    // Showing the question reopens it: done and later are both reset, and the player's answer sets
    // one of them again.
    QLNGameConstants::InternalAppRaterRateUsDone(false);
    QLNGameConstants::IsRateUsLater(false);
    QLNGameConstants::isAppraterShownforSession = true;
    QLNGameConstants::AppRatorShown = true;
    // Raised before the event is sent, so the report includes this showing: a stored 2 is reported
    // as 3. The later tap events then carry the same number.
    QLNGameConstants::RateUs_Count(QLNGameConstants::RateUs_Count() + 1);
    QLNFireBaseEvents::DisplayCustomRateUsPopup("shown", "none", QLNGameConstants::RateUs_Count(), m_options.source);
}

void LevelPromptChain::OnPressRateNow() {
    // Offline, the panel stays open and the done mark is not set, so the player can press again
    // once connected. The tap is reported either way.
    if (QLNGameConstants::NetworkAvailable(false)) {
        QLNGameConstants::InternalAppRaterRateUsDone(true);
        // Saved before the link opens, because that may put the app in the background, where the
        // answer could be lost.
        GameDataManager::SavePlayerData();
        if (QLNGameConstants::RATE_US_CONFIG && QLNGameConstants::RATE_US_CONFIG->Android)
            ui::OpenLink(*QLNGameConstants::RATE_US_CONFIG->Android);
        if (internalAppRater) internalAppRater->SetActive(false);
    } else {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
    }
    QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", "rate_now", QLNGameConstants::RateUs_Count(), m_options.source);
}

// Button_No picks the reported name: 1 is "close", 2 "later", 3 "device_back". Any other number
// still hides the panel and records the postponement, but sends no event.
void LevelPromptChain::OnClickLaterOrCloseRateUs(int Button_No) {
    if (internalAppRater) internalAppRater->SetActive(false);
    QLNGameConstants::IsRateUsLater(true);
    QLNGameConstants::RateUsLaterPressedTime(ServerTimeManager::NOW());
    const char* name = Button_No == 1 ? "close" : Button_No == 2 ? "later" : Button_No == 3 ? "device_back" : nullptr;
    if (name)
        QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", name, QLNGameConstants::RateUs_Count(), m_options.source);
}

void LevelPromptChain::InitUnlockChapter() {
    const GameMode mode = CurrentMode();
    const int via = QLNGameConstants::MultiplayerUnlockViaLevel();
    // Opens multiplayer from the single-player side, once. With via at 5, both the selected event
    // id and the levels played must have reached 5, and no multiplayer level may have been played
    // yet.
    if (QLNGameConstants::MultiPlayerUnlockedShown() == 0 && QLNGameConstants::MultiPlayerLevelsPlayed() <= 0 &&
        mode == GameMode::SinglePlayer && QLNPlayerState::SelectedEventID >= via &&
        QLNGameConstants::LevelsPlayed() >= via) {
        QLNFireBaseEvents::unlockChapterButton("shown", "none");
        int eventCount = 0;
        try {
            // EventCount is text, and std::stoi throws when it is empty or not a number. The count
            // then falls back to 0 and chapter 1 is reported; "12" is reported as 13.
            eventCount = GameDatas::instance ? std::stoi(GameDatas::instance->EventCount) : 0;
        } catch (const std::exception&) {
            eventCount = 0;
        }
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_EVENTS, eventCount + 1);
        QLNFireBaseEvents::LogUnlock_chapter("MP");
        QLNGameConstants::MultiPlayerUnlocked(1);
        QLNGameConstants::MultiPlayerUnlockedShown(1);
        if (QLNGameConstants::WinnerUnlockViaMultiplayer() == 1) QLNGameConstants::WinnerUnlocked(true);
        isMultiplayerUnlocked = true;
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_EVENT);
        return;
    }
    // The reverse direction, from multiplayer to single player. A threshold of 0 turns it off;
    // without that test, 0 would be met at once.
    const int spVia = QLNGameConstants::SinglePlayeUnlockViaLevel();
    if (QLNGameConstants::SinglePlayerUnlocked() != 1 && spVia != 0 && mode == GameMode::Multiplayer &&
        QLNGameConstants::MultiPlayerLevelsPlayed() >= spVia) {
        const int contestId = GameDatas::instance ? GameDatas::instance->contestId : 0;
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_DIARY, contestId + 1);
        QLNGameConstants::SinglePlayerUnlocked(1);
        // Set for this unlock as well: checkSpecialEventUnlock reads the flag as "an unlock panel
        // has just opened", whichever mode was unlocked.
        isMultiplayerUnlocked = true;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_DIARY);
    }
}

void LevelPromptChain::checkSpecialEventUnlock() {
    if (m_options.chapterUnlock && isMultiplayerUnlocked) {  // an unlock panel is open; its closing asks again
        // The flag holds back one call only, so the next check goes through to the special-event
        // tests.
        isMultiplayerUnlocked = false;
        return;
    }
    SpecialEventQueries& se = SpecialEvents();
    auto& set = QLNGameConstants::SpecialEventSetProgression();
    const bool available = se.isSpecialEventAvailable();
    const bool specialMode = CurrentMode() == GameMode::SpecialEvents;
    const int total = Total();
    const int unlockLevel = se.getSpecialEventUnlockLevel();
    // With an unlock level of 10 and a total of 12, a player outside the special mode gets this
    // notice once. Its panel depends on whether the first event is running or still to come.
    if (!set.unlockPopUpShown && available && total >= unlockLevel && !specialMode) {
        set.unlockPopUpShown = true;
        // Feedback and the chapter unlocks use the same popup scene, so what it holds is unloaded
        // before the new panel goes in.
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, se.firstEventRunning()
                                                                 ? Strings::POPUP_UNLOCKED_SPECIAL_EVENT
                                                                 : Strings::POPUP_UNLOCKED_COMING_SOON_SPECIAL_EVENT);
        return;
    }
    // The end notice waits until no reward is left to collect, and appears only in special-event
    // mode between one event's end and the next one's start.
    if (specialMode && available && !set.endPopupShown && !se.isRewardAvailableToCollect() &&
        se.firstEventEndedNextNotStarted()) {
        set.endPopupShown = true;
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_END_SPECIAL_EVENT);
        return;
    }
    // The level is reached but no event is available: the unlock is only reported, once.
    // unlockPopUpShown stays false, so the notice can still appear when an event arrives.
    if (!set.unlockPopUpShown && !available && total >= unlockLevel && !specialMode &&
        QLNGameConstants::TriggeredUnlockSpecialEvent() == 0) {
        GAHelper::UserProperty("unlock_special_event", 1);
        QLNGameConstants::TriggeredUnlockSpecialEvent(1);
        QLNFireBaseEvents::SpecialEventUnlock("levelend", "chapter_locked", "chapter", "none", 0, "none", true);
    }
}

void LevelPromptChain::checkForChapterUnlock() {
    isAppRaterShown = false;
    if (!QLNGameConstants::InternalAppRaterRateUsDone()) {
        QLNGameConstants::RateUsPopupCount(QLNGameConstants::RateUsPopupCount() + 1);
        const int total = Total();
        // Here the calls are counted, not the level matched. With APP_RATER_LEVEL at 5, the fifth
        // call asks if the total is at least 2 above the last showing. If it is 9 against 8, the
        // counter keeps its value, and the sixth call at total 10 asks instead.
        if (QLNGameConstants::RateUsPopupCount() >= QLNGameConstants::APP_RATER_LEVEL() &&
            total - QLNGameConstants::RateUseShownLevel() >= 2) {
            QLNGameConstants::RateUseShownLevel(total);
            QLNGameConstants::RateUsPopupCount(0);
            isAppRaterShown = true;
        }
    }
    // A rate-us panel decided here is shown; the opt-in and the unlocks still run, so the
    // decision never silently swallows them.
    if (isAppRaterShown) showAppRater();
    InitPNSPopup();
    if (m_options.chapterUnlock) InitUnlockChapter();
    checkSpecialEventUnlock();
}

bool LevelPromptChain::RateUsPanelShowing() const { return internalAppRater && internalAppRater->ActiveSelf(); }

void LevelInfoPopup::CloseAfterSomeTime() {
    // A second tap during the delay is ignored, so only one start is ever pending per showing.
    if (closing) return;
    closing = true;
    StartRoutine(StartAfterDelay());
}

engine::Routine LevelInfoPopup::StartAfterDelay() {
    // delayClose is in milliseconds: 300 waits 0.3 seconds. The cast comes before the division so
    // that a fraction is not cut to 0. Leaving by the back key during the wait stops this routine,
    // and the level does not start.
    co_await engine::WaitSecondsRealtime(static_cast<float>(delayClose) / 1000.0f);
    Close();
}

void LevelInfoPopup::Close() {
    isOpen = false;
    if (auto action = std::move(OnCloseAction)) {
        // Emptied before the call, since a moved-from std::function has no guaranteed state.
        // Clearing it afterwards would wipe a new action if the call opened the next brief.
        OnCloseAction = nullptr;
        action();
    }
    // Sent after the action has run, and also when there was none, so the report reads the level
    // state as the action left it.
    TriggerFirebase();
}

void LevelInfoPopup::TriggerFirebase() {
    const bool ftueDone = QLNGameConstants::FTUEStartLevel() == 1;
    const std::string source = ftueDone ? QLN::GameManager::Instance().startLevelEventSource : "ftue";
    const int level = QLN::GameManager::GetCurrentLevel();
    // Name keys count from 0 while levels count from 1: level 7 reads "eventname_6".
    const std::string levelName = TextLocalization::GetText("eventname_" + std::to_string(level - 1));
    std::string eventName = levelName;
    if (CurrentMode() == GameMode::SpecialEvents && GameDatas::instance) eventName = GameDatas::instance->eventName;
    const std::string tag = GameDatas::instance ? GameDatas::instance->_tagText : "";
    QLNFireBaseEvents::StartLevel(QLNFireBaseEvents::ChapterName(), source, level, eventName, tag,
                                  QLNPlayerState::SessionCount);
    // The first start is reported a second time as a tutorial step, with LevelsPlayed 0 giving
    // level 1. Setting FTUEStartLevel to 1 ends this, and later starts name their real source
    // instead of "ftue".
    if (!ftueDone) {
        QLNFireBaseEvents::FTUE_Level("start_ftue_level", QLNGameConstants::LevelsPlayed() + 1, levelName,
                                      "levelselect");
        QLNGameConstants::FTUEStartLevel(1);
    }
}

// The key goes to whatever lies on top: the rate-us panel, then the popup scene, then the brief
// itself. False means the brief was not open and the key was not used.
bool LevelInfoPopup::handleDevicebackButon() {
    if (!isOpen) return false;
    if (RateUsPanelShowing()) {
        OnClickLaterOrCloseRateUs(1);
        return true;
    }
    if (ScreenPresence::IsPresent(ScreenClass::PopUp)) {
        // A popup without a back hook still uses up the key; otherwise one press would close the
        // brief beneath it.
        if (const BackHooks* hooks = ScreenPresence::Hooks(ScreenClass::PopUp); hooks && hooks->back) hooks->back();
        return true;
    }
    CloseButtonHandler("devicebackButton");
    return true;
}

void LevelInfoPopup::CloseButtonHandler(const std::string& buttonName) {
    QLNFireBaseEvents::DisplayLevelInfoPopup("tap", buttonName, "level_select");
    // The level list's loading patch is lifted, because the player returns to the list instead of
    // moving on to the level.
    if (OEventsListsManager* list = OEventsListsManager::ListOfCurrentMode()) list->ShowLoadingPatch(false);
    isOpen = false;
    OnCloseAction = nullptr;
    // Delayed calls and the start routine are stopped before the object goes, so nothing fires for
    // a level the player has backed out of.
    CancelInvoke();
    StopAllRoutines();
    // Cleared at once and not left to OnDestroy, so a brief requested right afterwards builds a
    // fresh popup instead of reusing one that is on its way out.
    if (Instance == this) Instance = nullptr;
    m_presence.Release();
    engine::GameObject::Destroy(&gameObject());
}

// The same clock that stamps RateUsLaterPressedTime, so the two values can be compared directly.
int64_t LevelPromptChain::getCurrentEpochTime() { return ServerTimeManager::NOW(); }
