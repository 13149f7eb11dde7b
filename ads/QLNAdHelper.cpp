/*
 * Runs banners, interstitials and rewarded videos through one mediation client, from consent and
 * start-up to paying rewards and recording revenue. UseClient routes the client's events to static
 * handlers, while Update drives the start-up retry, the delayed interstitial check and the limit
 * on how long a rewarded show may take to open. A show stores its state first; the close event
 * then takes the waiting callback out of its slot and pays it. IsInterstitialShowing and
 * g_rewardedShowing mark a full-screen ad in progress, and CheckForInterstitial refuses to start
 * while either is set.
 */
#include "ads/QLNAdHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>
#include <sstream>
#include <string_view>

#include "ads/AdBreakPanel.h"
#include "ads/GameSound.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/AdConfigs.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenPresence.h"

namespace {

using C = QLNGameConstants;
using H = QLNAdHelper;

// Searched for in the description of a load failure; a match makes InterstitialLoadFailedEvent
// initialise the interstitial unit again.
constexpr std::string_view kInitialisationFailureText =
    "loadInterstitial can't be called before the Interstitial ad unit initialization completed successfully";
// The button name that makes CheckForInterstitial use the in-game timer instead of the end screen
// one.
constexpr const char* kIngameBadgeButton = "auto_ingame_int_ads_badge";
constexpr float kRecheckSeconds = 2.0f;
constexpr float kInitRetrySeconds = 1.0f;
constexpr int kFailureNoNetwork = 1;
constexpr int kFailureNoAd = 2;

// Borrowed, not owned: nothing here deletes it, and it may be null, in which case the ad calls are
// skipped.
platform::AdMediationClient* g_client = nullptr;
float g_recheckIn = -1;          // seconds to the delayed interstitial check; < 0: none pending
float g_showPending = -1;        // seconds a rewarded show has waited to open; < 0: none waiting
bool g_rewardedShowing = false;  // a rewarded video (or its stand-in) was asked for and has not ended

// The 40 placements whose video counts as an unlock video on screen.
constexpr std::array<std::string_view, 40> kWatchingSet = {
    "rv_assets_ingame_sp_coins",      "rv_assets_ingame_sp_diamonds",
    "rv_assets_ingame_sp_freevideo",  "rv_assets_ingame_mp_coins",
    "rv_assets_ingame_mp_diamonds",   "rv_assets_ingame_mp_freevideo",
    "rv_assets_ingame_se_coins",      "rv_assets_ingame_diamonds_se",
    "rv_assets_cs_mp_coins",          "rv_assets_cs_mp_diamonds",
    "rv_assets_cs_mp_freevideo",      "rv_rent_assets_sp_coins",
    "rv_rent_assets_sp_diamonds",     "rv_rent_assets_mp_coins",
    "rv_rent_assets_mp_diamonds",     "rv_rent_assets_cs_mp_coins",
    "rv_rent_assets_cs_mp_diamonds",  "rv_rent_video_coins_se",
    "rv_rent_video_diamonds_se",      "rv_assets_video_no_coins_sp",
    "rv_assets_video_no_coins_mp",    "rv_assets_video_cs_no_coins_mp",
    "rv_assets_video_no_diamonds_sp", "rv_assets_video_no_diamonds_mp",
    "rv_assets_cs_no_diamonds_mp",    "rv_assets_ingame_nocoins_se",
    "rv_assets_ingame_nodiamonds_se", "rv_rent_assets_sp_no_coins",
    "rv_rent_assets_sp_no_diamonds",  "rv_rent_assets_mp_no_coins",
    "rv_rent_assets_mp_no_diamonds",  "rv_rent_assets_cs_mp_no_coins",
    "rv_rent_asset_cs_mp_no_diamond", "rv_rent_video_no_coins_se",
    "rv_rent_video_no_diamonds_se",   "rv_mega_reward_double",
    "rv_milestone_reward_double",     "rv_vipgift_diamonds",
    "rv_double_vipgift_diamonds",     "rv_unlock_buy_time_video"};
// Listed in kWatchingSet, yet it does not count when an interstitial plays in place of the video.
constexpr std::string_view kNotWatchingAsInterstitial = "rv_assets_ingame_se_coins";
bool Online() { return C::NetworkAvailable(false); }

std::string ActiveSceneName() {
    const engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

bool PrivacyPopupExists() { return ScreenPresence::IsPresent(ScreenClass::PrivacyPolicyScript); }
bool PrivacyPopupShowing() {
    // No hooks, or hooks without a panelShowing function, read as not showing. This is narrower
    // than PrivacyPopupExists, which asks only whether the screen is present.
    const BackHooks* h = ScreenPresence::Hooks(ScreenClass::PrivacyPolicyScript);
    return h && h->panelShowing && h->panelShowing();
}
bool StylingSessionExists() { return ScreenPresence::IsPresent(ScreenClass::InGameScript); }

// Lets reports tell a plain interstitial from one standing in for a rewarded video. The answer
// follows the current video type, so it has to be asked before that type changes.
AdType CurrentInterstitialType() {
    return H::IsRvInterstitial() ? AdType::rv_to_Interstitial_video : AdType::interstitial;
}

// The optional entries go in ahead of the action entry, the only one passed with true as its last
// argument. Keep the action last when adding another.
void LogAdsWatched(const std::string& action, bool withType) {
    GAHelper::LogFireBaseEvent("ads_watched", "content_name", QLNFireBaseEvents::CONTENTTYPE(), false);
    if (withType) GAHelper::LogFireBaseEvent("ads_watched", "type", QLNFireBaseEvents::CurrentRewardID, false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent("ads_watched", "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    GAHelper::LogFireBaseEvent("ads_watched", "action", action, true);
}

std::string AppKey() {
    const auto& config = C::IRONSOURCE_CONFIG;
    // Both the configuration and its key are optional; if either is absent the result is an empty
    // string.
    return config && config->AppKey ? *config->AppKey : std::string();
}

// A random version-4 id in the usual 8-4-4-4-12 form.
std::string NewAdvertisingId() {
    std::random_device device;
    // The distribution is over unsigned because the standard does not allow character types there;
    // each draw is then narrowed to a byte.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(device));
    // Puts the version number 4 in the upper half of byte 6: 0xAB becomes 0x4B.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // Sets the top two bits of byte 8 to binary 10, the variant mark: 0xFF becomes 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string Lower(std::string s) {
    // Taking the character as unsigned char matters: std::tolower is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// Thresholds on the running revenue total, in the hundredfold units RecordLTVEvent uses. They must
// stay ascending, since the walk there stops at the first one not reached. C::LtvEventIndex holds
// a position in this list, so inserting a value in the middle changes what an index already held
// means.
const std::vector<int> QLNAdHelper::CohortEventValues = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};

bool QLNAdHelper::DIABLE_RV() { return engine::Prefs::GetInt("disableRV", 0) == 1; }
void QLNAdHelper::DIABLE_RV(bool value) { engine::Prefs::SetInt("disableRV", value ? 1 : 0); }

void QLNAdHelper::UseClient(platform::AdMediationClient* client) {
    // The outgoing client loses its handlers first, so that its late events cannot change the
    // state now driven by the new client.
    if (g_client) g_client->SetEvents({});
    g_client = client;
    if (!client) return;
    platform::AdClientEvents e;
    e.initCompleted = &SdkInitializationCompletedEvent;
    e.rvOpened = &RewardedVideoAdOpenedEvent;
    e.rvRewarded = &RewardedVideoAdRewardedEvent;
    e.rvClosed = &RewardedVideoAdClosedEvent;
    e.rvShowFailed = &RewardedVideoAdShowFailedEvent;
    e.rvAvailabilityChanged = [](bool available) {
        engine::Log::Info(std::string(DEBUG_TAG) + "VideoAvailabilityChangedEvent " + (available ? "true" : "false"));
    };
    e.rvStarted = [] { engine::Log::Info(std::string(DEBUG_TAG) + "VideoStartEvent"); };
    e.rvEnded = [] { engine::Log::Info(std::string(DEBUG_TAG) + "VideoEndEvent"); };
    e.rvClicked = [](const std::string&) {
        QLNFireBaseEvents::TriggerAdsEvents(AdType::rewarded_video, AdStatus::AdClicked);
    };
    e.interReady = &InterstitialReadyEvent;
    e.interShowSucceeded = &InterstitialShowSuccessEvent;
    e.interLoadFailed = &InterstitialLoadFailedEvent;
    e.interShowFailed = &InterstitialShowFailEvent;
    // The type is worked out when the click happens, not when the handler is registered.
    e.interClicked = [] { QLNFireBaseEvents::TriggerAdsEvents(CurrentInterstitialType(), AdStatus::AdClicked); };
    e.interOpened = [] { engine::Log::Info(std::string(DEBUG_TAG) + "InterstitialAdOpenedEvent"); };
    e.interClosed = &InterstitialAdClosedEvent;
    e.bannerLoaded = &BannerAdLoadedEvent;
    e.bannerLoadFailed = &BannerAdLoadFailedEvent;
    e.bannerClicked = [] { QLNFireBaseEvents::TriggerAdsEvents(AdType::banner, AdStatus::AdClicked); };
    e.bannerScreenPresented = [] { QLNFireBaseEvents::TriggerAdsEvents(AdType::banner, AdStatus::AdShowSucceeded); };
    e.bannerScreenDismissed = [] { engine::Log::Info(std::string(DEBUG_TAG) + "BannerAdScreenDismissedEvent"); };
    e.bannerLeftApplication = [] { engine::Log::Info(std::string(DEBUG_TAG) + "BannerAdLeftApplicationEvent"); };
    e.impression = &RecordLTVEvent;
    client->SetEvents(std::move(e));
}

platform::AdMediationClient* QLNAdHelper::Client() { return g_client; }

// Waiting callbacks are dropped without being called. The client, the component instance and the
// stored preferences are left alone.
void QLNAdHelper::ResetState() {
    interstitialTimer = 0;
    isIronSourceInitilized = isBannerCreated = isIngameTimeStarted = IsInterstitialShowing = false;
    C::isInterstitialRequested = C::isInterstitialLoaded = false;
    OnInrerstitialAdWatched = OnRewardedVideoWatched = OnRewardedVideoWatched_Closed = OnRewardedVideo_NoAds =
        OnRewardedVideo_NoInternet = nullptr;
    lastVideoType.clear();
    RewardedInterstitialPlacement.clear();
    interstitialRewardIndex = -1;
    isVideoAdRewarded = false;
    bannerShown = false;
    g_recheckIn = g_showPending = -1;
    g_rewardedShowing = false;
}

bool QLNAdHelper::IsAdFree() {
    // Before the player's data exists the answer is no, so a caller that runs early treats the
    // player as one who sees ads.
    if (!DataObjectHolder::instance) return false;
    const auto& record = DataObjectHolder::Current().PlayerStateScriptObj;
    // Besides removed ads, either of the two unlock-all flags is enough.
    return QLNPlayerState::RemoveAds() == 1 || record.UnlockAllMode || record.UnlockAllOutfits;
}

// --- Life of the component ---

void QLNAdHelper::Awake() {
    // The first helper stays for the whole run; a duplicate destroys itself before touching the
    // advertising id.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // The advertising id: a random id made once on this machine; it never leaves it.
    advertisingID = engine::Prefs::GetString(kAdIdPref, "");
    // Nothing is stored here: InitializeIronSource writes the id to the preferences once the
    // consent state is 2.
    if (advertisingID.empty()) advertisingID = NewAdvertisingId();
    C::advertising_ID = advertisingID;
    limitTracking = false;
}

void QLNAdHelper::Start() {
    if (instance == this) InitializeIronSource();
}

void QLNAdHelper::OnEnable() {
    // A duplicate waiting to be destroyed must not subscribe, or one scene load would run
    // OnSceneLoaded twice.
    if (instance != this) return;
    m_sceneLoadedId =
        engine::SceneManager::OnSceneLoaded([](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void QLNAdHelper::OnDisable() {
    if (m_sceneLoadedId >= 0) engine::SceneManager::RemoveOnSceneLoaded(m_sceneLoadedId);
    m_sceneLoadedId = -1;
}

void QLNAdHelper::OnDestroy() {
    // The check keeps a dying duplicate from clearing the pointer to the helper that stays.
    if (instance == this) instance = nullptr;
}

void QLNAdHelper::Update() {
    const float dt = engine::Time::deltaTime();
    // The interstitial clock moves only while isIngameTimeStarted is set.
    if (isIngameTimeStarted) interstitialTimer += dt;
    // A negative value means no retry is waiting. From 1.0 with frames of 0.4 the timer goes 0.6,
    // 0.2, -0.2 and fires once; InitializeIronSource sets it to 1.0 again if it still has to wait.
    if (m_retryIn >= 0 && (m_retryIn -= dt) < 0) InitializeIronSource();
    // The delay is already negative when the check runs, so a new delay requested during the check
    // is kept. The empty names, -1 and null stand for a check with no placement and no reward.
    if (g_recheckIn >= 0 && (g_recheckIn -= dt) < 0) CheckForInterstitial("", "", -1, nullptr);
    CheckShowTimeout(dt);
}

void QLNAdHelper::OnApplicationPause(bool paused) {
    if (g_client) g_client->OnPause(paused);
}

// --- Start-up and banner ---

void QLNAdHelper::InitializeIronSource() {
    // The consent is read from the player's records: until they are loaded, wait like offline.
    if (!DataObjectHolder::instance || !DataObjectHolder::instance->IsInit() || !Online()) {
        // Update counts this down and calls here again, so start-up repeats about once a second
        // until the data is loaded and the network is there.
        m_retryIn = kInitRetrySeconds;
        return;
    }
    engine::Log::Info(std::string(DEBUG_TAG) + "consent state " + std::to_string(C::QLNConsentShown()));
    // State 1 is moved on to 2 here, so both lead to initialisation. Any other state leaves at the
    // next line without arming the retry timer, and Update then does not call again by itself.
    if (C::QLNConsentShown() == 1) C::QLNConsentShown(2);
    if (C::QLNConsentShown() != 2) return;
    GAHelper::UserProperty("advertising_id", advertisingID);
    engine::Prefs::SetString(kAdIdPref, advertisingID);
    C::advertising_ID = advertisingID;
    if (g_client) {
        // Consent and user id are handed over before Init, so the client has both when its ad
        // units start up.
        g_client->SetConsent(true);
        g_client->SetUserId(advertisingID);
        g_client->Init(AppKey(),
                       {platform::kAdUnitRewardedVideo, platform::kAdUnitInterstitial, platform::kAdUnitBanner});
        g_client->SetAdaptersDebug(false);
    }
    m_retryIn = -1;
}

bool QLNAdHelper::CanLoadBannerHere() { return ActiveSceneName() != Strings::SCENE_INTRO; }

void QLNAdHelper::SdkInitializationCompletedEvent() {
    if (!IsAdFree() && CanLoadBannerHere() && g_client) {
        g_client->LoadBanner();
        // Remembered so that OnSceneLoaded does not load a second banner, and so that ToggleBanner
        // has something to act on.
        isBannerCreated = true;
    }
    isIronSourceInitilized = true;
    // Usually this is a preload: with nothing requested or loaded it asks for an interstitial. If
    // one is already there, the same call may show it once the end screen timer has run out.
    CheckForInterstitial("", "", -1, nullptr);
}

void QLNAdHelper::OnSceneLoaded() {
    if (IsAdFree()) return;
    // Catches up when the client finished initialising in the intro scene, where
    // SdkInitializationCompletedEvent loads no banner.
    if (CanLoadBannerHere() && !isBannerCreated && isIronSourceInitilized && g_client) {
        g_client->LoadBanner();
        isBannerCreated = true;
    }
    if (ActiveSceneName() != Strings::SCENE_INTRO && !C::tutorialVisible && !PrivacyPopupExists()) ToggleBanner(true);
}

void QLNAdHelper::BannerAdLoadedEvent() {
    engine::Log::Info(std::string(DEBUG_TAG) + "BannerAdLoadedEvent");
    // Loading takes time, so the conditions are checked again on arrival: the player may since
    // have changed scene, opened a panel or become ad-free.
    if (ActiveSceneName() == Strings::SCENE_INTRO || PrivacyPopupShowing()) return;
    if (Installed<Screens>::Get().HubWhatsNewPanelShowing()) return;
    if (IsAdFree()) return;
    if (g_client) g_client->DisplayBanner();
    bannerShown = true;
}

void QLNAdHelper::BannerAdLoadFailedEvent(const platform::AdError& error) {
    engine::Log::Info(std::string(DEBUG_TAG) + "BannerAdLoadFailedEvent, ERROR: " + std::to_string(error.code) +
                      ", description : " + error.description);
}

void QLNAdHelper::ToggleBanner(bool isOn) {
    engine::Log::Info(std::string(DEBUG_TAG) + "ToggleBanner " + (isOn ? "true" : "false") + " isBannerCreated " +
                      (isBannerCreated ? "true" : "false"));
    // Before a banner has been asked for there is nothing to switch, and bannerShown keeps its
    // value.
    if (!isBannerCreated) return;
    // An ad-free player sees no banner, whatever asks for one.
    if (isOn && IsAdFree()) return;
    // Hiding is still passed on for an ad-free player, so a banner that was up when that status
    // was gained can be taken down.
    if (g_client) isOn ? g_client->DisplayBanner() : g_client->HideBanner();
    bannerShown = isOn;
}

void QLNAdHelper::DestroyBanners() {
    if (g_client) g_client->DestroyBanner();
    // Clearing this lets the next OnSceneLoaded load a banner again, provided the player is not
    // ad-free.
    isBannerCreated = false;
    bannerShown = false;
}

// --- Interstitials ---

bool QLNAdHelper::AdTimerCompleted(bool isIngame) {
    // The limit itself counts as reached: with 60 configured, 60.0 passes and 59.9 does not. The
    // clock goes back to 0 when an interstitial closes and when a granted video is paid.
    return interstitialTimer >= static_cast<float>(isIngame ? C::InterstitialTimer() : C::ĚndscreenInterstitialTimer());
}

// Multiplayer is tested before the special event, so it wins when both modes are set. The presence
// of a styling session picks the in-game name over the end screen one: multiplayer with a session
// gives int_mp_in-game_mp.
std::string QLNAdHelper::GetPlacementName() {
    const bool session = StylingSessionExists();
    if (GameDatas::isMultiplayer()) return session ? "int_mp_in-game_mp" : "int_mp_endscrn_mp";
    if (GameDatas::isSpecialEventMode()) return session ? "int_se_in-game_se" : "int_se_endscrn_se";
    return session ? "int_sp_in-game_sp" : "int_sp_endscrn_sp";
}

// Works in two stages. With no ad requested or loaded it asks for one and returns; a later call
// finds that ad and shows it if the player is not ad-free, no popup blocks it and the matching
// timer has run out. A call that comes too early shows nothing and keeps the ad for the next one.
void QLNAdHelper::CheckForInterstitial(const std::string& currentInterstitial, const std::string& buttonName,
                                       int rewardIndex, const std::function<void()>& onCloseInterstitialRewardedAd) {
    // One full-screen ad at a time: the one on screen keeps its placement and its reward (an
    // ad break's reward is paid when its own ad closes, whoever asks for an ad meanwhile).
    if (IsInterstitialShowing || g_rewardedShowing) return;
    // These four are replaced even if nothing is shown below. A later check with empty values
    // therefore also removes a reward still waiting from an earlier call.
    QLNFireBaseEvents::InterestatialId = currentInterstitial;
    QLNFireBaseEvents::int_ButtonName = buttonName;
    interstitialRewardIndex = rewardIndex;
    OnInrerstitialAdWatched = onCloseInterstitialRewardedAd;
    if (C::isInterstitialRequested || C::isInterstitialLoaded) {
        if (IsAdFree()) return;
        const bool ingame = buttonName == kIngameBadgeButton;
        QLNFireBaseEvents::timer = ingame ? "In-game Interstitial timer" : "End screen Interstitial timer";
        if (C::PNSPopupShown) return;
        if (AdTimerCompleted(ingame)) {
            // Marks the ad as a plain interstitial, so that its close event does not take the
            // rewarded branch because of an earlier video.
            lastVideoType.clear();
            // Set before the client is called, so a failure reported during that call can clear it
            // and the flag does not stay set afterwards.
            IsInterstitialShowing = true;
            if (g_client) g_client->ShowInterstitial(currentInterstitial);
        }
        return;
    }
    if (!Online()) return;
    C::isInterstitialRequested = true;
    if (g_client) g_client->LoadInterstitial();
    // The counters go up with the load request, not when the ad appears.
    C::InterstitialCounter(C::InterstitialCounter() + 1);
    C::RewardedInterstitialCombinedCounter(C::RewardedInterstitialCombinedCounter() + 1);
    GAHelper::UserProperty("interstitial_impression", C::InterstitialCounter());
    QLNFireBaseEvents::WatchCombinedAdsCount(C::RewardedInterstitialCombinedCounter(), "");
}

// A pure preload: unlike CheckForInterstitial it shows nothing, leaves the counters alone and
// keeps the waiting placement and reward.
void QLNAdHelper::RequestForInterstitial() {
    if (C::isInterstitialRequested || C::isInterstitialLoaded || !Online()) return;
    C::isInterstitialRequested = true;
    if (g_client) g_client->LoadInterstitial();
}

// Calling again while a delay is running starts the two seconds over; checks do not pile up.
void QLNAdHelper::CheckForInterstitialWithDelay() { g_recheckIn = kRecheckSeconds; }

void QLNAdHelper::InterstitialReadyEvent() {
    // The ad moves from requested to loaded. CheckForInterstitial accepts either flag, and
    // RequestForInterstitial will not load another while one is set.
    C::isInterstitialLoaded = true;
    C::isInterstitialRequested = false;
    QLNFireBaseEvents::TriggerAdsEvents(CurrentInterstitialType(), AdStatus::AdReady);
}

void QLNAdHelper::InterstitialShowSuccessEvent() {
    const AdType type = CurrentInterstitialType();
    QLNFireBaseEvents::TriggerAdsEvents(type, AdStatus::AdOpened);
    QLNFireBaseEvents::TriggerAdsEvents(type, AdStatus::AdShowSucceeded);
    // The ad has opened in time, so CheckShowTimeout must stop counting, or it would drop the
    // reward in the middle of the ad.
    if (IsRvInterstitial()) g_showPending = -1;
    Mute();
}

void QLNAdHelper::InterstitialLoadFailedEvent(const platform::AdError& error) {
    engine::Log::Info(std::string(DEBUG_TAG) + "InterstitialLoadFailedEvent, code: " + std::to_string(error.code) +
                      ", description : " + error.description);
    // With either flag left set, the delayed check would try to show an ad instead of loading a
    // new one.
    C::isInterstitialRequested = C::isInterstitialLoaded = false;
    if (error.description.find(kInitialisationFailureText) != std::string::npos) {
        engine::Log::Info(std::string(DEBUG_TAG) + "initialization completed successfully");
        // Only the interstitial unit is initialised again; the load itself is left to the delayed
        // check below.
        if (g_client) g_client->Init(AppKey(), {platform::kAdUnitInterstitial});
    }
    RestoreSound();
    QLNFireBaseEvents::TriggerAdsEvents(CurrentInterstitialType(), AdStatus::AdLoadFailed);
    IsInterstitialShowing = false;
    CheckForInterstitialWithDelay();
}

void QLNAdHelper::InterstitialShowFailEvent(const platform::AdError& error) {
    engine::Log::Info(std::string(DEBUG_TAG) + "InterstitialShowFailEvent, code: " + std::to_string(error.code) +
                      ", description : " + error.description);
    C::isInterstitialRequested = C::isInterstitialLoaded = false;
    // Reported before the rewarded state is ended, while the type still describes the ad that
    // failed.
    QLNFireBaseEvents::TriggerAdsEvents(CurrentInterstitialType(), AdStatus::AdShowFailed);
    IsInterstitialShowing = false;
    // A rewarded interstitial that cannot show pays nothing and leaves no reward waiting.
    if (IsRvInterstitial()) EndRewardedShow();
    // Nor does an ad break's: its badge, waiting at 0, goes and the break may come again.
    if (interstitialRewardIndex != -1 && OnInrerstitialAdWatched) {
        // The slot is emptied before the panel is reset, so the failed break has no callback left
        // to pay.
        OnInrerstitialAdWatched = nullptr;
        interstitialRewardIndex = -1;
        Installed<AdBreakPanel>::Get().Reset();
    }
    CheckForInterstitialWithDelay();
}

void QLNAdHelper::InterstitialAdClosedEvent() {
    RestoreSound();
    C::isInterstitialRequested = C::isInterstitialLoaded = false;
    // Taken before any callback runs, because a reward callback may ask for another ad and change
    // the current type.
    const AdType type = CurrentInterstitialType();
    if (IsRvInterstitial()) {
        // For an interstitial standing in for a video, closing it counts as the grant.
        // RewardAdClosed still wants g_rewardedShowing, so a show already dropped by the timeout
        // pays nothing.
        isVideoAdRewarded = true;
        RewardAdClosed();
    } else {
        if (interstitialRewardIndex != -1 && OnInrerstitialAdWatched) {
            // Emptying the slot before the call means the reward is paid at most once, and the
            // local copy keeps the function alive while it runs.
            auto paid = std::exchange(OnInrerstitialAdWatched, nullptr);
            // Without a panel the reward has nowhere to go and is dropped.
            if (Installed<AdBreakPanel>::Get().Exists()) paid();
        }
        OnInrerstitialAdWatched = nullptr;
        C::isLastWatchedRewarded = false;
        LogAdsWatched("interstitial_ads", false);
    }
    QLNFireBaseEvents::TriggerAdsEvents(type, AdStatus::AdClosed);
    IsInterstitialShowing = false;
    interstitialTimer = 0;
    QLNFireBaseEvents::GetInterstitialTimer("none", C::InterstitialTimer());
    RewardedInterstitialPlacement.clear();
    // Loads the next interstitial. The showing flag and both load flags have to be cleared first:
    // the former would end the call at once, the latter would lead it to the show branch, where
    // the timer just set to 0 is checked.
    CheckForInterstitial("", "", -1, nullptr);
}

// --- Rewarded videos ---

bool QLNAdHelper::InWatchingSet(const std::string& placement, bool asRewardedInterstitial) {
    // The one exception has to be tested before the search, since the placement is in the list as
    // well.
    if (asRewardedInterstitial && placement == kNotWatchingAsInterstitial) return false;
    return std::find(kWatchingSet.begin(), kWatchingSet.end(), placement) != kWatchingSet.end();
}

bool QLNAdHelper::IsRewardedVideoAvailable() { return g_client && g_client->IsRewardedVideoAvailable(); }

bool QLNAdHelper::IsRewardedInterstitialAvailable() {
    // A ready interstitial is not enough: the setting that lets interstitials replace rewarded
    // videos must also be 1.
    return g_client && g_client->IsInterstitialReady() && C::RewardedInterstitial() == 1;
}

// The kind is 1 for no network and 2 for no ad. The gift timer placement gets an extra report of
// its own.
void QLNAdHelper::ReportVideoFailure(const std::string& placement, int kind) {
    if (placement == "rv_freegift_resettimer_video") QLNFireBaseEvents::ResetGiftByVideo(kind);
    QLNFireBaseEvents::RewardsByWatchVideo(placement, kind, 0, 0, 0, 0);
    QLNFireBaseEvents::AD_PLACEMENT = placement;
}

// Tries a rewarded video, then a rewarded interstitial, and otherwise ends in a popup that says
// why there is no video. Callers set their callbacks beforehand; on the two failure paths the
// watched and closed callbacks are dropped without being called.
void QLNAdHelper::ShowRewardedVideo(const std::string& currentReward, bool isRetry) {
    engine::Log::Info("ShowRewardedVideo:::::::" + currentReward);
    // A chosen video ends a running ad break, so its interstitial does not follow on top, and the
    // reward of that break is given up.
    if (StylingSessionExists() && Installed<AdBreakPanel>::Get().Running()) {
        Installed<AdBreakPanel>::Get().Reset();
        OnInrerstitialAdWatched = nullptr;
    }
    QLNFireBaseEvents::CurrentRewardID = currentReward;
    if (!isRetry) Installed<Screens>::Get().ForgetAdRetrySource();
    if (Online()) {
        if (IsRewardedVideoAvailable()) {
            lastVideoType = RV_REWARDED;
            C::VideoCount(C::VideoCount() + 1);
            C::RewardVideoCounter(C::RewardVideoCounter() + 1);
            C::RewardedInterstitialCombinedCounter(C::RewardedInterstitialCombinedCounter() + 1);
            GAHelper::UserProperty("rewarded_impression", C::RewardVideoCounter());
            QLNFireBaseEvents::WatchCombinedAdsCount(C::RewardedInterstitialCombinedCounter(), "");
            if (InWatchingSet(currentReward, false)) C::isWatchingVideo = true;
            // The grant of this show is its own: nothing granted before it carries over.
            isVideoAdRewarded = false;
            // The show state is complete before the client is called, so an event that arrives
            // during the call already finds a video in progress. A pending value of 0 starts the
            // timeout count.
            g_rewardedShowing = true;
            g_showPending = 0;
            g_client->ShowRewardedVideo(currentReward);
            return;
        }
        if (IsRewardedInterstitialAvailable()) {
            lastVideoType = RV_INTERSTITIAL;
            ShowRewardedInterstitial(currentReward);
            return;
        }
        engine::Log::Info(std::string("CALLBACK ") + (OnRewardedVideoWatched ? "set" : "null"));
        // The callback leaves its slot before it runs, so it runs once. Clearing the other two
        // comes afterwards, which also drops anything the callback itself put there.
        if (auto noAds = std::exchange(OnRewardedVideo_NoAds, nullptr)) noAds();
        OnRewardedVideoWatched = nullptr;
        OnRewardedVideoWatched_Closed = nullptr;
        ReportVideoFailure(currentReward, kFailureNoAd);
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
        return;
    }
    // Same order as the no-ad path: tell the caller, drop its other callbacks, report the failure,
    // then open the popup.
    if (auto noNet = std::exchange(OnRewardedVideo_NoInternet, nullptr)) noNet();
    OnRewardedVideoWatched = nullptr;
    OnRewardedVideoWatched_Closed = nullptr;
    ReportVideoFailure(currentReward, kFailureNoNetwork);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
}

// Shows an interstitial that pays like a video. The caller must have set lastVideoType to
// RV_INTERSTITIAL, as ShowRewardedVideo does, because the close and failure handlers choose their
// branch by it.
void QLNAdHelper::ShowRewardedInterstitial(const std::string& placement) {
    if (InWatchingSet(placement, true)) C::isWatchingVideo = true;
    C::RewardedInterstitialCombinedCounter(C::RewardedInterstitialCombinedCounter() + 1);
    C::RewardedInterstitialCounter(C::RewardedInterstitialCounter() + 1);
    RewardedInterstitialPlacement = placement;
    GAHelper::UserProperty("interstitial_impression", C::RewardedInterstitialCounter());
    QLNFireBaseEvents::WatchCombinedAdsCount(C::RewardedInterstitialCombinedCounter(), "");
    isVideoAdRewarded = false;
    // Both showing flags are needed: this one lets the close pay the reward, while
    // IsInterstitialShowing belongs to the interstitial events.
    g_rewardedShowing = true;
    g_showPending = 0;
    IsInterstitialShowing = true;
    // The client is used without a null check; ShowRewardedVideo gets here only after
    // IsRewardedInterstitialAvailable has found one.
    g_client->ShowInterstitial(placement);
}

void QLNAdHelper::RewardedVideoAdOpenedEvent() {
    // The video is open, so the wait that CheckShowTimeout measures is over.
    g_showPending = -1;
    Mute();
    QLNFireBaseEvents::TriggerAdsEvents(AdType::rewarded_video, AdStatus::AdOpened);
}

void QLNAdHelper::RewardedVideoAdRewardedEvent(const std::string& placement) {
    // A grant counts only for the show on screen; a late one (after its close) pays nothing.
    if (!g_rewardedShowing) {
        engine::Log::Info(std::string(DEBUG_TAG) + "a grant with no video on screen is ignored: " + placement);
        return;
    }
    // The grant is only noted here. Payment waits for RewardAdClosed, so the reward runs once the
    // ad has left the screen.
    isVideoAdRewarded = true;
    if (StylingSessionExists()) {
        // Videos are counted per styling session, so a grant outside one is not added.
        auto& gm = QLN::GameManager::Instance();
        ++gm.currentRewardedVideoCount;
        QLNFireBaseEvents::GetVideoWatchedCount(gm.currentRewardedVideoCount);
    }
    QLNFireBaseEvents::GetInterstitialTimer(placement, C::InterstitialRewardInterval());
}

void QLNAdHelper::RewardedVideoAdClosedEvent() {
    RestoreSound();
    C::isWatchingVideo = false;
    QLNFireBaseEvents::TriggerAdsEvents(AdType::rewarded_video, AdStatus::AdClosed);
    C::isLastWatchedRewarded = true;
    // Payment comes after the sound is back and the close has been reported; whether anything is
    // paid depends on an earlier grant.
    RewardAdClosed();
}

void QLNAdHelper::RewardedVideoAdShowFailedEvent(const platform::AdError& error) {
    engine::Log::Info(std::string(DEBUG_TAG) + "RewardedVideoAdShowFailedEvent, code: " + std::to_string(error.code) +
                      ", description : " + error.description);
    QLNFireBaseEvents::TriggerAdsEvents(AdType::rewarded_video, AdStatus::AdShowFailed);
    EndRewardedShow();
}

// Ends a rewarded show that pays nothing. The closed callback is dropped as well, not called; the
// screens hear of it through UnpaidVideoClosed. With g_rewardedShowing cleared, a grant that
// arrives later is ignored.
void QLNAdHelper::EndRewardedShow() {
    OnRewardedVideoWatched = nullptr;
    OnRewardedVideoWatched_Closed = nullptr;
    C::isWatchingVideo = false;
    isVideoAdRewarded = false;
    g_rewardedShowing = false;
    g_showPending = -1;
    Installed<Screens>::Get().UnpaidVideoClosed();
}

void QLNAdHelper::CheckShowTimeout(float seconds) {
    // Below zero no show is waiting. Otherwise Update adds the frame time until the ad opens,
    // which sets the value back to -1, or until the limit is reached.
    if (g_showPending < 0) return;
    g_showPending += seconds;
    if (g_showPending < kShowTimeoutSeconds) return;
    engine::Log::Info(std::string(DEBUG_TAG) + "the rewarded video did not open in time; its reward is dropped");
    EndRewardedShow();
}

void QLNAdHelper::RewardAdClosed() {
    C::isWatchingVideo = false;
    C::isLastWatchedRewarded = true;
    // Worked out before the resets below wipe both flags. A grant without a show in progress, or a
    // show without a grant, does not pay.
    const bool granted = isVideoAdRewarded && g_rewardedShowing;
    g_rewardedShowing = false;
    g_showPending = -1;
    isVideoAdRewarded = false;
    // Taken out before it is called, so a second close event finds an empty slot and pays nothing.
    auto paid = std::exchange(OnRewardedVideoWatched, nullptr);
    if (paid) {
        LogAdsWatched(IsRvInterstitial() ? RV_INTERSTITIAL : RV_REWARDED, true);
        if (granted) {
            // A paid video also starts the wait for the next interstitial over.
            interstitialTimer = 0;
            paid();
        } else {
            Installed<Screens>::Get().UnpaidVideoClosed();
        }
    }
    // A callback set while the reward ran belongs to no video: it is dropped too.
    OnRewardedVideoWatched = nullptr;
    // Runs whether or not the video was granted, and after the reward, so it can rely on the
    // reward having been given.
    if (auto closed = std::exchange(OnRewardedVideoWatched_Closed, nullptr)) closed();
}

void QLNAdHelper::Mute() { Installed<GameSound>::Get().ToggleSoundLocal(false); }

void QLNAdHelper::RestoreSound() {
    // Sound comes back only if the player has it on; an ad must not undo a mute the player chose.
    if (QLNPlayerState::IsSoundOn()) Installed<GameSound>::Get().ToggleSoundLocal(true);
}

// --- Revenue ---

void QLNAdHelper::RecordLTVEvent(const platform::AdImpression& impression) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // revenue.
    if (!impression.revenue || !(*impression.revenue > 0)) return;
    try {
        // Totals are kept in hundredths of the reported unit: revenue of 0.02 adds 2.
        const float r = static_cast<float>(*impression.revenue * 100.0);
        const float total = r + C::TotalRevenueLTV();
        const std::string unit = Lower(impression.adUnit);
        // The order decides for names that match twice: a unit called rewarded_interstitial counts
        // as an interstitial. A name that matches none still adds to the overall total.
        if (unit.find("banner") != std::string::npos) C::TotalBannerRevenueLTV(C::TotalBannerRevenueLTV() + r);
        else if (unit.find("inter") != std::string::npos)
            C::TotalInterstitialRevenueLTV(C::TotalInterstitialRevenueLTV() + r);
        else if (unit.find("rewarded") != std::string::npos)
            C::TotalRewardedRevenueLTV(C::TotalRewardedRevenueLTV() + r);
        QLNFireBaseEvents::AdValueEvent(impression.adUnit, static_cast<float>(*impression.revenue),
                                        impression.precision, total, impression.placement);
        C::TotalRevenueLTV(total);
        std::ostringstream text;
        text << total;
        GAHelper::UserProperty("ad_ltv", text.str());
        // Thresholds are compared with whole numbers rounded down, so a total of 9.8 has not
        // reached 10.
        const int t = static_cast<int>(std::floor(total));
        const int p = static_cast<int>(std::floor(r));
        const int n = static_cast<int>(CohortEventValues.size());
        // Reports each threshold passed since the last one. Say index 3 (value 4) was last and an
        // impression of 12 lifts the total to 16.3. Value 5 is reported with zero splits, since 12
        // is not below the following threshold, 10. Value 10 is reported with the real splits,
        // since 12 is below 20, and the splits are reset. Value 20 is not reached, so the walk
        // ends with index 5 stored.
        for (int i = C::LtvEventIndex();;) {
            const int g = i + 1;
            if (g < 0 || g >= n || t < CohortEventValues[g]) break;
            const bool f = t == CohortEventValues[g] || (g + 1 < n && p < CohortEventValues[g + 1]);
            QLNFireBaseEvents::LTVCohortEvents(
                CohortEventValues[g], impression.adUnit, static_cast<float>(*impression.revenue), impression.precision,
                total, impression.placement, f ? C::TotalBannerRevenueLTV() : 0.0f,
                f ? C::TotalInterstitialRevenueLTV() : 0.0f, f ? C::TotalRewardedRevenueLTV() : 0.0f);
            // Stored at each step, so a threshold already reported is not sent again by a later
            // impression.
            C::LtvEventIndex(g);
            if (f) {
                // The splits cover the time since they were last sent, so they start from zero
                // after a report that carried them; the overall total is kept.
                C::TotalBannerRevenueLTV(0);
                C::TotalInterstitialRevenueLTV(0);
                C::TotalRewardedRevenueLTV(0);
            }
            i = g;
        }
    } catch (const std::exception& e) {
        engine::Log::Info(std::string(DEBUG_TAG) + "Exception in ltv events " + e.what());
    }
}
