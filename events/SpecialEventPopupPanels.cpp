/*
 * Fills the special-event popups with text, logs what is shown and tapped, and carries out their
 * buttons. A panel builds its text when it is enabled: a localized text is fetched by key, its
 * numbered marks are filled and Show writes the result into the "Body" label. The countdown panels
 * repeat this on a timer until they are disabled. Event data comes through the handler's instance,
 * which may be absent, so each use checks it. Buttons that lead on set their flags in the shared
 * game state before they load the next scene.
 */
#include "events/SpecialEventPopupPanels.h"

#include <string>
#include <utility>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "core/SpecialEventProgression.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

constexpr const char* kTimerTag = "SpecialEventCountdown";

// Puts value into every "{n}" of text.
std::string Fill(std::string text, int n, const std::string& value) {
    const std::string mark = "{" + std::to_string(n) + "}";
    // The search goes on behind the inserted value, so a value that itself contains the mark
    // cannot loop for ever. With n 0 and value "5", "{0} levels" becomes "5 levels".
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// The super prize's first diamond and coin payouts of the selected event (0 when none).
std::string SuperPrizeText(const std::string& key) {
    // Both stay 0 without a handler or a super prize, so the text is still complete.
    int diamonds = 0, coins = 0;
    if (SpecialEventHandler* h = SpecialEventHandler::instance) {
        if (auto mega = h->getMegaReward()) {
            diamonds = mega->GetRewarValue(static_cast<int>(EventRewardType::Dimonds));
            coins = mega->GetRewarValue(static_cast<int>(EventRewardType::Coins));
        }
    }
    // Diamonds go into {0} and coins into {1}, so a translation may place them in either order.
    return Fill(Fill(TextLocalization::GetText(key), 0, std::to_string(diamonds)), 1, std::to_string(coins));
}

// A panel without a body label is skipped quietly; the text stays in the panel's own field.
void Show(SpecialEventPopupPanel& panel, const std::string& text) {
    if (engine::Label* body = panel.BodyLabel()) body->text = text;
}

constexpr const char* kLockedContinueSource = "se_chapter_locked_popup";

std::string LockState() {
    // Tells whether the unlock popup has been shown before, not whether the event is open at this
    // moment.
    return QLNGameConstants::SpecialEventSetProgression().unlockPopUpShown ? "unlocked" : "locked";
}

// Where the unlocked popup was opened from, for its analytics.
std::string UnlockedSource() { return GameDatas::isMultiplayer() ? "Opponent Search" : "Level info"; }

std::string SpecialEventsChapter() { return QLNFireBaseEvents::GameModeEventName(GameMode::SpecialEvents); }

}  // namespace

void SpecialEventPopupPanel::Close() { UnloadPopup(); }

void SpecialEventPopupPanel::UnloadPopup() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }

engine::Label* SpecialEventPopupPanel::BodyLabel() {
    engine::GameObject* body = gameObject().Find("Body");
    if (!body) return nullptr;
    // The panel writes the text itself; the key binding would put the design text back.
    if (auto* binding = body->GetComponent<TextLocalize>()) binding->SetEnabled(false);
    return body->GetComponent<engine::Label>();
}

// ---- locked ----

std::pair<std::string, int> SpecialEventsLockedHandler::UnlockLine(int remaining, int threshold) {
    // With a threshold of 10, 10 remaining means nothing is played yet and gives the "play X"
    // line; 4 gives the "X more" line with 4; 1 gives the single-level line. Zero or less also
    // ends in that last line, with the count fixed at 1. A threshold of 1 with 1 remaining takes
    // the first line.
    if (remaining == threshold) return {kPlayXLevels, remaining};
    if (remaining > 1) return {kPlayXMoreLevels, remaining};
    return {kPlayOneMoreLevel, 1};
}

// The shared flag is up for as long as the popup is enabled; OnDisable takes it down.
void SpecialEventsLockedHandler::OnEnable() {
    QLNGameConstants::isShowingSpecialEventLockedPopup = true;
    const int threshold = SpecialEventHandler::getSpecialEventUnlockLevel();
    const auto [key, count] = UnlockLine(SpecialEventHandler::UnlockLevelRemain(), threshold);
    unlockTextSpecialEvent = Fill(TextLocalization::GetText(key), 0, std::to_string(count));
    detailsText = SuperPrizeText(kDescription);
    // The hub is tested first, so it wins even if the last game was multiplayer. The result is
    // kept, so both buttons report the same source as the showing did.
    playNowSource = links.HubUp()                ? "se_chapter_locked_popup_home"
                    : GameDatas::isMultiplayer() ? "se_chapter_locked_popup_mp_levelend"
                                                 : "se_chapter_locked_popup_sp_levelend";
    Show(*this, unlockTextSpecialEvent + "\n\n" + detailsText);
    QLNFireBaseEvents::LogSpecialEventLockPopup(GameAction::shown, LockState(), playNowSource, "",
                                                QLNFireBaseEvents::GetSpecialEventName());
}

void SpecialEventsLockedHandler::OnDisable() { QLNGameConstants::isShowingSpecialEventLockedPopup = false; }

// Closes the popup first, then plays on. A last mode other than the two handled here ends with the
// popup closed.
void SpecialEventsLockedHandler::onClickContinueSpecialEventUnlock() {
    QLNFireBaseEvents::LogSpecialEventLockPopup(GameAction::tap, LockState(), playNowSource, "play_stylediary",
                                                QLNFireBaseEvents::GetSpecialEventName());
    UnloadPopup();
    // Play on in the mode last played: its next level on the result screen, its list from the hub.
    const GameMode mode = QLNGameConstants::GetLastPlayedData().gameMode;
    if (mode != GameMode::Multiplayer && mode != GameMode::SinglePlayer) return;
    // Called through a copy: a screen that goes during the call empties its part meanwhile.
    const Links live = links;
    // The result screen's own next step is used only when that screen is current and has supplied
    // it. Otherwise an open hub is used, and with neither the tap only closes the popup.
    if (LevelLoader::CurrentScene == Strings::SCENE_SCORE_SCENE && live.resultsNext) {
        live.resultsNext();
    } else if (live.HubUp()) {
        if (mode == GameMode::Multiplayer) live.openStyleEvents(kLockedContinueSource);
        else live.openStyleDiary(kLockedContinueSource);
    }
}

void SpecialEventsLockedHandler::onClickCloseSpecialEventLocked() {
    QLNFireBaseEvents::LogSpecialEventLockPopup(GameAction::tap, LockState(), playNowSource, "close",
                                                QLNFireBaseEvents::GetSpecialEventName());
    UnloadPopup();
}

// ---- unlocked ----

void SpecialEventUnlockedHandler::OnEnable() {
    const std::string source = UnlockedSource();
    QLNFireBaseEvents::LogUnlock_chapter("SE");
    QLNFireBaseEvents::LogDisplayCongratulationPopup("shown", "chapter", SpecialEventsChapter(), source, "",
                                                     QLNFireBaseEvents::GetSpecialEventName());
    // The user property and the unlock event are sent once: the stored value is 0 until the first
    // showing and is set to 1 here. The two display events above go out at every showing.
    if (QLNGameConstants::TriggeredUnlockSpecialEvent() == 0) {
        GAHelper::UserProperty("unlock_special_event", 1);
        QLNGameConstants::TriggeredUnlockSpecialEvent(1);
        QLNFireBaseEvents::SpecialEventUnlock(source, "chapter_locked", "chapter", "none", 0, "none", false);
    }
    unlockText = SuperPrizeText(kUnlockedMessage);
    Show(*this, unlockText);
}

void SpecialEventUnlockedHandler::OnClickLetsPlaySpecialEventUnlocked() {
    LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
    const std::string source = UnlockedSource();
    QLNFireBaseEvents::LogDisplayCongratulationPopup("tap", "chapter", SpecialEventsChapter(), source,
                                                     "let\u2019s play", QLNFireBaseEvents::GetSpecialEventName());
    QLNFireBaseEvents::LogSelectContent("unlocked", QLNFireBaseEvents::ChapterEventName(GameMode::SpecialEvents),
                                        source, 1, "tap");
    QLNFireBaseEvents::DisplaySpecialEventsSource = std::string("congratulation_popup_specialevent") +
                                                    (GameDatas::isMultiplayer() ? "_Opponent_Search" : "_Level_info");
    QLN::GameManager& gm = QLN::GameManager::Instance();
    // The flags that would open the other two modes are cleared and the special-event one is set
    // before the main menu is loaded, so just this one is pending when the menu starts.
    gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    QLNGameConstants::clickedOnStyleEvent = QLNGameConstants::clickedOnStyleDiary = false;
    gm.doEnterSpecialEvent = true;
    UnloadPopup();
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_LEVEL_INFO);
}

// Unlike the play button, this leaves the opening flags and the current scene as they are.
void SpecialEventUnlockedHandler::OnClickCloseSpecialEventUnlocked() {
    LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
    QLNFireBaseEvents::LogDisplayCongratulationPopup("tap", "chapter", SpecialEventsChapter(), UnlockedSource(),
                                                     "close", QLNFireBaseEvents::GetSpecialEventName());
    UnloadPopup();
}

// ---- the two countdowns ----

std::string SpecialEventCountdownPanel::CountdownText(const std::string& prefixKey) {
    // Stays empty without a handler or a progression, so the panel then shows the prefix alone.
    std::string left;
    if (SpecialEventHandler* h = SpecialEventHandler::instance)
        if (const SpecialEventProgression* p = h->getCurrentEventProgression())
            left = p->getRemainingTimeForNextEventStart();
    return TextLocalization::GetText(prefixKey) + left;
}

// The first refresh is immediate, so the panel never opens with its design text; the timer then
// repeats it every second. The timer's callback captures this, so it must be cancelled before the
// panel goes.
void SpecialEventCountdownPanel::OnEnable() {
    Refresh();
    engine::Invoker::InvokeRepeating(this, kTimerTag, 0.1f, 1.0f, [this] { Refresh(); });
}

// Needs the same owner and tag as the start of the timer, or the refresh would go on.
void SpecialEventCountdownPanel::OnDisable() { engine::Invoker::Cancel(this, kTimerTag); }

void SpecialEventUnlockedComingSoonHandler::updateComingSoonTimer() {
    comingSoonTextSpecialEventUnlock = CountdownText(kPrefix);
    Show(*this, comingSoonTextSpecialEventUnlock);
}

void SpecialEventEndHandler::OnEnable() {
    // The banner is taken before the base call, because that call refreshes the panel at once and
    // starts the timer.
    if (SpecialEventHandler* h = SpecialEventHandler::instance) specialEventEndedBanner = h->getSpecialEventBanner(0);
    SpecialEventCountdownPanel::OnEnable();
}

void SpecialEventEndHandler::updateEndScreenTimerSpecialEvents() {
    SpecialEventEndScreenTimer = CountdownText(kPrefix);
    Show(*this, SpecialEventEndScreenTimer);
}

void SpecialEventEndHandler::onClickOkaySpecialEventEnded() {
    QLN::GameManager::Instance().doOpenSpecialEvents = false;
    QLNGameConstants::clickedOnStyleEvent = false;
    UnloadPopup();
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
}

// Closing counts as agreeing: it also clears the flags and returns to the main menu.
void SpecialEventEndHandler::closeEndPopup() { onClickOkaySpecialEventEnded(); }

// ---- enter and how to play ----

void SpecialEventEnterPopupHandler::onEnterSpecialEventClicked() {
    // The popup goes first, so it does not cover the progress panel or a prompt that EnterEvent
    // may bring up.
    UnloadPopup();
    if (SpecialEventHandler* h = SpecialEventHandler::instance) h->EnterEvent(true);
}

// Reads the first-time flag before clearing it, so the first tap is logged as "auto" and later
// ones as "levelselect". Both buttons come through here, so either of them ends the first-time
// state.
void SpecialEventHowToPlayHandler::TakeSource(const std::string& buttonName) {
    const bool firstTime = FTUESpecialEvent;
    source = firstTime ? "auto" : "levelselect";
    QLNFireBaseEvents::LogHowToPlay(firstTime, GameAction::tap, buttonName, QLNFireBaseEvents::GetSpecialEventName(),
                                    firstTime ? GameScreen::auto_ : GameScreen::levelselect);
    FTUESpecialEvent = false;
}

void SpecialEventHowToPlayHandler::onSpecialEventHowToPlayButtonGotIt() {
    TakeSource("got_it");
    UnloadPopup();
}

void SpecialEventHowToPlayHandler::onSpecialEventHowToPlayButtonClose() {
    TakeSource("close");
    UnloadPopup();
}
