#pragma once
// What the analytics catalogue asks about the screens and the session around an event:
// which screen is up, the pause and time-up state, the offer popup, the last video and the
// locked item a video unlock is about. Answered by the shell over the screens
// (shell/AnalyticsFacts.cpp).
#include <optional>
#include <string>
#include <string_view>

#include "core/GameVariables.h"

// The screens that offer a locked item for a video.
enum class LockedItemScreen { Styling, Compare };

// The locked item a video unlock is about, as the screen offering it sees it.
struct VideoUnlockScreen {
    CurrencyType currencyType = CurrencyType::None;
    // The screen's searching-for-ads retry flag (set when the player tapped retry).
    bool searchingAdsRetry = false;
};

class SessionFacts {
public:
    virtual ~SessionFacts() = default;
    // Whether the named screen is up: "store", "gift_box", "home", "ingame" or "levelend";
    // false for any other name.
    virtual bool IsScreenOpen(std::string_view screen) = 0;
    // The kind of the last rewarded video: "video" or "rv_to_Interstitial_video".
    virtual std::string LastVideoType() = 0;
    // The game is paused (the pause screen is up).
    virtual bool IsPaused() = 0;
    // The time-up lose screen is to show for the level being played.
    virtual bool IsShowingTimeUpLoseScreen() = 0;
    // The offer popup opened by itself / from the floating button.
    virtual bool IsAutoOffer() = 0;
    virtual bool IsFloatingOffer() = 0;
    // The SKU of the offer the popup shows ("" when none).
    virtual std::string OfferPopupSku() = 0;
    // The level being played is played against a bot.
    virtual bool IsPlayingAgainstBot() = 0;
    // The locked item the screen offers for a video; nothing when the screen is not up or
    // offers none.
    virtual std::optional<VideoUnlockScreen> LockedItem(LockedItemScreen screen) = 0;
    // Clears that screen's searching-for-ads retry flag once its retry was reported
    // (nothing when the screen is not up).
    virtual void ClearSearchingAdsRetry(LockedItemScreen screen) = 0;
};
