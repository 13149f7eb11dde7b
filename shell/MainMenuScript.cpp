/*
 * Brings up the hub screen, keeps its links to other systems and undoes them when it goes. Awake
 * subscribes to reward and special-event news, registers the hub, settles which modes are
 * unlocked, then places the buttons and follows a pending navigation flag. Start runs later and
 * handles music, the update check, the first-time hand and the what's-new popup. The unlock state
 * lives in the shared QLNGameConstants values, so the steps that change it must run before those
 * that draw the lock patches. The static instance marks the hub that owns the outside links, and
 * OnDestroy clears them only for that owner.
 */
#include "shell/MainMenuScript.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "core/DataObjectHolder.h"
#include "core/DynamicDataLoader.h"
#include "economy/NewUpdateDiamondPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventPopupPanels.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "rewards/DailyRewardsManager.h"
#include "services/PrivacyPolicyScript.h"
#include "ui/LevelLoader.h"
#include "shell/SoundManager.h"
#include "core/Strings.h"
#include "ui/ScreenKit.h"

namespace {

using C = QLNGameConstants;

// Writes both coordinates, not just y, so the caller has to pass the x it wants kept.
void SetY(engine::GameObject* go, float x, float y) {
    if (go) go->Rect().anchoredPosition = {x, y};
}

// The live hub's calls that the popups below it make (the special-event locked popup, the
// consent popup); nullptr empties them.
void LinkHubCalls(MainMenuScript* hub) {
    // These links are static and hold a bare hub pointer, so they must be emptied before that hub
    // is destroyed.
    auto& links = SpecialEventsLockedHandler::links;
    if (!hub) {
        links.openStyleEvents = links.openStyleDiary = nullptr;
        PrivacyPolicyScript::hub = {};
        return;
    }
    links.openStyleEvents = [hub](const std::string& source) { hub->onClickOnlineEvents(source); };
    links.openStyleDiary = [hub](const std::string& source) { hub->onClickStyleDiary(source); };
    PrivacyPolicyScript::hub = {.handleUpsellPopup = [hub] { hub->handleUpsellPopup(); },
                                .openLevel = [hub](bool useDelay) { hub->OpenLevel(useDelay); }};
}

}  // namespace

// --- ModeSceneImageHandler ---

void ModeSceneImageHandler::FlipImage(bool isChanged) {
    // Entry 0 is the normal picture and entry 1 the swapped one. A list too short for the entry
    // leaves the sprite as it was: with one picture, a swap changes nothing.
    const size_t entry = isChanged ? 1 : 0;
    if (singlePlayer && singlePlayerImage.size() > entry) singlePlayer->sprite = singlePlayerImage[entry];
    if (multiPlayer && MultiplayerImage.size() > entry) multiPlayer->sprite = MultiplayerImage[entry];
    // The positions below belong to the swapped layout only; a call with false changes the sprites
    // and moves nothing back.
    if (!isChanged) return;
    struct Move {
        engine::GameObject* go;
        engine::Vec2 at;
    };
    for (const Move& m : {Move{multiPlayerLockedPanel, {592, -354}}, Move{multiPlayerUnlockedPanel, {628, -366}},
                          Move{singlePlayerLockedPanel, {103, -321}}, Move{singlePlayerUnlockedPanel, {103, -330}},
                          Move{singlePlayerText, {-645, 65}}, Move{multiPlayerText, {585, 28}}})
        if (m.go) m.go->Rect().anchoredPosition = m.at;
}

// --- Creation and start ---

void MainMenuScript::Awake() {
    // The callbacks capture this hub, so each returned id is kept for OnDestroy to remove.
    m_dailyRewardSubscription = DailyRewardsManager::OnDailyRewardsCheckComplete.AddListener(
        [this](bool r) { OnDailyRewardsCheckComplete(r); });
    // The daily-reward button says when the next reward comes, or that one is waiting.
    m_rewardTimeSubscription =
        DailyRewardsManager::OnRewardTimeLeft.AddListener([this](const std::string& t) { UpdateRewardTime(t); });
    m_rewardAvailableSubscription =
        DailyRewardsManager::OnRewardAvailable.AddListener([this] { DailyRewardAvailabl(); });
    C::LEVELSTARTSOURCE = "level_select";
    QLN::GameManager::Instance().startLevelEventSource = "level_select";
    QLNPlayerState::IsDiamondUpdateShown(true);
    LevelBasedStyleEventsUnlock();
    SubscribeToSpecialEvents();
    ui::Show(m_devPanelButton, false);
    ui::Show(m_devDailyRewardButton, false);
    ui::Show(m_devConsolePanel, false);
    C::AppRatorShown = false;
    C::PNSPopupShown = false;
    RegisterHub();

    // The first entry decides the order, and an empty list counts as diary first. With
    // "multiplayer" in front, MultiPlayerPos is 1 and SinglePlayerPos 2; otherwise the two are
    // exchanged.
    const bool multiplayerFirst = !C::MainmenuPosition.empty() && C::MainmenuPosition.front() == "multiplayer";
    C::MultiPlayerPos = multiplayerFirst ? 1 : 2;
    C::SinglePlayerPos = multiplayerFirst ? 2 : 1;

    // The flag is cleared along with the grant, so a hub built later does not hand out the
    // starting balances again.
    if (QLNPlayerState::IsFirstRun()) {
        QLNPlayerState::IsFirstRun(false);
        Wallet::GrantStartingBalance(CurrencyType::Coin, C::InGameCoin());
        Wallet::GrantStartingBalance(CurrencyType::Diamond, C::InGameDiamond());
        QLNPlayerState::IsDiamondUpdateShown(true);
    }
    // Must come before checkForUnlock, which reads the flags set here to choose between lock and
    // play marks.
    FreeModeUnlocks();

    if (LoadDynamicData::isShowingLocationPermission) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_CONSENT, "");
        LoadDynamicData::isShowingLocationPermission = false;
        m_consentRequested = true;  // it opens with the next frame, after this hub starts
    }
    checkModePosition();
    checkForUnlock();
    handleSpecialEventsLayout();
    // Runs after the unlocks and layout, since it may call a mode's click handler at once.
    AutomaticReEntry();
    if (playServicesButton && androidPlayServicesSprite) playServicesButton->sprite = androidPlayServicesSprite;
}

// The first live hub becomes the instance and takes the outside links. A second hub alive at the
// same time gets only its own presence entry.
void MainMenuScript::RegisterHub() {
    if (!instance) instance = this;
    if (instance == this) LinkHubCalls(this);
    m_presence.Set(ScreenClass::MainMenuScript, this, {.back = [this] { OnBackButtonHandler(); }});
}

void MainMenuScript::LevelBasedStyleEventsUnlock() {
    const int viaLevel = C::MultiplayerUnlockViaLevel();
    // Reports and sets the unlock; saving is left to the caller. An EventCount of "7" is reported
    // as 8, while empty or non-numeric text makes stoi throw and is reported as 1.
    auto unlock = [] {
        QLNFireBaseEvents::LogUnlock_chapter("MP");
        int eventCount = 0;
        if (GameDatas::instance) {
            try {
                eventCount = std::stoi(GameDatas::instance->EventCount);
            } catch (const std::exception&) {
                eventCount = 0;
            }
        }
        QLNFireBaseEvents::UnlockChapter("multiplayer", eventCount + 1);
        C::MultiPlayerUnlocked(1);
    };
    // Normal play: with an unlock level of 5, a player with 4 levels returns here and one with 5
    // unlocks.
    if (C::MultiPlayerUnlocked() != 1 && viaLevel != 0 && GameDatas::isSinglePlayer()) {
        if (C::LevelsPlayed() < viaLevel) return;
        unlock();
        // Reached when the first test fails, for instance because the mode is already unlocked.
        // After an app update it unlocks again for players past the level, and also marks the
        // unlock as shown.
        GameDataManager::SavePlayerData();
    } else if (C::INSTALLED_VERSION() < C::APPLICATION_VERSION() && C::LevelsPlayed() >= viaLevel) {
        unlock();
        C::MultiPlayerUnlockedShown(1);
        GameDataManager::SavePlayerData();
    }
}

// A cost of zero means the feature is free from the start. The winners' screen opens either with
// the multiplayer unlock or through its own zero cost, depending on WinnerUnlockViaMultiplayer.
void MainMenuScript::FreeModeUnlocks() {
    if (C::MultiplayerUnlockCost() == 0) {
        QLNFireBaseEvents::LogUnlock_chapter("MP");
        QLNFireBaseEvents::unlockTypeEvents("mp_itemcost_zero");
        C::MultiPlayerUnlocked(1);
        if (C::WinnerUnlockViaMultiplayer() == 1) C::WinnerUnlocked(true);
    }
    if (C::SinglePlayeUnlockCost() == 0) C::SinglePlayerUnlocked(1);
    if (C::VotingUnlock() == 0) C::VotingUnlocked(true);
    if (C::WinnerUnlock() == 0 && C::WinnerUnlockViaMultiplayer() == 0) C::WinnerUnlocked(true);
}

void MainMenuScript::checkModePosition() {
    const bool multiplayerFirst = !C::MainmenuPosition.empty() && C::MainmenuPosition.front() == "multiplayer";
    // Both buttons take the online button's x, so they stay in one column and only swap heights.
    const float x = btnOnline ? btnOnline->Rect().anchoredPosition.x : 0;
    // Whichever mode holds the upper slot is unlocked, so the top button is not left locked.
    if (multiplayerFirst) C::MultiPlayerUnlocked(1);
    else C::SinglePlayerUnlocked(1);
    if (btnOnline) btnOnline->SetSiblingIndex(multiplayerFirst ? 1 : 2);
    if (btnOffline) btnOffline->SetSiblingIndex(multiplayerFirst ? 2 : 1);
    SetY(btnOnline, x, multiplayerFirst ? kUpperSlotY : kLowerSlotY);
    SetY(btnOffline, x, multiplayerFirst ? kLowerSlotY : kUpperSlotY);
    if (modeSceneImageHandler) modeSceneImageHandler->FlipImage(multiplayerFirst);
}

// Only ever takes locks away, so Awake and Start can both call it. UnlockAllMode affects just the
// online button here.
void MainMenuScript::checkForUnlock() {
    if (DataObjectHolder::Current().PlayerStateScriptObj.UnlockAllMode || C::MultiPlayerUnlocked() == 1) {
        ui::Show(onlineLockpatch, false);
        ui::Show(onlineUnlockpatch, true);
    }
    if (C::SinglePlayerUnlocked() == 1) {
        ui::Show(offlineLockpatch, false);
        ui::Show(offlineUnlockpatch, true);
    }
}

void MainMenuScript::ClearNavigationFlags() {
    auto& gm = QLN::GameManager::Instance();
    gm.doOpenStyleDiary = gm.doOpenStyleEvent = gm.doEnterSpecialEvent = gm.doOpenVoting = gm.doOpenWinner = false;
    C::clickedOnStyleDiary = C::clickedOnStyleEvent = false;
}

// Follows at most one request, with style events ahead of the diary and the diary ahead of the
// special event. The flags are cleared before the handler runs, so the next hub does not repeat
// the same jump.
void MainMenuScript::AutomaticReEntry() {
    auto& gm = QLN::GameManager::Instance();
    if (C::clickedOnStyleEvent || gm.doOpenStyleEvent) {
        ClearNavigationFlags();
        onClickOnlineEvents("home_screen");
    } else if (C::clickedOnStyleDiary || gm.doOpenStyleDiary) {
        ClearNavigationFlags();
        onClickStyleDiary("home_screen");
    } else if (gm.doEnterSpecialEvent) {
        ClearNavigationFlags();
        specialEventAutoOpen = true;
        onClickSpecialEvent();
    }
}

void MainMenuScript::Start() {
    // A player who has finished levels but still has step 0 is moved to step 10, past the step 3
    // test below.
    if (C::LevelsPlayed() > 0 && C::FTUE() == 0) C::FTUE(10);
    SoundManager::PlayTitleMusic();
    if (!QLNPlayerState::IsSoundOn()) {
        SoundManager::ToggleSound(false, true);
    }
    PromoCaching::LoadAllPromotionData();
    checkForUnlock();
    // The consent scene requested in Awake may not have set its instance yet, so
    // m_consentRequested is tested as well. In either case the update check waits until that scene
    // unloads.
    if (!PrivacyPolicyScript::instance && !m_consentRequested) {
        CheckUpdateAlert();
    } else {
        m_sceneUnloadedSubscription = LevelLoader::AddOnSceneUnloadedAction([this](const std::string& scene) {
            if (scene != Strings::SCENE_CONSENT) return;
            LevelLoader::RemoveOnSceneUnloadedAction(m_sceneUnloadedSubscription);
            // Zero tells OnDestroy that the listener is already gone.
            m_sceneUnloadedSubscription = 0;
            Invoke("CheckUpdateAlert", 0.2f, [this] { CheckUpdateAlert(); });
        });
    }
    GAHelper::LogFireBaseEvent("screen", "chapter_select_screen", "tap", true);
    if (C::IsFtueGameFlowOn()) {
        GAHelper::LogFireBaseEvent("get_ftue_screen_flow", "source", "chapter_select_screen", false);
        GAHelper::LogFireBaseEvent("get_ftue_screen_flow", "session_count", QLNPlayerState::SessionCount, true);
        GAHelper::LogFireBaseEvent("tap_ftue_content_name", "content_name", QLNFireBaseEvents::CONTENTTYPE(), true);
        // Step 3 moves to 4 and is saved, so the hand is offered once. The step advances even if
        // multiplayer is already unlocked and the hand stays hidden.
        if (C::LevelsPlayed() <= 0 && C::FTUE() == 3) {
            C::FTUE(4);
            if (C::MultiPlayerUnlocked() != 1) ui::Show(m_FTUETap, true);
            GameDataManager::SavePlayerData();
        }
        if (!C::DontTriggerEvent) QLNFireBaseEvents::SelectContent("unlocked", "ftue", "multiplayer");
    } else {
        ui::Show(m_FTUETap, !C::IsGameFlowFtueShow());
    }
    // Shown from here only when there is no network and the version is new.
    if (!C::NetworkAvailable(false) && C::isNewVersion) ShowWhatsNewPopup();
}

void MainMenuScript::SubscribeToSpecialEvents() {
    // The manager's lists keep their handlers for good: they reach whichever hub is live
    // and enabled, so a hub that has gone is never called.
    static bool subscribed = false;
    // Awake calls this for every hub; without the flag, a second hub would add the handlers again
    // and each update would run twice.
    if (subscribed) return;
    subscribed = true;
    SpecialEventHandler::specialEventAssetInitilizeComplete.push_back([] {
        if (instance && instance->IsActiveAndEnabled()) instance->specialEventAssetInitilizeComplete();
    });
    SpecialEventHandler::onDownloadedSpecialEventBanners.push_back([] {
        if (instance && instance->IsActiveAndEnabled()) instance->updateSpecialEventBannerUpdate();
    });
}

// The reward subscriptions last until OnDestroy, so disabling the hub does not end them.
void MainMenuScript::OnDisable() {}

void MainMenuScript::OnDestroy() {
    if (m_sceneUnloadedSubscription) LevelLoader::RemoveOnSceneUnloadedAction(m_sceneUnloadedSubscription);
    // A hub that goes before the reward check reports must not be called back.
    DailyRewardsManager::OnDailyRewardsCheckComplete.RemoveListener(m_dailyRewardSubscription);
    DailyRewardsManager::OnRewardTimeLeft.RemoveListener(m_rewardTimeSubscription);
    DailyRewardsManager::OnRewardAvailable.RemoveListener(m_rewardAvailableSubscription);
    // A hub that is not the instance must leave the links alone, or it would cut off the live one.
    if (instance == this) {
        instance = nullptr;
        LinkHubCalls(nullptr);
    }
    m_presence.Release();
}

// True if any of the three update or welcome popups is up; a panel that was not set counts as
// closed.
bool MainMenuScript::IsUpdatePanelActive() const {
    auto up = [](engine::GameObject* go) { return go && go->ActiveSelf(); };
    return NewUpdateDiamondPanel::IsDiamondUpdatePanelActive || up(m_welcomePopupUpdateSceneario) || up(updatePanel);
}

void MainMenuScript::SetActiveMainmenuPanel(bool active) { ui::Show(mainMenuPanel, active); }

void MainMenuScript::SetActiveUpsellImage(bool active) { ui::Show(IAPUpsellPAVU, active); }
