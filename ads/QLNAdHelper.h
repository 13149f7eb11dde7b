#pragma once
// The advertising interface as the other subsystems see it. A small stand-in until the
// advertising subsystem is built: a video "shows" at once when one is available.
#include <functional>
#include <string>
#include <vector>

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
    // Silences the game's sound (false) or gives it back as the player set it (true); the
    // sound manager fills it in when it wakes. Empty: the sound is left alone.
    static inline std::function<void(bool turnOn)> toggleSoundLocal;
    // Placements asked for through ShowRewardedVideo(placement, ...), in order (tests read it).
    static inline std::vector<std::string> shownPlacements;

    // Shows a rewarded video: here it completes at once when one is available.
    static void ShowRewardedVideo() {
        if (rewardedVideoAvailable && OnRewardedVideoWatched) OnRewardedVideoWatched();
    }
    // Shows a rewarded video for that placement. The sound is silenced while it shows and
    // then given back as the player set it (never switched on for a player who muted it).
    // Without a video (and with openNoVideoPanel) the no-video search opens.
    static void ShowRewardedVideo(const std::string& placement, bool openNoVideoPanel);
    // Asks for an interstitial at a placement; here it is recorded (tests read it) and the
    // callback, if any, runs at once.
    static inline std::vector<std::string> interstitialRequests;
    static void CheckForInterstitial(const std::string& placement, const std::string& /*source*/, int /*count*/,
                                     const std::function<void()>& onClosed = nullptr) {
        interstitialRequests.push_back(placement);
        if (onClosed) onClosed();
    }
    // Shows or hides the banner (the stand-in only remembers which).
    static void ToggleBanner(bool show) { bannerShown = show; }
    static inline bool bannerShown = true;
    void DestroyBanners() { bannersDestroyed = true; }
    bool bannersDestroyed = false;
};
