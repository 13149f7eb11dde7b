// The result screen's prompts once the reveal is over: the rate-us panel (else the in-app
// review on its day rule), the notification opt-in and the chapter unlocks (their order in
// scoring/ScoreHandlerScript.h).
#include "scoring/ScoreHandlerScript.h"

#include "ads/QLNAdHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/DateMaster.h"
#include "content/ServerTimeManager.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/ServiceConfigs.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "content/PNSManager.h"
#include "services/AppRaterHelper.h"
#include "services/RateUsPopup.h"
#include "ui/LevelLoader.h"
#include "ui/LinkOpener.h"

using namespace result_screen;

namespace {

constexpr const char* kPnsError = "QLN_ERROR: PNS ERROR: ";

}  // namespace

// Runs from Opening once the reveal has finished. The rate-us panel takes the whole turn: when it
// is shown, the return leaves the notification opt-in and the chapter unlocks for a later result
// screen.
void ScoreHandlerScript::HandlePrompts() {
    const int total = C::LevelsPlayed() + C::MultiPlayerLevelsPlayed();
    const int at = C::APP_RATER_LEVEL();
    // The panel has two chances, at the configured level count and two levels later. With at = 5
    // and nothing shown yet, total 5 passes (5 - 0 >= 2) and 5 is stored; total 6 fails; total 7
    // passes again (7 - 5 = 2). The stored count also stops a second showing at the same total.
    if (!C::InternalAppRaterRateUsDone() && total > 0 && (total == at || total == at + 2) &&
        total - C::RateUseShownLevel() >= 2) {
        C::RateUseShownLevel(total);
        C::RateUsPopupCount(0);
        showAppRater();
        showAppRator();
        return;
    }
    // Without the custom rate-us panel: the store's in-app review, on its day rule.
    AppRaterHelper::showAppRator_OLD();
    InitPNSPopup();
    InitUnlockChapter();
}

void ScoreHandlerScript::showAppRater() {
    if (ui.internalAppRater) ui.internalAppRater->SetActive(true);
    isAppRaterShown = true;
    C::InternalAppRaterRateUsDone(false);
    C::IsRateUsLater(false);
    C::isAppraterShownforSession = true;
    C::AppRatorShown = true;
    // Raised before the event below, so that the first showing is reported as number 1.
    C::RateUs_Count(C::RateUs_Count() + 1);
    QLNFireBaseEvents::DisplayCustomRateUsPopup("shown", "none", C::RateUs_Count(), kSource);
}

// Counts a showing of the panel under the day it fell on. Days 1 to 3 have a counter; a missing
// DateMaster gives day 0, which counts nowhere.
void ScoreHandlerScript::showAppRator() {
    const int day = DateMaster::instance ? static_cast<int>(DateMaster::instance->returnDays()) : 0;
    if (day == 1) C::RateUs_CountDay_1(C::RateUs_CountDay_1() + 1);
    if (day == 2) C::RateUs_CountDay_2(C::RateUs_CountDay_2() + 1);
    if (day == 3) C::RateUs_CountDay_3(C::RateUs_CountDay_3() + 1);
}

void ScoreHandlerScript::OnPressRateNow() {
    if (C::NetworkAvailable(false)) {
        // The done flag is set and saved before the link opens, since opening it can take the
        // player out of the app. HandlePrompts reads this flag and stops offering the panel.
        // Without a network the flag stays unset and the panel stays open behind the no-internet
        // popup.
        C::InternalAppRaterRateUsDone(true);
        GameDataManager::SavePlayerData();
        if (C::RATE_US_CONFIG && C::RATE_US_CONFIG->Android) ui::OpenLink(*C::RATE_US_CONFIG->Android);
        if (ui.internalAppRater) ui.internalAppRater->SetActive(false);
    } else {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
    }
    QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", "rate_now", C::RateUs_Count(), kSource);
}

// Button_No tells which way the panel was closed. A number outside 1 to 3 still closes it, stores
// the time and checks for an interstitial, but reports no tap.
void ScoreHandlerScript::OnClickLaterOrCloseRateUs(int Button_No) {
    if (ui.internalAppRater) ui.internalAppRater->SetActive(false);
    C::IsRateUsLater(true);
    C::RateUsLaterPressedTime(ServerTimeManager::NOW());
    QLNAdHelper::CheckForInterstitial(InterstitialPlacement(), "RateUsLater", -1);
    const char* name = Button_No == 1 ? "close" : Button_No == 2 ? "later" : Button_No == 3 ? "device_back" : nullptr;
    if (name) QLNFireBaseEvents::DisplayCustomRateUsPopup("tap", name, C::RateUs_Count(), kSource);
}

void ScoreHandlerScript::onRemindLaterClick() {
    C::FeedbackSource = "rateus_popup";
    QLNFireBaseEvents::FeedBack("rateus_popup", "shown");
    if (C::NetworkAvailable(true)) {
        C::RateUsDone(true);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
    }
    if (ui.appRater) ui.appRater->SetActive(false);
    if (ui.mainPanel) ui.mainPanel->SetActive(true);
}

void ScoreHandlerScript::InitPNSPopup() {
    // A failure in the notification service is logged and goes no further, so HandlePrompts still
    // reaches the chapter unlocks.
    try {
        if (C::LevelsPlayed() > 3 && !PNSManager::PNSActivated()) {
            C::PNSPopupShown = true;
            PNSManager::TryInitiatingPNS();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + kPnsError + e.what());
    }
}

// Playing one mode opens the other. A threshold of 0 switches that unlock off. The count is
// compared with >= and not ==, so a player already past the threshold gets the unlock at the next
// result screen: with via = 5, a player at 8 levels still qualifies.
void ScoreHandlerScript::InitUnlockChapter() {
    const GameMode mode = Mode();
    const int via = C::MultiplayerUnlockViaLevel();
    if (C::MultiPlayerUnlocked() == 0 && via != 0 && mode == GameMode::SinglePlayer && C::LevelsPlayed() >= via) {
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_EVENTS, ParsedEventCount() + 1);
        QLNFireBaseEvents::unlockChapterButton("shown", "none");
        C::MultiPlayerUnlocked(1);
        // Marked as shown and saved with the unlock, so the level info popup does not
        // announce (and report) the same unlock a second time.
        C::MultiPlayerUnlockedShown(1);
        QLNFireBaseEvents::LogUnlock_chapter("MP");
        if (!C::AchievementMultiUnlock())
            Achieve(C::PMK_MULTI_UNLOCK, &C::AchievementMultiUnlock, &C::AchievementMultiUnlock);
        // Set before the save below, so this unlock is stored together with the multiplayer one.
        if (C::WinnerUnlockViaMultiplayer() == 1) C::WinnerUnlocked(true);
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_EVENT);
        return;
    }
    const int spVia = C::SinglePlayeUnlockViaLevel();
    if (C::SinglePlayerUnlocked() != 1 && spVia != 0 && mode == GameMode::Multiplayer &&
        C::MultiPlayerLevelsPlayed() >= spVia) {
        // Without level data the contest counts as 0, so 1 is reported.
        QLNFireBaseEvents::UnlockChapter(QLNFireBaseEvents::STYLE_DIARY, (Data() ? Data()->contestId : 0) + 1);
        C::SinglePlayerUnlocked(1);
        GameDataManager::SavePlayerData();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_DIARY);
    }
}
