/*
 * Shows the panel for an item the player has not unlocked, takes the payment for it and records
 * the unlock. Open compares price and balance and picks the buying view or the out-of-currency
 * view; ViewFor turns the item into a LockPanelView, and Show writes that onto the nodes Create
 * built. A tap on the buy button runs BuyItem, whose closing steps in AfterUnlock are shared with
 * the use-once path and HandleUI. The panel remembers its item and item type, so a language change
 * or a credited purchase can run Open again on the same item. triedOn separately tracks whether
 * the locked item still counts as tried on in the look, and has to be cleared after an unlock.
 */
#include "styling/LockedItemPanel.h"

#include <optional>
#include <stdexcept>

#include "styling/InGameScript.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/ContentContext.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/IAPManager.h"
#include "economy/IngameVideo.h"
#include "economy/StoreSlot.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/SpecialEventHandler.h"
#include "services/GooglePlus.h"
#include "styling/InGameScript.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using MyGame::Category;
using MyGame::CurrencyType;

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 80, 900, 640};
// The rects from here to kUseOnce, apart from kCoinStoreRow, are relative to the panel's own
// corner, not to the canvas.
constexpr ui::Rect kClose{790, 530, 90, 90};
constexpr ui::Rect kStore{20, 530, 90, 90};
// The out-of-currency packs stand in the panel's lower part, under the line that asks for
// more (it takes the place of the buy line); a little smaller, so the row keeps off its edges.
constexpr float kCoinStoreScale = 0.93f;
// The row hangs on the root and not on the panel, so the panel's origin of 90, 80 is repeated
// here; the extra 40 lifts it off the panel's lower edge.
constexpr ui::Rect kCoinStoreRow{90, 80 + 40, 900, 340};
constexpr ui::Rect kLockedText{60, 420, 780, 110};
constexpr ui::Rect kScoreText{60, 300, 780, 110};
constexpr ui::Rect kPrice{300, 210, 300, 80};
constexpr ui::Rect kBuy{250, 60, 400, 120};
// The video buttons sit beside the buy button (placed by their centre's offset from the
// panel's middle), the use-once button between them.
constexpr ui::Rect kWatchVideo{0, 60, 280, 120};
constexpr ui::Rect kUseOnce{0, 60, 200, 120};
// At the narrow width the three buttons take 280 + 200 + 280 = 760 of the panel's 900. The pad
// comes off the caption on both sides.
constexpr float kBuyWidth = 400, kBuyWidthBeside = 280, kCaptionPad = 24;

// Texts of the panel.
constexpr const char* kUseDiamond = "usediamond";
// Diamond texts come in pairs, one for a price below 2 and one for larger prices; coins have a
// single text for every price.
constexpr const char* kUseDiamonds = "usediamonds";
constexpr const char* kUseCoins = "usecoins";
constexpr const char* kOwnOneDay = "own_oneday";
constexpr const char* kOwnDays = "own_oneday_1";
constexpr const char* kBuyWithVideoCoins = "buy_with_video_coins";
constexpr const char* kYouNeedCoins = "youneedtext";
constexpr const char* kBuyWithDiamondVideo = "buywithdiamond_text1video";
constexpr const char* kYouNeedDiamond = "you_need_diamond";
constexpr const char* kBuyWithDiamondsVideo = "buywithdiamonds_textVideo";
constexpr const char* kYouNeedDiamonds = "you_need_diamonds";
constexpr const char* kCostsCoinsVideo = "itemcosts_coins_watchvideo_text";
constexpr const char* kCostsDiamondVideo = "itemcosts_diamond_watchvideo_text";
constexpr const char* kCostsDiamondsVideo = "itemcosts_diamonds_watchvideo_text";
constexpr const char* kCost = "itemcost";
constexpr const char* kCostDiamond = "itemcost_diamond";
constexpr const char* kCostDiamonds = "itemcost_diamonds";
constexpr const char* kSourceIngame = "ingame";
// From two full days on, the owning time is told as a number of days; anything shorter uses the
// one-day text.
constexpr int kTwoDaysSeconds = 172800;
constexpr int kDaySeconds = 86400;

// Two conditions must hold: the video unlock setting is 1, and the threshold accepts this price in
// this currency. It chooses between the texts with and without a video and the kind reported to
// analytics.
bool VideoOption(const LockedItemCategory& item) {
    return QLNGameConstants::HandleOutfitUnlockByViedo() == 1 &&
           QLNGameConstants::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
}

// An empty key hides the label, so a line used by the previous view cannot linger when the panel
// is filled again. A missing label is skipped.
void FillKey(engine::Label* label, const std::string& key, int amount) {
    if (!label) return;
    label->gameObject().SetActive(!key.empty());
    if (!key.empty()) TextLocalize::manageLocalizedText(*label, amount, key, -1);
}

// Gives null both when the path leads nowhere and when the node has no Label, so callers have to
// test the result or pass it to FillKey, which does.
engine::Label* LabelAt(engine::GameObject& root, const char* path) {
    auto* go = root.Find(path);
    return go ? go->GetComponent<engine::Label>() : nullptr;
}

// Anchors a placed button's centre at its parent's middle, so its x is the offset from there.
void CentreX(engine::GameObject& go) {
    // Both anchors take the same x, so sizeDelta.x stays the real width and a later change of
    // width grows or shrinks the button evenly on both sides. The vertical placement is left
    // alone.
    auto& rt = go.Rect();
    rt.anchorMin.x = rt.anchorMax.x = 0.5f;
    rt.pivot.x = 0.5f;
    rt.anchoredPosition.x = 0;
}

bool GreyRule() { return QLNGameConstants::PreviewGreyButtonActive() == 1; }

// Hair falls back to entry 1, while the other categories get -1.
void EmptyEntry(EventInfo& look, Category c) { look.SetCatValue(c, c == Category::Hair ? 1 : -1); }

}  // namespace

// The flag and the category are set before the reset because ResetCurrentEventValues tests the one
// and empties the entry of the other. greyPreviewShowing goes up even when the grey rule is off,
// so a later RemoveLockedItem still acts.
void TriedOnItem::OnPanelClosed(EventInfo& look) {
    lockedItemApplied = true;
    currentCategory = look.currentCat;
    if (GreyRule()) ResetCurrentEventValues(look);
    greyPreviewShowing = true;
}

// Empties only the look's entry. The flags stay up and the model is not touched, so the call can
// be repeated, and RemoveLockedItem still has its work to do afterwards.
void TriedOnItem::ResetCurrentEventValues(EventInfo& look) {
    if ((GreyRule() || greyPreviewShowing) && lockedItemApplied) EmptyEntry(look, currentCategory);
}

// Works on the category the look is in now, not on the one noted when the panel closed. Returns
// true only if an entry was emptied; both flags are then lowered, so a second call in a row
// returns false unless the panel has closed again in between.
bool TriedOnItem::RemoveLockedItem(EventInfo& look, const std::function<void(Category)>& takeOffModel) {
    currentCategory = look.currentCat;
    if (!((GreyRule() || greyPreviewShowing) && lockedItemApplied)) return false;
    EmptyEntry(look, currentCategory);
    if (takeOffModel) takeOffModel(currentCategory);
    greyPreviewShowing = false;
    lockedItemApplied = false;
    return true;
}

// With lockedItemApplied down, neither the reset nor the removal above will empty an entry for
// this item. The look itself is not changed here.
void TriedOnItem::OnUnlocked() {
    lockedItemID = 0;
    lockedItemApplied = false;
    isItemLocked = false;
    greyPreviewShowing = false;
}

// Only describes the panel: whether the player can pay is decided by the caller and passed in. For
// example, a 3 diamond item with the video option on gets "usediamonds" on the button,
// "buywithdiamonds_textVideo" with amount 3 as its line, and the diamond icon; at price 1 both
// texts switch to their singular keys.
LockPanelView LockedItemPanel::ViewFor(const LockedItemCategory& item, bool notEnough) {
    LockPanelView v;
    v.notEnough = notEnough;
    // A match anywhere in the name is enough, and it is case-sensitive. Props share the layout of
    // shoes.
    v.shoeVariant = item.itemName.find("shoes") != std::string::npos || item.itemName.find("prop") != std::string::npos;
    const int price = item.currencyValue;
    const bool coin = item.currencyType == CurrencyType::Coin;
    if (notEnough) {
        v.scoreTextKey = coin ? kCostsCoinsVideo : (price < 2 ? kCostsDiamondVideo : kCostsDiamondsVideo);
        v.scoreTextAmount = price;
        // The setting is compared as text. When it is "0", Show puts this plain cost line in place
        // of the score text, which is filled in all the same.
        if (QLNGameConstants::InSufficientToggleDeficit() == "0") {
            v.noDeficitTextKey = coin ? kCost : (price < 2 ? kCostDiamond : kCostDiamonds);
        }
        // Leaves before the buying fields are filled, so button text, price icons and adFor keep
        // their defaults in this view.
        return v;
    }
    switch (item.currencyType) {
        case CurrencyType::Diamond:
            v.buyTextKey = price < 2 ? kUseDiamond : kUseDiamonds;
            v.adFor = "_diamond";
            v.showDiamondIcon = true;
            break;
        case CurrencyType::Coin:
            v.buyTextKey = kUseCoins;
            v.adFor = "_coin";
            v.showCoinIcon = true;
            break;
        case CurrencyType::Video: v.adFor = "_freevideo"; break;
        case CurrencyType::None: break;
    }
    // An item unlocked by video has no price to pay, so it gets no buy button.
    v.showBuyButton = item.currencyType != CurrencyType::Video;
    if (item.currencyType == CurrencyType::Video) {
        // Whole days are counted by integer division, rounding down: 100000 seconds gives the
        // one-day text with 1, 172800 gives 2, and 250000 also gives 2.
        const int seconds = QLNGameConstants::FreeVideoOwnSeconds();
        v.scoreTextKey = seconds < kTwoDaysSeconds ? kOwnOneDay : kOwnDays;
        v.scoreTextAmount = seconds < kTwoDaysSeconds ? 1 : seconds / kDaySeconds;
        return v;
    }
    const bool video = VideoOption(item);
    if (coin) v.lockedTextKey = video ? kBuyWithVideoCoins : kYouNeedCoins;
    else if (price < 2) v.lockedTextKey = video ? kBuyWithDiamondVideo : kYouNeedDiamond;
    else v.lockedTextKey = video ? kBuyWithDiamondsVideo : kYouNeedDiamonds;
    v.lockedTextAmount = price;
    return v;
}

// Items without a price in coins or diamonds count as affordable, which sends them to the ordinary
// view instead of the pack row. A balance equal to the price is enough.
bool LockedItemPanel::CanAfford(const LockedItemCategory& item) {
    if (item.currencyType == CurrencyType::Video || item.currencyType == CurrencyType::None) return true;
    return QLNPlayerState::GetCurrencyBalance(item.currencyType) >= item.currencyValue;
}

namespace {

// What every unlock shares once the item is the player's.
void AfterUnlock(const LockedItemCategory& item, const LockedItemHooks& hooks) {
    using C = QLNGameConstants;
    // BuyItem and UseOnce raise the unlock counter before they call this, so the property carries
    // the new count.
    GAHelper::UserProperty("unlock_asset", C::ItemUnlockCounter());
    // Without the IsItemPerfect hook or an item name, neither perfect counter moves.
    if (!item.itemName.empty() && hooks.IsItemPerfect && hooks.IsItemPerfect(item.itemName)) {
        // The applied counter rises only in single player; the purchased counter below rises in
        // every mode.
        if (ContentContext::CurrentGameMode() == MyGame::GameMode::SinglePlayer)
            C::AppliedPerfectCounter(C::AppliedPerfectCounter() + 1);
        C::PurachasedPerfectGarmentCounter(C::PurachasedPerfectGarmentCounter() + 1);
    }
    // The perfect-item achievements, for a signed-in player.
    if (GooglePlus::IsSignedIn()) {
        // Reached at the fifth item. Because the test is on the total and not on the exact fifth,
        // a player who signs in later gets the achievement at the next unlock.
        if (C::AppliedPerfectCounter() > 4) {
            GooglePlus::ReportAchievement(C::PMK_PERFECT_FIRST_FIVE);
            C::AchievementPerfectFirstFive(true);
        }
        // The same scheme, reached at the tenth perfect item.
        if (C::PurachasedPerfectGarmentCounter() > 9) {
            GooglePlus::ReportAchievement(C::PMK_PERFECT_TEN_PURCHASE);
            C::AchievementPerfectTenGarmentsPurchase(true);
        }
    }
    // Called for every kind of unlock that comes through here, diamonds and use-once included,
    // whatever the name says.
    QLNPlayerState::SetItemUnlockedByCoin(item.itemName);
    // The hook runs before the save, so changes it makes to the player state are part of what is
    // written.
    if (hooks.OnItemUnlocked) hooks.OnItemUnlocked();
    QLNPlayerState::Save();
}

}  // namespace

// Charges the price and unlocks the item, or reports why not. The early checks run before any
// event or payment, so an empty name, an owned item or a short balance leaves everything as it
// was. The unlock follows only after the wallet has accepted the debit.
BuyResult LockedItemPanel::BuyItem(const LockedItemCategory& item, Category category, const std::string& itemType,
                                   const LockedItemHooks& hooks) {
    if (item.itemName.empty()) return BuyResult::NoItem;
    // An item with no record in the tables is not treated as owned and goes on to the payment
    // checks.
    if (const Table* record = ItemTables::GetTable(category, item.itemName); record && record->IsUnlocked())
        return BuyResult::AlreadyOwned;
    // Only coins and diamonds pay, and the balance may have changed since the panel opened:
    // never pay with money not there (the wallet refuses the same).
    const bool diamond = item.currencyType == CurrencyType::Diamond;
    const bool currency = diamond || item.currencyType == CurrencyType::Coin;
    const int balance = QLNPlayerState::GetCurrencyBalance(item.currencyType);
    // NotEnough also stands for a currency that cannot pay (video or none) and for a negative
    // price. With a price of 120, a balance of 120 passes and 119 is refused.
    if (!currency || item.currencyValue < 0 || balance < item.currencyValue) return BuyResult::NotEnough;

    // The item tables and the events take the category by name, not by enum value.
    const std::string categoryName = MyGame::GameVariables::GetCategoryName(category);
    if (hooks.UpdatePurchasedItem) hooks.UpdatePurchasedItem(item.itemName);
    QLNFireBaseEvents::TapItemButton("buy_now_buy_panel", item.itemName, categoryName, diamond ? "diamonds" : "coins",
                                     itemType == "locked", itemType == "hot", itemType == "perfect");
    QLNFireBaseEvents::AssetsUnlockSpecific(item.itemName, categoryName, item.currencyValue, item.currencyType,
                                            itemType);
    // The price taken, the item unlocked and the counters reach the player-state file in one
    // write, before the looks and the item table (QLNPlayerState::Save tells why).
    QLNPlayerState::SaveTogether oneSave;
    // After the unlock event read the bought subtotal: the wallet takes the price, charges the
    // bought or earned subtotal and raises the spent total.
    if (!Wallet::Debit(item.currencyType, item.currencyValue, WalletSource::Buy)) return BuyResult::NotEnough;
    // The item tables add the price to the closet value and count the unlock, once.
    ItemTables::UnlockItem(categoryName, item.itemName, false, false);
    // These properties are read after the debit and the unlock, so they report the totals that
    // include this purchase.
    GAHelper::UserProperty("total_coins_spent", QLNGameConstants::TotalCoinSpent());
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty("total_closet_value", QLNGameConstants::TotalClosetValue());
    QLNGameConstants::LockedItemCount(QLNGameConstants::LockedItemCount() - 1);
    QLNGameConstants::ItemUnlockCounter(QLNGameConstants::ItemUnlockCounter() + 1);
    // Still inside the scope of oneSave, so the Save at its end joins the single write.
    AfterUnlock(item, hooks);
    return BuyResult::Bought;
}

// Unlocks without touching the wallet. The table call differs from the one in BuyItem only in its
// last flag, which is true here; the counters move as they do for a purchase.
void LockedItemPanel::UseOnce(const LockedItemCategory& item, Category category, const LockedItemHooks& hooks) {
    const std::string categoryName = MyGame::GameVariables::GetCategoryName(category);
    engine::Log::Info(std::string(kUseOnceLog) + item.itemName);
    ItemTables::UnlockItem(categoryName, item.itemName, false, true);
    QLNGameConstants::LockedItemCount(QLNGameConstants::LockedItemCount() - 1);
    QLNGameConstants::ItemUnlockCounter(QLNGameConstants::ItemUnlockCounter() + 1);
    AfterUnlock(item, hooks);
}

// Puts the id of a tried-on locked item back into the look, for instance after OnPanelClosed
// emptied the entry. The item's category, worked out from its name, must be the one the look is in
// now, or the id would land in another category's entry. On false the look is unchanged.
bool LockedItemPanel::RestoreTriedOnItem(EventInfo& look, const LockedItemCategory* triedOn, bool lockedItemApplied) {
    if (!lockedItemApplied || !triedOn || triedOn->itemName.empty() || triedOn->itemId <= 0) return false;
    if (MyGame::GameVariables::GetCategoryFromItemName(triedOn->itemName) != look.currentCat) return false;
    look.SetCatValue(look.currentCat, triedOn->itemId);
    return true;
}

// Takes items whose limited unlock has run out off the list, and takes worn ones off the look as
// well. The result is true only if a worn item was removed; a list that merely got shorter gives
// false. Without the isOutfitWorn callback no item counts as worn.
bool LockedItemPanel::CheckItemUsageExpiry(std::vector<std::string>& items, EventInfo& look,
                                           const std::function<bool(const std::string&)>& isOutfitWorn,
                                           long long nowEpochMs) {
    const auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    bool emptied = false;
    std::vector<size_t> expired;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string& id = items[i];
        if (!freeVideo.HasUnlockExpired(id, nowEpochMs)) continue;
        engine::Log::Info("[LIMITED_TIME_UNLOCK] : " + id + "'s unlock period ended.");
        if (isOutfitWorn && isOutfitWorn(id)) {
            engine::Log::Info("[LIMITED_TIME_UNLOCK] : Expired item " + id +
                              " was worn by the model. So unselecting the category");
            look.SetCatValue(MyGame::GameVariables::GetCategoryFromItemName(id), -1);
            emptied = true;
        }
        // Only the position is noted, since erasing here would shift the items the loop has yet to
        // visit.
        expired.push_back(i);
    }
    // Erased from the back so the remaining positions stay right: with 1 and 3 expired, 3 goes
    // first and 1 still points at its own item.
    for (auto it = expired.rbegin(); it != expired.rend(); ++it) items.erase(items.begin() + static_cast<long>(*it));
    return emptied;
}

// Builds the whole tree once, hidden, and returns the component on its root. Show, StyleBuyButton
// and PlaceVideoButtons find the nodes again by name, such as "Panel/BuyNow", and skip what they
// cannot find, so a renamed node would quietly stop being updated.
LockedItemPanel& LockedItemPanel::Create(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, kPanelName);
    auto& dim = ui::Dimmer(root, "OutOfFocus");
    auto& panel = ui::SlicedPanel(root, "Panel", kPanel, "panel_rounded");
    ui::Text(panel, "LockedText", kLockedText, "", {.size = 46});
    ui::Text(panel, "ScoreText", kScoreText, "", {.size = 42});
    // Stands in the same place as ScoreText; Show fills at most one of the two.
    ui::Text(panel, "NoDeficitText", kScoreText, "", {.size = 42});
    auto& price = ui::Place(panel, "Price", kPrice);
    // Coin and diamond amounts overlap completely, which works because ViewFor turns on at most
    // one icon. The 0 is replaced by the price in Show.
    ui::CurrencyAmount(price, "Coin", {0, 0, 300, 80}, CurrencyType::Coin, 0);
    ui::CurrencyAmount(price, "Diamond", {0, 0, 300, 80}, CurrencyType::Diamond, 0);
    auto& buy = ui::TextButton(panel, "BuyNow", kBuy, kUseCoins);
    CentreX(buy.gameObject());
    auto& watch = ui::TextButton(panel, "WatchVideo", kWatchVideo, "watch_text");
    CentreX(watch.gameObject());
    // The caption over the videos left; the count before the level's discount above the button.
    if (auto* caption = watch.gameObject().Find("Text")) {
        caption->Rect().anchoredPosition.y = 54;
        caption->Rect().sizeDelta.y = 58;
    }
    auto& counter = ui::Place(watch.gameObject(), "VideoCount", {70, 6, 160, 44});
    ui::Icon(counter, "Icon", {0, 0, 44, 44}, "icon_video");
    auto& count = ui::Text(counter, "Count", {52, 0, 108, 44}, "", {.size = 36, .color = ui::colors::kWhite});
    auto& discount = ui::Place(watch.gameObject(), "Discount", {20, 122, 240, 34});
    auto& before = ui::Text(discount, "Before", {0, 0, 110, 34}, "", {.size = 28, .color = ui::colors::kInk});
    auto& percent = ui::Text(discount, "Percent", {120, 0, 120, 34}, "", {.size = 28, .color = ui::colors::kRose});
    auto& once = ui::TextButton(panel, "UseOnce", kUseOnce, "");
    CentreX(once.gameObject());
    // This button shows an icon and a count instead of a caption.
    if (auto* caption = once.gameObject().Find("Text")) caption->SetActive(false);
    ui::Icon(once.gameObject(), "Icon", {20, 35, 50, 50}, "icon_play");
    auto& onceCount =
        ui::Text(once.gameObject(), "Count", {75, 35, 110, 50}, "", {.size = 36, .color = ui::colors::kWhite});
    auto& close = ui::IconButton(panel, "Close", kClose, "icon_close");
    auto& store = ui::IconButton(panel, "Store", kStore, "icon_shop");
    // The out-of-currency packs of the not-enough variant, inside the panel.
    auto& packs = ui::Place(root, "CoinStore", kCoinStoreRow);
    // The pivot moves to the centre so that scaling shrinks the row evenly: 900 × 0.93 = 837,
    // leaving 31.5 free on each side.
    ui::PivotAtCentre(packs);
    packs.Rect().localScale = {kCoinStoreScale, kCoinStoreScale};
    auto& coinStore = packs.AddComponent<IngameCoinStore>();
    coinStore.ingameStorePatch = &ui::Place(packs, "Packs", {0, 0, kCoinStoreRow.w, kCoinStoreRow.h});
    packs.SetActive(false);
    auto& self = root.AddComponent<LockedItemPanel>();
    self.ingameCoinStore = &coinStore;
    auto& l = self.ingameVideo.layout;
    // The layout has separate fields for shoes, but this panel has one set of nodes, so each pair
    // points at the same one.
    l.videoButton = l.videoShoesButton = &watch.gameObject();
    l.buyNowButton = l.buyNowShoesButton = &buy.gameObject();
    l.buyOnceButton = l.buyOnceShoesButton = &once.gameObject();
    l.videoCount = l.videoCountShoes = &count;
    l.videoCountUseOnce = l.videoCountUseOnceShoes = &onceCount;
    l.watchVideoText = l.watchVideoTextShoes = LabelAt(watch.gameObject(), "Text");
    l.VideoCountObj = l.VideoCountObjShoes = &counter;
    l.discountVideoCountObj = l.discountVideoCountObjShoes = &discount;
    l.discountVideoCount = l.discountVideoCountShoes = &before;
    l.discountVideoPercentatge = l.discountVideoPercentatgeShoes = &percent;
    // The listeners refer to the component on the root of the same tree that holds the buttons.
    watch.onClick.AddListener([&self] { self.ingameVideo.OnButtonClickWatchVideo(); });
    once.onClick.AddListener([&self] { self.ingameVideo.onButonClickWatchvideoOnce(); });
    watch.gameObject().SetActive(false);
    once.gameObject().SetActive(false);
    buy.onClick.AddListener([&self] { self.unlockSpecificItem(); });
    close.onClick.AddListener([&self] { self.hideLockScreen(); });
    // Which store path to take is decided at the tap, because the same button serves both views.
    store.onClick.AddListener([&self] {
        if (self.event_notEnoughOpen) self.notEnoughCoinOpenStore();
        else self.openStore();
    });
    // A tap on the dimmed area outside the panel closes it just as the close button does.
    dim.gameObject().AddComponent<engine::Button>().onClick.AddListener([&self] { self.hideLockScreen(); });
    root.SetActive(false);
    return self;
}

// Both listeners capture this, so their handles are kept for OnDestroy to remove. They may fire
// while the panel is hidden; handleLockPanel then returns at once.
void LockedItemPanel::Awake() {
    m_languageListener = TextLocalization::AddLocalizationChanged([this] { handleLockPanel(); });
    // A pack bought from the row may make the item affordable.
    m_purchaseListener = IAPManager::OnPurchaseCredited.AddListener([this] { handleLockPanel(); });
}

// Without the removal, a later language change or purchase would call into a destroyed panel.
void LockedItemPanel::OnDestroy() {
    TextLocalization::RemoveLocalizationChanged(m_languageListener);
    IAPManager::OnPurchaseCredited.RemoveListener(m_purchaseListener);
}

// The owner is tested first, so a panel that is not attached to an object counts as closed and
// gameObject() is not reached.
bool LockedItemPanel::IsOpen() const { return OwnerObject() && gameObject().ActiveSelf(); }

// m_item and m_itemType must be set before this call: the price is read from m_item, and the
// closing Analytics call reports both.
void LockedItemPanel::Show(const LockPanelView& view) {
    m_view = view;
    auto& root = gameObject();
    root.SetActive(true);
    FillKey(LabelAt(root, "Panel/LockedText"), view.lockedTextKey, view.lockedTextAmount);
    const bool noDeficit = !view.noDeficitTextKey.empty();
    // When a no-deficit text exists, the empty key hides the score text, so the two lines do not
    // appear on top of each other.
    FillKey(LabelAt(root, "Panel/ScoreText"), noDeficit ? "" : view.scoreTextKey, view.scoreTextAmount);
    FillKey(LabelAt(root, "Panel/NoDeficitText"), view.noDeficitTextKey, m_item.currencyValue);
    // Over the packs, the line asking for more stands where the buy line stands otherwise.
    for (const char* line : {"Panel/ScoreText", "Panel/NoDeficitText"})
        if (engine::GameObject* go = root.Find(line))
            go->Rect().anchoredPosition.y = view.notEnough ? kLockedText.y : kScoreText.y;
    const std::string amount = std::to_string(m_item.currencyValue);
    if (auto* coin = root.Find("Panel/Price/Coin")) {
        coin->SetActive(view.showCoinIcon);
        if (auto* l = LabelAt(*coin, "Amount")) l->text = amount;
    }
    if (auto* diamond = root.Find("Panel/Price/Diamond")) {
        diamond->SetActive(view.showDiamondIcon);
        if (auto* l = LabelAt(*diamond, "Amount")) l->text = amount;
    }
    if (auto* buy = root.Find("Panel/BuyNow")) {
        buy->SetActive(view.showBuyButton);
        if (!view.buyTextKey.empty())
            if (auto* l = LabelAt(*buy, "Text")) {
                // The component's key is changed along with the text, so the two agree on which
                // caption the button bears.
                if (auto* loc = l->gameObject().GetComponent<TextLocalize>()) loc->key = view.buyTextKey;
                l->text = TextLocalization::GetText(view.buyTextKey);
            }
    }
    // A view without an ad tag keeps the value already in this shared field instead of clearing
    // it.
    QLNFireBaseEvents::AD_FOR = view.adFor.empty() ? QLNFireBaseEvents::AD_FOR : view.adFor;
    Analytics(true);
}

// Reports opening and closing alike. It relies on m_view still describing the view last shown,
// which is why closing can report the right variant after the panel has been hidden.
void LockedItemPanel::Analytics(bool shown) const {
    const std::string categoryName = MyGame::GameVariables::GetCategoryName(category);
    if (m_view.notEnough) {
        QLNFireBaseEvents::InSufficentCurrency(m_itemType, categoryName, m_item.itemName, shown, m_item.currencyType,
                                               VideoOption(m_item) ? "iapvideo" : "iap", kSourceIngame);
        return;
    }
    const char* kind = m_item.currencyType == CurrencyType::Coin      ? "coinsVideo"
                       : m_item.currencyType == CurrencyType::Diamond ? "diamondsVideo"
                       : m_item.currencyType == CurrencyType::Video   ? "freeVideo"
                                                                      : "none";
    QLNFireBaseEvents::SufficentCurrency(m_itemType, categoryName, m_item.itemName, shown, m_item.currencyType, kind,
                                         kSourceIngame);
}

// In special events the level decides: single player is tested first, then multiplayer. If neither
// applies, or no handler exists, the result is "sss_ingame".
std::string LockedItemPanel::BotLookSource() {
    switch (ContentContext::CurrentGameMode()) {
        case MyGame::GameMode::Multiplayer: return "se_ingame";
        case MyGame::GameMode::SpecialEvents: {
            const SpecialEventHandler* handler = SpecialEventHandler::instance;
            const int level = QLNPlayerState::SelectedEventID;
            if (handler && handler->isLevelSinglePlayer(level)) return "sd_ingame";
            if (handler && handler->isMultiplayerGame(level)) return "se_ingame";
            return "sss_ingame";
        }
        default: return "sd_ingame";
    }
}

// Does not look at the time itself; the caller has to know that the unlock is over. A name that
// maps to no category changes nothing and raises no event.
bool LockedItemPanel::MandatoryCheckForFreeVideoTimeOff(const std::string& itemName, EventInfo& look) {
    const Category c = MyGame::GameVariables::GetCategoryFromItemName(itemName);
    if (c == Category::None) return false;
    look.SetCatValue(c, -1);
    InGameScript::OnUpdateMandatoryItem.Raise(false, 0);
    return true;
}

void LockedItemPanel::displayLockedScreen(const LockedItemCategory& item, const std::string& itemType) {
    QLNGameConstants::BotLookAccessed = BotLookSource();
    m_item = item;
    m_itemType = itemType;
    event_itemName = item.itemName;
    // Sends the store button to openStore and not to the out-of-currency path.
    event_notEnoughOpen = false;
    Show(ViewFor(item, false));
    PlaceVideoButtons(item);
    // An earlier out-of-currency view of the same panel may have left the pack row on.
    if (ingameCoinStore) ingameCoinStore->gameObject().SetActive(false);
    if (item.currencyType != CurrencyType::Video) StyleBuyButton();
}

// Reads the part before the first comma: "1,x" gives true and "0" gives false. Text that is not a
// number gives no value, which the caller treats as "leave the button alone" and not as false.
std::optional<bool> LockedItemPanel::RemoteBuyButtonWanted(const std::string& setting) {
    const std::string first = setting.substr(0, setting.find(','));
    try {
        size_t used = 0;
        const int value = std::stoi(first, &used);
        // stoi stops quietly at the first character that is not part of the number, so "1x" would
        // pass as 1 without this length check. The throw joins stoi's own errors for empty or
        // oversized numbers in the handler below.
        if (used != first.size()) throw std::invalid_argument("not a whole number: " + first);
        return value == 1;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception ") + e.what());
        return std::nullopt;
    }
}

void LockedItemPanel::StyleBuyButton() {
    auto* buy = gameObject().Find("Panel/BuyNow");
    if (!buy) return;
    const std::optional<bool> remote = RemoteBuyButtonWanted(QLNGameConstants::sufficientButton());
    if (!remote) return;       // logged; the caption keeps its colour
    m_buyNowDecoding.reset();  // one still decoding for an earlier opening is let go
    if (*remote)
        if (auto* image = buy->GetComponent<engine::Image>()) ShowDownloadedBuyButton(*image);
    // The colour follows the setting at once and does not wait for the picture to be decoded.
    if (auto* caption = LabelAt(*buy, "Text")) caption->color = *remote ? ui::colors::kWhite : ui::colors::kInk;
}

void LockedItemPanel::ShowDownloadedBuyButton(engine::Image& image) {
    // The promotion cache's picture, when it has stored one in the data folder.
    const std::string path = CurrencySlot::AllowedFramePath(engine::Prefs::GetString(kBuyNowPathPref, "null"));
    if (path.empty()) return;
    // Skips reading and decoding again when this file's sprite is already on the button. The shown
    // sprite is held weakly, so lock() may give null; testing image.sprite first keeps two nulls
    // from counting as a match.
    if (path == m_buyNowShownPath && image.sprite && image.sprite == m_buyNowShown.lock()) return;
    // A file above the picture size limit is refused, and the button keeps its present look.
    auto bytes = engine::ReadFileBytes(path, engine::file_caps::kPicture, engine::TooLarge::Refuse);
    if (!bytes) return;
    m_buyImage = &image;
    m_buyNowShownPath = path;
    m_buyNowDecoding = engine::PictureDecodes::SpriteWhenDecoded(std::move(*bytes), "buy_now_button");
    // Tried at once, so a picture that is already decoded appears without waiting for the next
    // Update.
    ShowBuyButtonWhenDecoded();
}

void LockedItemPanel::Update() { ShowBuyButtonWhenDecoded(); }

// Does nothing while no picture is pending or decoding is still running. Once it is over, the
// sprite goes onto the button only if IsShown agrees; otherwise the old picture stays. Either way
// the pending one is let go, which makes the following Updates idle.
void LockedItemPanel::ShowBuyButtonWhenDecoded() {
    if (!m_buyNowDecoding || engine::PictureDecodes::IsDecoding(*m_buyNowDecoding)) return;
    if (m_buyImage && engine::PictureDecodes::IsShown(*m_buyNowDecoding)) {
        m_buyImage->sprite = m_buyNowDecoding;
        m_buyNowShown = m_buyNowDecoding;
    }
    m_buyNowDecoding.reset();
}

// Notes where the store was opened from before loading it over the styling screen. A special event
// level that is neither single player nor multiplayer leaves both notes as they were.
void LockedItemPanel::notEnoughCoinOpenStore() {
    const MyGame::GameMode mode = ContentContext::CurrentGameMode();
    const SpecialEventHandler* handler = SpecialEventHandler::instance;
    const int level = QLNPlayerState::SelectedEventID;
    const bool special = mode == MyGame::GameMode::SpecialEvents;
    if (mode == MyGame::GameMode::SinglePlayer || (special && handler && handler->isLevelSinglePlayer(level))) {
        QLNGameConstants::BotLookAccessed = "sd_ingame";
        QLNGameConstants::storeAccessed = "sd_asset_popup";
    } else if (mode == MyGame::GameMode::Multiplayer || (special && handler && handler->isMultiplayerGame(level))) {
        QLNGameConstants::BotLookAccessed = "se_ingame";
        QLNGameConstants::storeAccessed = "se_asset_popup";
    }
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void LockedItemPanel::openStore() {
    QLNGameConstants::storeAccessed = "Ingame Screen";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void LockedItemPanel::PlaceVideoButtons(const LockedItemCategory& item) {
    // Without a screen to ask, the panel's item is the one bought.
    if (!ingameVideo.screen.lockedItem) ingameVideo.m_lockedItemCategory = item;
    ingameVideo.HandleButtonPlacements(item.currencyType);
    ingameVideo.DisplayCounter(false);
    // Beside a video button the buy button narrows to share the row; alone it is wide.
    const bool beside = QLNGameConstants::HandleOutfitUnlockByViedo() == 1;
    // The caption shrinks with the button to stay inside the pads: 280 - 48 = 232 beside a video
    // button, 400 - 48 = 352 alone.
    if (auto* buy = gameObject().Find("Panel/BuyNow")) {
        const float width = beside ? kBuyWidthBeside : kBuyWidth;
        buy->Rect().sizeDelta.x = width;
        if (auto* caption = buy->Find("Text")) caption->Rect().sizeDelta.x = width - 2 * kCaptionPad;
    }
}

void LockedItemPanel::displayNotEnoughCoin(const LockedItemCategory& item, const std::string& itemType) {
    m_item = item;
    m_itemType = itemType;
    event_itemName = item.itemName;
    event_notEnoughOpen = true;
    Show(ViewFor(item, true));
    // The panel's own video buttons give way to the pack row, which receives the same ingameVideo
    // object below.
    ingameVideo.HideWatchVideo();
    if (ingameCoinStore) {
        ingameCoinStore->gameObject().SetActive(true);
        // Every field is set before DisplayCoinPack, so the row is built for this item and not for
        // the one shown before. shoesLayout needs the m_view that Show has just stored.
        ingameCoinStore->lockedItemCategory = item;
        ingameCoinStore->screen = CoinStoreScreen::Styling;
        ingameCoinStore->shoesLayout = m_view.shoeVariant;
        ingameCoinStore->freeVideoItem = QLN::GameManager::Instance().freeVideoConfig.IsFreeVideoItem(item.itemName);
        ingameCoinStore->multiplayerLevel = InGameScript::isMultiPlayerGameplay();
        ingameCoinStore->ingameVideo = &ingameVideo;
        ingameCoinStore->DisplayCoinPack();
    }
}

// Safe to call again on an open panel, since each view resets what the other changed. With a price
// of 100 and a balance of 80 the packs appear; after a pack of 50 is credited, the next call finds
// 130 and shows the buy button.
void LockedItemPanel::Open(const LockedItemCategory& item, const std::string& itemType) {
    if (CanAfford(item)) displayLockedScreen(item, itemType);
    else displayNotEnoughCoin(item, itemType);
}

// Missing hooks are logged but do not stop the action; the set is returned as it is, and callers
// test each hook before they use it.
const LockedItemHooks& LockedItemPanel::ConnectedHooks() const {
    if (!hooks.Connected())
        engine::Log::Error(
            "[LockedItemPanel:] the lock panel's hooks are not all connected: the styling screen's "
            "builder (BuildIngameScene) made no such panel");
    return hooks;
}

// A second call finds the panel closed and returns, so the closing event and OnPanelClosed go out
// once per opening.
void LockedItemPanel::hideLockScreen() {
    if (!IsOpen()) return;
    gameObject().SetActive(false);
    Analytics(false);
    event_notEnoughOpen = false;
    // triedOn is brought up to date before the hook runs, so the hook already sees the item marked
    // as tried on and, under the grey rule, its entry emptied.
    if (look) triedOn.OnPanelClosed(*look);
    if (const auto& connected = ConnectedHooks(); connected.OnPanelClosed) connected.OnPanelClosed();
}

// After a successful purchase the panel is hidden directly. Going through hideLockScreen would
// mark the item as a locked one being tried on and undo what OnUnlocked has just cleared.
void LockedItemPanel::unlockSpecificItem() {
    lastBuyResult = BuyItem(m_item, category, m_itemType, ConnectedHooks());
    switch (lastBuyResult) {
        case BuyResult::Bought:
        case BuyResult::AlreadyOwned:
            triedOn.OnUnlocked();
            gameObject().SetActive(false);
            break;
        // The balance fell short since the panel opened: show what the player can do instead.
        case BuyResult::NotEnough: displayNotEnoughCoin(m_item, m_itemType); break;
        // Nothing was bought and there is nothing to offer, so the panel stays as it is.
        case BuyResult::NoItem: break;
    }
}

// Finishes an unlock for the panel's item without charging, changing the item tables or raising
// the unlock counter; those belong to whoever granted it. The owner test lets it run on a panel
// that has no object.
void LockedItemPanel::HandleUI() {
    AfterUnlock(m_item, ConnectedHooks());
    triedOn.OnUnlocked();
    if (OwnerObject()) gameObject().SetActive(false);
}

// Like a purchase, this hides the panel without hideLockScreen, so the item does not go back to
// being marked as tried on.
void LockedItemPanel::unlockUseOnce() {
    UseOnce(m_item, category, ConnectedHooks());
    triedOn.OnUnlocked();
    gameObject().SetActive(false);
}

// Goes through Open and not Show, so the balance is compared afresh and the view may change as
// well as the language.
void LockedItemPanel::handleLockPanel() {
    if (!IsOpen()) return;
    Open(m_item, m_itemType);
}
