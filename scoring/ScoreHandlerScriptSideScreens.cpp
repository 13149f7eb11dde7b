// The result screen's side screens (store, profile, feedback, settings), the promotion
// button and the claim tag.
#include "scoring/ScoreHandlerScript.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/DateMaster.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "rewards/RewardSystem.h"
#include "scoring/ScoreHandlerScriptCommon.h"
#include "ui/LevelLoader.h"
#include "ui/LinkOpener.h"

using namespace result_screen;

void ScoreHandlerScript::openStore() {
    // The source is recorded before the load, so it is already in place when the store scene comes
    // up.
    C::storeAccessed = "End Screen";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void ScoreHandlerScript::openProfile() {
    // The scene loaded below is the loading one, not a profile scene, so the request for the
    // profile travels in this flag, which has to be set before the load.
    C::openProfile = true;
    QLNFireBaseEvents::SourceOpenProfile = "levelend";
    QLNFireBaseEvents::openProfile("levelend", "show");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_LOADING, "");
}

void ScoreHandlerScript::openFeedBack() {
    C::FeedbackSource = "levelend";
    QLNFireBaseEvents::FeedBack("levelend", "shown");
    QLNFireBaseEvents::FeedbackAction("shown", "levelend");
    if (C::NetworkAvailable(true)) LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
}

void ScoreHandlerScript::onClickSettingBtn() {
    isSetting = true;
    C::SettingSource = "levelend";
    // Differs from the plain "levelend" that openFeedBack sets, so feedback reached through
    // settings can be told from feedback opened directly.
    C::FeedbackSource = "settings_levelend";
    GAHelper::LogFireBaseEvent("open_setting", "button_name", "tap", false);
    QLNFireBaseEvents::TriggerOpenSettingsEvent("tap");
    LevelLoader::LoadLevelAdditive(Strings::SCENE_SETTINGS, "");
}

void ScoreHandlerScript::Pavu() {
    // Offline, no promo event is logged and no link opens; the no-internet panel is loaded
    // instead.
    if (!C::NetworkAvailable(false)) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return;
    }
    const bool multiplayer = Mode() == GameMode::Multiplayer;
    // Without a DateMaster the count falls back to 1. The cast further down cuts the fraction, so
    // 3.9 days is sent as 3.
    const double days = DateMaster::instance ? DateMaster::instance->returnDays() : 1.0;
    constexpr const char* kEvent = "promo_clicked";
    GAHelper::LogFireBaseEvent(kEvent, "image_url", pavuClickURL, false);
    GAHelper::LogFireBaseEvent(kEvent, "session", C::SessionCount(), false);
    GAHelper::LogFireBaseEvent(kEvent, "days_since_install", std::to_string(static_cast<long long>(days)), false);
    GAHelper::LogFireBaseEvent(kEvent, "last_played_chapter", multiplayer ? "multiplayer" : "singleplayer", false);
    // One is added in either mode: contestId 4 is reported as 5, and single player without a data
    // object as 1.
    GAHelper::LogFireBaseEvent(kEvent, "last_played_level",
                               multiplayer ? ParsedEventCount() + 1 : (Data() ? Data()->contestId : 0) + 1, true);
    ui::OpenLink(pavuClickURL);
}

void ScoreHandlerScript::UpdateClaimTag() {
    if (!ui.claimTag) return;
    // The tag shows only while no reward is available, by video or otherwise, and one can still be
    // unlocked by video.
    const bool show = !RewardSystem::IsRewardAvailablebyVideo() && !RewardSystem::rewardAvailable &&
                      RewardSystem::IsRewardsUnlockablebyVideo();
    ui.claimTag->SetActive(show);
}
