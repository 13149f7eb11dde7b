/*
 * Shows a level's purchasable items as a grid of tiles and sells a tapped one for coins, diamonds
 * or watched videos. BuildAssetPurchaseScene creates the objects and wires their pointers;
 * displayAllItems fills the grid, and each tile works out its state in initObject. A tap on a
 * priced tile copies its item, price and video count into the screen, and the balance picks the
 * buy panel or the panel with packs. Both ways of unlocking, unlockSpecificItem and the video path
 * through HandleUI, end by rebuilding every tile, so no tile pointer may be kept past
 * displayAllItems.
 */
#include "economy/AssetPurchase.h"

#include <algorithm>
#include <utility>
#include <cctype>

#include "ads/AdRemoveOfferMessage.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "analytics/SpecialEventFacts.h"
#include "content/AssetBundleAPI.h"
#include "core/ContentContext.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/GameServiceAccount.h"
#include "economy/HeaderCoinHandler.h"
#include "economy/IAPManager.h"
#include "economy/IngameCoinStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "rewards/UseOnceText.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

using C = QLNGameConstants;
using MyGame::Category;
constexpr int kDaySeconds = 86400;

// Layout, in reference-canvas units.
// At most: FitPanelToRows takes off what the rows of tiles leave empty. Under the Store
// button, the place of the free item's tag.
constexpr ui::Rect kPanel{60, 390, 960, 1290};
constexpr ui::Rect kTitle{60, 1150, 840, 110}, kClose{850, 1170, 90, 90};
constexpr ui::Rect kItems{40, 300, 880, 830};
constexpr ui::Rect kStoreButton{330, 170, 300, 110}, kFreeTag{200, 40, 560, 90};
constexpr float kTile = 200, kTileGap = 20;
// Four tiles and three gaps take 4 x 200 + 3 x 20 = 860 of the 880 units that kItems is wide.
constexpr int kTilesPerRow = 4;
constexpr ui::Rect kBuyPanel{60, 40, 960, 560};
constexpr ui::Rect kBuyMessage{40, 330, 880, 130};
constexpr ui::Rect kBuyPrice{330, 250, 300, 80};
constexpr ui::Rect kBuyNow{0, 60, 400, 120};
constexpr ui::Rect kWatchVideo{0, 60, 280, 120};
constexpr ui::Rect kUseOnce{0, 60, 200, 120};
constexpr ui::Rect kAdRemove{40, 90, 880, 70};
constexpr float kBuyWidthBeside = 280, kCaptionPad = 24;
constexpr ui::Rect kBuyClose{860, 460, 90, 90};
// Short of coins, the buy panel grows upward by kPacksBand and holds the out-of-currency
// packs between its price and its remove-ads line.
constexpr float kPacksBand = 370;
constexpr ui::Rect kCoinRow{90, 230, 900, 340};

bool IsDiamond(const LockedItemCategory& p) { return p.currencyType == CurrencyType::Diamond; }

// Everything before the first underscore; a name without one comes back whole, because find then
// gives npos.
std::string Prefix(const std::string& itemName) { return itemName.substr(0, itemName.find('_')); }

std::string Lower(std::string s) {
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold in UTF-8 text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The thumbnail's name: the category word, "_thumb_" and the item number (dress_012 ->
// dress_thumb_12); a name without a number is kept.
std::string ThumbnailName(const std::string& itemName) {
    // The number is taken after the last underscore while Prefix cuts at the first, so with
    // several underscores the middle part is dropped.
    const size_t last = itemName.rfind('_');
    if (last == std::string::npos) return itemName;
    const std::string number = itemName.substr(last + 1);
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return itemName;
    // Going through an int removes the leading zeros: "012" becomes 12.
    return Prefix(itemName) + "_thumb_" + std::to_string(std::stoi(number));
}

// Buttons placed by their centre, so the video panel can move them sideways from the middle.
void CentreX(engine::GameObject& go) {
    auto& rt = go.Rect();
    // With both anchors and the pivot at one half, anchoredPosition.x is the distance between the
    // button's centre and the parent's middle, so 0 centres it at any width.
    rt.anchorMin.x = rt.anchorMax.x = 0.5f;
    rt.pivot.x = 0.5f;
    rt.anchoredPosition.x = 0;
}

// The level is played against an opponent: a multiplayer level, or a special event that is a
// multiplayer game.
bool AgainstOpponent() {
    switch (ContentContext::CurrentGameMode()) {
        case MyGame::GameMode::Multiplayer: return true;
        case MyGame::GameMode::SpecialEvents:
            // A special event counts only when the level data exists and the event facts are
            // installed; without either the answer is false.
            return GameDatas::instance && Installed<SpecialEventFacts>::IsInstalled() &&
                   Installed<SpecialEventFacts>::Get().IsMultiplayerGame(GameDatas::instance->SpecialEventID);
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- decisions

bool AssetPurchase::CanAfford(const LockedItemCategory& p) {
    // A price in neither coins nor diamonds has no balance to compare, so it counts as affordable
    // and leads to the panel that can offer videos.
    if (p.currencyType != CurrencyType::Coin && p.currencyType != CurrencyType::Diamond) return true;
    // A balance equal to the price is enough.
    return QLNPlayerState::GetCurrencyBalance(p.currencyType) >= p.currencyValue;
}

// Chooses text keys and amounts only and touches no label, so both panels share it. The result
// depends on the four arguments alone.
BuyPanelText AssetPurchase::TextsFor(const LockedItemCategory& p, bool enough, bool videoOffer, int ownSeconds) {
    BuyPanelText t;
    const bool coin = p.currencyType == CurrencyType::Coin;
    // Below 2 the singular diamond texts are used; coins have one wording for all amounts.
    const bool few = p.currencyValue < 2;
    t.messageAmount = p.currencyValue;
    if (!enough) {
        t.messageKey = coin  ? "itemcosts_coins_watchvideo_text"
                       : few ? "itemcosts_diamond_watchvideo_text"
                             : "itemcosts_diamonds_watchvideo_text";
        // Returns before the buy-now fields are filled, as the short-of-currency panel hides that
        // button.
        return t;
    }
    if (p.currencyType == CurrencyType::Video) {
        // Whole days, rounded down, and shown as at least 1: 3600 seconds gives 0 and is shown as
        // 1, 129600 gives 1, and 172800 gives 2 with the plural key.
        const int days = ownSeconds / kDaySeconds;
        t.messageKey = days < 2 ? "own_oneday" : "own_oneday_1";
        t.messageAmount = days < 2 ? 1 : days;
        // A price in videos leaves buyNowKey and showBuyNow as they were created, since there is
        // no currency to spend.
        return t;
    }
    if (coin) t.messageKey = videoOffer ? "buy_with_video_coins" : "youneedtext";
    else if (few) t.messageKey = videoOffer ? "buywithdiamond_text1video" : "you_need_diamond";
    else t.messageKey = videoOffer ? "buywithdiamonds_textVideo" : "you_need_diamonds";
    if (IsDiamond(p)) t.buyNowKey = few ? "usediamond" : "usediamonds";
    else if (coin) t.buyNowKey = "usecoins";
    t.showBuyNow = true;
    return t;
}

// ---------------------------------------------------------------- the screen

void AssetPurchase::ConnectVideo() {
    auto& v = ingameVideo.screen;
    v.buyTheseItems = [] { return true; };
    v.sessionRunning = [] { return false; };
    v.lockedItem = [this]() -> std::optional<LockedItemCategory> { return lockedItemCategory; };
    v.watchedCount = [this] { return VideoCount; };
    v.categoryName = [this] { return Prefix(currentItem); };
    v.itemType = [] { return std::string("locked"); };
    v.againstOpponent = [] { return AgainstOpponent(); };
    v.compareScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::CompareScreen); };
    // A finished video unlock comes back through HandleUI, while a watched video that only raises
    // the counter comes back through UpdateVideoCount.
    v.onUnlocked = [this] { HandleUI(); };
    v.onVideoCounted = [this](int counter) { UpdateVideoCount(counter); };
}

void AssetPurchase::Awake() {
    instance = this;
    ConnectVideo();
    m_presence.Set(ScreenClass::AssetPurchase, this, {.back = [this] { OnBackButtonHandler(); }});
    // A purchase can be credited while the buy panel is open; the listener then decides again
    // which form of the panel fits the balance.
    m_purchaseListener = IAPManager::OnPurchaseCredited.AddListener([this] { HandleEnoughCoinText(); });
}

void AssetPurchase::OnDestroy() {
    // The listener captures this, so it has to go before the screen does.
    IAPManager::OnPurchaseCredited.RemoveListener(m_purchaseListener);
    m_presence.Release();
    // Cleared only when it still points here, so a screen that woke later keeps its own
    // registration.
    if (instance == this) instance = nullptr;
}

void AssetPurchase::OnEnable() { ui::Hide(enoughCoinPopup); }

void AssetPurchase::Start() {
    displayAllItems();
    ui::Hide(enoughCoinPopup);
    GAHelper::LogFireBaseEvent(kEvent, "level_name", GameDatas::instance ? GameDatas::instance->eventName : "", false);
    GAHelper::LogFireBaseEvent(kEvent, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(kEvent, "source", C::BotLookAccessed, true);
}

void AssetPurchase::displayAllItems() {
    if (!itemContainer) return;
    // A copy of the child list is walked, so destroying the tiles cannot disturb the loop.
    const std::vector<engine::GameObject*> old = itemContainer->Children();
    for (engine::GameObject* go : old) engine::GameObject::Destroy(go);
    // These pointers lead to the tiles just destroyed, so they are dropped before any early
    // return.
    thumbnailObjects.clear();
    m_currentSelectedBuyBotLook = nullptr;
    GameDatas* d = GameDatas::instance;
    // With no level data or no items the grid stays empty and the panel keeps the size it has.
    if (!d || d->purchasableItems.empty()) return;
    int index = 0;
    // Only the first of the level's item lists is shown.
    for (const Table& item : d->purchasableItems.front()) {
        if (item.Category == Category::Hair || item.Category == Category::Skintone) continue;
        engine::GameObject& tile =
            ui::SlicedPanel(*itemContainer, item.label, {0, 0, kTile, kTile}, "panel_store_tile");
        auto& look = tile.AddComponent<BuyBotLook>();
        // The selection frame lies under the thumbnail.
        look.selectionPatch = &ui::SlicedPanel(tile, "selection", {0, 0, kTile, kTile}, "panel_store_tile_gold");
        look.itemImage = &ui::Place(tile, "Item", {20, 30, 160, 150}).AddComponent<engine::Image>();
        look.itemImage->preserveAspect = true;
        look.ownedPatch = &ui::Place(tile, "Owned", {10, 6, 180, 50});
        ui::Icon(*look.ownedPatch, "Check", {0, 0, 50, 50}, "icon_check");
        ui::Label(*look.ownedPatch, "Text", {54, 0, 126, 50}, "owned_text", {32, ui::colors::kRoseText});
        look.coinPatch = &ui::Icon(tile, "CoinMark", {14, 8, 44, 44}, "icon_coin").gameObject();
        look.diamondPatch = &ui::Icon(tile, "DiamondMark", {14, 8, 44, 44}, "icon_diamond").gameObject();
        look.FreeVideoIcon = &ui::Icon(tile, "VideoMark", {14, 8, 44, 44}, "icon_video").gameObject();
        look.coins = &ui::Text(tile, "Price", {62, 6, 126, 48}, "", {36});
        // The countdown of a running time-limited unlock, over the price line.
        look.coolDownTimerTag = &ui::SlicedPanel(tile, "CoolDown", {6, 4, 188, 52}, "button_purple");
        look.coolDownTimerText =
            &ui::Text(*look.coolDownTimerTag, "Text", {6, 0, 176, 52}, "", {30, ui::colors::kWhite});
        look.coolDownTimerTag->SetActive(false);
        // The pointer is captured by value, since the reference look ends with this pass of the
        // loop while the component stays with its tile.
        tile.AddComponent<engine::Button>().onClick.AddListener([l = &look] { l->OnTap(); });
        // The level's record gives label and category; the watched count comes from the player's
        // item tables, or is 0 when they do not know the item.
        const Table* mine = ItemTables::GetTable(item.Category, item.label);
        look.initObject(item.label, item.Category, mine ? mine->videoCount : 0);
        thumbnailObjects.push_back(&look);
        // Hidden tiles (no thumbnail) leave no gap in the grid.
        if (!tile.ActiveSelf()) continue;
        // Index counts visible tiles. The sixth, index 5, lands in column 1 and row 1: x = 1 x 220
        // = 220 and y = 830 - 2 x 220 = 390. The first row has y = 610, which leaves 20 units
        // above its tiles.
        const float x = static_cast<float>(index % kTilesPerRow) * (kTile + kTileGap);
        const float y = kItems.h - static_cast<float>(index / kTilesPerRow + 1) * (kTile + kTileGap);
        tile.Rect().anchoredPosition = {x, y};
        ++index;
    }
    FitPanelToRows(index);
}

// The panel as tall as the rows of tiles it shows: the rows start under the title and the
// Store button follows the last one, with no empty band between them. The panel keeps its
// top, so the tiles stay clear of the buy panel that rises from the bottom over it.
void AssetPurchase::FitPanelToRows(int tiles) {
    engine::GameObject* panel = itemContainer ? itemContainer->Parent() : nullptr;
    if (!panel) return;
    // Rounds up to full rows and keeps at least one: 5 tiles give (5 + 3) / 4 = 2 rows, and 0
    // tiles still give 1.
    const int rows = std::max(1, (tiles + kTilesPerRow - 1) / kTilesPerRow);
    // Two rows use 440 of the 830 units and leave 390 over. Four rows would need 880, so the
    // result is held at 0 and the panel does not grow past kPanel.
    const float unused = std::max(0.0f, kItems.h - static_cast<float>(rows) * (kTile + kTileGap));
    engine::RectTransform& box = panel->Rect();
    // What the bottom edge gains the height loses, so the top stays put: with 390 unused the panel
    // runs from 780 for 900 units, and the top is 1680 as before. The values are set from the
    // layout constants, not added to the current ones, so repeated calls do not pile up.
    box.anchoredPosition.y = kPanel.y + unused;
    box.sizeDelta.y = kPanel.h - unused;
    // What stands above the tiles keeps its distance from the panel's top; the tiles fill
    // their box from its top, so the box moves down with them.
    for (const auto& [name, y] : {std::pair{"Title", kTitle.y}, {"Close", kClose.y}, {"Items", kItems.y}})
        if (engine::GameObject* go = panel->Find(name)) go->Rect().anchoredPosition.y = y - unused;
}

// Makes a tile the current choice. The item, price and count are copied into the screen first,
// because ShowPanel and the video hooks read them from there and not from the tile.
void AssetPurchase::purchaseItem(BuyBotLook& tile) {
    // Every frame is cleared before the tapped one shows, so one tile at most looks selected.
    for (BuyBotLook* t : thumbnailObjects) ui::Hide(t->selectionPatch);
    ui::Show(tile.selectionPatch);
    selectedThumbNailSprite = tile.itemImage ? tile.itemImage->sprite : nullptr;
    ui::Hide(freeItemTag);
    currentItem = tile.itemId;
    VideoCount = tile.ItemVideoCount;
    lockedItemCategory = tile.m_lockedItemCategory;
    // The balance of the price's own currency decides.
    ShowPanel(tile, CanAfford(lockedItemCategory));
}

namespace {

// The buy panel at its own height, or grown to hold the packs: what stands above them (the
// message, the price, the close button) moves up with the panel's top.
void FitBuyPanelToPacks(engine::GameObject* buy, bool withPacks) {
    engine::GameObject* box = buy ? buy->Find("Panel") : nullptr;
    if (!box) return;
    // The difference between the growth wanted and the growth already there. From 560 with packs
    // it is 370 - 0 = 370; called again at 930 it is 370 - 370 = 0; without packs it is 0 - 370 =
    // -370. That lets the panels be opened in any order without drifting.
    const float lift = (withPacks ? kPacksBand : 0.0f) - (box->Rect().sizeDelta.y - kBuyPanel.h);
    if (lift == 0.0f) return;
    box->Rect().sizeDelta.y += lift;
    for (const char* above : {"Message", "Price", "Close"})
        if (engine::GameObject* go = box->Find(above)) go->Rect().anchoredPosition.y += lift;
}

}  // namespace

// The single branch between the two forms of the buy panel, used for a tap and again after a
// credited purchase. Both forms reuse the same objects, so each has to show and hide what the
// other one changed.
void AssetPurchase::ShowPanel(BuyBotLook& tile, bool enough) {
    if (enough) handleEnoughCoinText(tile);
    else handleNotEnoughCoinText(tile);
}

void AssetPurchase::handleEnoughCoinText(BuyBotLook& tile) {
    // Remembered so that the buy button, the video counter and a credited purchase can find the
    // tile later; displayAllItems clears it.
    m_currentSelectedBuyBotLook = &tile;
    ui::Show(enoughCoinPopup);
    // Brings the panel back to its own height in case the packs were shown before.
    FitBuyPanelToPacks(enoughCoinPopup, false);
    if (ingameCoinStore) ui::Hide(&ingameCoinStore->gameObject());
    C::InGameVideoFrom = 2;
    const LockedItemCategory& p = lockedItemCategory;
    // Decides the wording and the logged offer type; the placing of the video buttons is left to
    // ingameVideo below.
    const bool videoOffer =
        C::HandleOutfitUnlockByViedo() == 1 && C::UnlockItemVideoThreshold(p.currencyValue, p.currencyType);
    const BuyPanelText t = TextsFor(p, true, videoOffer, C::FreeVideoOwnSeconds());
    // A price in videos has no button text, and the button is hidden for it further down.
    if (buyNowText && !t.buyNowKey.empty()) TextLocalization::GetText(t.buyNowKey, *buyNowText);
    if (coinCostText) coinCostText->text = std::to_string(p.currencyValue);
    if (p.currencyType == CurrencyType::Coin || IsDiamond(p)) {
        ui::Show(coinImage, !IsDiamond(p));
        ui::Show(diamondImage, IsDiamond(p));
    }
    if (coinBalanceText) TextLocalize::manageLocalizedText(*coinBalanceText, t.messageAmount, t.messageKey, -1);
    // Shown or hidden every time, because the form without enough currency hides it.
    ui::Show(buyNowButton, t.showBuyNow);
    // Beside a video button the buy-now button narrows to share the row; alone it is wide.
    if (buyNowButton) {
        // Beside the video button it is 280 wide, alone 400. The caption keeps 24 units free on
        // both sides, so it becomes 232 or 352 wide.
        const float width = C::HandleOutfitUnlockByViedo() == 1 ? kBuyWidthBeside : kBuyNow.w;
        buyNowButton->Rect().sizeDelta.x = width;
        if (auto* caption = buyNowButton->Find("Text")) caption->Rect().sizeDelta.x = width - 2 * kCaptionPad;
    }
    ingameVideo.HandleButtonPlacements(p.currencyType);
    ingameVideo.DisplayCounter(false);
    ui::Hide(adRemoveTxt);
    QLNFireBaseEvents::SufficentCurrency("locked", MyGame::GameVariables::GetCategoryName(tile.category), tile.itemId,
                                         true, p.currencyType, videoOffer ? "coins_iap_video" : "coins_iap", kEvent);
}

// The form for a balance below the price: it takes away the buying and video buttons of the other
// form and offers currency packs in their place.
void AssetPurchase::handleNotEnoughCoinText(BuyBotLook& tile) {
    m_currentSelectedBuyBotLook = &tile;
    ui::Show(enoughCoinPopup);
    // The panel grows only when there is a pack row to fill the band.
    FitBuyPanelToPacks(enoughCoinPopup, ingameCoinStore != nullptr);
    ui::Hide(buyNowButton);
    ui::Hide(ingameVideo.layout.videoButton);
    ui::Hide(ingameVideo.layout.buyOnceButton);
    ui::Hide(ingameVideo.layout.buyNowShoesButton);
    // The remove-ads line shows again, when it may (it decides as it is enabled).
    ui::Show(adRemoveTxt);
    C::InGameVideoFrom = 1;
    const LockedItemCategory& p = lockedItemCategory;
    // The pack row is told the item, the screen and the video state before DisplayCoinPack, which
    // comes last so that it runs with this tile's values and not those of an earlier one.
    if (ingameCoinStore) {
        ui::Show(&ingameCoinStore->gameObject());
        ingameCoinStore->lockedItemCategory = p;
        ingameCoinStore->screen = CoinStoreScreen::BuyTheseItems;
        ingameCoinStore->ingameVideo = &ingameVideo;
        ingameCoinStore->freeVideoItem = QLN::GameManager::Instance().freeVideoConfig.IsFreeVideoItem(p.itemName);
        ingameCoinStore->multiplayerLevel = AgainstOpponent();
        ingameCoinStore->DisplayCoinPack();
    }
    const BuyPanelText t = TextsFor(p, false, false, C::FreeVideoOwnSeconds());
    if (coinCostText) coinCostText->text = std::to_string(p.currencyValue);
    ui::Show(coinImage, !IsDiamond(p));
    ui::Show(diamondImage, IsDiamond(p));
    if (coinBalanceText) TextLocalize::manageLocalizedText(*coinBalanceText, t.messageAmount, t.messageKey, -1);
    // Used for the logged offer type alone; the message was already chosen without a video offer.
    const bool videoOffer =
        C::HandleOutfitUnlockByViedo() == 1 && C::UnlockItemVideoThreshold(p.currencyValue, p.currencyType);
    QLNFireBaseEvents::InSufficentCurrency("locked", MyGame::GameVariables::GetCategoryName(tile.category), tile.itemId,
                                           true, p.currencyType, videoOffer ? "coins_iap_video" : "coins_iap", kEvent);
}

// Runs after each credited purchase. With no tile chosen since the last rebuild there is nothing
// to refresh; otherwise the packs give way to the buy button once the balance covers the price.
void AssetPurchase::HandleEnoughCoinText() {
    if (!m_currentSelectedBuyBotLook) return;
    ShowPanel(*m_currentSelectedBuyBotLook, CanAfford(lockedItemCategory));
}

// Sells the chosen item for currency: check, count, pay, unlock, then report and redraw. The order
// matters, as the unlock must not happen without the payment and the redraw destroys the tile in
// use.
void AssetPurchase::unlockSpecificItem() {
    BuyBotLook* tile = m_currentSelectedBuyBotLook;
    if (!tile) return;
    // A copy, so the price checked, charged and logged is the same one throughout.
    const LockedItemCategory p = lockedItemCategory;
    const bool currency = p.currencyType == CurrencyType::Coin || IsDiamond(p);
    // The balance is read again at the tap: a panel left open does not sell below the price.
    if (!currency || p.currencyValue < 0 || !CanAfford(p)) {
        handleNotEnoughCoinText(*tile);
        return;
    }
    ui::Hide(enoughCoinPopup);
    // Lower case lets the comparisons below work for any spelling of the prefix.
    const std::string prefix = Lower(Prefix(p.itemName));
    // A perfect item of the level bought here counts towards the perfect-ten achievement.
    if (prefix != "bg" && prefix != "eyes" && prefix != "lips" &&
        QLN::GameManager::Instance().IsItemPerfect(p.itemName)) {
        C::PurachasedPerfectGarmentCounter(C::PurachasedPerfectGarmentCounter() + 1);
        // Above 9 means from the tenth such purchase on. Going from 9 to 10 reports the
        // achievement if the player is signed in; if not, the next perfect purchase tries again,
        // because the counter stays above 9.
        if (C::PurachasedPerfectGarmentCounter() > 9 && Installed<GameServiceAccount>::IsInstalled()) {
            GameServiceAccount& account = Installed<GameServiceAccount>::Get();
            if (account.IsSignedIn()) {
                account.ReportAchievement(QLNServicesConstants::PMK_PERFECT_TEN_PURCHASE);
                C::AchievementPerfectTenGarmentsPurchase(true);
            }
        }
    }
    // Only the name in the analytics event changes: "pant" is logged as "bottom" and "beach" as
    // "swim". The item keeps its own name everywhere else.
    const std::string shown = prefix == "pant" ? "bottom" : prefix == "beach" ? "swim" : prefix;
    QLNFireBaseEvents::AssetsUnlockSpecific(p.itemName, shown, p.currencyValue, p.currencyType, "");
    {
        // While this object lives the wallet's own save waits as well, so the lower balance and
        // the unlocked item are written together when the block ends. Saving them apart could
        // leave a paid item locked.
        QLNPlayerState::SaveTogether oneSave;
        // Payment comes first: a refused debit leaves the function before any unlock or counter is
        // touched.
        if (!Wallet::Debit(p.currencyType, p.currencyValue, WalletSource::Buy)) return;
        // The item tables add the price to the closet value and count the unlock, once.
        ItemTables::UnlockItem(MyGame::GameVariables::GetCategoryName(tile->category), p.itemName, true, false);
        C::LockedItemCount(C::LockedItemCount() - 1);
        C::ItemUnlockCounter(C::ItemUnlockCounter() + 1);
        QLNPlayerState::SetItemUnlockedByCoin(p.itemName);
        QLNPlayerState::SaveWhenReleased();
    }
    // Reported after the block, when the debit and the counters have been applied, so the values
    // sent are the new ones.
    GAHelper::UserProperty("total_coins_spent", C::TotalCoinSpent());
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty("total_closet_value", C::TotalClosetValue());
    GAHelper::UserProperty("unlock_asset", C::ItemUnlockCounter());
    m_currentSelectedBuyBotLook = nullptr;
    // Destroys the tile that the local pointer refers to, so nothing may use it after this call.
    displayAllItems();
}

// Completes an unlock earned through videos. No currency is taken here, so there is no debit; the
// counters and the unlock record change inside one held save, as in unlockSpecificItem.
void AssetPurchase::HandleUI() {
    ui::Hide(enoughCoinPopup);
    {
        QLNPlayerState::SaveTogether oneSave;
        C::LockedItemCount(C::LockedItemCount() - 1);
        C::ItemUnlockCounter(C::ItemUnlockCounter() + 1);
        // The same record initObject reads when it decides that a tile is owned, so it has to be
        // set before the redraw below.
        QLNPlayerState::SetItemUnlockedByCoin(currentItem);
        C::OutfitUnlockCount(C::OutfitUnlockCount() + 1);
        QLNPlayerState::SaveWhenReleased();
    }
    GAHelper::UserProperty("unlock_asset", C::ItemUnlockCounter());
    displayAllItems();
}

// The new count goes to the screen, where the video hook reads it, and to the chosen tile, from
// which purchaseItem takes it on the next tap.
void AssetPurchase::UpdateVideoCount(int count) {
    VideoCount = count;
    if (m_currentSelectedBuyBotLook) m_currentSelectedBuyBotLook->UpdateVideoCount(count);
}

// Answers a tap on an item without a price: the frame moves to it and the free label replaces the
// buy panel. The item and price held by the screen are not changed, as nothing is bought.
void AssetPurchase::showFreeTag(BuyBotLook& tile) {
    for (BuyBotLook* t : thumbnailObjects) ui::Hide(t->selectionPatch);
    ui::Show(tile.selectionPatch);
    ui::Hide(enoughCoinPopup);
    ui::Show(freeItemTag);
}

// The buy panel is closed and the origin noted before the store scene is loaded on top of this
// one.
void AssetPurchase::openStore() {
    ui::Hide(enoughCoinPopup);
    C::storeAccessed = "buy_these_item";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void AssetPurchase::onCloseClick() { LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_PURCHASE); }

// Back works in two steps: the first press closes an open buy panel, the next one leaves the
// screen.
void AssetPurchase::OnBackButtonHandler() {
    if (enoughCoinPopup && enoughCoinPopup->ActiveSelf()) {
        enoughCoinPopup->SetActive(false);
        return;
    }
    onCloseClick();
}

// ---------------------------------------------------------------- one tile

void BuyBotLook::initObject(const std::string& itemName, Category itemCategory, int videoCount) {
    itemId = itemName;
    category = itemCategory;
    ItemVideoCount = videoCount;
    const auto cost = GameDataManager::GetItemCost(itemCategory, itemName);
    // An item without a known cost becomes one with no currency and price 0, which the rest of the
    // tile treats as free.
    m_lockedItemCategory = cost ? *cost : LockedItemCategory(itemName, CurrencyType::None, 0);
    ui::Hide(selectionPatch);
    // The thumbnail from the level's bundles; a tile whose thumbnail is not there hides itself.
    if (!HandleImageDisplay(itemName)) {
        gameObject().SetActive(false);
        return;
    }
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    freeVideo.UpdateCoolDown(itemName, true);
    const Table* mine = ItemTables::GetTable(itemCategory, itemName);
    // An item already unlocked in the player's tables skips the countdown and goes on to the owned
    // test.
    if (!(mine && mine->IsUnlocked()) && freeVideo.IsFreeVideoItem(itemName)) {
        // Cancelled first so that a second call does not leave two timers running. The refresh
        // starts after 0.1 seconds and repeats every second.
        CancelInvoke("OutputTime");
        InvokeRepeating("OutputTime", 0.1f, 1.0f, [this] { OutputTime(); });
        // Until the first refresh the tile shows its price, so it never stands empty.
        ShowPrice();
        return;
    }
    // An unlock in the tables counts as owned only when the item has a price. An unlocked item
    // without one falls through to the free case, which matters because OnTap ignores owned tiles
    // but answers free ones.
    owned = QLNPlayerState::IsItemUnlockedByCoin(itemName) ||
            (mine && mine->IsUnlocked() && cost && cost->currencyType != CurrencyType::None);
    if (owned) {
        ui::Show(ownedPatch);
        ui::Hide(coinPatch);
        ui::Hide(diamondPatch);
        ui::Hide(FreeVideoIcon);
        ui::Hide(coolDownTimerTag);
        if (coins) coins->gameObject().SetActive(false);
        return;
    }
    if (m_lockedItemCategory.currencyType != CurrencyType::None) {
        ShowPrice();
        return;
    }
    // A free item: no mark at all.
    for (engine::GameObject* go : {coolDownTimerTag, ownedPatch, coinPatch, diamondPatch, FreeVideoIcon}) ui::Hide(go);
    if (coins) coins->gameObject().SetActive(false);
}

// Returns false only when a lookup was made and gave no sprite, which makes initObject hide the
// tile. With no bundle service or no image it returns true, so the tile stays. For "dress_012" the
// bundle is asked for "dress_thumb_12".
bool BuyBotLook::HandleImageDisplay(const std::string& itemName) {
    auto* api = AssetBundleAPIBehaviour::instance;
    if (!api || !itemImage) return true;
    try {
        itemImage->sprite =
            api->GetThumb(MyGame::GameVariables::GetCanvasByName(Prefix(itemName)), Lower(ThumbnailName(itemName)));
    } catch (const std::exception& e) {
        // The level's wardrobe is not loaded at all (the screen opened on its own): the
        // category's icon tells what the item is.
        engine::Log::Info(std::string("AssetPurchase: no wardrobe for ") + itemName + ": " + e.what());
        itemImage->sprite = ui::UiSprite("icon_cat_" + MyGame::GameVariables::GetCategoryName(category));
    }
    return itemImage->sprite != nullptr;
}

void BuyBotLook::ShowPrice() {
    // Makes the tile answer taps again, since OnTap ignores it during a countdown.
    coolingDown = false;
    const CurrencyType type = m_lockedItemCategory.currencyType;
    ui::Hide(coolDownTimerTag);
    ui::Hide(ownedPatch);
    // Each mark is switched by the currency, so at most one of the three is visible, whatever was
    // shown before.
    ui::Show(coinPatch, type == CurrencyType::Coin);
    ui::Show(diamondPatch, type == CurrencyType::Diamond);
    ui::Show(FreeVideoIcon, type == CurrencyType::Video);
    if (coins) {
        coins->text = std::to_string(m_lockedItemCategory.currencyValue);
        coins->gameObject().SetActive(true);
    }
}

// The repeated refresh of a free-video tile. While the item counts as watched the countdown
// replaces the price; otherwise the price is drawn again.
void BuyBotLook::OutputTime() {
    auto& freeVideo = QLN::GameManager::Instance().freeVideoConfig;
    if (freeVideo.IsWatched(itemId)) {
        // The setting governs only the countdown tag. The price marks are hidden either way, so
        // with the timer switched off the tile shows just its picture.
        ui::Show(coolDownTimerTag, QLNGameConstants::ShowCoolDownTimer() == 1);
        for (engine::GameObject* go : {ownedPatch, coinPatch, diamondPatch, FreeVideoIcon}) ui::Hide(go);
        if (coins) coins->gameObject().SetActive(false);
        const std::string left = freeVideo.UpdateCoolDown(itemId, false);
        if (!left.empty()) {
            if (coolDownTimerText) coolDownTimerText->text = left;
            // Taps are blocked only while there is remaining time to show.
            coolingDown = true;
            return;
        }
        // Asked again because the remaining time came back empty: if the item no longer counts as
        // watched, the price returns in this same pass and not a second later.
        if (freeVideo.IsWatched(itemId)) return;
    }
    ShowPrice();
}

void BuyBotLook::OnTap() {
    AssetPurchase* screen = AssetPurchase::instance;
    // An owned tile has nothing to sell, and one in its countdown is already in use, so both
    // ignore the tap.
    if (!screen || owned || coolingDown) return;
    if (m_lockedItemCategory.currencyType == CurrencyType::None) screen->showFreeTag(*this);
    else screen->purchaseItem(*this);
}

// ---------------------------------------------------------------- the scene

void BuildAssetPurchaseScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    auto& screen = canvas.AddComponent<AssetPurchase>();
    // The handlers below capture this pointer by value; a captured reference to the local variable
    // would end with this function.
    AssetPurchase* s = &screen;
    engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "buy_these_items_title", {68, ui::colors::kRoseText});
    ui::OnClick(ui::IconButton(panel, "Close", kClose, "icon_close"), [s] { s->onCloseClick(); });
    screen.itemContainer = &ui::Place(panel, "Items", kItems);
    ui::OnClick(ui::TextButton(panel, "StoreButton", kStoreButton, "store_title", "button_purple"),
                [s] { s->openStore(); });
    screen.freeItemTag =
        &ui::Label(panel, "FreeItem", kFreeTag, "store_free", {56, ui::colors::kRoseText}).gameObject();
    screen.freeItemTag->SetActive(false);

    // A full-size layer with its own dimmer, so hiding this one object removes the buy panel, its
    // shade and the packs together.
    engine::GameObject& buy = ui::Fill(canvas, "BuyPanel");
    ui::Dimmer(buy);
    engine::GameObject& box = ui::SlicedPanel(buy, "Panel", kBuyPanel, "panel_rounded");
    screen.coinBalanceText = &ui::Text(box, "Message", kBuyMessage, "", {46});
    engine::GameObject& price = ui::Place(box, "Price", kBuyPrice);
    screen.coinImage = &ui::Icon(price, "Coin", {0, 0, 80, 80}, "icon_coin").gameObject();
    screen.diamondImage = &ui::Icon(price, "Diamond", {0, 0, 80, 80}, "icon_diamond").gameObject();
    screen.coinCostText = &ui::Text(price, "Cost", {90, 0, 210, 80}, "", {52});
    engine::Button& buyNow = ui::TextButton(box, "BuyNow", kBuyNow, "usecoins", "button_green");
    // The layout gives x as 0 for this button and the two video buttons, because CentreX replaces
    // it.
    CentreX(buyNow.gameObject());
    ui::OnClick(buyNow, [s] { s->unlockSpecificItem(); });
    screen.buyNowButton = &buyNow.gameObject();
    // One line, fitted to the button (it narrows beside the watch button).
    screen.buyNowText = &ui::OneLine(*buyNow.gameObject().Find("Text")->GetComponent<engine::Label>());
    // The video buttons: the full unlock with the videos left (and the count before the
    // level's discount above it), and the use-once unlock of a free-video item.
    engine::Button& watch = ui::TextButton(box, "WatchVideo", kWatchVideo, "watch_text");
    CentreX(watch.gameObject());
    // The caption, on one line, takes the band above the counter wherever the counter goes (at
    // 5 with the discount line above the button, at 30 without: up to 66).
    if (auto* caption = watch.gameObject().Find("Text")) {
        caption->Rect().anchoredPosition.y = 66;
        caption->Rect().sizeDelta.y = 44;
        engine::Label& text = ui::OneLine(*caption->GetComponent<engine::Label>());
        text.bestFitMaxSize = 36;
    }
    engine::GameObject& counter = ui::Place(watch.gameObject(), "VideoCount", {70, 6, 160, 36});
    ui::Icon(counter, "Icon", {0, 0, 36, 36}, "icon_video");
    engine::Label& count = ui::Text(counter, "Count", {44, 0, 116, 36}, "", {.size = 32, .color = ui::colors::kWhite});
    engine::GameObject& discount = ui::Place(watch.gameObject(), "Discount", {20, 122, 240, 34});
    engine::Label& before = ui::Text(discount, "Before", {0, 0, 110, 34}, "", {.size = 28, .color = ui::colors::kInk});
    engine::Label& percent =
        ui::Text(discount, "Percent", {120, 0, 120, 34}, "", {.size = 28, .color = ui::colors::kRose});
    engine::Button& once = ui::TextButton(box, "UseOnce", kUseOnce, "");
    CentreX(once.gameObject());
    // The button's own caption is empty and switched off; an icon, a counter and the length of use
    // are placed on it instead.
    if (auto* caption = once.gameObject().Find("Text")) caption->SetActive(false);
    ui::Icon(once.gameObject(), "Icon", {20, 35, 50, 50}, "icon_play");
    engine::Label& onceCount =
        ui::Text(once.gameObject(), "Count", {75, 35, 110, 50}, "", {.size = 36, .color = ui::colors::kWhite});
    // How long the use-once unlock lasts: "Free for" and the length, over the counter.
    ui::Label(once.gameObject(), "UseOnceCaption", {8, 86, 100, 30}, UseOnceTextHandler::kBuyForFreeKey,
              {.size = 24, .color = ui::colors::kWhite})
        .gameObject()
        .AddComponent<UseOnceTextHandler>();
    ui::Text(once.gameObject(), "UseOnceLength", {108, 86, 86, 30}, "", {.size = 24, .color = ui::colors::kWhite})
        .gameObject()
        .AddComponent<UseOnceText>();
    // Lends the objects to the video helper, which places and fills them. The buy-now button is
    // shared with it, so the helper can arrange the row as a whole.
    auto& l = screen.ingameVideo.layout;
    l.videoButton = &watch.gameObject();
    l.buyNowButton = screen.buyNowButton;
    l.buyOnceButton = &once.gameObject();
    l.videoCount = &count;
    l.videoCountUseOnce = &onceCount;
    l.watchVideoText = watch.gameObject().Find("Text")->GetComponent<engine::Label>();
    l.VideoCountObj = &counter;
    l.discountVideoCountObj = &discount;
    l.discountVideoCount = &before;
    l.discountVideoPercentatge = &percent;
    ui::OnClick(watch, [s] { s->ingameVideo.OnButtonClickWatchVideo(); });
    ui::OnClick(once, [s] { s->ingameVideo.onButonClickWatchvideoOnce(); });
    // Both start hidden, so neither shows before a tile has been chosen.
    watch.gameObject().SetActive(false);
    once.gameObject().SetActive(false);
    screen.adRemoveTxt = &AdRemoveOfferMessage::Create(box, kAdRemove.x, kAdRemove.y, kAdRemove.w, kAdRemove.h,
                                                       GameScreen::buy_these_items)
                              .gameObject();
    // Only hides the panel; the chosen tile stays remembered, as it does when the back button
    // closes it.
    ui::OnClick(ui::IconButton(box, "Close", kBuyClose, "icon_close"), [b = &buy] { b->SetActive(false); });
    // A child of the layer and not of the box, so it stays in place when the box grows. It spans
    // 230 to 570; in the grown box the remove-ads line ends at 40 + 90 + 70 = 200 and the price
    // starts at 40 + 250 + 370 = 660, which leaves the row free between them.
    engine::GameObject& packs = ui::Place(buy, "CoinStore", kCoinRow);
    screen.ingameCoinStore = &packs.AddComponent<IngameCoinStore>();
    screen.ingameCoinStore->ingameStorePatch = &ui::Place(packs, "Packs", {0, 0, kCoinRow.w, kCoinRow.h});
    screen.enoughCoinPopup = &buy;
    buy.SetActive(false);
    HeaderCoinHandler::Build(canvas);
}
