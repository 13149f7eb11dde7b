// The hub's mode entries and navigation buttons.
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "events/OnlineEventsListsManager.h"
#include "events/SpecialEventHandler.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/DailyRewardsScene.h"
#include "services/GooglePlus.h"
#include "core/ServiceConfigs.h"
#include "core/DefaultValues.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"
#include "ui/LinkOpener.h"

namespace {

using C = QLNGameConstants;
using MyGame::GameMode;

// Overrides the separate locks of the style diary, the style events and the winners.
// onClickSpecialEvent does not ask it.
bool AllModes() { return DataObjectHolder::Current().PlayerStateScriptObj.UnlockAllMode; }

void SetMode(GameMode mode) {
    // Without a GameDatas object the mode is left unset and the caller carries on.
    if (GameDatas::instance) GameDatas::instance->gameMode = mode;
}

// Opens a popup panel in place of any panel already up.
void ReplacePanel(const char* panel) {
    // The popups share one scene and the panel name chooses the content, so the scene already up
    // is unloaded before it is loaded again with another panel.
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, panel);
}

void ShowNoInternet() { LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL); }

// Opens url when online; offline, the no-internet notice.
void OpenLinkOnline(const std::optional<std::string>* url) {
    // Checked before the url, so an offline player gets the notice even when no link is
    // configured.
    if (!C::NetworkAvailable(false)) {
        ShowNoInternet();
        return;
    }
    // There are two ways to have no link: a null pointer when the config itself is absent, and an
    // empty optional when the config has no such entry. Both do nothing.
    if (url && *url) ui::OpenLink(**url);
}

void LogSelect(const char* contentType, const std::string* source, int position) {
    constexpr const char* kEvent = "select_content";
    GAHelper::LogFireBaseEvent(kEvent, "content_type", contentType, false);
    GAHelper::LogFireBaseEvent(kEvent, "content_name", "singleplayer", false);
    // A null source leaves the parameter out. The position follows unconditionally, so the call
    // that passes true is made in either case.
    if (source) GAHelper::LogFireBaseEvent(kEvent, "source", *source, false);
    GAHelper::LogFireBaseEvent(kEvent, "position_no", position, true);
}

}  // namespace

// A tap ends in one of three ways: the event list opens, the not-enough-coins panel shows, or the
// unlock is offered. The balance test is strict: at a cost of 500, a balance of 499 gets the
// not-enough panel and 500 gets the offer.
void MainMenuScript::onClickStyleDiary(const std::string& source) {
    // onClickOnlineEvents tests and sets the same mark, so only the mode tapped first is logged as
    // the first chapter.
    if (C::FTUEChapterNameSD() != 1) {
        QLNFireBaseEvents::FTUE_ChapterName(true);
        C::FTUEChapterNameSD(1);
    }
    // Runs before the lock flags are read, so that an unlock made by it would already count for
    // this tap.
    checkForUnlock();
    auto& gm = QLN::GameManager::Instance();
    if (AllModes() || C::SinglePlayerUnlocked() == 1) {
        SetMode(GameMode::SinglePlayer);
        LogSelect("unlocked", &source, C::SinglePlayerPos);
        gm.fromIngame = false;
        LevelLoader::LoadLevel(Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
    } else if (QLNPlayerState::CoinBalance() < C::SinglePlayeUnlockCost()) {
        LogSelect("locked", nullptr, C::SinglePlayerPos);
        // ReplacePanel passes only the panel's name. The price and the button that led here are
        // therefore left on the GameManager before the panel opens.
        gm.coinAmount = C::SinglePlayeUnlockCost();
        gm.styleDiaryClicked = true;
        ReplacePanel(Strings::POPUP_NOT_ENOUGH_COIN);
    } else {
        gm.coinAmount = C::SinglePlayeUnlockCost();
        LogSelect("locked", &source, C::SinglePlayerPos);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_DIARY);
    }
}

// Unlike the style diary this needs a connection, which is tested before the lock: an offline
// player sees the no-internet notice whether or not the mode is unlocked. An exception is logged
// and goes no further, but values set before it stay set.
void MainMenuScript::onClickOnlineEvents(const std::string& source) {
    try {
        if (C::FTUEChapterNameSD() != 1) {
            QLNFireBaseEvents::FTUE_ChapterName(false);
            // Both marks are set, so a later tap on the style diary does not log a first chapter
            // again.
            C::FTUEChapterNameSE(1);
            C::FTUEChapterNameSD(1);
        }
        checkForUnlock();
        if (!C::NetworkAvailable(false)) {
            QLNFireBaseEvents::SelectContent("no_internet", "", "multiplayer");
            ShowNoInternet();
            return;
        }
        auto& gm = QLN::GameManager::Instance();
        if (AllModes() || C::MultiPlayerUnlocked() == 1) {
            SetMode(GameMode::Multiplayer);
            gm.MainMenuScreenNum = 2;  // the loading overlay opens the style-events list
            // Must be set before the overlay loads, because LoadingScript::Start moves on to the
            // event list by itself.
            OnlineEventsListsManager::screenNumber = OnlineEventsListsManager::kLevelScreen;
            if (!C::DontTriggerEvent) QLNFireBaseEvents::SelectContent("unlocked", source, "multiplayer");
            // The flag holds back a single event: it is cleared whether or not it was set, so the
            // next tap is logged.
            C::DontTriggerEvent = false;
            LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
            return;
        }
        // Style events are never sold here: they open by playing style-diary levels.
        gm.coinAmount = C::MultiplayerUnlockCost();
        // The balance is not compared here, so the panel also appears for a player who has the
        // coins.
        gm.styleEventClicked = true;
        QLNFireBaseEvents::SelectContent("locked", "se_unlock_popup", "multiplayer");
        constexpr const char* kEvent = "display_insufficient_currency_popup";
        GAHelper::LogFireBaseEvent(kEvent, "content_name", "singleplayer", false);
        // The level is logged one higher than the id: contestId 4 gives 5, and without a GameDatas
        // object the result is 1.
        GAHelper::LogFireBaseEvent(kEvent, "level", (GameDatas::instance ? GameDatas::instance->contestId : 0) + 1,
                                   false);
        GAHelper::LogFireBaseEvent(kEvent, "action", "shown", false);
        GAHelper::LogFireBaseEvent(kEvent, "source", "multiplayer_lock_popup", true);
        ReplacePanel(Strings::POPUP_NOT_ENOUGH_COIN);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "onClickOnlineEvents: " + e.what());
    }
}

void MainMenuScript::onClickSpecialEvent() {
    SpecialEventHandler* handler = SpecialEventHandler::instance;
    // Without a handler or an available event the tap does nothing, not even a notice.
    if (!handler || !handler->isSpecialEventAvailable()) return;
    try {
        // Used only for the log. Whether the event opens is decided further down by the lock
        // badge, not by this saved value.
        const bool seen = QLNGameConstants::SpecialEventSetProgression().unlockPopUpShown;
        if (specialEventAutoOpen)
            QLNFireBaseEvents::LogDisplaySpecialEvent(seen ? "unlocked" : "locked", "active",
                                                      QLNFireBaseEvents::GetSpecialEventName(), "tap");
        if (!C::NetworkAvailable(false)) {
            ShowNoInternet();
            return;
        }
        const std::string chapter = QLNFireBaseEvents::ChapterEventName(GameMode::SpecialEvents);
        // The badge on the button is itself the lock state: code that shows or hides it also
        // decides whether the event opens. A missing badge counts as unlocked.
        if (lockedSpecialEvent && lockedSpecialEvent->ActiveSelf()) {
            QLNFireBaseEvents::LogSelectContent("locked", chapter, "se_chapter_locked_popup_home", 1, "tap");
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_LOCKED_SPECIAL_EVENT);
            return;
        }
        // The mode is set before the scene is asked for, so the scene starts with it in place.
        SetMode(GameMode::SpecialEvents);
        LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_MAIN_MENU);
        QLNFireBaseEvents::LogSelectContent("unlocked", chapter, "home", 1, "tap");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "onClickSpecialEvent: " + e.what());
    }
}

// The winners open for players with all modes, for those who already unlocked them, and for
// everyone when the price is 0 or less. Otherwise the balance decides between the not-enough panel
// and the unlock offer.
void MainMenuScript::onClickWin() {
    constexpr const char* kEvent = "select_content";
    auto queue = [kEvent](const char* type) {
        GAHelper::LogFireBaseEvent(kEvent, "content_type", type, false);
        GAHelper::LogFireBaseEvent(kEvent, "item_id", "winner", false);
        GAHelper::LogFireBaseEvent(kEvent, "content_name", "multiplayer", false);
    };
    if (!C::NetworkAvailable(false)) {
        ShowNoInternet();
        queue("no_internet");
        return;
    }
    auto& gm = QLN::GameManager::Instance();
    // A price of 0 makes the winners free: they open at once, never "unlock for 0 coins".
    if (!AllModes() && !C::WinnerUnlocked() && C::WinnerUnlock() <= 0) {
        // Set ahead of the test below, which then passes in the same tap. A price raised later
        // does not lock the winners again, since the flag is tested before the price.
        C::WinnerUnlocked(true);
        GameDataManager::SavePlayerData();
    }
    if (AllModes() || C::WinnerUnlocked()) {
        // With 4 LoadingScript shows the winner caption in place of a random tip.
        gm.MainMenuScreenNum = 4;
        // The style-events scene opens with the winners list over its levels.
        OnlineEventsListsManager::screenNumber = OnlineEventsListsManager::kWinnersScreen;
        LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
    } else if (QLNPlayerState::CoinBalance() < C::WinnerUnlock()) {
        gm.coinAmount = C::WinnerUnlock();
        // onClickOnlineEvents sets this flag for the same panel, so it is cleared here to keep an
        // earlier tap from carrying over.
        gm.styleEventClicked = false;
        ReplacePanel(Strings::POPUP_NOT_ENOUGH_COIN);
    } else {
        queue("locked");
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_WINNER);
    }
}

// Counterpart of DailyRewardAvailabl: the timer and the blip exclude each other. Each of the two
// methods sets every widget involved, so they can be called in any order and repeatedly.
void MainMenuScript::UpdateRewardTime(const std::string& time) {
    ui::Show(m_dailyRewardButton);
    ui::Hide(m_rewardBlip);
    ui::Show(m_rewardTimerPanel);
    if (m_rewardTimerText) m_rewardTimerText->text = time;
}

void MainMenuScript::DailyRewardAvailabl() {
    ui::Show(m_dailyRewardButton);
    ui::Show(m_rewardBlip);
    ui::Hide(m_rewardTimerPanel);
    if (m_rewardTimerText) m_rewardTimerText->text.clear();
}

void MultiplayerPromotion::Awake() {
    // The first object keeps the role and a later duplicate removes itself.
    if (instance && instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    instance = this;
}

void MultiplayerPromotion::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the object that stays.
    if (instance == this) instance = nullptr;
}

void MultiplayerPromotion::HandleMPPatch() { ui::Show(multiplayerPatch); }

// The handlers from here to ShowWonEventList only log kNotInGame and change nothing; the last one
// gets there through makeResultXml.
void MainMenuScript::showVoteEventList() { engine::Log::Error(kNotInGame); }
void MainMenuScript::showVotingScene() { engine::Log::Error(kNotInGame); }
void MainMenuScript::addVoteEvents() { engine::Log::Error(kNotInGame); }
void MainMenuScript::showPastEventList() { engine::Log::Error(kNotInGame); }
void MainMenuScript::addPastEvents() { engine::Log::Error(kNotInGame); }
void MainMenuScript::makeResultXml(const std::string&) { engine::Log::Error(kNotInGame); }
void MainMenuScript::makeOnlineXml(const std::string&) { engine::Log::Error(kNotInGame); }
void MainMenuScript::ShowWonEventList() { makeResultXml(""); }

// Takes the same way as a tap on the style diary, so the lock and price tests apply here too.
void MainMenuScript::OpenLevel(bool useDelay) {
    if (useDelay) Invoke("OpenLevel", 0.2f, [this] { onClickStyleDiary("home_screen"); });
    else onClickStyleDiary("home_screen");
}

void MainMenuScript::openStore() {
    C::storeAccessed = "MainMenu";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void MainMenuScript::openProfile() {
    // LoadingScript::Start reads this flag and clears it. It has to be set before the overlay
    // loads, or the overlay would go on to the event list.
    C::openProfile = true;
    QLNFireBaseEvents::SourceOpenProfile = "Home";
    QLNFireBaseEvents::openProfile("Home", "show");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
}

void MainMenuScript::onClickSettingBtn() {
    // Both sources are recorded before the scene opens, the second for feedback reached through
    // the settings.
    C::SettingSource = "home_screen";
    C::FeedbackSource = "settings_home";
    GAHelper::LogFireBaseEvent("open_setting", "button_name", "tap", false);
    QLNFireBaseEvents::TriggerOpenSettingsEvent("tap");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_SETTINGS, "");
}

void MainMenuScript::openFeedBack() { LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK); }

void MainMenuScript::showAchievements() {
    GAHelper::LogFireBaseEvent("Achievements", "Tap", "homescreen", true);
    GooglePlus::AchievementDashboard();
}

void MainMenuScript::OnClickDailyRewards() {
    // Offline the tap is dropped without the notice that the other buttons show.
    if (!C::NetworkAvailable(false)) return;
    QLNFireBaseEvents::TapScreenButton("home", "daily_rewards");
    // Recorded first, so the source is known by the time the popup opens.
    DailyRewardsScene::OpenedFromSource = DailyRewardsScene::kSourceHome;
    if (DailyRewardsManager::instance) DailyRewardsManager::instance->OpenDailyRewardPopUp();
}

void MainMenuScript::openPrivacy() {
    const auto& config = C::PRIVACY_CONFIG;
    // A null pointer stands for a config that is not there; OpenLinkOnline then opens nothing.
    OpenLinkOnline(config ? &config->PrivacyPolicyURL : nullptr);
}

void MainMenuScript::onMoreGamesClick() {
    const auto& values = C::DEFAULT_VALUES;
    OpenLinkOnline(values ? &values->MoreGameUrl : nullptr);
}

void MainMenuScript::onRateUsClick() {
    const auto& config = C::RATE_US_CONFIG;
    OpenLinkOnline(config ? &config->Android : nullptr);
}
