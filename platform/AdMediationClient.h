#pragma once
// The ad-mediation client as the game's ad wrapper sees it: start-up, consent, the top
// banner, interstitials and rewarded videos by placement, pause forwarding, and the
// notifications of each format's life. Every notification is delivered on the main thread
// (an implementation queues them and delivers them from the frame loop); every show is
// followed by a show-failed or a closed notification.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The ad-unit names the client is initialised with.
inline constexpr const char* kAdUnitRewardedVideo = "REWARDED_VIDEO";
inline constexpr const char* kAdUnitInterstitial = "INTERSTITIAL";
inline constexpr const char* kAdUnitBanner = "BANNER";
// The load-failure description given while the interstitial unit is not initialised.
inline constexpr const char* kInterstitialNotInitialisedText =
    "loadInterstitial can't be called before the Interstitial ad unit initialization completed successfully";

struct AdError {
    int code = 0;
    std::string description;
};

struct AdImpression {
    std::string adUnit;             // "banner", "interstitial" or "rewarded_video"
    std::optional<double> revenue;  // in the revenue's currency unit; missing when unknown
    std::string precision;
    std::string placement;
};

// The client's notifications; an empty handler is skipped.
struct AdClientEvents {
    std::function<void()> initCompleted;
    // Rewarded video.
    std::function<void()> rvOpened, rvClosed, rvStarted, rvEnded;
    std::function<void(const std::string&placement)> rvRewarded, rvClicked;
    std::function<void(bool available)> rvAvailabilityChanged;
    std::function<void(const AdError&)> rvShowFailed;
    // Interstitial.
    std::function<void()> interReady, interShowSucceeded, interClicked, interOpened, interClosed;
    std::function<void(const AdError&)> interLoadFailed, interShowFailed;
    // Banner.
    std::function<void()> bannerLoaded, bannerClicked, bannerScreenPresented, bannerScreenDismissed,
        bannerLeftApplication;
    std::function<void(const AdError&)> bannerLoadFailed;
    // Impression revenue.
    std::function<void(const AdImpression&)> impression;
};

class AdMediationClient {
public:
    virtual ~AdMediationClient() = default;
    // Replaces the notification handlers.
    virtual void SetEvents(AdClientEvents events) = 0;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetAdaptersDebug(bool on) = 0;
    virtual void OnPause(bool paused) = 0;
    // Banner: a standard-size strip at the top of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // Interstitial.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    // Rewarded video.
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;
};

}  // namespace platform
