/*
 * Runs a popup scene that serves several purposes: connection notices, reward and item
 * confirmations, and the search for a rewarded video. The opener puts a panel name in
 * LevelLoader::activePanel2 and loads the scene; Start then picks the matching panel and remembers
 * it as the current one. Most buttons end in OnBackButtonHandler, which stops a running search and
 * unloads the scene. The search is driven by a countdown component that calls back into this
 * object, trying for an ad at each step and counting a failed attempt when time runs out.
 */
#include "shell/NoInternetAlert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "ads/QLNAdHelper.h"
#include "ads/TimerUpdate.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "economy/AssetPurchase.h"
#include "economy/IngameVideo.h"
#include "economy/StoreScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "rewards/TimedRewardedPerks.h"
#include "scoring/CompareScreen.h"
#include "scoring/ScoreHandlerScript.h"
#include "styling/InGameScript.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "ui/ScreenKit.h"

namespace {

// Tags of the two reward countdowns. ShowCurrencyAdded starts them and OnDisable cancels them by
// the same names.
constexpr const char* kCoinTimer = "CoinTimerUpdate";
constexpr const char* kDiamondTimer = "DiamondTimerUpdate";
constexpr const char* kRewardsClaimedEvent = "display_rewards_claimed_popUp";
constexpr const char* kCoinsVideoType = "get_free_coins_video_store";
constexpr const char* kDiamondsVideoType = "get_free_diamonds_video_store";
constexpr const char* kSearchingSource = "searchingAdsPopup";
constexpr const char* kRetryYes = "retry_yes";
constexpr const char* kRetryNo = "retry_no";
constexpr const char* kItemsAddedPopup = "items_added_in_trousseau";
constexpr int kMakeupCategoryA = 10, kMakeupCategoryB = 11, kBackgroundCategory = 12;

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}
// The key's text with "{0}" replaced by value.
std::string Formatted(const std::string& key, const std::string& value) {
    std::string text = TextLocalization::GetText(key);
    // The search resumes behind the inserted value, so a value that itself contains "{0}" cannot
    // make the loop run forever.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

// The callback is stored before the scene is loaded, so it is in place when the popup's buttons
// appear. A callback set earlier is overwritten without being called.
void NoInternetAlert::OpenNoInternetWithCallback(std::function<void(bool)> callback) {
    OnNoInternetActionClicked = std::move(callback);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_WITH_CALLBACK);
}

void NoInternetAlert::Awake() {
    Instance = this;
    m_presence.Set(ScreenClass::NoInternetAlert, this, {.back = [this] { OnBackButtonHandler(); }});
}

void NoInternetAlert::OnDestroy() {
    // A newer popup may already have taken over Instance, so it is cleared only when it still
    // points to this object.
    if (Instance == this) Instance = nullptr;
    m_presence.Release();
}

// Both timers are cancelled without asking which one was started. The callback is dropped as well,
// so it has to be set anew for each opening.
void NoInternetAlert::OnDisable() {
    OnNoInternetActionClicked = nullptr;
    CancelInvoke(kCoinTimer);
    CancelInvoke(kDiamondTimer);
}

void NoInternetAlert::Start() { activatePanel(); }

// The remembered panel is what OnBackButtonHandler tests before it unloads the scene, so a panel
// shown without this call cannot be closed through it.
void NoInternetAlert::SetActivePanel(engine::GameObject* panel) {
    m_currentActivePanel = panel;
    ui::Show(panel, true);
}

// The name is compared case by case, and a name that matches none of them shows no panel.
void NoInternetAlert::activatePanel() {
    const std::string& name = LevelLoader::activePanel2;
    if (name == Strings::POPUP_NO_INTERNET_PANEL) {
        SetActivePanel(NoInternetPanel);
        if (ScoreHandlerScript::instance) QLNFireBaseEvents::TriggerNoInternetEvents("None", "rateus_popup", "shown");
        else
            QLNFireBaseEvents::TriggerNoInternetEvents(QLNFireBaseEvents::AD_PLACEMENT, QLNFireBaseEvents::AD_PLACEMENT,
                                                       "shown");
    } else if (name == Strings::POPUP_NO_VIDEO) {
        // Placement and location must be set first, because StartLookingForAd already reports them
        // in its "shown" event.
        SetLookingForAd(QLNFireBaseEvents::AD_PLACEMENT, QLNFireBaseEvents::AD_SOURCE);
        // Runs before the panel is shown. A countdown that is still inactive is only configured
        // here, and showing the panel then starts it with the right callbacks and duration.
        StartLookingForAd();
        SetActivePanel(NoVideoAvailable);
    } else if (name == Strings::POPUP_COIN_ADDED) {
        ShowCurrencyAdded(false);
    } else if (name == Strings::POPUP_DIAMOND_ADDED) {
        ShowCurrencyAdded(true);
    } else if (name == Strings::POPUP_ITEM_ADDED) {
        ShowItemAdded();
    } else if (name == Strings::POPUP_FEATURE_UNAVAILABLE) {
        SetActivePanel(FeatureUnavailable);
    } else if (name == Strings::POPUP_NO_INTERNET_WITH_CALLBACK) {
        NoInternetWithCallback(true);
    } else if (name == "MPPromotion") {
        SetActivePanel(MPPromotion);
        // Progress towards the multiplayer unlock, for example "3/10" after 3 levels with an
        // unlock level of 10.
        SetText(MPLevelCount, std::to_string(QLNGameConstants::LevelsPlayed()) + "/" +
                                  std::to_string(QLNGameConstants::MultiplayerUnlockViaLevel()));
    }
}

void NoInternetAlert::RewardsClaimedEvent(const std::string& action, const std::string& type) {
    GAHelper::LogFireBaseEvent(kRewardsClaimedEvent, "content_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(kRewardsClaimedEvent, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(kRewardsClaimedEvent, "action", action, false);
    GAHelper::LogFireBaseEvent(kRewardsClaimedEvent, "type", type, true);
}

void NoInternetAlert::ShowCurrencyAdded(bool diamonds) {
    RewardsClaimedEvent("shown", diamonds ? kDiamondsVideoType : kCoinsVideoType);
    if (currencyAddedIcon)
        currencyAddedIcon->sprite =
            ui::UiSprite(ui::CurrencyIcon(diamonds ? CurrencyType::Diamond : CurrencyType::Coin));
    if (QLNGameConstants::BridalPerksOn) {
        const char* tag = diamonds ? kDiamondTimer : kCoinTimer;
        // Called once directly because the repeating call first fires after a second; until then
        // the label would show its old text.
        RewardTimerUpdate(diamonds);
        InvokeRepeating(tag, 1.0f, 1.0f, [this, diamonds] { RewardTimerUpdate(diamonds); });
    } else if (diamonds) {
        // An amount of 1 takes the singular text, 2 or more the plural one. Coins have a single
        // text for any amount.
        const int amount = QLNGameConstants::StoreWatchVideoRewardDiamond();
        SetText(coinsEarnedText,
                Formatted(amount < 2 ? "you_earned_diamond" : "you_earned_diamonds", std::to_string(amount)));
    } else {
        SetText(coinsEarnedText,
                Formatted("coins_earned", std::to_string(QLNGameConstants::StoreWatchVideoRewardCoin())));
    }
    SetActivePanel(CoinAdded);
}

void NoInternetAlert::ShowItemAdded() {
    // Without a selected side canvas the category is -1, which is neither makeup nor background
    // and so shows the closet text. Exactly one of the three texts is chosen.
    const int category = GameDatas::instance && GameDatas::instance->sideCanvasSelected
                             ? GameDatas::instance->sideCanvasSelected->myCat
                             : -1;
    const bool makeup = category == kMakeupCategoryA || category == kMakeupCategoryB;
    const bool background = category == kBackgroundCategory;
    ui::Show(itemAdded_MakeupText ? &itemAdded_MakeupText->gameObject() : nullptr, makeup);
    ui::Show(itemAdded_BGText ? &itemAdded_BGText->gameObject() : nullptr, background);
    ui::Show(itemAdded_ClosetText ? &itemAdded_ClosetText->gameObject() : nullptr, !makeup && !background);
    std::shared_ptr<engine::Sprite> picture;
    // The thumbnail of the styling screen wins over the one from the purchase. With neither, the
    // image keeps the sprite it already has.
    if (InGameScript::instance && InGameScript::instance->selectedThumbNailSprite())
        picture = InGameScript::instance->selectedThumbNailSprite();
    else if (AssetPurchase::instance) picture = AssetPurchase::instance->selectedThumbNailSprite;
    if (itemAdded_SubItemImg && picture)
        if (auto* image = itemAdded_SubItemImg->GetComponent<engine::Image>()) image->sprite = picture;
    ui::Show(itemAdded_ItemImg, true);
    QLNFireBaseEvents::DisplayCommonPopup(kItemsAddedPopup);
    SetActivePanel(ItemAdded);
}

void NoInternetAlert::CoinTimerUpdate() { RewardTimerUpdate(false); }
void NoInternetAlert::DiamondTimerUpdate() { RewardTimerUpdate(true); }

void NoInternetAlert::RewardTimerUpdate(bool diamonds) {
    // The claimable values live in the store scene, so without it the tick changes nothing and the
    // popup stays open.
    if (!StoreScene::Instance) return;
    const auto left = diamonds ? TimedRewardedPerks::GetDiamondTimeLeft() : TimedRewardedPerks::GetCoinTimeLeft();
    engine::Label* target = diamonds ? timer : coinsEarnedText;
    // Negative seconds mean that the perk's time is over. That closes the popup, as does a missing
    // label, since the countdown would have nowhere to appear.
    if (left.seconds < 0 || !target) {
        OnBackButtonHandler();
        return;
    }
    char clock[32];
    // Each part is padded to two digits: 0 hours, 5 minutes and 9 seconds give "00:05:09", placed
    // on its own line below the message.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", left.hours, left.minutes, left.seconds);
    const int value = diamonds ? StoreScene::Instance->obtainedRandomDiamondsValToClaim
                               : StoreScene::Instance->obtainedRandomCoinsValToClaim;
    mainMessageText = Formatted(diamonds ? "timedrewardsdiamonds" : "timedrewardscoins", std::to_string(value));
    target->text = mainMessageText + "\n" + clock;
}

void NoInternetAlert::onOkCLick() {
    // The panel name tells which reward was shown, so the close event carries the same type as the
    // "shown" event did. Other panels close without an event.
    const std::string& name = LevelLoader::activePanel2;
    if (name == Strings::POPUP_COIN_ADDED || name == Strings::POPUP_DIAMOND_ADDED)
        RewardsClaimedEvent("close", name == Strings::POPUP_COIN_ADDED ? kCoinsVideoType : kDiamondsVideoType);
    OnBackButtonHandler();
}

// Opening begins at the retry step with the confirm step hidden, whatever was visible before.
// Passing false hides both.
void NoInternetAlert::NoInternetWithCallback(bool active) {
    if (active) SetActivePanel(m_noInternetPanelWithCallbackPanel);
    else ui::Show(m_noInternetPanelWithCallbackPanel, false);
    ui::Show(m_noInternetRetryPanel, active);
    ui::Show(m_noInternetConfirmPanel, false);
}

bool NoInternetAlert::IsNoInternetWithCallback() const {
    return m_noInternetPanelWithCallbackPanel && m_noInternetPanelWithCallbackPanel->ActiveSelf();
}

void NoInternetAlert::Answer(bool retry) {
    // The callback may open the scene again (replacing itself): call a copy.
    if (auto callback = OnNoInternetActionClicked) callback(retry);
}

// The answer is given before closing, because OnDisable drops the callback.
void NoInternetAlert::OnClickRetryButton() {
    Answer(true);
    OnBackButtonHandler();
}
void NoInternetAlert::OnClickNoButton() {
    Answer(true);
    OnBackButtonHandler();
}
void NoInternetAlert::OnClickYesButton() {
    Answer(false);
    OnBackButtonHandler();
}
// Cancel does not answer yet; it swaps the retry step for the confirm step. The callback then
// hears true from the No button, the same as from Retry, and false from Yes.
void NoInternetAlert::OnClickCancelButton() {
    ui::Show(m_noInternetRetryPanel, false);
    ui::Show(m_noInternetConfirmPanel, true);
}

// --- The search for a rewarded video ---

void NoInternetAlert::SetLookingForAd(const std::string& adPlacement, const std::string& adLocation) {
    placement = adPlacement;
    location = adLocation;
    TryCount = 0;
    adsEventIngameScource = kSearchingSource;
}

void NoInternetAlert::StartLookingForAd() {
    ui::Show(TryAgainPanel, false);
    ui::Show(SpinPanel, true);
    lookingForAd = true;
    QLNFireBaseEvents::TriggerSearchForAdsEvents(placement, location, "shown");
    if (!searchCountdown) return;
    searchCountdown->m_SearchStep = [this] { return SearchOnce(); };
    searchCountdown->m_OnTimeUp = [this] { OnTimeUp(); };
    // The search lasts the game's looking-for-ads time (the remote "looking_for_ads_timer").
    const float seconds = std::clamp(std::trunc(QLNGameConstants::LookingForAdTime()), 1.0f,
                                     static_cast<float>(std::numeric_limits<std::int16_t>::max()));
    // The clamp above keeps the value within what a 16-bit integer can hold, since converting a
    // float outside that range is undefined. 12.7 becomes 12, 0.4 becomes 1, and 40000 becomes
    // 32767.
    searchCountdown->m_MaxTime = static_cast<std::int16_t>(seconds);
    // Started by the panel's showing; a search started again (yes) restarts the one chain.
    if (searchCountdown->gameObject().ActiveInHierarchy()) searchCountdown->Restart();
}

// One step of the countdown's search. True means the search is over, either stopped or with an ad
// found; false means try again at the next step. Either kind of rewarded ad will do, but the
// network must be up as well.
bool NoInternetAlert::SearchOnce() {
    if (!lookingForAd) return true;
    if (!QLNGameConstants::NetworkAvailable() ||
        !(QLNAdHelper::IsRewardedVideoAvailable() || QLNAdHelper::IsRewardedInterstitialAvailable()))
        return false;
    // The popup is closed and the search flag cleared before the video starts, so a further step
    // would return at once instead of showing a second ad.
    ClosePopup();
    if (GameDatas::instance && GameDatas::instance->OnRewardVideoWatched) {
        engine::Log::Info("Ads Callback is " + std::string("set"));
        // Handed over only when one is set; otherwise the ad helper keeps the callback it already
        // has.
        QLNAdHelper::OnRewardedVideoWatched = GameDatas::instance->OnRewardVideoWatched;
    } else {
        engine::Log::Info("Ads Callback is Null ");
    }
    QLNAdHelper::ShowRewardedVideo(placement, true);
    return true;
}

void NoInternetAlert::OnTimeUp() {
    ++TryCount;
    QLNFireBaseEvents::TriggerAdNotFoundEvents(placement, location, "shown", TryCount);
}

void NoInternetAlert::OnYesButton() {
    if (InGameScript::instance) InGameScript::instance->MarkSearchingAdsRetry();
    if (CompareScreen::instance) CompareScreen::instance->MarkSearchingAdsRetry();
    adsEventIngameScource = kRetryYes;
    StartLookingForAd();
    // TryCount still holds the number of the attempt that just failed, because StartLookingForAd
    // leaves it alone.
    QLNFireBaseEvents::TriggerAdNotFoundEvents(placement, location, "yes", TryCount);
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("yes", placement);
}

void NoInternetAlert::OnNoButton() {
    adsEventIngameScource = kRetryNo;
    QLNFireBaseEvents::TriggerAdNotFoundEvents(placement, location, "no", TryCount);
    QLNFireBaseEvents::TriggerSearchForAdsTryAgianEvents("no", placement);
    // Reset only after the events above have reported the count.
    TryCount = 0;
    ClosePopup();
}

void NoInternetAlert::OnCancelButton() {
    QLNFireBaseEvents::TriggerSearchForAdsEvents(placement, location, "cancel");
    TryCount = 0;
    ClosePopup();
}

void NoInternetAlert::OnLaterButton() {
    QLNFireBaseEvents::TriggerSearchForAdsEvents(placement, location, "later");
    TryCount = 0;
    ClosePopup();
}

// Also releases the one-time-use state of the in-game video, so every way of ending a search has
// to pass through here.
void NoInternetAlert::StopSearch() {
    if (IngameVideo::instance) IngameVideo::instance->resetOneTimeUse();
    lookingForAd = false;
}

// Stopping first clears lookingForAd, so OnBackButtonHandler does not stop the search a second
// time.
void NoInternetAlert::ClosePopup() {
    StopSearch();
    OnBackButtonHandler();
}

void NoInternetAlert::OnBackButtonHandler() {
    // The back key arrives here directly, without ClosePopup, so a search still running has to be
    // stopped at this point.
    if (lookingForAd) StopSearch();
    // The scene is unloaded only while its panel is really visible, so a late call after the panel
    // has gone does not ask for another unload.
    if (m_currentActivePanel && m_currentActivePanel->ActiveInHierarchy())
        LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
}
