#pragma once
// The one way the game talks to the ad-mediation client: consent-gated start-up, the top
// banner, interstitials under their timer, rewarded videos that pay their caller's reward
// once, sound muted around full-screen ads, and the ad revenue bookkeeping. One object
// lives for the whole run (made by the preloader); the interface is static so any screen
// can ask for an ad. The client is handed in by the program (the local ad simulator) or a
// test (a fake); without one no ad is ever available. It asks the screens above it through
// core/Screens.h, ads/AdBreakPanel.h and ads/GameSound.h. Ad-free players (RemoveAds 1 or an
// unlock-all flag) get no banner and no interstitial; rewarded videos stay available.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/AdMediationClient.h"

class QLNAdHelper : public engine::Component {
public:
    static constexpr const char* DEBUG_TAG = "[QLNAdHelper:] ";
    static constexpr const char* RV_INTERSTITIAL = "rv_to_Interstitial_video";
    static constexpr const char* RV_REWARDED = "video";
    static constexpr const char* kAdIdPref = "adid";
    // Seconds a rewarded show may take to open before its request is given up.
    static constexpr float kShowTimeoutSeconds = 15.0f;
    // The revenue thresholds (hundredths of the revenue unit) reported once each.
    static const std::vector<int> CohortEventValues;

    static inline QLNAdHelper* instance = nullptr;
    static inline float interstitialTimer = 0;
    static inline std::string advertisingID;
    static inline bool isIronSourceInitilized = false, isBannerCreated = false, isIngameTimeStarted = false,
                       IsInterstitialShowing = false;
    // The ad break's reward callback and the one-shot callbacks of a rewarded video.
    static inline std::function<void()> OnInrerstitialAdWatched, OnRewardedVideoWatched, OnRewardedVideoWatched_Closed,
        OnRewardedVideo_NoAds, OnRewardedVideo_NoInternet;
    static inline std::string lastVideoType, RewardedInterstitialPlacement;
    static inline int interstitialRewardIndex = -1;
    // The client granted the reward of the video now on screen.
    static inline bool isVideoAdRewarded = false;
    static inline bool limitTracking = false;
    // The banner as the wrapper last told the client: shown (true) or hidden.
    static inline bool bannerShown = false;

    static bool IsRvInterstitial() { return lastVideoType == RV_INTERSTITIAL; }
    static bool IsRvRewarded() { return lastVideoType == RV_REWARDED; }
    // The preference "disableRV" (nothing reads it).
    static bool DIABLE_RV();
    static void DIABLE_RV(bool value);

    // The client every call goes to (nullptr: none); wires its notifications to the wrapper.
    static void UseClient(platform::AdMediationClient* client);
    static platform::AdMediationClient* Client();
    // Forgets every run flag, timer and callback (tests, and a fresh engine).
    static void ResetState();
    // RemoveAds is 1, or an unlock-all flag is set.
    static bool IsAdFree();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Starts the client once the player has consented with the network up (retries every
    // second while the network is down); the consent popup calls it after an accept.
    void InitializeIronSource();
    // Shows (true) or hides the banner, only once a banner load was issued and never
    // while the player is ad-free.
    static void ToggleBanner(bool isOn);
    // Destroys the banner (the player became ad-free); a later toggle shows nothing.
    void DestroyBanners();
    static void ToggleExitBanner(bool) {}
    static bool IsGDPRApplicable() { return false; }

    // The one entry for showing an interstitial: shown when one is requested or loaded, the
    // player is not ad-free, the opt-in popup is not up and the timer reached the caller's
    // threshold; otherwise a load is requested when the network is up.
    static void CheckForInterstitial(const std::string& currentInterstitial, const std::string& buttonName,
                                     int rewardIndex,
                                     const std::function<void()>& onCloseInterstitialRewardedAd = nullptr);
    // Requests a load when none is requested or loaded and the network is up.
    void RequestForInterstitial();
    // The timer reached the in-game (true) or the end-screen threshold.
    static bool AdTimerCompleted(bool isIngame);
    static std::string GetPlacementName();

    // Shows a rewarded video for the placement; the reward callback in
    // OnRewardedVideoWatched runs once, only for a granted video that closed. No video: a
    // rewarded interstitial when allowed, else the no-video search; no network: the
    // no-internet panel.
    static void ShowRewardedVideo(const std::string& currentReward, bool isRetry);
    static bool IsRewardedVideoAvailable();
    static bool IsRewardedInterstitialAvailable();
    // The placements whose video marks an unlock video as on screen.
    static bool InWatchingSet(const std::string& placement, bool asRewardedInterstitial);

    // Notifications of the client (public so a fake client or a test can raise them).
    static void SdkInitializationCompletedEvent();
    static void OnSceneLoaded();
    static void BannerAdLoadedEvent();
    static void BannerAdLoadFailedEvent(const platform::AdError& error);
    static void InterstitialReadyEvent();
    static void InterstitialShowSuccessEvent();
    static void InterstitialLoadFailedEvent(const platform::AdError& error);
    static void InterstitialShowFailEvent(const platform::AdError& error);
    static void InterstitialAdClosedEvent();
    static void RewardedVideoAdOpenedEvent();
    static void RewardedVideoAdRewardedEvent(const std::string& placement);
    static void RewardedVideoAdClosedEvent();
    static void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    static void RecordLTVEvent(const platform::AdImpression& impression);
    // Counts a due rewarded show as failed when it never opened (the frame loop calls it).
    static void CheckShowTimeout(float seconds);

private:
    static void CheckForInterstitialWithDelay();
    static void ShowRewardedInterstitial(const std::string& placement);
    static void RewardAdClosed();
    static void EndRewardedShow();
    static void RestoreSound();
    static void Mute();
    static void ReportVideoFailure(const std::string& placement, int kind);
    static bool CanLoadBannerHere();
    int m_sceneLoadedId = -1;
    float m_retryIn = -1;  // seconds to the next start-up try while offline; < 0: none
};
