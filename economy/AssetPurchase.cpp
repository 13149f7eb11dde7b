#include "economy/AssetPurchase.h"

#include <algorithm>
#include <cctype>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/HeaderCoinHandler.h"
#include "economy/IAPManager.h"
#include "economy/IngameCoinStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

namespace {

using C = QLNGameConstants;
using MyGame::Category;
constexpr int kDaySeconds = 86400;

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{60, 260, 960, 1420};
constexpr ui::Rect kTitle{60, 1280, 840, 110}, kClose{850, 1300, 90, 90};
constexpr ui::Rect kItems{40, 430, 880, 830};
constexpr ui::Rect kStoreButton{330, 300, 300, 110};
constexpr float kTile = 200, kTileGap = 20;
constexpr int kTilesPerRow = 4;
constexpr ui::Rect kBuyPanel{60, 40, 960, 560};
constexpr ui::Rect kBuyMessage{40, 330, 880, 130};
constexpr ui::Rect kBuyPrice{330, 250, 300, 80};
constexpr ui::Rect kBuyNow{280, 60, 400, 120};
constexpr ui::Rect kBuyClose{860, 460, 90, 90};
constexpr ui::Rect kCoinRow{30, 600, 900, 340};

bool IsDiamond(const LockedItemCategory& p) { return p.currencyType == CurrencyType::Diamond; }

}  // namespace

// ---------------------------------------------------------------- decisions

bool AssetPurchase::CanAfford(const LockedItemCategory& p) {
    if (p.currencyType != CurrencyType::Coin && p.currencyType != CurrencyType::Diamond) return true;
    return QLNPlayerState::GetCurrencyBalance(p.currencyType) >= p.currencyValue;
}

BuyPanelText AssetPurchase::TextsFor(const LockedItemCategory& p, bool enough, bool videoOffer, int ownSeconds) {
    BuyPanelText t;
    const bool coin = p.currencyType == CurrencyType::Coin;
    const bool few = p.currencyValue < 2;
    t.messageAmount = p.currencyValue;
    if (!enough) {
        t.messageKey = coin  ? "itemcosts_coins_watchvideo_text"
                       : few ? "itemcosts_diamond_watchvideo_text"
                             : "itemcosts_diamonds_watchvideo_text";
        return t;
    }
    if (p.currencyType == CurrencyType::Video) {
        const int days = ownSeconds / kDaySeconds;
        t.messageKey = days < 2 ? "own_oneday" : "own_oneday_1";
        t.messageAmount = days < 2 ? 1 : days;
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

void AssetPurchase::Awake() {
    instance = this;
    m_presence.Set(ScreenClass::AssetPurchase, this, {.back = [this] { OnBackButtonHandler(); }});
    m_purchaseListener = IAPManager::OnPurchaseCredited.AddListener([this] { HandleEnoughCoinText(); });
}

void AssetPurchase::OnDestroy() {
    IAPManager::OnPurchaseCredited.RemoveListener(m_purchaseListener);
    m_presence.Release();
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
    const std::vector<engine::GameObject*> old = itemContainer->Children();
    for (engine::GameObject* go : old) engine::GameObject::Destroy(go);
    thumbnailObjects.clear();
    GameDatas* d = GameDatas::instance;
    if (!d || d->purchasableItems.empty()) return;
    int index = 0;
    for (const Table& item : d->purchasableItems.front()) {
        if (item.Category == Category::Hair || item.Category == Category::Skintone) continue;
        const float x = static_cast<float>(index % kTilesPerRow) * (kTile + kTileGap);
        const float y = kItems.h - static_cast<float>(index / kTilesPerRow + 1) * (kTile + kTileGap);
        ++index;
        engine::GameObject& tile =
            ui::SlicedPanel(*itemContainer, item.label, {x, y, kTile, kTile}, "panel_store_tile");
        auto& look = tile.AddComponent<BuyBotLook>();
        // The selection frame lies under the thumbnail.
        look.selectionPatch = &ui::SlicedPanel(tile, "selection", {0, 0, kTile, kTile}, "panel_store_tile_gold");
        look.itemImage = &ui::Icon(tile, "Item", {20, 30, 160, 150},
                                   "icon_cat_" + MyGame::GameVariables::GetCategoryName(item.Category));
        look.ownedPatch = &ui::Place(tile, "Owned", {10, 6, 180, 50});
        ui::Icon(*look.ownedPatch, "Check", {0, 0, 50, 50}, "icon_check");
        ui::Label(*look.ownedPatch, "Text", {54, 0, 126, 50}, "owned_text", {32, ui::colors::kRoseText});
        look.coinPatch = &ui::Icon(tile, "CoinMark", {14, 8, 44, 44}, "icon_coin").gameObject();
        look.diamondPatch = &ui::Icon(tile, "DiamondMark", {14, 8, 44, 44}, "icon_diamond").gameObject();
        look.FreeVideoIcon = &ui::Icon(tile, "VideoMark", {14, 8, 44, 44}, "icon_video").gameObject();
        look.coins = &ui::Text(tile, "Price", {62, 6, 126, 48}, "", {36});
        tile.AddComponent<engine::Button>().onClick.AddListener([l = &look] { l->OnTap(); });
        const Table* mine = ItemTables::GetTable(item.Category, item.label);
        look.initObject(item.label, item.Category, mine ? mine->videoCount : 0);
        thumbnailObjects.push_back(&look);
    }
}

void AssetPurchase::purchaseItem(BuyBotLook& tile) {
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

void AssetPurchase::ShowPanel(BuyBotLook& tile, bool enough) {
    if (enough) handleEnoughCoinText(tile);
    else handleNotEnoughCoinText(tile);
}

void AssetPurchase::handleEnoughCoinText(BuyBotLook& tile) {
    m_currentSelectedBuyBotLook = &tile;
    ui::Show(enoughCoinPopup);
    if (ingameCoinStore) ui::Hide(&ingameCoinStore->gameObject());
    C::InGameVideoFrom = 2;
    const LockedItemCategory& p = lockedItemCategory;
    const bool videoOffer =
        C::HandleOutfitUnlockByViedo() == 1 && C::UnlockItemVideoThreshold(p.currencyValue, p.currencyType);
    const BuyPanelText t = TextsFor(p, true, videoOffer, C::FreeVideoOwnSeconds());
    if (buyNowText && !t.buyNowKey.empty()) TextLocalization::GetText(t.buyNowKey, *buyNowText);
    if (coinCostText) coinCostText->text = std::to_string(p.currencyValue);
    if (p.currencyType == CurrencyType::Coin || IsDiamond(p)) {
        ui::Show(coinImage, !IsDiamond(p));
        ui::Show(diamondImage, IsDiamond(p));
    }
    if (coinBalanceText) TextLocalize::manageLocalizedText(*coinBalanceText, t.messageAmount, t.messageKey, -1);
    ui::Show(buyNowButton, t.showBuyNow);
    QLNFireBaseEvents::SufficentCurrency("locked", MyGame::GameVariables::GetCategoryName(tile.category), tile.itemId,
                                         true, p.currencyType, videoOffer ? "coins_iap_video" : "coins_iap", kEvent);
}

void AssetPurchase::handleNotEnoughCoinText(BuyBotLook& tile) {
    m_currentSelectedBuyBotLook = &tile;
    ui::Show(enoughCoinPopup);
    ui::Hide(buyNowButton);
    C::InGameVideoFrom = 1;
    const LockedItemCategory& p = lockedItemCategory;
    if (ingameCoinStore) {
        ui::Show(&ingameCoinStore->gameObject());
        ingameCoinStore->lockedItemCategory = p;
        ingameCoinStore->screen = CoinStoreScreen::BuyTheseItems;
        ingameCoinStore->DisplayCoinPack();
    }
    const BuyPanelText t = TextsFor(p, false, false, C::FreeVideoOwnSeconds());
    if (coinCostText) coinCostText->text = std::to_string(p.currencyValue);
    ui::Show(coinImage, !IsDiamond(p));
    ui::Show(diamondImage, IsDiamond(p));
    if (coinBalanceText) TextLocalize::manageLocalizedText(*coinBalanceText, t.messageAmount, t.messageKey, -1);
    const bool videoOffer =
        C::HandleOutfitUnlockByViedo() == 1 && C::UnlockItemVideoThreshold(p.currencyValue, p.currencyType);
    QLNFireBaseEvents::InSufficentCurrency("locked", MyGame::GameVariables::GetCategoryName(tile.category), tile.itemId,
                                           true, p.currencyType, videoOffer ? "coins_iap_video" : "coins_iap", kEvent);
}

void AssetPurchase::HandleEnoughCoinText() {
    if (!m_currentSelectedBuyBotLook) return;
    ShowPanel(*m_currentSelectedBuyBotLook, CanAfford(lockedItemCategory));
}

void AssetPurchase::unlockSpecificItem() {
    BuyBotLook* tile = m_currentSelectedBuyBotLook;
    if (!tile) return;
    const LockedItemCategory p = lockedItemCategory;
    const bool currency = p.currencyType == CurrencyType::Coin || IsDiamond(p);
    // The balance is read again at the tap: a panel left open does not sell below the price.
    if (!currency || p.currencyValue < 0 || !CanAfford(p)) {
        handleNotEnoughCoinText(*tile);
        return;
    }
    ui::Hide(enoughCoinPopup);
    std::string prefix = p.itemName.substr(0, p.itemName.find('_'));
    std::transform(prefix.begin(), prefix.end(), prefix.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string shown = prefix == "pant" ? "bottom" : prefix == "beach" ? "swim" : prefix;
    QLNFireBaseEvents::AssetsUnlockSpecific(p.itemName, shown, p.currencyValue, p.currencyType, "");
    {
        QLNPlayerState::SaveTogether oneSave;
        if (!Wallet::Debit(p.currencyType, p.currencyValue, WalletSource::Buy)) return;
        // The item tables add the price to the closet value and count the unlock, once.
        ItemTables::UnlockItem(MyGame::GameVariables::GetCategoryName(tile->category), p.itemName, true, false);
        C::LockedItemCount(C::LockedItemCount() - 1);
        C::ItemUnlockCounter(C::ItemUnlockCounter() + 1);
        QLNPlayerState::SetItemUnlockedByCoin(p.itemName);
        QLNPlayerState::SaveWhenReleased();
    }
    GAHelper::UserProperty("total_coins_spent", C::TotalCoinSpent());
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty("total_closet_value", C::TotalClosetValue());
    GAHelper::UserProperty("unlock_asset", C::ItemUnlockCounter());
    m_currentSelectedBuyBotLook = nullptr;
    displayAllItems();
}

void AssetPurchase::showFreeTag(BuyBotLook& tile) {
    for (BuyBotLook* t : thumbnailObjects) ui::Hide(t->selectionPatch);
    ui::Show(tile.selectionPatch);
    ui::Hide(enoughCoinPopup);
    ui::Show(freeItemTag);
}

void AssetPurchase::openStore() {
    ui::Hide(enoughCoinPopup);
    C::storeAccessed = "buy_these_item";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
}

void AssetPurchase::onCloseClick() { LevelLoader::UnloadAdditive(Strings::SCENE_ASSET_PURCHASE); }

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
    m_lockedItemCategory = cost ? *cost : LockedItemCategory(itemName, CurrencyType::None, 0);
    ui::Hide(selectionPatch);
    // The thumbnail from the bundles; the category's icon stands in until it arrives.
    if (auto* api = AssetBundleAPIBehaviour::instance; api && itemImage) {
        std::string id = itemName;
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
        try {
            if (auto sprite = api->GetThumb(MyGame::GameVariables::GetCanvasByCategory(itemCategory), id))
                itemImage->sprite = sprite;
        } catch (const std::exception&) {
        }
    }
    const Table* mine = ItemTables::GetTable(itemCategory, itemName);
    owned = QLNPlayerState::IsItemUnlockedByCoin(itemName) ||
            (mine && mine->IsUnlocked() && cost && cost->currencyType != CurrencyType::None);
    const CurrencyType type = m_lockedItemCategory.currencyType;
    ui::Show(ownedPatch, owned);
    ui::Show(coinPatch, !owned && type == CurrencyType::Coin);
    ui::Show(diamondPatch, !owned && type == CurrencyType::Diamond);
    ui::Show(FreeVideoIcon, !owned && type == CurrencyType::Video);
    if (coins) {
        coins->text = !owned && type != CurrencyType::None ? std::to_string(m_lockedItemCategory.currencyValue) : "";
        coins->gameObject().SetActive(!owned && type != CurrencyType::None);
    }
}

void BuyBotLook::OnTap() {
    AssetPurchase* screen = AssetPurchase::instance;
    if (!screen || owned) return;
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
    AssetPurchase* s = &screen;
    engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    ui::Label(panel, "Title", kTitle, "buy_these_items_title", {68, ui::colors::kRoseText});
    ui::OnClick(ui::IconButton(panel, "Close", kClose, "icon_close"), [s] { s->onCloseClick(); });
    screen.itemContainer = &ui::Place(panel, "Items", kItems);
    ui::OnClick(ui::TextButton(panel, "StoreButton", kStoreButton, "store_title", "button_purple"),
                [s] { s->openStore(); });
    screen.freeItemTag =
        &ui::Label(panel, "FreeItem", {200, 170, 560, 90}, "store_free", {56, ui::colors::kRoseText}).gameObject();
    screen.freeItemTag->SetActive(false);

    engine::GameObject& buy = ui::Fill(canvas, "BuyPanel");
    ui::Dimmer(buy);
    engine::GameObject& box = ui::SlicedPanel(buy, "Panel", kBuyPanel, "panel_rounded");
    screen.coinBalanceText = &ui::Text(box, "Message", kBuyMessage, "", {46});
    engine::GameObject& price = ui::Place(box, "Price", kBuyPrice);
    screen.coinImage = &ui::Icon(price, "Coin", {0, 0, 80, 80}, "icon_coin").gameObject();
    screen.diamondImage = &ui::Icon(price, "Diamond", {0, 0, 80, 80}, "icon_diamond").gameObject();
    screen.coinCostText = &ui::Text(price, "Cost", {90, 0, 210, 80}, "", {52});
    engine::Button& buyNow = ui::TextButton(box, "BuyNow", kBuyNow, "usecoins", "button_green");
    ui::OnClick(buyNow, [s] { s->unlockSpecificItem(); });
    screen.buyNowButton = &buyNow.gameObject();
    screen.buyNowText = buyNow.gameObject().Find("Text")->GetComponent<engine::Label>();
    ui::OnClick(ui::IconButton(box, "Close", kBuyClose, "icon_close"), [b = &buy] { b->SetActive(false); });
    engine::GameObject& packs = ui::Place(buy, "CoinStore", kCoinRow);
    screen.ingameCoinStore = &packs.AddComponent<IngameCoinStore>();
    screen.ingameCoinStore->ingameStorePatch = &ui::Place(packs, "Packs", {0, 0, kCoinRow.w, kCoinRow.h});
    screen.enoughCoinPopup = &buy;
    buy.SetActive(false);
    HeaderCoinHandler::Build(canvas);
}
