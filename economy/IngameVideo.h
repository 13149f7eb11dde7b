#pragma once
// The video buttons of an item's buy panel: a locked item can be unlocked by watching
// rewarded videos, for good after the price's number of videos (a video-priced item only
// this way) or, for a free-video item, for a limited time after the smaller use-once count.
// The panel lays out its watch-video, buy-now and use-once buttons, shows the counters,
// starts the video and, once the count is reached, tells the open screen the item is owned.
// Each video is counted by the item tables (ItemTables::UpdateVideoCountInTable), which
// write the player state before the table files.
//
// The screen the panel sits on tells it about itself through Screen: the item being bought,
// the videos watched for it, where the panel is (the styling session) and what to do once
// the item is unlocked. The first panel made is the registered instance.
#include <functional>
#include <optional>
#include <string>

#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class IngameVideo {
public:
    static inline IngameVideo* instance = nullptr;

    // What the panel needs of the screen it sits on (any may be empty).
    struct Screen {
        // The styling session is running.
        std::function<bool()> sessionRunning;
        // The item being bought (nothing: the last one is kept).
        std::function<std::optional<LockedItemCategory>()> lockedItem;
        // Videos watched towards the item's full unlock.
        std::function<int()> watchedCount;
        // The name of the selected side category (the item's category in the tables).
        std::function<std::string()> categoryName;
        // The item's kind for analytics ("locked", "hot", "perfect").
        std::function<std::string()> itemType;
        // The level is played against an opponent.
        std::function<bool()> againstOpponent;
        // The compare screen is open.
        std::function<bool()> compareScreenOpen;
        // The count was reached: the screen treats the item as owned and closes the panel.
        std::function<void()> onUnlocked;
        // The panel sits on the buy-these-items screen (its placements, its item and its counts).
        std::function<bool()> buyTheseItems;
        // A full-unlock video was counted on the buy-these-items screen: the screen's count.
        std::function<void(int counter)> onVideoCounted;
    };

    // The buttons, counters and holders of the panel; any may be null (skipped).
    struct Layout {
        engine::GameObject *videoButton = nullptr, *buyNowButton = nullptr, *buyOnceButton = nullptr;
        engine::GameObject *videoShoesButton = nullptr, *buyNowShoesButton = nullptr, *buyOnceShoesButton = nullptr;
        engine::Label *videoCount = nullptr, *videoCountShoes = nullptr;
        engine::Label *videoCountUseOnce = nullptr, *videoCountUseOnceShoes = nullptr;
        engine::Label *watchVideoText = nullptr, *watchVideoTextShoes = nullptr;
        engine::GameObject *VideoCountObj = nullptr, *VideoCountObjShoes = nullptr;
        engine::GameObject *discountVideoCountObj = nullptr, *discountVideoCountObjShoes = nullptr;
        engine::Label *discountVideoCount = nullptr, *discountVideoCountShoes = nullptr;
        engine::Label *discountVideoPercentatge = nullptr, *discountVideoPercentatgeShoes = nullptr;
    };

    IngameVideo();
    ~IngameVideo();
    IngameVideo(const IngameVideo&) = delete;
    IngameVideo& operator=(const IngameVideo&) = delete;

    // Full video count of a price (at least the rounded price per video; videos 1, none 0).
    static int CalculateVideoCount(int currencyValue, MyGame::CurrencyType currencyType);
    // Half-up rounding after rounding to two decimals.
    static int Floor(float value);

    // Takes the screen's item being bought, when it has one.
    void InitLockedItemCategory();
    // Lays out the buttons for the item's price currency.
    void HandleButtonPlacements(MyGame::CurrencyType currencyType);
    void HandleButtonPlacements_NoVideoButton();
    // Recomputes the counts and writes every counter.
    void DisplayCounter(bool isForUseOnce = false);
    // Hides the watch-video and use-once buttons (the not-enough panel).
    void HideWatchVideo();
    // The out-of-currency tiles' counters.
    void handleCountForIngame(engine::Label* text);
    void handleCountForIngameDiscounted(engine::Label* text);
    void handleCountForIngameUseOnce(engine::Label* text);
    void handleCountForIngameDiscountedUseOnce(engine::Label* text);
    // Tap handlers: the full unlock, and the use-once unlock.
    void OnButtonClickWatchVideo();
    void onButonClickWatchvideoOnce();
    // The placement of the video each button asks for ("" when none fits).
    std::string WatchVideoPlacement() const;
    std::string UseOncePlacement() const;
    // Starts the rewarded video for the placement.
    void WatchVideoToUnlockOutfit(const std::string& placemeId, bool isOneTimeBuy);
    // The reward of one watched video: counts it towards the item.
    void UnlockOutfit();
    // Called by the item tables once a video was counted: unlocks at the required count.
    void UpdateVideoCounter(int counter, bool isOnceTimeBuyOn);
    // The video closed without reward, or the search for one was left.
    void resetOneTimeUse();

    Screen screen;
    Layout layout;
    engine::Label *oocVideoCount = nullptr, *oocVideoCountDiscounted = nullptr;
    engine::Label *oocUseOnceVideoCount = nullptr, *oocVideoUseOnceCountDiscounted = nullptr;

    int ItemUnlockCount = 0;
    int ItemUseOnceCount = 0;
    int DiscountedCount = 0;
    LockedItemCategory m_lockedItemCategory;
    bool isOnceTimeBuyOn = false;
    // The layout last chosen: the shoes layout (shoes and props in the styling session).
    bool shoesLayout = false;

private:
    bool SessionRunning() const { return screen.sessionRunning && screen.sessionRunning(); }
    bool AgainstOpponent() const { return screen.againstOpponent && screen.againstOpponent(); }
    bool BuyTheseItems() const { return screen.buyTheseItems && screen.buyTheseItems(); }
    // A video was started and has not paid yet (its reward callback points here).
    bool m_waiting = false;
};
