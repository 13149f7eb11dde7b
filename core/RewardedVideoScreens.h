#pragma once
// What a counted rewarded video asks and tells the screens of the styling session: the ad
// wrapper, the item video panel, the styling screen, the store's video button and the
// result screen's ad-free offer. The shell implements it over those screens
// (shell/DataLayerServices.cpp); the start-up installs it (shell/InstallServices.cpp). A
// screen that is not open answers "none" and hears nothing.
#include <string>

class RewardedVideoScreens {
public:
    virtual ~RewardedVideoScreens() = default;

    // The video just watched was a rewarded interstitial (false: a rewarded video).
    virtual bool IsRvInterstitial() = 0;
    // The open item video panel's use-once video count; < 1 when no panel is open.
    virtual int PanelUseOnceCount() = 0;
    // The styling screen lists the item as unlocked for a limited time (once per name).
    virtual void AddLimitedTimeItem(const std::string& itemName) = 0;
    // The styling screen shows that video count of the item just counted.
    virtual void ShowStylingVideoCount(int videoCount) = 0;
    // The store's video button shows count (the use-once count when onceTimeBuy).
    virtual void UpdateVideoCounter(int count, bool onceTimeBuy) = 0;
    // A video counted towards the ad-free state: the ad-free offers refresh their texts.
    virtual void NoAdsVideoCounted() = 0;
};
