/*
 * Builds the row of tiles offered when a locked item costs more than the player has, and runs the
 * purchase behind each tile. DisplayCoinPack clears the old row, works out which place may carry
 * the special offer, then builds and fills one tile per name in the configured order. A tile's
 * place in the row decides whether it sells a pack or offers videos, and a pack in the offer place
 * may be turned into the special offer. A tap on a pack goes through PurchaseBuilder, whose
 * callbacks report the purchase and keep the shared in-progress flag.
 */
#include "economy/IngameCoinStore.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Screens.h"
#include "economy/IAPManager.h"
#include "economy/IngameVideo.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferUI.h"
#include "economy/StoreScene.h"
#include "economy/StoreSlot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ChangeFont.h"
#include "ui/DynamicLocalization.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"

namespace {

using C = QLNGameConstants;
using Role = IngameCoinStore::Role;
constexpr float kGap = 25;

// Tile layout inside the 280 x 320 tile.
constexpr ui::Rect kIcon{50, 120, 180, 150};
constexpr ui::Rect kAmount{20, 84, 240, 50};
constexpr ui::Rect kPrice{25, 12, 230, 70};
// The ribbon runs from -10 to 290, so it overhangs the 280 wide tile by 10 on each side. The badge
// also ends at 290.
constexpr ui::Rect kCallOut{-10, 270, 300, 56};
constexpr ui::Rect kBadge{190, 210, 100, 100};
// A badge's amount keeps to the burst's round face.
const ui::Rect kBadgeValue = ui::BoxInCircle({0, 0, kBadge.w, kBadge.h}, 0.7f, 34, 32);
constexpr float kCaptionWithDiscount = -22, kBothOfferLinesScale = 0.84f;

// Gives the share taken off, rounded to a whole percent: 3 videos instead of 4 gives (1 - 0.75) *
// 100, so "25%". full must not be zero, because llround needs a finite value.
std::string PercentText(int discounted, int full) {
    const double percent = (1.0 - static_cast<double>(discounted) / full) * 100.0;
    return std::to_string(static_cast<long long>(std::llround(percent))) + "%";
}

// Matches whole names only: the bare offer name, or that name followed by 2 to 6. A suffix of 1 or
// 7 is not an offer here.
bool IsOfferSku(const std::string& sku) {
    if (sku == "com.quilloran.pmk.offers") return true;
    for (int n = 2; n <= 6; ++n)
        if (sku == "com.quilloran.pmk.offers" + std::to_string(n)) return true;
    return false;
}

}  // namespace

// Returns the 1-based place in the row that may carry the special offer. Without video unlocking,
// or when the item is not under the threshold, that is place 1. Otherwise it is place 2, unless
// the button position is non-zero and the use-once setting is neither 0 nor 1. Position 0 gives 2,
// since the video tile then holds place 1; position 3 with setting 2 gives 1.
int IngameCoinStore::ComputeIndexForOffer(bool videoUnlockOn, bool underThreshold, int watchVideoButtonPos,
                                          int useOnceSetting) {
    if (!videoUnlockOn || !underThreshold) return 1;
    return watchVideoButtonPos != 0 && useOnceSetting != 0 && useOnceSetting != 1 ? 1 : 2;
}

// The watch tile sits at place 3 for a non-zero button position and at place 1 otherwise, while
// use-once is tied to place 2, so the two cannot claim the same tile. Only the watch tile depends
// on the threshold: with position 0 and an item over it, place 1 stays a pack.
IngameCoinStore::Role IngameCoinStore::RoleFor(int instanceID, bool videoUnlockOn, bool underThreshold,
                                               int watchVideoButtonPos, int useOnceSetting, bool freeVideoItem) {
    const int videoPlace = watchVideoButtonPos != 0 ? 3 : 1;
    if (videoUnlockOn && instanceID == videoPlace && underThreshold) return Role::WatchVideos;
    if (freeVideoItem && videoUnlockOn && useOnceSetting == 1 && instanceID == 2) return Role::UseOnce;
    return Role::Pack;
}

// Picks the ad placement name. The names follow no regular pattern ("asset" and "assets", with and
// without "video"), so they are written out whole and must not be assembled from parts. Off the
// styling screen the game mode plays no part; on it, special events are tested before multiplayer.
// A watch tile for diamonds on the styling screen of a multiplayer level gives
// "rv_assets_video_no_diamonds_mp".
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
    // The video panel outlives the tiles: it forgets the old tiles' counters before they go.
    if (IngameVideo* v = Video())
        v->oocVideoCount = v->oocVideoCountDiscounted = v->oocUseOnceVideoCount = v->oocVideoUseOnceCountDiscounted =
            nullptr;
    // Both holders are emptied although only one gets filled below, so a change between the shoe
    // layout and the ordinary one leaves no old tiles behind.
    for (engine::GameObject* patch : {ingameStorePatch, ingameStoreShoePatch}) {
        if (!patch) continue;
        // Held in a local vector so that destroying a child cannot alter the list being walked.
        const std::vector<engine::GameObject*> children = patch->Children();
        for (engine::GameObject* child : children) engine::GameObject::Destroy(child);
        patch->SetActive(true);
    }
    C::InGameVideoFrom = 1;
    const LockedItemCategory& item = lockedItemCategory;
    const bool videoOn = C::HandleOutfitUnlockByViedo() == 1;
    const bool under = C::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
    // Must be set before the tiles are built, because initCoinPack compares each tile's place with
    // it to decide on the offer.
    IndexForOffer = ComputeIndexForOffer(videoOn, under, C::WatchVideoButtonPos(), C::HandleUseOnceUnlock());
    engine::Log::Info("IndexForOffer: " + std::to_string(IndexForOffer));
    // The shoe layout falls back to the ordinary holder when it has none of its own. With neither,
    // the row stays empty and no shown event is sent.
    engine::GameObject* parent = shoesLayout && ingameStoreShoePatch ? ingameStoreShoePatch : ingameStorePatch;
    if (!parent) return;
    const std::vector<std::string> order = C::GetInGameIAPPackOrder(item.currencyType);
    int k = 0;
    CoinPackHandler* last = nullptr;
    for (const std::string& name : order) {
        ++k;
        engine::Log::Info("currencyPackOrder: " + name);
        // k is already 1 for the first tile, so the tiles start at x = 10, then 10 + 280 + 25 =
        // 315, then 620.
        const float x = static_cast<float>(k - 1) * (CoinPackHandler::kWidth + kGap) + 10;
        CoinPackHandler& tile = CoinPackHandler::Build(*parent, name, x, 10);
        // owner and instanceID have to be in place before initCoinPack, which takes the locked
        // item from the owner and the role from the place.
        tile.owner = this;
        tile.instanceID = k;
        tile.initCoinPack(name);
        last = &tile;
    }
    // One event for the whole row, sent through the last tile once initCoinPack has given it the
    // locked item. An empty order sends none.
    if (last) last->TriggerOOCPopupShownEvent();
}

// The store's own panel comes before the shared one. Both may be null, so callers check the
// result.
IngameVideo* IngameCoinStore::Video() const { return ingameVideo ? ingameVideo : IngameVideo::instance; }

// ---------------------------------------------------------------- one tile

void CoinPackHandler::initCoinPack(const std::string& productName) {
    // Gives a freshly built tile its role and contents. Video roles branch off to InitVideoTile; a
    // pack is filled here first and may then be overlaid by InitSpecialOffer.
    m_productName = productName;
    ui::Hide(useOnceTag);
    ui::Hide(freeVideoTag);
    // The tile keeps its own copy of the locked item; the purchase and the shown event read their
    // currency and price from it later.
    lockedItemCategory = owner ? owner->lockedItemCategory : LockedItemCategory{};
    const LockedItemCategory& item = lockedItemCategory;
    // These are the same inputs DisplayCoinPack used for IndexForOffer, so the tile's role and the
    // offer place are worked out from matching settings.
    const bool videoOn = C::HandleOutfitUnlockByViedo() == 1;
    const bool under = C::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
    role = IngameCoinStore::RoleFor(instanceID, videoOn, under, C::WatchVideoButtonPos(), C::HandleUseOnceUnlock(),
                                    owner && owner->freeVideoItem);
    // A missing product is logged for every role, but only a pack needs one: the video tiles carry
    // on without it.
    iAPProduct = IAPManager::GetIAPProductWithProductName(productName);
    if (!iAPProduct) engine::Log::Error("initCoinPack iAPProduct is null for productname: " + productName);
    ui::Hide(VideoDiscountPatch);
    if (role != Role::Pack) {
        InitVideoTile();
        return;
    }
    ui::Hide(watchVideoPatch);
    if (!iAPProduct) {
        // No product to sell: the tile shows nothing to buy.
        gameObject().SetActive(false);
        return;
    }
    const bool diamond = item.currencyType == CurrencyType::Diamond;
    const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(iAPProduct->SKU);
    // The call-out and the badges are only ever switched on along this path. It relies on Build
    // having left them hidden.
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
    // Any currency other than diamonds is treated as coins, here and again when the purchase's
    // rewards are put together.
    const CurrencyType packCurrency = diamond ? CurrencyType::Diamond : CurrencyType::Coin;
    if (engine::GameObject* panel = diamond ? m_diamondPanel : m_coinPanel)
        if (engine::GameObject* icon = panel->Find("Icon"))
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = ui::UiSprite(
                    CurrencySlot::IconArt(packCurrency, CurrencySlot::IconIndex(iAPProduct->SKU, packCurrency)));
    // A product with no positive reward shows a blank amount and not a zero.
    const std::string amount = iAPProduct->Reward > 0 ? C::NumericFormat(iAPProduct->Reward) : "";
    if (engine::Label* l = diamond ? m_diamondText : coinPack) l->text = amount;
    if (LocalizedCoinPackPrize) LocalizedCoinPackPrize->text = iAPProduct->StorePrice;
    if (btn) {
        // Clearing first means that filling the tile again cannot leave two listeners and start
        // two purchases on one tap.
        btn->onClick.RemoveAllListeners();
        btn->onClick.AddListener([this] { buyProduct(); });
    }
    // All conditions must hold, and Screens is asked about its pictures only after it is known to
    // be installed. The pack is already complete by now, so when InitSpecialOffer gives up early
    // the tile still sells it. The listener added above serves both cases, as BuyProductV2 looks
    // at the tile's members at the time of the tap.
    const bool offerPlace = instanceID == IngameCoinStore::IndexForOffer && C::NetworkAvailable(false) &&
                            SpecialOfferHandler::CanShowSpecialOfferInGameStore() &&
                            Installed<Screens>::IsInstalled() && Installed<Screens>::Get().UpsellPicturesCached();
    if (offerPlace) InitSpecialOffer();
}

// Turns the tile into a watch or use-once tile: blanks the pack's texts and tags, hands its
// counters to the video panel and points the button at the video flow.
void CoinPackHandler::InitVideoTile() {
    const bool once = role == Role::UseOnce;
    if (coinPack) coinPack->text.clear();
    if (m_diamondText) m_diamondText->text.clear();
    if (LocalizedCoinPackPrize) LocalizedCoinPackPrize->text.clear();
    for (engine::GameObject* go : {m_diamondPanel, m_coinPanel, callOutTag, offTag, moreTag}) ui::Hide(go);
    if (watchVideoText) watchVideoText->text = TextLocalization::Get(DynamicLocalization::Watch_Video_Key);
    ui::Show(watchVideoPatch);
    if (ingameOfferRawImage) ingameOfferRawImage->gameObject().SetActive(false);
    ui::Hide(offerPatch);
    if (m_mainPanel) m_mainPanel->SetEnabled(true);
    ui::Show(once ? useOnceTag : freeVideoTag);
    IngameVideo* video = owner ? owner->Video() : IngameVideo::instance;
    if (video) {
        // Each role has its own pair of counters in the panel. The labels are handed over before
        // DisplayCounter is called, and they belong to this tile, which is why DisplayCoinPack
        // makes the panel drop them before it destroys the row.
        if (once) {
            video->handleCountForIngameUseOnce(videoCounter);
            video->handleCountForIngameDiscountedUseOnce(videoCounterDiscounted);
        } else {
            video->handleCountForIngame(videoCounter);
            video->handleCountForIngameDiscounted(videoCounterDiscounted);
        }
        video->DisplayCounter(once);
    }
    // The level's discount on the full count: the count before it, struck, and the percent.
    const bool discounted = !once && video && video->DiscountedCount != video->ItemUnlockCount;
    // discounted can be true only when there is a video panel, so the percent below reads the
    // panel without another null check. A use-once tile never shows a discount.
    ui::Show(VideoDiscountPatch, discounted);
    // The shift of -22 takes the count's box from 100-150 down to 78-128, leaving room for the
    // discount row that starts at 126. Setting 0 otherwise puts it back.
    if (videoTextPaatch) videoTextPaatch->Rect().anchoredPosition.y = discounted ? kCaptionWithDiscount : 0;
    if (discounted && VideoDiscountPercentageText)
        VideoDiscountPercentageText->text = PercentText(video->DiscountedCount, video->ItemUnlockCount);
    const std::string placement = IngameCoinStore::Placement(
        role, owner ? owner->screen : CoinStoreScreen::Styling, GameDatas::isSpecialEventMode(),
        owner && owner->multiplayerLevel, lockedItemCategory.currencyType);
    if (btn) {
        btn->onClick.RemoveAllListeners();
        IngameCoinStore* row = owner;
        // Captures the row and not the tile, and looks the panel up at the time of the tap, so a
        // panel that appears later is still found. The placement name is fixed when the tile is
        // filled.
        btn->onClick.AddListener([row, placement, once] {
            IngameVideo* v = row ? row->Video() : IngameVideo::instance;
            if (v) v->WatchVideoToUnlockOutfit(placement, once);
        });
    }
    // Drops a toast that is still waiting, so filling the tile again does not queue a second one.
    CancelInvoke("ToastMessage");
    Invoke("ToastMessage", kToastDelay, [this] { ToastMessage(); });
}

// Replaces the pack with the first active offer that lists the in-game store among its screens.
// Both the offer and its product are looked up before anything on the tile changes, so either
// early return leaves the pack intact.
void CoinPackHandler::InitSpecialOffer() {
    const SpecialOfferHandler::OfferPack* pack = nullptr;
    for (const SpecialOfferHandler::OfferPack* p : SpecialOfferHandler::GetActiveSpecialOfferPack())
        if (std::find(p->showOfferAt.begin(), p->showOfferAt.end(), MyGame::OfferScreenType::IngameStore) !=
            p->showOfferAt.end()) {
            pack = p;
            break;
        }
    if (!pack) {
        engine::Log::Error("initCoinPack m_specialOfferPack is null");
        return;
    }
    IAPProduct* product = IAPManager::GetIAPProductWithSKU(pack->sku);
    if (!product) {
        // An offer the catalogue does not sell stays off: the tile keeps its pack.
        engine::Log::Error("initCoinPack no product for the offer " + pack->sku);
        return;
    }
    // Stores a copy of the offer. From here on its presence tells BuyProductV2 to take price and
    // rewards from the offer, and iAPProduct must be the offer's product so that the matching SKU
    // is bought.
    m_specialOfferPack = *pack;
    iAPProduct = product;
    const SpecialOfferHandler::OfferPack& offer = *m_specialOfferPack;
    // The offer's rewards and prices take the place of the pack's.
    if (coinPack) coinPack->text.clear();
    if (m_diamondText) m_diamondText->text.clear();
    if (LocalizedCoinPackPrize) LocalizedCoinPackPrize->text.clear();
    ui::Hide(m_diamondPanel);
    ui::Hide(m_coinPanel);
    ui::Hide(watchVideoPatch);
    ui::Hide(callOutTag);
    ui::Hide(offTag);
    ui::Hide(moreTag);
    ui::Show(offerPatch);
    const std::string creative =
        SpecialOfferHandler::GetOfferImagePath(offer.sku, SpecialOfferHandler::INGAME_OFFER_IMAGE_KEY);
    // The tile's own background is switched off only when the picture could be shown; otherwise it
    // stays behind the offer's lines.
    if (ShowCachedPicture(ingameOfferRawImage, creative, true)) {
        if (m_mainPanel) m_mainPanel->SetEnabled(false);
    }
    // Both lines start hidden and each reward shows its own, so a coin-only offer has no empty
    // diamond line. Other reward types get no line here. Two rewards of one type are not added up:
    // the later amount replaces the earlier.
    ui::Hide(m_so_coinPanel);
    ui::Hide(m_so_diamondPanel);
    for (const auto& r : offer.rewards) {
        const std::string text = C::NumericFormat(static_cast<int>(r.quantity));
        if (r.rewardType == MyGame::IapRewardType::Coin) {
            ui::Show(m_so_coinPanel);
            if (actual_coin_rewarded) actual_coin_rewarded->text = text;
        } else if (r.rewardType == MyGame::IapRewardType::Diamond) {
            ui::Show(m_so_diamondPanel);
            if (actual_diamond_rewarded) actual_diamond_rewarded->text = text;
        }
    }
    // The lines are 64 high but only 56 apart (180 and 124), so at full size they would overlap by
    // 8. At 0.84 each is about 54 high around its own centre, which clears the other. A single
    // line goes back to full size.
    const bool both =
        m_so_coinPanel && m_so_diamondPanel && m_so_coinPanel->ActiveSelf() && m_so_diamondPanel->ActiveSelf();
    for (engine::GameObject* line : {m_so_coinPanel, m_so_diamondPanel})
        if (line)
            line->Rect().localScale =
                engine::Vec2{both ? kBothOfferLinesScale : 1.0f, both ? kBothOfferLinesScale : 1.0f};
    ui::Show(m_tagPatch);
    // Without a discount the ribbon carries a worded tag, from the offer's own key or else from
    // one looked up by SKU. Either branch leaves just one of the two tag labels showing.
    if (offer.discount <= 0) {
        ui::Show(m_tagText);
        ui::Hide(m_tagText_Rich);
        if (m_tagText)
            m_tagText->text = TextLocalization::Get(
                offer.tagKey.empty() ? SpecialOfferHandler::GetOfferTagKey(offer.sku) : offer.tagKey);
    } else {
        // In Hindi only the number and percent sign are wrapped in the Latin font's markup, while
        // the translated word keeps the Hindi font. That mix needs the rich label; other languages
        // use the plain one.
        const std::string percent = SpecialOfferCardModel::DiscountText(offer.discount) + "% ";
        const bool hindi = QLNPlayerState::CurrentLanguage() == MyGame::Languages::Hindi;
        ui::Show(m_tagText_Rich, hindi);
        ui::Show(m_tagText, !hindi);
        if (engine::Label* tag = hindi ? m_tagText_Rich : m_tagText)
            tag->text = (hindi ? ChangeFont::GetEnglishFontHTML(percent) : percent) + TextLocalization::Get("off_text");
    }
    if (offer_price) offer_price->text = IAPManager::GetIAPDisplayPrice(offer.sku);
    // The price before the discount, struck through (only when there is a discount to show).
    if (actual_price) {
        actual_price->gameObject().SetActive(offer.discount > 0);
        actual_price->text =
            QLNUtility::GetCurrencyWithSymbol(SpecialOfferCardModel::OriginalPrice(offer.price, offer.discount));
    }
}

void CoinPackHandler::buyProduct() { BuyProductV2(); }

// Starts the purchase of whatever the tile sells now, the pack or the offer laid over it. Does
// nothing without a product or a network.
void CoinPackHandler::BuyProductV2() {
    if (!iAPProduct) return;
    // Kept in a member because both analytics events send it, the second one only after the
    // purchase has finished.
    productPrice = iAPProduct->StorePrice;
    std::vector<RewardStruct> rewards;
    if (m_specialOfferPack) {
        productPrice = QLNUtility::GetCurrencyWithSymbol(m_specialOfferPack->price);
        rewards = SpecialOfferHandler::PackRewards(m_specialOfferPack->sku);
    } else {
        const CurrencyType currency = lockedItemCategory.currencyType;
        rewards.push_back(
            {currency == CurrencyType::Diamond ? CurrencyType::Diamond : CurrencyType::Coin, iAPProduct->Reward});
    }
    if (!C::NetworkAvailable(true)) return;
    // The announce and success callbacks use this tile, so it must still exist when they run. The
    // in-progress flag goes up in Announce and comes down in UpdateInventory or in the failure
    // callback; any new way for a purchase to end has to clear it too.
    PurchaseBuilder(iAPProduct->SKU)
        .Rewards(std::move(rewards))
        .Source(GetSource())
        .Placement("ingame_coin_store")
        .Announce([this](const PurchaseRequest&) {
            TriggerFirebaseEvent();
            C::isPurchasingIapFromIngameIap = true;
        })
        .OnSuccess([this](bool valid) { UpdateInventory(valid); })
        .OnFailure([](std::string) { C::isPurchasingIapFromIngameIap = false; })
        .Start();
}

// Reports the start of a purchase and settles the pack name that UpdateInventory sends again at
// the end. The product's image name is the fallback, a non-empty store name replaces it, and an
// offer SKU overrides both with "special_offer".
void CoinPackHandler::TriggerFirebaseEvent() {
    if (!iAPProduct) return;
    const std::string& sku = iAPProduct->SKU;
    internalPackNameForAnalytics = iAPProduct->ImageName;
    if (const std::string name = StoreScene::GetProductName(sku); !name.empty()) internalPackNameForAnalytics = name;
    if (IsOfferSku(sku)) {
        internalPackNameForAnalytics = "special_offer";
        C::IapCoinToBeAdded = C::Special_Pack();
    }
    // The click is recorded ahead of the return below, so the unlock-all and remove-ads products
    // count as clicked although they send no IAPGet event.
    engine::Prefs::SetInt("IAP_clicked", 1);
    if (sku == "com.quilloran.pmk.unlockall" || sku == "com.quilloran.pmk.removeads") return;
    const std::string tag = IAPManager::GetRemoteIAPProduct(sku).callOutTag;
    const std::string source = GetSource();
    QLNFireBaseEvents::IAPGet(internalPackNameForAnalytics, sku, productPrice, source,
                              tag.empty() ? "none" : TextLocalization::Get(tag), false, source);
}

// Despite its name this changes no balance itself: it ends the in-progress state and reports the
// result. The flag is cleared before the product check so that a tile without a product cannot
// leave it set.
void CoinPackHandler::UpdateInventory(bool isValid) {
    C::isPurchasingIapFromIngameIap = false;
    if (!iAPProduct) return;
    if (IAPManager::GetCurrencyTypeBySKU(iAPProduct->SKU) == CurrencyType::Coin) {
        QLNFireBaseEvents::TotalCoinsEarned("iap_packs", iAPProduct->Reward);
        GAHelper::UserProperty("total_coins_earned", iAPProduct->Reward);
        GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    }
    // A missing call-out is sent as an empty text here, whereas the event at the start of the
    // purchase sends "none".
    const std::string tag = IAPManager::GetRemoteIAPProduct(iAPProduct->SKU).callOutTag;
    QLNFireBaseEvents::IAPBuy(iAPProduct->Reward, iAPProduct->SKU, internalPackNameForAnalytics, isValid, productPrice,
                              GetSource(), tag.empty() ? "" : TextLocalization::Get(tag), false, GetSource());
}

// Names where the purchase came from. The three screens are tested in order and the first one
// present wins, whatever the game mode. Otherwise the name joins a prefix and a mode suffix: with
// m_iapWithVideo set in single player it is "iapvideo_asset_tray_sd". Without game data, or in
// another mode, the bare prefix is returned.
std::string CoinPackHandler::GetSource() const {
    if (ScreenPresence::IsPresent(ScreenClass::ProfileScreen)) return "profile_screen";
    if (ScreenPresence::IsPresent(ScreenClass::CompareScreen)) return "comp_screen";
    if (ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript)) return "design_by_other";
    std::string s = m_iapWithVideo ? "iapvideo" : "iap";
    if (!GameDatas::instance) return s;
    switch (GameDatas::instance->gameMode) {
        case MyGame::GameMode::SinglePlayer: return s + "_asset_tray_sd";
        case MyGame::GameMode::Multiplayer: return s + "_asset_tray_se";
        case MyGame::GameMode::SpecialEvents: return s + "_asset_tray_spl_event";
        default: return s;
    }
}

void CoinPackHandler::TriggerOOCPopupShownEvent() {
    const LockedItemCategory& item = lockedItemCategory;
    // Stored and not just sent, because GetSource takes its prefix from it.
    m_iapWithVideo =
        C::HandleOutfitUnlockByViedo() == 1 && C::UnlockItemVideoThreshold(item.currencyValue, item.currencyType);
    QLNFireBaseEvents::OOCPopupShown(
        owner && owner->screen == CoinStoreScreen::BuyTheseItems ? "buy_these_items" : "ingame", m_iapWithVideo);
}

void CoinPackHandler::ToastMessage() {
    // The styling screen's video hint beside the tile (its own screen draws nothing more).
    if (!owner || owner->screen != CoinStoreScreen::Styling || !m_messageAnchor) return;
    engine::Log::Info(std::string(IngameCoinStore::kTag) + "ToastMessage " + m_productName);
}

// Prices the promotion that Build last put in currentOffer, and falls back to a fixed dollar text
// when the catalogue has no such product.
std::string CoinPackHandler::GetPurchaseCost() {
    const IAPProduct* p = IAPManager::GetIAPProductWithSKU(PromotionsManager::GetActualIAPId(currentOffer));
    return p ? p->StorePrice : "$0.99";
}

// The waiting toast holds a pointer to this tile, so it is cancelled as soon as the tile is
// disabled or taken down.
void CoinPackHandler::OnDisable() { CancelInvoke("ToastMessage"); }

// Creates every look of a tile at once (pack, video, offer) and stores pointers to the parts, so
// that initCoinPack only has to show, hide and fill them. Later children are drawn over earlier
// ones, which makes the order of creation matter.
CoinPackHandler& CoinPackHandler::Build(engine::GameObject& parent, const std::string& name, float x, float y) {
    engine::GameObject& tile = ui::SlicedPanel(parent, name, {x, y, kWidth, kHeight}, "panel_store_tile");
    auto& h = tile.AddComponent<CoinPackHandler>();
    // Shared by all tiles, so each build overwrites it with the current setting.
    currentOffer = C::PromoteUpsellCoinpack();
    h.m_mainPanel = tile.GetComponent<engine::Image>();
    h.btn = &tile.AddComponent<engine::Button>();
    // The offer's creative lies under everything else of the tile.
    h.ingameOfferRawImage = &ui::Place(tile, "OfferImage", {0, 0, kWidth, kHeight}).AddComponent<engine::Image>();
    // The coin and diamond panels cover the same area; initCoinPack shows one and hides the other,
    // and replaces the icon art set here.
    h.m_coinPanel = &ui::Place(tile, "CoinPanel", {0, 0, kWidth, kHeight});
    ui::Icon(*h.m_coinPanel, "Icon", kIcon, "store_coins_4");
    h.coinPack = &ui::Text(*h.m_coinPanel, "Amount", kAmount, "", {44});
    h.m_diamondPanel = &ui::Place(tile, "DiamondPanel", {0, 0, kWidth, kHeight});
    ui::Icon(*h.m_diamondPanel, "Icon", kIcon, "store_diamonds_4");
    h.m_diamondText = &ui::Text(*h.m_diamondPanel, "Amount", kAmount, "", {44});
    engine::GameObject& price = ui::SlicedPanel(tile, "Price", kPrice, "button_green");
    h.LocalizedCoinPackPrize = &ui::Text(price, "Text", {15, 0, kPrice.w - 30, kPrice.h}, "", {40, ui::colors::kWhite});
    // The watch-videos look: the video icon, the videos left (the caption holder moves down
    // while the level's discount shows above it) and the watch button.
    h.watchVideoPatch = &ui::Place(tile, "WatchVideo", {0, 0, kWidth, kHeight});
    ui::Icon(*h.watchVideoPatch, "Icon", {80, 170, 120, 100}, "icon_video");
    h.videoTextPaatch = &ui::Place(*h.watchVideoPatch, "CountPatch", {0, 0, kWidth, kHeight});
    h.videoCounter = &ui::Text(*h.videoTextPaatch, "Count", {20, 100, 240, 50}, "", {44});
    h.VideoDiscountPatch = &ui::Place(*h.watchVideoPatch, "Discount", {20, 126, 240, 40});
    h.videoCounterDiscounted = &ui::Text(*h.VideoDiscountPatch, "Before", {0, 0, 110, 40}, "", {32, ui::colors::kInk});
    h.VideoDiscountPercentageText =
        &ui::Text(*h.VideoDiscountPatch, "Percent", {120, 0, 120, 40}, "", {32, ui::colors::kRose});
    // Uses the same rectangle as the green price button and is created after it, so it covers that
    // button while the video look is on.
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
    h.offTagValue = &ui::Text(*h.offTag, "Value", kBadgeValue, "", {30, ui::colors::kWhite});
    h.moreTag = &ui::Place(tile, "MoreTag", kBadge);
    h.moreTag->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_more");
    h.moreTagValue = &ui::Text(*h.moreTag, "Value", kBadgeValue, "", {30, ui::colors::kWhite});
    // The special-offer look: its tag ribbon, its coin and diamond lines, the price before the
    // discount (struck through) and the offer's price on the buy button.
    h.offerPatch = &ui::Place(tile, "Offer", {0, 0, kWidth, kHeight});
    h.m_tagPatch = &ui::Place(*h.offerPatch, "Tag", kCallOut);
    h.m_tagPatch->AddComponent<engine::Image>().sprite = ui::UiSprite("store_tag_callout");
    h.m_tagText = &ui::Text(*h.m_tagPatch, "Text", {30, 6, 240, 44}, "", {30, ui::colors::kWhite});
    h.m_tagText_Rich = &ui::Text(*h.m_tagPatch, "TextRich", {30, 6, 240, 44}, "", {30, ui::colors::kWhite});
    // amount is a reference to the tile's label pointer, so each call also fills in the member
    // passed to it. The centred pivot lets InitSpecialOffer shrink a line around its own middle.
    auto line = [&h](const char* lineName, float lineY, CurrencyType type, engine::Label*& amount) {
        engine::GameObject& go = ui::Place(*h.offerPatch, lineName, {20, lineY, 240, 64});
        ui::PivotAtCentre(go);
        ui::Icon(go, "Icon", {0, 0, 64, 64}, ui::CurrencyIcon(type));
        amount = &ui::Text(go, "Amount", {70, 0, 170, 64}, "", {44});
        return &go;
    };
    h.m_so_coinPanel = line("CoinLine", 180, CurrencyType::Coin, h.actual_coin_rewarded);
    h.m_so_diamondPanel = line("DiamondLine", 124, CurrencyType::Diamond, h.actual_diamond_rewarded);
    h.actual_price = &ui::StruckText(*h.offerPatch, "ActualPrice", {25, 84, 230, 38}, "", {32, ui::colors::kInk});
    h.offer_price = &ui::Text(*h.offerPatch, "OfferPrice", {40, 12, 200, 70}, "", {40, ui::colors::kWhite});
    h.m_messageAnchor = &ui::Place(tile, "MessageAnchor", {0, kHeight, kWidth, 0});
    // This hidden state is what initCoinPack builds on. A new optional part has to be added to
    // this list, or it will show on plain packs.
    for (engine::GameObject* go : {h.watchVideoPatch, h.freeVideoTag, h.useOnceTag, h.callOutTag, h.offTag, h.moreTag,
                                   h.offerPatch, &h.ingameOfferRawImage->gameObject(), h.VideoDiscountPatch})
        go->SetActive(false);
    return h;
}
