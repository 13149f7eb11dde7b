#include "economy/IngameCoinStore.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "economy/IAPManager.h"
#include "economy/IngameVideo.h"
#include "economy/StoreScene.h"
#include "economy/StoreSlot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/DynamicLocalization.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
using Role = IngameCoinStore::Role;
constexpr float kGap = 25;

// Tile layout inside the 280 x 320 tile.
constexpr ui::Rect kIcon{50, 120, 180, 150};
constexpr ui::Rect kAmount{20, 84, 240, 50};
constexpr ui::Rect kPrice{25, 12, 230, 70};
constexpr ui::Rect kCallOut{-10, 270, 300, 56};
constexpr ui::Rect kBadge{190, 210, 100, 100};

}  // namespace

int IngameCoinStore::ComputeIndexForOffer(bool videoUnlockOn, bool underThreshold, int watchVideoButtonPos,
                                          int useOnceSetting) {
    if (!videoUnlockOn || !underThreshold) return 1;
    return watchVideoButtonPos != 0 && useOnceSetting != 0 && useOnceSetting != 1 ? 1 : 2;
}

IngameCoinStore::Role IngameCoinStore::RoleFor(int instanceID, bool videoUnlockOn, bool underThreshold,
                                               int watchVideoButtonPos, int useOnceSetting, bool freeVideoItem) {
    const int videoPlace = watchVideoButtonPos != 0 ? 3 : 1;
    if (videoUnlockOn && instanceID == videoPlace && underThreshold) return Role::WatchVideos;
    if (freeVideoItem && videoUnlockOn && useOnceSetting == 1 && instanceID == 2) return Role::UseOnce;
    return Role::Pack;
}

std::string IngameCoinStore::Placement(Role role, CoinStoreScreen screen, bool specialEvents, bool multiplayerLevel,
                                       CurrencyType currency) {
    const bool coin = currency == CurrencyType::Coin;
    const bool styling = screen == CoinStoreScreen::Styling;
    if (role == Role::UseOnce) {
        if (!styling) return coin ? "rv_rent_assets_cs_mp_no_coins" : "rv_rent_asset_cs_mp_no_diamond";
        if (specialEvents) return coin ? "rv_rent_video_no_coins_se" : "rv_rent_video_no_diamonds_se";
        if (multiplayerLevel) return coin ? "rv_rent_assets_mp_no_coins" : "rv_rent_assets_mp_no_diamonds";
        return coin ? "rv_rent_assets_sp_no_coins" : "rv_rent_assets_sp_no_diamonds";
    }
    if (specialEvents && styling) return coin ? "rv_assets_ingame_nocoins_se" : "rv_assets_ingame_nodiamonds_se";
    if (!styling || specialEvents) return coin ? "rv_assets_video_cs_no_coins_mp" : "rv_assets_cs_no_diamonds_mp";
    if (multiplayerLevel) return coin ? "rv_assets_video_no_coins_mp" : "rv_assets_video_no_diamonds_mp";
    return coin ? "rv_assets_video_no_coins_sp" : "rv_assets_video_no_diamonds_sp";
}

void IngameCoinStore::DisplayCoinPack() {
    ui::Hide(IAPText);
    for (engine::GameObject* patch : {ingameStorePatch, ingameStoreShoePatch}) {
        if (!patch) continue;
        const std::vector<engine::GameObject*> children = patch->Children();
        for (engine::GameObject* child : children) engine::GameObject::Destroy(child);
        patch->SetActive(true);
    }
    C::InGameVideoFrom = 1;
    const LockedItemCategory& item = lockedItemCategory;
    const bool videoOn = C::HandleOutfitUnlockByViedo() == 1;
    const bool under = C::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
    IndexForOffer = ComputeIndexForOffer(videoOn, under, C::WatchVideoButtonPos(), C::HandleUseOnceUnlock());
    engine::Log::Info("IndexForOffer: " + std::to_string(IndexForOffer));
    CoinPackHandler::m_iapWithVideo = videoOn && under;
    engine::GameObject* parent = shoesLayout && ingameStoreShoePatch ? ingameStoreShoePatch : ingameStorePatch;
    if (!parent) return;
    const std::vector<std::string> order = C::GetInGameIAPPackOrder(item.currencyType);
    int k = 0;
    for (const std::string& name : order) {
        ++k;
        engine::Log::Info("currencyPackOrder: " + name);
        const float x = static_cast<float>(k - 1) * (CoinPackHandler::kWidth + kGap) + 10;
        CoinPackHandler& tile = CoinPackHandler::Build(*parent, name, x, 10);
        tile.owner = this;
        tile.instanceID = k;
        tile.initCoinPack(name);
    }
    if (k > 0)
        QLNFireBaseEvents::OOCPopupShown(screen == CoinStoreScreen::Styling ? "ingame" : "buy_these_items",
                                         CoinPackHandler::m_iapWithVideo);
}

// ---------------------------------------------------------------- one tile

void CoinPackHandler::initCoinPack(const std::string& productName) {
    m_productName = productName;
    ui::Hide(useOnceTag);
    ui::Hide(freeVideoTag);
    const LockedItemCategory item = owner ? owner->lockedItemCategory : LockedItemCategory{};
    const bool videoOn = C::HandleOutfitUnlockByViedo() == 1;
    const bool under = C::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
    role = IngameCoinStore::RoleFor(instanceID, videoOn, under, C::WatchVideoButtonPos(), C::HandleUseOnceUnlock(),
                                    owner && owner->freeVideoItem);
    iAPProduct = IAPManager::GetIAPProductWithProductName(productName);
    if (!iAPProduct) engine::Log::Error("initCoinPack iAPProduct is null for productname: " + productName);
    const bool diamond = item.currencyType == CurrencyType::Diamond;
    if (role != Role::Pack) {
        // A video tile: the videos left for the item, no pack.
        ui::Hide(m_coinPanel);
        ui::Hide(m_diamondPanel);
        ui::Hide(callOutTag);
        ui::Hide(offTag);
        ui::Hide(moreTag);
        if (LocalizedCoinPackPrize) LocalizedCoinPackPrize->text.clear();
        if (watchVideoText) watchVideoText->text = TextLocalization::Get(DynamicLocalization::Watch_Video_Key);
        ui::Show(watchVideoPatch);
        ui::Show(role == Role::UseOnce ? useOnceTag : freeVideoTag);
        if (IngameVideo::instance) {
            if (role == Role::UseOnce) IngameVideo::instance->handleCountForIngameUseOnce(videoCounter);
            else IngameVideo::instance->handleCountForIngame(videoCounter);
            IngameVideo::instance->DisplayCounter(role == Role::UseOnce);
        }
        const std::string placement = IngameCoinStore::Placement(role, owner ? owner->screen : CoinStoreScreen::Styling,
                                                                 GameDatas::isSpecialEventMode(),
                                                                 owner && owner->multiplayerLevel, item.currencyType);
        const bool once = role == Role::UseOnce;
        if (btn) {
            btn->onClick.RemoveAllListeners();
            btn->onClick.AddListener([placement, once] {
                if (IngameVideo::instance) IngameVideo::instance->WatchVideoToUnlockOutfit(placement, once);
            });
        }
        return;
    }
    ui::Hide(watchVideoPatch);
    if (!iAPProduct) {
        // No product to sell: the tile shows nothing to buy.
        gameObject().SetActive(false);
        return;
    }
    const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(iAPProduct->SKU);
    if (!remote.callOutTag.empty() && callOutTag) {
        callOutTag->SetActive(true);
        if (callOutTagText) callOutTagText->text = TextLocalization::Get(remote.callOutTag);
    }
    const DiscountBadge badge = BadgeFor(remote.discountTag.localizedKey, remote.discountTag.discount);
    if (badge != DiscountBadge::None) {
        ui::Show(badge == DiscountBadge::Off ? offTag : moreTag);
        if (engine::Label* v = badge == DiscountBadge::Off ? offTagValue : moreTagValue)
            v->text = remote.discountTag.discount;
    }
    ui::Show(m_diamondPanel, diamond);
    ui::Show(m_coinPanel, !diamond);
    const CurrencyType packCurrency = diamond ? CurrencyType::Diamond : CurrencyType::Coin;
    if (engine::GameObject* panel = diamond ? m_diamondPanel : m_coinPanel)
        if (engine::GameObject* icon = panel->Find("Icon"))
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = ui::UiSprite(
                    CurrencySlot::IconArt(packCurrency, CurrencySlot::IconIndex(iAPProduct->SKU, packCurrency)));
    const std::string amount = iAPProduct->Reward > 0 ? C::NumericFormat(iAPProduct->Reward) : "";
    if (engine::Label* l = diamond ? m_diamondText : coinPack) l->text = amount;
    if (LocalizedCoinPackPrize) LocalizedCoinPackPrize->text = iAPProduct->StorePrice;
    if (btn) {
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { buyProduct(); });
    }
}

void CoinPackHandler::buyProduct() { BuyProductV2(); }

void CoinPackHandler::BuyProductV2() {
    if (!iAPProduct) return;
    productPrice = iAPProduct->StorePrice;
    const CurrencyType currency = owner ? owner->lockedItemCategory.currencyType : CurrencyType::Coin;
    std::vector<RewardStruct> rewards{
        {currency == CurrencyType::Diamond ? CurrencyType::Diamond : CurrencyType::Coin, iAPProduct->Reward}};
    if (!C::NetworkAvailable(true)) return;
    internalPackNameForAnalytics = StoreScene::GetProductName(iAPProduct->SKU);
    if (internalPackNameForAnalytics.empty()) internalPackNameForAnalytics = iAPProduct->ImageName;
    engine::Prefs::SetInt("IAP_clicked", 1);
    PurchaseBuilder(iAPProduct->SKU)
        .Rewards(std::move(rewards))
        .Source(GetSource())
        .Placement("ingame_coin_store")
        .Announce([this](const PurchaseRequest& r) {
            const std::string tag = IAPManager::GetRemoteIAPProduct(r.sku).callOutTag;
            QLNFireBaseEvents::IAPGet(internalPackNameForAnalytics, r.sku, productPrice, r.source,
                                      tag.empty() ? "none" : TextLocalization::Get(tag), false, r.source);
            C::isPurchasingIapFromIngameIap = true;
        })
        .OnSuccess([this](bool valid) { UpdateInventory(valid); })
        .OnFailure([](std::string) { C::isPurchasingIapFromIngameIap = false; })
        .Start();
}

void CoinPackHandler::UpdateInventory(bool isValid) {
    C::isPurchasingIapFromIngameIap = false;
    if (!iAPProduct) return;
    if (IAPManager::GetCurrencyTypeBySKU(iAPProduct->SKU) == CurrencyType::Coin) {
        QLNFireBaseEvents::TotalCoinsEarned("iap_packs", iAPProduct->Reward);
        GAHelper::UserProperty("total_coins_earned", iAPProduct->Reward);
        GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    }
    const std::string tag = IAPManager::GetRemoteIAPProduct(iAPProduct->SKU).callOutTag;
    QLNFireBaseEvents::IAPBuy(iAPProduct->Reward, iAPProduct->SKU, internalPackNameForAnalytics, isValid, productPrice,
                              GetSource(), tag.empty() ? "" : TextLocalization::Get(tag), false, GetSource());
}

std::string CoinPackHandler::GetSource() const {
    if (owner && owner->screen == CoinStoreScreen::BuyTheseItems) return "comp_screen";
    std::string s = m_iapWithVideo ? "iapvideo" : "iap";
    if (!GameDatas::instance) return s;
    switch (GameDatas::instance->gameMode) {
        case MyGame::GameMode::SinglePlayer: return s + "_asset_tray_sd";
        case MyGame::GameMode::Multiplayer: return s + "_asset_tray_se";
        case MyGame::GameMode::SpecialEvents: return s + "_asset_tray_spl_event";
        default: return s;
    }
}

CoinPackHandler& CoinPackHandler::Build(engine::GameObject& parent, const std::string& name, float x, float y) {
    engine::GameObject& tile = ui::SlicedPanel(parent, name, {x, y, kWidth, kHeight}, "panel_store_tile");
    auto& h = tile.AddComponent<CoinPackHandler>();
    h.btn = &tile.AddComponent<engine::Button>();
    h.m_coinPanel = &ui::Place(tile, "CoinPanel", {0, 0, kWidth, kHeight});
    ui::Icon(*h.m_coinPanel, "Icon", kIcon, "store_coins_4");
    h.coinPack = &ui::Text(*h.m_coinPanel, "Amount", kAmount, "", {44});
    h.m_diamondPanel = &ui::Place(tile, "DiamondPanel", {0, 0, kWidth, kHeight});
    ui::Icon(*h.m_diamondPanel, "Icon", kIcon, "store_diamonds_4");
    h.m_diamondText = &ui::Text(*h.m_diamondPanel, "Amount", kAmount, "", {44});
    engine::GameObject& price = ui::SlicedPanel(tile, "Price", kPrice, "button_green");
    h.LocalizedCoinPackPrize = &ui::Text(price, "Text", {15, 0, kPrice.w - 30, kPrice.h}, "", {40, ui::colors::kWhite});
    h.watchVideoPatch = &ui::Place(tile, "WatchVideo", {0, 0, kWidth, kHeight});
    ui::Icon(*h.watchVideoPatch, "Icon", {70, 130, 140, 120}, "icon_video");
    h.videoCounter = &ui::Text(*h.watchVideoPatch, "Count", kAmount, "", {44});
    engine::GameObject& watch = ui::SlicedPanel(*h.watchVideoPatch, "Button", kPrice, "button_purple");
    h.watchVideoText = &ui::Text(watch, "Text", {15, 0, kPrice.w - 30, kPrice.h}, "", {38, ui::colors::kWhite});
    h.freeVideoTag = &ui::Place(tile, "FreeVideoTag", {10, 262, 130, 48});
    ui::Label(*h.freeVideoTag, "Text", {0, 0, 130, 48}, "store_free", {32, ui::colors::kRoseText});
    h.useOnceTag = &ui::Place(tile, "UseOnceTag", {10, 262, 48, 48});
    ui::Icon(*h.useOnceTag, "Icon", {0, 0, 48, 48}, "icon_play");
    h.callOutTag = &ui::Place(tile, "CallOutTag", kCallOut);
    h.callOutTag->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_callout");
    h.callOutTagText = &ui::Text(*h.callOutTag, "Text", {30, 6, 240, 44}, "", {30, ui::colors::kWhite});
    h.offTag = &ui::Place(tile, "OffTag", kBadge);
    h.offTag->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_off");
    h.offTagValue = &ui::Text(*h.offTag, "Value", {10, 30, 80, 40}, "", {32, ui::colors::kWhite});
    h.moreTag = &ui::Place(tile, "MoreTag", kBadge);
    h.moreTag->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_more");
    h.moreTagValue = &ui::Text(*h.moreTag, "Value", {10, 30, 80, 40}, "", {32, ui::colors::kWhite});
    for (engine::GameObject* go : {h.watchVideoPatch, h.freeVideoTag, h.useOnceTag, h.callOutTag, h.offTag, h.moreTag})
        go->SetActive(false);
    return h;
}
