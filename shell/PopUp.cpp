/*
 * Fills the popup scene with one panel chosen by name and carries out what its buttons ask. Awake
 * registers the component and its back-key handler, then Start calls activatePanel, which compares
 * the requested name with the known ones and shows the match. Panels shown through SetActivePanel
 * are also kept in m_currentActivePanel, the pointer that the back key and the closing transitions
 * work on. Button handlers mostly set the global game mode and navigation flags, unload the scene
 * and pass control to whichever screen instance is loaded. The coin unlocks share one payment
 * step, and their follow-up navigation runs only when it succeeds.
 */
#include "shell/PopUp.h"

#include <exception>
#include <random>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DefaultValues.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/Strings.h"
#include "economy/NewUpdateDiamondPanel.h"
#include "economy/PopUpPayments.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "events/LevelInfoPopup.h"
#include "scoring/ScoreHandlerScript.h"
#include "services/Feedback.h"
#include "services/GooglePlus.h"
#include "shell/BackButtonScript.h"
#include "shell/MainMenuScript.h"
#include "styling/InGameScript.h"
#include "ui/ChangeFont.h"
#include "ui/LevelLoader.h"
#include "ui/PopUpTexts.h"
#include "ui/PopupTransaction.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "ui/ScreenKit.h"
#include "ui/LinkOpener.h"

namespace {

// Analytics names of the panels' own events.
constexpr const char* kInsufficientCurrencyEvent = "display_insufficient_currency_popup";
constexpr const char* kSufficientCurrencyEvent = "display_sufficient_currency_popup";
constexpr const char* kNotEnoughCoinsEvent = "not_enough_coins_popup";
constexpr const char* kGracePlayEvent = "graceplay_popup";
constexpr const char* kClaimBonusEvent = "claim_bonus";
constexpr const char* kMultiplayerLockSource = "multiplayer_lock_popup";
constexpr const char* kHomeScreenSource = "home_screen";
constexpr const char* kGracePlayShownKey = "GRACEPLAY_SHOWN";
constexpr const char* kFirstStyleDiaryKey = "FirstStyleDiary";
constexpr const char* kStoreSourceVoting = "locked_popup_vt";
constexpr const char* kStoreSourceStyleEvents = "locked_popup_se";

// Localisation keys the panels fill in from code.
constexpr const char* kUnlockCoinsKey = "unlockstyleevent";
constexpr const char* kLockedLevelsKey = "Locked_Popup_text1";
constexpr const char* kLockedBodyKey = "Locked_Popup_text";
constexpr const char* kDiaryLevelsKey = "notenoughcoin";
constexpr const char* kCoinsNotEnoughKey = "coinsnotenough";
constexpr const char* kStyleEventsHeadingKey = "multiplayer";
constexpr const char* kStyleDiaryHeadingKey = "stylediary_ingame";
constexpr const char* kWinnerUnlockKey = "popup_unlock_winner";

// Resets six flags across two owners. Callers that want a destination must raise their own flag
// after this call, because a flag set earlier would be wiped here.
void ClearNavigationFlags() {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = false;
    QLNGameConstants::clickedOnStyleEvent = QLNGameConstants::clickedOnStyleDiary = false;
}

void SetGameMode(GameMode mode) {
    if (GameDatas::instance) GameDatas::instance->gameMode = mode;
}
// contestId counts from 0 while the logged level counts from 1: a contestId of 4 is reported as
// level 5, and with no GameDatas the result is 1.
int ContestLevel() { return (GameDatas::instance ? GameDatas::instance->contestId : 0) + 1; }
// The text count and the numeric id are reset as a pair, so both point at the first level and
// ContestLevel gives 1 afterwards.
void ResetLevelChoice() {
    if (!GameDatas::instance) return;
    GameDatas::instance->EventCount = "0";
    GameDatas::instance->contestId = 0;
}

void UnloadPopUp() { LevelLoader::UnloadAdditive(Strings::SCENE_POPUP); }
void LoadMainMenu() { LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO); }

// The insufficient-currency event of the not-enough-coins panel's buttons.
void LogInsufficientCurrency(const char* buttonName) {
    // The parameters of one event are sent call by call, and only the last call passes true. Keep
    // that call last when adding a parameter; the other event groups in this file follow the same
    // pattern.
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "content_name", QLNFireBaseEvents::STYLE_DIARY, false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "level", ContestLevel(), false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "action", "tap", false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "button_name", buttonName, false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "source", kMultiplayerLockSource, true);
}

// The follow-ups that come from outside run guarded: a failure there is logged, the popup
// has already done its part.
void Guarded(const char* what, const std::function<void()>& fn) {
    // Nothing thrown by fn leaves this function, so the caller's next lines still run. An empty
    // std::function is covered too: calling it throws std::bad_function_call, which the first
    // handler logs.
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(PopUp::DEBUG_TAG) + what + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(PopUp::DEBUG_TAG) + what + ": unknown error");
    }
}

// Submits the look on the styling screen, if it is open; failures are ignored.
void SubmitLookIfStyling() {
    // Without a styling screen there is nothing to submit, and the callers carry on as usual. The
    // lambda reads the instance again when it runs, which is immediately, inside Guarded.
    if (!InGameScript::instance) return;
    Guarded("submit", [] { InGameScript::instance->SubmitFromSignIn(); });
}

}  // namespace

void PopUp::Awake() {
    instance = this;
    m_presence.Set(ScreenClass::PopUp, this, {.back = [this] { OnBackButtonHandler(); }});
}

void PopUp::OnDestroy() {
    // Another popup may already have registered itself in Awake before this one is destroyed, for
    // example when UnlockForCoins replaces one popup with the next. Clearing the pointer without
    // the comparison would then wipe out the newer one.
    if (instance == this) instance = nullptr;
    m_presence.Release();
}

void PopUp::Start() {
    // An empty count becomes "0" before any panel is built, so later code that reads it as a
    // number finds a digit.
    if (GameDatas::isMultiplayer() && GameDatas::instance->EventCount.empty()) GameDatas::instance->EventCount = "0";
    activatePanel();
    if (!dimmer) return;
    // The dimmer follows what is really showing, not the requested name. It must be worked out
    // after activatePanel, and it skips itself in the loop, since an active dimmer would otherwise
    // count as a panel and stay on for good.
    bool anyShown = false;
    for (engine::GameObject* child : gameObject().Children())
        if (child != dimmer && child->ActiveSelf()) anyShown = true;
    dimmer->SetActive(anyShown);
}

void PopUp::SetActivePanel(engine::GameObject* panel) {
    // Recording matters as much as showing: OnBackButtonHandler and CloseWithTransition look only
    // at this pointer. A panel shown with plain ui::Show leaves it as it was, so after a fresh
    // load the back key does nothing for that panel.
    m_currentActivePanel = panel;
    ui::Show(panel);
}

void PopUp::activatePanel() {
    std::string name = LevelLoader::activePanel;
    engine::Log::Info(std::string(DEBUG_TAG) + "activatePanel: " + name);
    // Only the local copy gets the default. LevelLoader::activePanel stays empty, and that is what
    // handlers comparing against it later will see.
    if (name.empty()) name = kDefaultNotice;
    const auto language = QLNPlayerState::CurrentLanguage();
    // Switches on the label's ChangeFont component, and only for Hindi. A missing label or a label
    // without that component is skipped, leaving its font alone.
    auto hindiFont = [language](engine::Label* label) {
        if (language != MyGame::Languages::Hindi || !label) return;
        if (auto* font = label->gameObject().GetComponent<ChangeFont>()) font->SetEnabled(true);
    };

    // The first matching name wins and the chain has no final else. An unknown name therefore
    // shows nothing and records nothing, and Start then hides the dimmer.
    if (name == Strings::POPUP_UNLOCK_STYLE_DIARY) ShowUnlockPanel(true);
    else if (name == Strings::POPUP_UNLOCK_STYLE_EVENT) ShowUnlockPanel(false);
    else if (name == Strings::POPUP_NOT_ENOUGH_COIN) ShowNotEnoughCoin();
    else if (name == Strings::POPUP_LEVEL_BONUS) ShowLevelBonus();
    else if (name == Strings::POPUP_GRACEPLAY) {
        GAHelper::LogFireBaseEvent(kGracePlayEvent, "popup_shown", "1", true);
        // The mark is written when the panel is shown, not when it is dismissed, so it is set even
        // if the player leaves without pressing a button.
        engine::Prefs::SetInt(kGracePlayShownKey, 1);
        SetActivePanel(gracePlayPanel);
    } else if (name == Strings::POPUP_NOT_ENOUGH_SPACE) SetActivePanel(NotEnoughSpace);
    else if (name == Strings::POPUP_DOWNLOAD_TIMEOUT) SetActivePanel(downloadTimeout);
    else if (name == Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT) ui::Show(noInternetDownloadContentPanel);
    else if (name == Strings::POPUP_NEW_CONTENT) ShowNewContentAlert();
    else if (name == Strings::POPUP_NEW_DIAMOND_UPDATE) {
        // This panel is held as a component pointer, so it has to be checked before gameObject()
        // is called on it; the plain GameObject panels go straight to SetActivePanel.
        if (m_newUpdateDiamondPanel) SetActivePanel(&m_newUpdateDiamondPanel->gameObject());
    } else if (name == Strings::POPUP_FEEDBACK) {
        if (m_feedback) SetActivePanel(&m_feedback->gameObject());
    } else if (name == Strings::POPUP_AD_REMOVED) SetActivePanel(AdRemoved);
    else if (name == Strings::POPUP_END_SPECIAL_EVENT) SetActivePanel(specialEventEnd);
    else if (name == Strings::POPUP_UNLOCKED_SPECIAL_EVENT) SetActivePanel(specialEventUnLocked);
    else if (name == Strings::POPUP_UNLOCKED_COMING_SOON_SPECIAL_EVENT) SetActivePanel(specialEventUnLockedComingSoon);
    else if (name == Strings::POPUP_LOCKED_SPECIAL_EVENT) SetActivePanel(specialEventLocked);
    else if (name == Strings::POPUP_FTUE_SPECIAL_EVENT) SetActivePanel(specialEventFTUE);
    else if (name == Strings::POPUP_ENTER_SPECIAL_EVENT) SetActivePanel(specialEventEnter);
    else if (name == Strings::POPUP_HIJAB_ALERT_HAIR) {
        SetActivePanel(HijabAlertHair);
        hindiFont(HijabHairText);
    } else if (name == Strings::POPUP_HIJAB_ALERT_JEWELLERY) {
        SetActivePanel(HijabAlertJewel);
        hindiFont(HijabJewelText);
    } else if (name == Strings::POPUP_HIJAB_ALERT_ACCESSORY) ui::Show(HijabAlertAccessory);
    else if (name == Strings::POPUP_SIGNIN_PANEL) {
        SetActivePanel(signInPanel);
        ui::Show(android_signin_text);
        ui::Hide(ios_signin_text);
    } else if (name == Strings::POPUP_VOTING_TUTORIAL_PANEL) SetActivePanel(VotingTutorialPanel);
    else if (name == Strings::POPUP_NO_CONTEST) SetActivePanel(NoContestPanel);
    else if (name == Strings::POPUP_NEED_NETWORK) SetActivePanel(needNetwork);
    else if (name == Strings::POPUP_ASSIGNMENT_PENDING) ui::Show(assignmentPending);
    else if (name == Strings::POPUP_FIREBASE_PROMO) ui::Show(firebasePromotion);
    else if (name == Strings::POPUP_WINNERS_LIST) ui::Show(winnerList);
    // Opened by the hub, the styling screen and the pack download screen: they show, and
    // the back key closes them like any recorded panel.
    else if (name == Strings::POPUP_UNLOCK_WINNER) {
        // The price line is filled before the panel appears. The -1 stands where the coin lines
        // pass a second amount, as this text is given just one number.
        if (winnerUnlockCoin)
            TextLocalize::manageLocalizedText(*winnerUnlockCoin, QLNGameConstants::WinnerUnlock(), kWinnerUnlockKey,
                                              -1);
        SetActivePanel(unlockWinner);
    } else if (name == Strings::POPUP_SHOWCASE_BRAND) SetActivePanel(showCaseBrand);
    else if (name == Strings::POPUP_CANCEL_DOWNLOAD) SetActivePanel(cancelDownload);
    else if (name == Strings::POPUP_IAP_RESPONSE_POPUP) SetActivePanel(iapResponsePopup);
    else if (name == Strings::POPUP_PURCHASE_WAITING) SetActivePanel(purchaseWaiting);
}

void PopUp::ShowUnlockPanel(bool styleDiary) {
    auto& gm = QLN::GameManager::Instance();
    ui::Show(unlockStyleEvent);
    // One panel serves both modes. The title and the later button belong to style events only, so
    // each opening sets them explicitly instead of relying on how the scene was left.
    ui::Show(titleText, !styleDiary);
    ui::Show(laterButton, !styleDiary);
    // The okay button is shown only for an unlocked style diary. Style events hide it here because
    // their unlocked branch below never touches it.
    if (!styleDiary) ui::Hide(okayButton);
    const bool unlocked =
        (styleDiary ? QLNGameConstants::SinglePlayerUnlocked() : QLNGameConstants::MultiPlayerUnlocked()) == 1;
    if (unlocked) {
        if (styleDiary) ui::Show(okayButton);
        ui::Show(playnowButton);
        ui::Hide(unlockButton);
        ui::Hide(styleEventUnlockCoin);
        ui::Show(styleDiaryunlocked, styleDiary);
        ui::Show(styleEventunlocked, !styleDiary);
        if (PlayNowButton) {
            // Old listeners go first so that one tap runs one handler. Without this, a second pass
            // through this method would stack actions, possibly those of both modes.
            PlayNowButton->onClick.RemoveAllListeners();
            if (styleDiary) PlayNowButton->onClick.AddListener([this] { onClickPlayNowSTYLEDIARY(); });
            else PlayNowButton->onClick.AddListener([this] { onclickPlayNow(); });
        }
    } else {
        ui::Hide(playnowButton);
        ui::Hide(okayButton);
        ui::Show(unlockButton);
        ui::Show(styleEventUnlockCoin);
        // The line gets two numbers, the player's balance and the price: with 150 coins and a
        // price of 500 it receives 150 and 500.
        if (styleEventUnlockCoin)
            TextLocalize::manageLocalizedText(*styleEventUnlockCoin, QLNPlayerState::CoinBalance(), kUnlockCoinsKey,
                                              gm.coinAmount);
        ui::Hide(styleEventunlocked);
        if (unlockNowButton) {
            unlockNowButton->onClick.RemoveAllListeners();
            if (styleDiary) unlockNowButton->onClick.AddListener([this] { onClickUnlockStyleDiary(); });
            else unlockNowButton->onClick.AddListener([this] { onClickUnlockStyleEvent(); });
        }
    }
    // The panel is already visible from the first lines; this call is needed to record it for the
    // back key and the closing transition.
    SetActivePanel(unlockStyleEvent);
}

void PopUp::manageTextStyleEvent() {
    // Writes to the same label that ShowUnlockPanel fills through kUnlockCoinsKey, so whichever
    // runs later decides the text.
    if (!styleEventUnlockCoin) return;
    styleEventUnlockCoin->text = PopUpTexts::StyleEventCoinsLine(
        QLNPlayerState::CurrentLanguage(), QLNPlayerState::CoinBalance(), QLN::GameManager::Instance().coinAmount);
}

void PopUp::ShowNotEnoughCoin() {
    const auto& gm = QLN::GameManager::Instance();
    // The button offered leads to the other mode: a player stopped at style events is pointed to
    // the style diary, and the other way round.
    ui::Show(styleDiaryBtn, gm.styleEventClicked);
    ui::Show(styleEventBtn, !gm.styleEventClicked);
    // An unlock level of 0 means there is no route by levels, and the plain first text is used.
    // Otherwise style events show the levels still missing: with unlocking at 10 and 7 played, the
    // number is 3.
    if (gm.styleEventClicked && QLNGameConstants::MultiplayerUnlockViaLevel() != 0) {
        ui::Hide(styleEventText1);
        ui::Show(styleEventText2);
        TextLocalize::manageLocalizedText(
            *styleEventText2, QLNGameConstants::MultiplayerUnlockViaLevel() - QLNGameConstants::LevelsPlayed(),
            kLockedLevelsKey, -1);
    } else if (!gm.styleDiaryClicked || QLNGameConstants::SinglePlayeUnlockViaLevel() == 0) {
        ui::Show(styleEventText1);
        ui::Hide(styleEventText2);
    } else {
        ui::Hide(styleEventText1);
        ui::Show(styleEventText2);
        // Unlike the style event line, this one passes the unlock level itself, without
        // subtracting the levels played: a threshold of 5 is shown as 5.
        TextLocalize::manageLocalizedText(*styleEventText2, QLNGameConstants::SinglePlayeUnlockViaLevel(),
                                          kDiaryLevelsKey, -1);
    }
    // The two similarly named helpers differ in use: ManageLocalizedText returns the string, which
    // must be assigned, while manageLocalizedText is given the label and its numbers and needs no
    // assignment.
    if (gm.styleEventClicked)
        notEnoughCoinText->text = TextLocalize::ManageLocalizedText(*notEnoughCoinText, kLockedBodyKey);
    else
        TextLocalize::manageLocalizedText(*notEnoughCoinText, gm.coinAmount, kCoinsNotEnoughKey,
                                          QLNPlayerState::CoinBalance());
    headingTextnotEnough->text = TextLocalize::ManageLocalizedText(
        *headingTextnotEnough, gm.styleEventClicked ? kStyleEventsHeadingKey : kStyleDiaryHeadingKey);
    SetActivePanel(notEnoughCoin);
}

void PopUp::ShowLevelBonus() {
    const int set = engine::Random::Range(0, PopUpTexts::kBonusMessageSets - 1);
    // Read once and used for both the event and the message, so the logged amount and the one
    // shown agree.
    const int bonus = QLNGameConstants::LevelBonus();
    GAHelper::LogFireBaseEvent(kClaimBonusEvent, "level", QLNGameConstants::LevelsPlayed(), false);
    GAHelper::LogFireBaseEvent(kClaimBonusEvent, "coin_value", bonus, true);
    if (BonusCoinText)
        BonusCoinText->text = PopUpTexts::LevelBonusMessage(set, QLNPlayerState::CurrentLanguage(), bonus);
    SetActivePanel(levelBonus);
}

void PopUp::ShowNewContentAlert() {
    ui::Show(cancelbutton ? &cancelbutton->gameObject() : nullptr);
    ui::Show(progressBar ? &progressBar->gameObject() : nullptr);
    ui::Hide(newContentOkayButton);
    ui::Hide(downloadButton ? &downloadButton->gameObject() : nullptr);
    SetActivePanel(newContentAlert);
    // Runs last because it adjusts the controls set up above. If the network check in it fails it
    // returns early, and the panel stays up with the cancel button and bar shown here.
    downloadAssets();
}

// --- Unlocking a mode for coins ---

bool PopUp::UnlockForCoins(CoinUnlock mode) {
    // BuyUnlock decides and pays in one step, and the result picks the path. Only Unlocked leaves
    // the switch and reaches the shared code below; the other two return false, which stops the
    // callers from navigating.
    switch (PopUpPayments::BuyUnlock(mode)) {
        case PopUpPayments::UnlockResult::NotEnoughCoins:
            // The current popup is unloaded before the same scene is loaded again with another
            // panel name, so the unlock offer does not stay underneath the new panel.
            UnloadPopUp();
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_NOT_ENOUGH_COIN);
            return false;
        case PopUpPayments::UnlockResult::NotPaid:
            engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: " + PopUpPayments::ItemName(mode) +
                               " could not be paid");
            // The popup is left open here, so the player still sees the offer after a payment that
            // did not go through.
            return false;
        case PopUpPayments::UnlockResult::Unlocked: break;
    }
    UnloadPopUp();
    if (MainMenuScript::instance) {
        // The menu may not be loaded when the popup is opened from another screen, hence the
        // check. checkForUnlock comes after the payment so that it sees the new state.
        MainMenuScript::instance->SetActiveMainmenuPanel(false);
        MainMenuScript::instance->checkForUnlock();
    }
    return true;
}

void PopUp::onClickUnlockStyleDiary() {
    if (!UnlockForCoins(CoinUnlock::StyleDiary)) return;
    // By now the popup has been unloaded and the purchase is done. The lambda captures nothing
    // from this object, and an exception in the menu is logged without affecting the unlock.
    Guarded("follow-up", [] {
        if (MainMenuScript::instance) MainMenuScript::instance->onClickStyleDiary(kHomeScreenSource);
    });
}

void PopUp::onClickUnlockStyleEvent() {
    // The connection is checked before paying, because the mode opened afterwards is online. An
    // offline player is not charged.
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    if (!UnlockForCoins(CoinUnlock::StyleEvents)) return;
    Guarded("follow-up", [] {
        if (MainMenuScript::instance) MainMenuScript::instance->onClickOnlineEvents(kHomeScreenSource);
    });
}

void PopUp::onClickUnlockVote() {
    if (UnlockForCoins(CoinUnlock::Vote)) Guarded("follow-up", &LoadMainMenu);
}

void PopUp::onClickUnlockWinner() {
    if (!UnlockForCoins(CoinUnlock::Winner)) return;
    Guarded("follow-up", [] {
        if (MainMenuScript::instance) MainMenuScript::instance->onClickWin();
    });
}

// --- Play now ---

void PopUp::onclickPlayNow() {
    ClearNavigationFlags();
    QLN::GameManager::Instance().fromIngame = true;
    SetGameMode(GameMode::Multiplayer);
    ResetLevelChoice();
    // When a BackButtonScript is loaded, it takes over the navigation to style events. Otherwise
    // the popup is closed here and the main menu is loaded, with the mode and level choice already
    // set above.
    if (BackButtonScript::instance) BackButtonScript::instance->showStyleEvents();
    else {
        UnloadPopUp();
        LoadMainMenu();
    }
    QLNFireBaseEvents::unlockChapterButton("tap", "playnow");
}

void PopUp::onClickPlayNowSTYLEDIARY() {
    auto& gm = QLN::GameManager::Instance();
    SetGameMode(GameMode::SinglePlayer);
    ClearNavigationFlags();
    // These two flags must be raised after ClearNavigationFlags, which resets both, and before
    // LoadMainMenu at the end.
    QLNGameConstants::clickedOnStyleDiary = true;
    gm.doOpenStyleDiary = true;
    UnloadPopUp();
    gm.doOpenStyleEvent = false;
    ResetLevelChoice();
    engine::Prefs::SetInt(kFirstStyleDiaryKey, 0);
    LoadMainMenu();
}

// --- Not enough coins ---

void PopUp::onClickSTYLEDIARY() {
    LogInsufficientCurrency("style_album");
    SetGameMode(GameMode::SinglePlayer);
    ClearNavigationFlags();
    QLNGameConstants::clickedOnStyleDiary = true;
    UnloadPopUp();
    // Raised before the menu call below, so the request is already in place when onClickStyleDiary
    // runs.
    QLN::GameManager::Instance().doOpenStyleDiary = true;
    if (MainMenuScript::instance) MainMenuScript::instance->onClickStyleDiary("se_unlock_popup");
}

void PopUp::onClickSTYLEEVENT() {
    SetGameMode(GameMode::Multiplayer);
    ClearNavigationFlags();
    QLNGameConstants::clickedOnStyleDiary = true;
    UnloadPopUp();
    QLN::GameManager::Instance().doOpenStyleEvent = true;
    if (MainMenuScript::instance) MainMenuScript::instance->onClickOnlineEvents(kHomeScreenSource);
}

void PopUp::openStore() {
    // The voting source is the default; a pending style event click replaces it and also sends the
    // buy_coins event. The value is stored before the store scene loads.
    std::string source = kStoreSourceVoting;
    if (QLN::GameManager::Instance().styleEventClicked) {
        GAHelper::LogFireBaseEvent(kNotEnoughCoinsEvent, "action", "buy_coins", false);
        GAHelper::LogFireBaseEvent(kNotEnoughCoinsEvent, "source", kMultiplayerLockSource, true);
        source = kStoreSourceStyleEvents;
    }
    QLNGameConstants::storeAccessed = source;
    UnloadPopUp();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void PopUp::closeMultiplayerPopup() {
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "source", kMultiplayerLockSource, false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "content_name", QLNFireBaseEvents::STYLE_DIARY, false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "level", ContestLevel(), false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "button_name", "close", false);
    GAHelper::LogFireBaseEvent(kInsufficientCurrencyEvent, "action", "tap", true);
    CloseWithTransition();
}

void PopUp::CloseWithTransition(std::function<void()> after) {
    PopupTransaction* transition =
        m_currentActivePanel ? m_currentActivePanel->GetComponent<PopupTransaction>() : nullptr;
    // A transition still opening would drop the close request: close at once then.
    if (!transition || transition->m_isScaling || !m_currentActivePanel->ActiveInHierarchy()) {
        UnloadPopUp();
        return;
    }
    // The scene has to outlive the closing animation, so unloading waits for this callback. The
    // follow-up is moved into the lambda because this function has returned by the time it may
    // run.
    transition->DisablePanel([after = std::move(after)](bool) {
        UnloadPopUp();
        if (after) after();
    });
}

// --- Closing the unlock panel ---

namespace {
void AfterUnlockPanelCloses() {
    // Shared by both ways of closing the unlock panel, and it does not use the popup object, so it
    // can run after the unload. The downloader scene is unloaded only while its helper is
    // registered as present.
    if (LevelInfoPopup::Instance) LevelInfoPopup::Instance->checkSpecialEventUnlock();
    if (ScreenPresence::IsPresent(ScreenClass::AssetBundleDownloadHelperV2))
        LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
}
}  // namespace

void PopUp::closeMultiPlayerUnlocked() {
    CloseWithTransition();
    QLNFireBaseEvents::unlockChapterButton("tap", "close");
    AfterUnlockPanelCloses();
}

void PopUp::closeMultiPlayerUnlockedPopup() {
    UnloadPopUp();
    QLNFireBaseEvents::unlockChapterButton("tap", "later");
    AfterUnlockPanelCloses();
}

void PopUp::feedbackCloseClick() {
    // The requested name decides which event is sent: the style diary panel logs the chapter
    // button, and any other panel logs the sufficient-currency event.
    if (LevelLoader::activePanel == Strings::POPUP_UNLOCK_STYLE_DIARY) {
        QLNFireBaseEvents::unlockChapterButton("tap", "close");
    } else {
        GAHelper::LogFireBaseEvent(kSufficientCurrencyEvent, "content_name", QLNFireBaseEvents::STYLE_EVENTS, false);
        const std::string count = GameDatas::instance ? GameDatas::instance->EventCount : "0";
        // The count is text starting at "0" and the logged level starts at 1, so "3" is sent as 4
        // and a missing GameDatas as 1.
        GAHelper::LogFireBaseEvent(kSufficientCurrencyEvent, "level", QLNGameConstants::TryParseToInt(count) + 1,
                                   false);
        GAHelper::LogFireBaseEvent(kSufficientCurrencyEvent, "action", "close", true);
    }
    QLNGameConstants::isLoading = false;
    UnloadPopUp();
}

void PopUp::closeUnlockPopup() {
    if (MainMenuScript::instance) MainMenuScript::instance->SetActiveMainmenuPanel(true);
}

// --- Coins from the popup ---

void PopUp::getBonus() {
    PopUpPayments::CreditLevelBonus();
    UnloadPopUp();
}
void PopUp::getReward() {
    PopUpPayments::CreditEventResult();
    UnloadPopUp();
}
void PopUp::closeBonus() { UnloadPopUp(); }

// --- Content download ---

void PopUp::downloadAssets() {
    // Offline, the method returns before touching any control, so the panel keeps the look it had.
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    if (downloadButton) {
        downloadButton->interactable = false;
        ui::Hide(&downloadButton->gameObject());
    }
    if (cancelbutton) ui::Show(&cancelbutton->gameObject());
    if (progressBar) ui::Show(&progressBar->gameObject());
    // The bar is shown with its fill hidden and its text cleared, so nothing from an earlier
    // progress display remains.
    ui::Hide(fillingArea);
    if (loadingText) loadingText->text.clear();
}

void PopUp::stopDownload() {
    ui::Hide(newContentAlert);
    ui::Show(cancelDownload);
    // Makes the question the panel that the back key acts on. LevelLoader::activePanel still names
    // the download panel, which is how onDownloadNoClick knows it can return there.
    m_currentActivePanel = cancelDownload;
}

void PopUp::onDownloadYesClick() {
    QLNFireBaseEvents::OnTrousseauPopup("yes");
    // A waiting screen takes over the answer completely: the method returns without unloading the
    // popup or resetting isLoading, so that is left to the handler.
    if (OnClickYesEvent) {
        Guarded("yes", OnClickYesEvent);
        return;
    }
    UnloadPopUp();
    if (ScreenPresence::IsPresent(ScreenClass::AssetBundleDownloadHelper))
        LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_DOWNLOADER);
    QLNGameConstants::isLoading = false;
}

void PopUp::onDownloadNoClick() {
    QLNFireBaseEvents::OnTrousseauPopup("no");
    if (OnClickNoEvent) {
        Guarded("no", OnClickNoEvent);
        return;
    }
    // Opened on its own, the question has no download panel to go back to.
    if (LevelLoader::activePanel != Strings::POPUP_NEW_CONTENT) {
        UnloadPopUp();
        return;
    }
    // Swaps the question for the download panel again, reversing stopDownload. SetActivePanel also
    // moves the back key over to the restored panel.
    ui::Hide(cancelDownload);
    SetActivePanel(newContentAlert);
}

// --- Other buttons ---

void PopUp::onGracePlayPanelClick() { UnloadPopUp(); }

void PopUp::Close() {
    QLNGameConstants::isLoading = false;
    UnloadPopUp();
}

void PopUp::HIDELOADING() {
    LevelLoader::UnloadAdditive(Strings::SCENE_LOADING);
    UnloadPopUp();
}

void PopUp::notEnoughSpaceOkCLick() {
    ui::Hide(NotEnoughSpace);
    // Closing the scene too: a hidden panel would leave the back key and the next notice
    // with a popup nobody can see.
    UnloadPopUp();
}

void PopUp::openBrandForm() {
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    UnloadPopUp();
    const auto& defaults = QLNGameConstants::DEFAULT_VALUES;
    // Both the defaults and the address in them may be absent. The popup is already closed at this
    // point, so a missing address only leaves a log entry.
    if (!defaults || !defaults->ShowCaseBrandURL) {
        engine::Log::Error(std::string(DEBUG_TAG) + "QLN_ERROR: no brand form address configured");
        return;
    }
    ui::OpenLink(*defaults->ShowCaseBrandURL);
}

void PopUp::onLeaveClick() {
    UnloadPopUp();
    // The first check only chooses the path. Offline, the main menu is not loaded and the check is
    // repeated with true for its effect alone, as the result is dropped.
    if (QLNGameConstants::NetworkAvailable(false)) LoadMainMenu();
    else QLNGameConstants::NetworkAvailable(true);
}

void PopUp::onContinueClick() {
    if (BackButtonScript::instance) BackButtonScript::instance->backButtonPressed();
}
void PopUp::NoContestPanelOkClick() { onContinueClick(); }
void PopUp::goBack() { onContinueClick(); }

void PopUp::signIn() {
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    // The look is submitted before sign-in begins. SubmitLookIfStyling catches its own failures,
    // so a failed submit does not prevent signing in.
    SubmitLookIfStyling();
    GooglePlus::SignIn();
    UnloadPopUp();
}

void PopUp::onSignInContinueClick() {
    SubmitLookIfStyling();
    UnloadPopUp();
}

void PopUp::ShowMainmenu() {
    UnloadPopUp();
    if (ScoreHandlerScript::instance) ScoreHandlerScript::instance->onBackPressed();
}

// --- Back key ---

void PopUp::OnBackButtonHandler(std::function<void()> callback) {
    // The diamond panel has its own back handling and comes first, whether or not it is the
    // recorded panel.
    if (m_newUpdateDiamondPanel && m_newUpdateDiamondPanel->gameObject().ActiveInHierarchy()) {
        m_newUpdateDiamondPanel->HandleBackButton();
        return;
    }
    // With no recorded panel, or one that is hidden, the key press is ignored and the scene stays
    // loaded.
    if (!m_currentActivePanel || !m_currentActivePanel->ActiveInHierarchy()) return;
    // The stop-downloading question answers "no" to whatever paused for it.
    if (m_currentActivePanel == cancelDownload && OnClickNoEvent) {
        onDownloadNoClick();
        return;
    }
    PopupTransaction* transition = m_currentActivePanel->GetComponent<PopupTransaction>();
    // A panel without a transition, or one still scaling, is closed at once; in that case callback
    // is not run.
    if (!transition || transition->m_isScaling) {
        UnloadPopUp();
        return;
    }
    transition->DisablePanel([callback = std::move(callback)](bool) {
        UnloadPopUp();
        // The callback runs after the unload and inside Guarded, so an exception from it does not
        // reach the transition that called this lambda.
        if (callback) Guarded("back", callback);
    });
}
