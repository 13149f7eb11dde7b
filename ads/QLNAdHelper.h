#pragma once
// The advertising interface as the content model sees it. A small stand-in until the
// advertising subsystem is built.
#include <functional>

class QLNAdHelper {
public:
    static inline QLNAdHelper* instance = nullptr;
    // True when the video just watched was a rewarded interstitial.
    static inline bool IsRvInterstitial = false;
    static inline bool rewardedVideoAvailable = false;
    static inline bool rewardedInterstitialAvailable = false;
    static bool IsRewardedVideoAvailable() { return rewardedVideoAvailable; }
    static bool IsRewardedInterstitialAvailable() { return rewardedInterstitialAvailable; }
    static inline std::function<void()> OnRewardedVideoWatched;
    // Shows a rewarded video: here it completes at once when one is available.
    static void ShowRewardedVideo() {
        if (rewardedVideoAvailable && OnRewardedVideoWatched) OnRewardedVideoWatched();
    }
    void DestroyBanners() { bannersDestroyed = true; }
    bool bannersDestroyed = false;
};
