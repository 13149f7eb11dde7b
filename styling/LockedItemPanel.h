#pragma once
// The lock panel of the styling screen: a tried-on locked item's price with a buy button
// when the player can pay it, or the not-enough variant with the coin-pack offer, and the
// purchase itself. The screen hands over the item's price record and what it knows of the
// item (its tag, its side tile); the panel tells the screen through LockedItemHooks.
#include "economy/IngameCoinStore.h"
#include "economy/IngameVideo.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EventInfo.h"
#include "core/GameVariables.h"
#include "core/LockedItemCurrency.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Sprite;
}  // namespace engine

// The keys and amounts one lock panel shows, decided from the price record alone.
struct LockPanelView {
    bool shoeVariant = false;  // items whose id holds "shoes" or "prop"
    bool notEnough = false;
    bool showBuyButton = false;  // never for video items, never in the not-enough variant
    bool showCoinIcon = false, showDiamondIcon = false;
    std::string buyTextKey;     // caption of the buy button (empty: unchanged)
    std::string lockedTextKey;  // the line under the price ("" : hidden / empty)
    int lockedTextAmount = 0;
    std::string scoreTextKey;  // the cost line of the not-enough variant, or the own period
    int scoreTextAmount = 0;
    std::string noDeficitTextKey;  // the not-enough variant's plain cost line (toggle "0")
    std::string adFor;             // "_diamond", "_coin", "_freevideo" or ""
};

// What the screen does around a purchase. A panel's own hooks are connected by the styling
// screen's builder (BuildIngameScene), and the panel logs an error line when one is missing;
// BuyItem and UseOnce take them as an argument, where an empty hook skips its step.
struct LockedItemHooks {
    std::function<void(const std::string& itemName)> UpdatePurchasedItem;  // the level context records it
    std::function<bool(const std::string& itemName)> IsItemPerfect;
    // After an unlock: refresh the preview buttons and reload the thumbnails (shown owned).
    std::function<void()> OnItemUnlocked;
    // After the panel closed without a purchase (the tried-on item stays on the model).
    std::function<void()> OnPanelClosed;
    // Every hook is set.
    bool Connected() const { return UpdatePurchasedItem && IsItemPerfect && OnItemUnlocked && OnPanelClosed; }
};

// The tried-on locked item as the styling screen tracks it: worn and in the look while the
// lock panel is open; after the panel closes, worn but (with the grey preview button rule
// on) out of the look with the preview grey; taken off when a lower tab is built; kept
// after an unlock.
struct TriedOnItem {
    bool lockedItemApplied = false;
    bool isItemLocked = false;
    int lockedItemID = 0;
    bool greyPreviewShowing = false;
    MyGame::Category currentCategory = MyGame::Category::Dress;

    // The panel closed without a purchase.
    void OnPanelClosed(EventInfo& look);
    // Takes the item out of the look (not off the model) when the rule applies.
    void ResetCurrentEventValues(EventInfo& look);
    // A lower tab is being built: the item leaves the look and the model. True when it did.
    bool RemoveLockedItem(EventInfo& look, const std::function<void(MyGame::Category)>& takeOffModel);
    // The item was unlocked: it stays, now owned.
    void OnUnlocked();
};

enum class BuyResult { Bought, NotEnough, AlreadyOwned, NoItem };

class LockedItemPanel : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[InGameScript:] ";
    static constexpr const char* kUseOnceLog = "INSIDE UNLOCKONCE: unlockUseOnce :: ";
    static constexpr const char* kPanelName = "LockedItemPanel";

    // The panel's keys for the item: affordable (notEnough false) or not-enough.
    static LockPanelView ViewFor(const LockedItemCategory& item, bool notEnough);
    // Whether the balance of the item's currency covers its price (videos: always).
    static bool CanAfford(const LockedItemCategory& item);
    // Buys the item with coins or diamonds through the wallet: the balance is checked again
    // first and nothing changes when it falls short (or the price is in neither); an item
    // already owned is not charged again. The item tables count the closet value and the
    // unlock once; the player state is saved.
    static BuyResult BuyItem(const LockedItemCategory& item, MyGame::Category category, const std::string& itemType,
                             const LockedItemHooks& hooks);
    // Unlocks the item for one use (a free-video item's use-once video).
    static void UseOnce(const LockedItemCategory& item, MyGame::Category category, const LockedItemHooks& hooks);

    // The grey preview button: writes the tried-on item's index into the look only when a
    // tried-on locked item is applied and belongs to the look's current category. True
    // when it did; otherwise the look is left as it is.
    static bool RestoreTriedOnItem(EventInfo& look, const LockedItemCategory* triedOn, bool lockedItemApplied);

    // Each fixed step while limited-time unlocks run: an item whose unlock ended leaves the
    // list, and when the model wears it its category is emptied in the look (it stays drawn).
    // True when a category was emptied (the mandatory rule is to be checked again).
    static bool CheckItemUsageExpiry(std::vector<std::string>& unlockedLimitedTimeItems, EventInfo& look,
                                     const std::function<bool(const std::string& itemId)>& isOutfitWorn,
                                     long long nowEpochMs);

    // Where the store and the bot's look are reached from while the panel shows: "sd_ingame"
    // in single-player levels, "se_ingame" against a bot, "sss_ingame" in other special events.
    static std::string BotLookSource();
    // A free video's time ran out for the item: its category leaves the look and the
    // mandatory rule is checked again (true when it did).
    static bool MandatoryCheckForFreeVideoTimeOff(const std::string& itemName, EventInfo& look);
    // The coin-pack offer's toast: the panel shows none.
    static void ShowVideoToastMessage(engine::GameObject* /*anchor*/) {}

    // Builds the (hidden) panel under parent: its texts, icons and buttons.
    static LockedItemPanel& Create(engine::GameObject& parent);

    // Opens the affordable panel, or the not-enough one, for the item tried on.
    void displayLockedScreen(const LockedItemCategory& item, const std::string& itemType);
    void displayNotEnoughCoin(const LockedItemCategory& item, const std::string& itemType);
    // Opens the right variant for the current balance.
    void Open(const LockedItemCategory& item, const std::string& itemType);
    // Closes the open panel without buying (close, tap outside, side tile, back key).
    void hideLockScreen();
    // The buy and use-once buttons.
    void unlockSpecificItem();
    void unlockUseOnce();
    // After a video unlocked the open panel's item: the unlock's common steps, panel closed.
    void HandleUI();
    // Redraws an open panel after a purchase of currency or a language change.
    void handleLockPanel();
    // The panel's store button: from the not-enough variant the store opens with the
    // level's asset-popup source; from the affordable one as the in-game store button.
    void notEnoughCoinOpenStore();
    void openStore();
    // The first field of the sufficient-button setting: true (1) for the downloaded button
    // picture with white text, false for the built-in one with dark text; nullopt (logged)
    // when it is not a whole number, and the button is left as it is.
    static std::optional<bool> RemoteBuyButtonWanted(const std::string& setting);
    static constexpr const char* kBuyNowPathPref = "buyNowPath";

    bool IsOpen() const;
    bool event_notEnoughOpen = false;
    std::string event_itemName;
    // The side tile's category of the item (BG while the background wardrobe is open).
    MyGame::Category category = MyGame::Category::Dress;
    // Connected by the screen's builder (see LockedItemHooks).
    LockedItemHooks hooks;
    // The look being dressed (set by the screen) and its tried-on item.
    EventInfo* look = nullptr;
    TriedOnItem triedOn;
    const LockPanelView& CurrentView() const { return m_view; }
    BuyResult lastBuyResult = BuyResult::NoItem;
    // The panel's video buttons and counters (the screen fills in its Screen part).
    IngameVideo ingameVideo;
    // The out-of-currency packs of the not-enough variant.
    IngameCoinStore* ingameCoinStore = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The panel's hooks, with an error line when the builder left one out.
    const LockedItemHooks& ConnectedHooks() const;
    void Show(const LockPanelView& view);
    void PlaceVideoButtons(const LockedItemCategory& item);
    void StyleBuyButton();
    // The downloaded buy button picture is decoded on a worker: the button keeps the picture
    // it shows until the pixels are in, and for good when they do not decode.
    void ShowDownloadedBuyButton(engine::Image& image);
    void ShowBuyButtonWhenDecoded();
    void Analytics(bool shown) const;
    LockedItemCategory m_item;
    std::string m_itemType;
    LockPanelView m_view;
    int m_languageListener = 0;
    int m_purchaseListener = 0;
    engine::Image* m_buyImage = nullptr;
    std::shared_ptr<engine::Sprite> m_buyNowDecoding;
    // The downloaded picture the button shows, and its file (read again only for another file).
    std::weak_ptr<engine::Sprite> m_buyNowShown;
    std::string m_buyNowShownPath;
};
