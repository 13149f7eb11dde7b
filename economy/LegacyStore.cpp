/*
 * Builds the store screen in code and runs it: StoreShuffle decides which tiles show and in which
 * place of the grid, and Store fills in the prices and handles the taps. A tap on a pack sets
 * currentOfferId; buyProduct then looks up the product, its reward and its analytics name, and
 * BuyProduct starts the purchase. Results and video rewards come back through Store::instance, so
 * they find nothing to call once the store is gone. Shuffle runs at the start, on the update
 * action, when an offer is selected and after a purchase, so it has to work from whatever state
 * the tiles are in.
 */
#include "economy/LegacyStore.h"

#include <algorithm>
#include <stdexcept>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/DateMaster.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Screens.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "economy/SaleAvailable.h"
#include "economy/StoreScene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "economy/SpecialOfferUI.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPresence.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"

namespace {

using C = QLNGameConstants;
using PM = PromotionsManager;
constexpr const char* kTag = "[Store:] ";
constexpr const char* kRemoveAdsSku = "com.quilloran.pmk.removeads";
constexpr const char* kUnlockAllSku = "com.quilloran.pmk.unlockall";
constexpr const char* kUpdateMethod = "Store.Update";

void Move(engine::GameObject* go, engine::Vec2 at) {
    if (go) go->Rect().anchoredPosition = at;
}

// Read afresh from the player state at each call, so the next refresh after a purchase already
// sees the change.
bool RemoveAdsBought() { return DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased == 1; }

}  // namespace

// ---------------------------------------------------------------- slot order

const std::array<StoreShuffle::Key, 10>& StoreShuffle::Keys() {
    // Ties each key of the order text to its tile and to the number holding its place. The numbers
    // are static members of QLNGameConstants and outlive the screen, so a key missing from a new
    // order keeps its last place. A new tile needs a row here and an entry in the tile lists
    // inside Shuffle.
    static const std::array<Key, 10> keys = {{
        {"store_buyall", &StoreShuffle::slot_buyAll, &C::store_buyallPosition},
        {"store_valuepack", &StoreShuffle::slot_valuePack, &C::store_valuepackPosition},
        {"store_supersale", &StoreShuffle::slot_superSale, &C::store_supersalePosition},
        {"store_hotdeal", &StoreShuffle::slot_hotDeal, &C::store_hotdealPosition},
        {"store_steal", &StoreShuffle::slot_steal, &C::store_stealPosition},
        {"store_bargain", &StoreShuffle::slot_bargain, &C::store_bargainPosition},
        {"store_budget", &StoreShuffle::slot_budget, &C::store_budgetPosition},
        {"store_noads", &StoreShuffle::slot_noAds, &C::store_noadsPosition},
        {"store_moreoffers", &StoreShuffle::slot_moreOffer, &C::store_moreOfferPosition},
        {"store_watchvideo", &StoreShuffle::slot_watchVideo, &C::store_watchVideoPosition},
    }};
    return keys;
}

void StoreShuffle::Start() {
    instance = this;
    Shuffle();
    handleNoAdText();
}

void StoreShuffle::OnDestroy() {
    // Clears the pointer if it still refers to this object, so destroying an old screen late does
    // not unregister a newer one.
    if (instance == this) instance = nullptr;
}

// Throws on a place outside the grid instead of skipping it, which sends Shuffle to its fallback.
// With the nine places the scene makes, 8 is the last valid number and 9 throws. A missing tile is
// no error, since Move ignores null.
void StoreShuffle::Place(const Key& k) {
    engine::GameObject* tile = this->*(k.tile);
    const int at = *k.position;
    if (at < 0 || at >= static_cast<int>(allSlotPositions.size()))
        throw std::out_of_range("no slot position " + std::to_string(at));
    Move(tile, allSlotPositions[static_cast<std::size_t>(at)]);
}

// Hides the tiles, reads the order text, numbers and shows the tiles it names, and moves each to
// its place. Then the holder is sized to match what is visible.
void StoreShuffle::Shuffle() {
    // The offer needs a network, the upsell setting at 1 and a running offer. The update action in
    // OnEnable sets that setting to 0 before it calls here, which takes the offer off the screen.
    const bool offer = C::NetworkAvailable(false) && PM::FirebaseShowUpsellInStore == 1 && PM::runningOffer > 0;
    ui::Show(special_offer, offer);
    ui::Show(slot_moreOffer, offer);
    try {
        // Everything starts hidden so that a tile the order does not name stays off. The
        // more-offers tile is left out because its visibility was settled just above.
        for (engine::GameObject* t : {slot_buyAll, slot_valuePack, slot_superSale, slot_hotDeal, slot_steal,
                                      slot_bargain, slot_budget, slot_watchVideo, slot_noAds})
            ui::Hide(t);
        // Once ads are removed, the tile may still be shown but its button can no longer be
        // pressed. The search includes inactive children, as the tile has just been hidden.
        if (RemoveAdsBought() && slot_noAds)
            if (auto* b = slot_noAds->GetComponentInChildren<engine::Button>(true)) b->interactable = false;
        std::vector<std::string> order;
        const std::string& text = C::StoreOrderData;
        // Splits at commas without trimming, so a key with a space beside it matches nothing.
        // "store_steal,store_budget" gives two entries, for places 0 and 1. An empty text gives
        // one empty entry, which matches no key.
        for (std::size_t at = 0;;) {
            const std::size_t comma = text.find(',', at);
            order.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        // Removed before the numbering, so the tiles behind it move up. In
        // "store_steal,store_watchvideo,store_budget" the budget tile gets place 1 instead of 2.
        if (C::ShowWatchVideoInStore == 0)
            if (auto it = std::find(order.begin(), order.end(), "store_watchvideo"); it != order.end()) order.erase(it);
        // An entry's index is its place. An unknown key still uses up its index and leaves a gap
        // in the grid; a key listed twice ends at the later place.
        for (std::size_t i = 0; i < order.size(); ++i)
            for (const Key& k : Keys()) {
                if (order[i] != k.key) continue;
                *k.position = static_cast<int>(i);
                // Being named in the order gives the more-offers tile a place but does not make it
                // visible: that depends on the running offer.
                if (k.tile != &StoreShuffle::slot_moreOffer) ui::Show(this->*(k.tile));
            }
        // Covers hidden tiles too, so a bad stored place throws even when its tile is not on show.
        for (const Key& k : Keys()) Place(k);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + "the slot order failed: " + e.what());
        // The fallback shows the ordinary tiles in place of an empty store. The no-ads tile is not
        // listed and stays as the failed attempt left it.
        for (engine::GameObject* t : {slot_buyAll, slot_valuePack, slot_superSale, slot_hotDeal, slot_steal,
                                      slot_bargain, slot_budget, slot_watchVideo})
            ui::Show(t);
        for (const Key& k : Keys()) {
            // Here the range is tested without throwing: a tile with a bad place stays where it is
            // and the others are still moved.
            const int at = *k.position;
            if (at >= 0 && at < static_cast<int>(allSlotPositions.size()))
                Move(this->*(k.tile), allSlotPositions[static_cast<std::size_t>(at)]);
        }
    }
    // Read after the tiles are settled, because the holder is taller with the no-ads tile: 1960
    // instead of 1800 with the offer, 1463 instead of 1315 without it.
    const bool noAds = slot_noAds && slot_noAds->ActiveSelf();
    if (special_offer && special_offer->ActiveSelf()) {
        Move(special_offer, {8, -166});
        // The packs are one group, so moving their parent by 306 shifts the whole grid down while
        // the offer shows; the other branch brings it back to the top.
        Move(otherPacks, {0, -306});
        if (MainHolder) MainHolder->Rect().sizeDelta = {-60, noAds ? 1960.0f : 1800.0f};
    } else {
        if (MainHolder) MainHolder->Rect().sizeDelta = {-60, noAds ? 1463.0f : 1315.0f};
        Move(otherPacks, {0, 0});
    }
}

void StoreShuffle::handleNoAdText() {
    ui::Hide(removeAdsText);
    for (engine::Label* l : noAdsTextArray) ui::Hide(l);
    for (engine::Label* l : playOfflineTextArray) ui::Hide(l);
}

// ---------------------------------------------------------------- the screen

std::string Store::CoinPackSku(int n) { return std::string(IAPManager::kSkuPrefix) + "coinpack" + std::to_string(n); }

// Entry n - 1 belongs to coin pack n. OnEnable walks coinPack and reads this table with the same
// index, so the two must keep the same length.
const std::array<engine::Vec2, 7>& Store::CoinLabelPositions() {
    static const std::array<engine::Vec2, 7> at = {
        {{-91, 15}, {-105, 25}, {-81, 15}, {-56, 15}, {-65, 15}, {-43, 15}, {-42, 16.5f}}};
    return at;
}

void Store::Awake() { instance = this; }

void Store::OnEnable() {
    // Registered under this object and the method name; OnDisable removes it with the same pair,
    // so both sides must use the same name. The callback captures nothing and finds the tiles
    // through StoreShuffle::instance.
    UpdateManager::OnUpdateAction.Add(this, kUpdateMethod, [] {
        PM::FirebaseShowUpsellInStore = 0;
        if (StoreShuffle::instance) StoreShuffle::instance->Shuffle();
    });
    C::isStoreLoaded = true;
    for (std::size_t i = 0; i < coinPack.size(); ++i)
        if (coinPack[i]) coinPack[i]->gameObject().Rect().anchoredPosition = CoinLabelPositions()[i];
    ui::Hide(noAdsText);
    ui::Hide(playOfflineText);
}

void Store::OnDisable() {
    UpdateManager::OnUpdateAction.Remove(this, kUpdateMethod);
    C::isStoreLoaded = false;
}

void Store::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The order matters: setValues reports the opening and fills the pack prices, SelectRandomOffer
// then sets currentOffer, and the offer's picture, price and coins below are read for that choice.
void Store::Start() {
    if (DateMaster* dates = DateMaster::instance) dates->StartRoutine(dates->InitializeDate());
    setValues();
    SelectRandomOffer();
    // Offers count from 1 and pictures from 0. The max keeps an offer of 0 or less at the first
    // picture; without it the subtraction would turn into a huge index. An offer beyond the list
    // leaves the sprite as it was.
    const std::size_t entry = static_cast<std::size_t>(std::max(currentOffer, 1) - 1);
    if (storeRawImage && entry < upsellImages.size()) storeRawImage->sprite = ui::UiSprite(upsellImages[entry]);
    // setValues stored this count for the earlier currentOffer, so it is stored again for the one
    // now selected.
    C::Special_Pack(PM::GetCoinCount(currentOffer));
    if (actual_price) actual_price->text = IAPManager::GetIAPDisplayPrice(PM::GetActualIAPId(currentOffer));
    // With the upsell loaded, the picture comes from the file named after the offer, such as
    // upsell_store_2.upsell for offer 2, instead of the built-in one set above.
    if (PM::UpsellLoaded())
        ShowCachedPicture(
            storeRawImage,
            (engine::Paths::PersistentData() / ("upsell_store_" + std::to_string(currentOffer) + ".upsell")).string(),
            true);
    if (offer_price) offer_price->text = IAPManager::GetIAPDisplayPrice(PM::GetOfferIAPId(currentOffer));
    if (actual_coin_rewarded_iOS) {
        actual_coin_rewarded_iOS->text = C::NumericFormat(PM::GetCoinCount(currentOffer));
        ui::Show(actual_coin_rewarded_iOS);
    }
    ui::Hide(actual_coin_rewarded);
    // The first opening is reported once: the flag becomes 1 right after the event, and later
    // openings skip the block.
    if (C::FTUEOpenStore() != 1) {
        QLNFireBaseEvents::FTUE_Tap("ftue_open_store", "");
        C::FTUEOpenStore(1);
    }
    InitRemoveAdsText();
}

void Store::setValues() {
    if (GameDatas::isMultiplayer() && GameDatas::instance && GameDatas::instance->EventCount.empty())
        GameDatas::instance->EventCount = "0";
    // Holds how the player got here for the open event alone. Further down it becomes "store", the
    // source that purchases from this screen report, so the event has to be logged before that
    // change.
    FireBaseSource =
        StoreScene::MapEntrySource(C::storeAccessed, GameDatas::isMultiplayer(), GameDatas::isSpecialEventMode());
    const char* ev = StoreScene::kOpenEvent;
    GAHelper::LogFireBaseEvent(ev, "content_name", QLNFireBaseEvents::ChapterName(), false);
    GAHelper::LogFireBaseEvent(ev, "level", QLNFireBaseEvents::GetCurrentLevel(), false);
    GAHelper::LogFireBaseEvent(ev, "action", "shown", false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(ev, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    // Of this event's parameters, this is the call that passes true as its last argument. A new
    // parameter belongs before it.
    GAHelper::LogFireBaseEvent(ev, "source", FireBaseSource, true);
    FireBaseSource = "store";
    // Pack numbers run from 1 to 7 and the label arrays from 0, hence the n - 1. The product ids
    // use n itself.
    for (int n = 1; n <= 7; ++n) {
        if (engine::Label* l = coinPack[static_cast<std::size_t>(n - 1)])
            l->text = C::NumericFormat(IAPManager::GetIAPReward(CoinPackSku(n)));
        if (engine::Label* l = LocalizedCoinPack[static_cast<std::size_t>(n - 1)])
            l->text = IAPManager::GetIAPDisplayPrice(CoinPackSku(n));
    }
    if (reward_coin) reward_coin->text = C::NumericFormat(C::StoreWatchVideoRewardCoin());
    C::Special_Pack(PM::GetCoinCount(currentOffer));
    if (specialPack) specialPack->text = std::to_string(C::Special_Pack());
    if (LocalizedSpecialPack) LocalizedSpecialPack->text = IAPManager::GetIAPDisplayPrice("com.quilloran.pmk.offers");
    // From a GracePlay value of 1000 on, the ads are removed without a purchase.
    if (QLNPlayerState::GracePlay() >= 1000) MangeRemoveAds();
}

void Store::SelectRandomOffer() {
    // Despite the method's name there is no random draw here: the offer is the one
    // PromoteUpsellCoinpack returns.
    currentOffer = C::PromoteUpsellCoinpack();
    // A failed shuffle is swallowed so that Start can go on to fill the offer and the no-ads
    // price.
    try {
        if (StoreShuffle::instance) StoreShuffle::instance->Shuffle();
    } catch (...) {
    }
}

void Store::MangeRemoveAds() {
    QLNPlayerState::RemoveAds(1);
    // The flag alone would leave banners already on screen, so they are destroyed as well.
    if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
}

// UpdateInventory calls this again after a purchase, which is how the tile changes from a price to
// the purchased text while the store is open.
void Store::InitRemoveAdsText() {
    if (!LocalizedPrizeRemoveAd) return;
    if (RemoveAdsBought()) LocalizedPrizeRemoveAd->text = TextLocalization::Get("purchasedtext");
    else LocalizedPrizeRemoveAd->text = IAPManager::GetIAPDisplayPrice(kRemoveAdsSku);
}

// ---------------------------------------------------------------- buying

void Store::BuyNoAds() {
    if (RemoveAdsBought()) return;
    // Must be set before buyProduct, which takes the product from here. The 6 passed below selects
    // nothing: buyProduct tells just 10 apart from the other numbers.
    currentOfferId = kRemoveAdsSku;
    C::IAP_VIEW_COUNT(C::IAP_VIEW_COUNT() + 1);
    buyProduct(6);
}

// Number 10 is the special offer, whose product id and coins follow from currentOffer. For other
// numbers the caller must have set currentOfferId first, as the tile handlers do.
void Store::buyProduct(int productid) {
    int coins = 0;
    if (productid == 10) {
        currentOfferId = PM::GetOfferIAPId(currentOffer);
        iAPProduct = IAPManager::GetIAPProductWithSKU(currentOfferId);
        currentOfferCost = iAPProduct ? iAPProduct->StorePrice : "$0.99";
        coins = PM::GetCoinCount(currentOffer);
    } else {
        iAPProduct = IAPManager::GetIAPProductWithSKU(currentOfferId);
        coins = iAPProduct ? iAPProduct->Reward : 0;
    }
    // A product the catalogue does not sell is not bought.
    if (!iAPProduct) {
        engine::Log::Error(std::string(kTag) + "no catalogue entry for \"" + currentOfferId + "\"; not sold");
        return;
    }
    // Replaces the whole list, so nothing of an earlier purchase is left in it. BuyProduct passes
    // it to the purchase as the reward.
    m_rewards = {RewardStruct{CurrencyType::Coin, coins}};
    C::IapCoinToBeAdded = coins;
    // Emptied first so that a product matching none of the cases below does not report the name of
    // the previous purchase.
    internalPackNameForAnalytics.clear();
    engine::Log::Info("currentOfferId: " + currentOfferId + " iAPProduct: " + iAPProduct->SKU);
    // Must stay in the order of pack numbers 1 to 7, the same order in which the scene builds its
    // tiles. Pack 3 gives "steal" and takes its price from the third tile's label.
    static const char* const kNames[] = {"budget",     "bargain",         "steal",     "hot_deal",
                                         "super_sale", "buys_everything", "value_pack"};
    for (int n = 1; n <= 7; ++n)
        if (currentOfferId == CoinPackSku(n)) {
            internalPackNameForAnalytics = kNames[n - 1];
            if (engine::Label* l = LocalizedCoinPack[static_cast<std::size_t>(n - 1)]) currentOfferCost = l->text;
        }
    if (currentOfferId == kRemoveAdsSku) {
        internalPackNameForAnalytics = "ads_free_gameplay";
        if (LocalizedPrizeRemoveAd) currentOfferCost = LocalizedPrizeRemoveAd->text;
    }
    const std::string offers = std::string(IAPManager::kSkuPrefix) + "offers";
    bool offer = currentOfferId == offers;
    // The offer ids are "offers" without a number and "offers2" to "offers6"; there is no
    // "offers1" among them.
    for (int n = 2; n <= 6; ++n) offer = offer || currentOfferId == offers + std::to_string(n);
    if (offer) {
        internalPackNameForAnalytics = "store_special_offer";
        if (LocalizedSpecialPack) currentOfferCost = LocalizedSpecialPack->text;
    }
    // The unlock-all product goes through the same purchase but without the IAPGet event.
    BuyProduct(currentOfferId != kUnlockAllSku, 0);
}

// Looks up the call-out tag's text key in the remote product data and translates it. Without a
// product or a key, the purchase-start event gets "none" and the purchase-result event an empty
// text.
std::string Store::TagText(bool noneWhenEmpty) const {
    const std::string key = iAPProduct ? IAPManager::GetRemoteIAPProduct(iAPProduct->SKU).callOutTag : "";
    if (key.empty()) return noneWhenEmpty ? "none" : "";
    return TextLocalization::Get(key);
}

void Store::BuyProduct(bool fireAnalyticsEvent, int) {
    // Without a network it stops here, before the clicked flag is set or any event is sent.
    if (!C::NetworkAvailable(true)) return;
    engine::Prefs::SetInt("IAP_clicked", 1);
    PurchaseBuilder(currentOfferId)
        .Rewards(m_rewards)
        .Source(FireBaseSource)
        .Placement("legacy_store")
        .Announce([this, fireAnalyticsEvent](const PurchaseRequest& r) {
            if (fireAnalyticsEvent)
                QLNFireBaseEvents::IAPGet(internalPackNameForAnalytics, r.sku, currentOfferCost, r.source,
                                          TagText(true), false, C::storeAccessed);
        })
        .OnSuccess([](bool valid) {
            // Goes through the registered instance and captures nothing, since the answer may come
            // after the store has closed. In that case the report and the refresh are skipped.
            if (instance) instance->UpdateInventory(valid);
        })
        .OnFailure([](std::string error) {
            if (instance) instance->PurchaseFailed(error);
        })
        .Start();
}

// Grants nothing itself, as the rewards were handed to PurchaseBuilder. It reports the result,
// valid or not, and refreshes what a purchase can change: the no-ads price and the tiles.
void Store::UpdateInventory(bool isValid) {
    const int reward = iAPProduct ? iAPProduct->Reward : 0;
    const std::string sku = iAPProduct ? iAPProduct->SKU : currentOfferId;
    QLNFireBaseEvents::IAPBuy(reward, sku, internalPackNameForAnalytics, isValid, currentOfferCost, FireBaseSource,
                              TagText(false), false, C::storeAccessed);
    engine::Log::Info("SKU: " + sku);
    InitRemoveAdsText();
    if (StoreShuffle::instance) StoreShuffle::instance->Shuffle();
}

void Store::PurchaseFailed(const std::string& error) {
    engine::Log::Error("IAP: PurchasedFailed " + error);
    engine::Log::Info("SKU: " + (iAPProduct ? iAPProduct->SKU : currentOfferId));
}

// ---------------------------------------------------------------- free coins and other buttons

void Store::WatchVideoForCoin() {
    // Looks the store up when the video pays, not when it starts. If the store has been closed by
    // then, the callback does nothing.
    auto give = [] {
        if (instance) instance->GiveCoins();
    };
    // Also the data root's reward, which the searching-for-a-video alert attaches to a video it
    // finds later.
    if (GameDatas::instance) GameDatas::instance->OnRewardVideoWatched = give;
    QLNAdHelper::OnRewardedVideoWatched = give;
    QLNAdHelper::ShowRewardedVideo("rv_get_free_coins_video_store", false);
    QLNFireBaseEvents::TapVideoButton("rv_get_free_coins_video_store", CurrencyType::Coin, "store_video");
}

void Store::GiveCoins() {
    GameDatas::video_count_source = "store";
    if (GameDatas::instance) GameDatas::instance->ManageNoAdByVideo();
    // The credit comes before the popup and the save. GameDataManager::SavePlayerData stays last
    // so that it takes in the added coins.
    Wallet::Credit(CurrencyType::Coin, C::StoreWatchVideoRewardCoin(), WalletSource::Video);
    GAHelper::LogFireBaseEvent("unlock_item", "content_name", QLNFireBaseEvents::CONTENTTYPE(), false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent("unlock_item", "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    GAHelper::LogFireBaseEvent("unlock_item", "source_store_coins", C::StoreWatchVideoRewardCoin(), true);
    QLNFireBaseEvents::TotalCoinsEarned("video", C::StoreWatchVideoRewardCoin());
    LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_COIN_ADDED);
    GameDataManager::SavePlayerData();
}

void Store::openSpecialOffers() {
    // The three flags are set before the load, so the popup scene finds them in place when it
    // starts.
    PM::isUpsellPopup = true;
    C::isFloating = false;
    C::IsAutoOffer = false;
    LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
}

void Store::closeStore() {
    if (ScreenPresence::IsPresent(ScreenClass::MainMenuScript) && !C::isStoreLoaded &&
        !ScreenPresence::IsPresent(ScreenClass::PrivacyPolicyScript))
        Installed<Screens>::Get().ShowHubUpsellPopup();
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
}

// ---------------------------------------------------------------- the scene

namespace {

// Anchor and pivot at the top left let a tile be placed by its grid offset: x to the right,
// negative y downwards. At 320 by 300 in steps of 340 by 320, a gap of 20 remains between
// neighbours.
engine::GameObject& Tile(engine::GameObject& parent, const char* name, const char* art = "panel_store_tile") {
    engine::GameObject& t = ui::SlicedPanel(parent, name, {0, 0, 320, 300}, art);
    t.Rect().SetAnchor({0, 1});
    t.Rect().pivot = {0, 1};
    return t;
}

// Returns the label on the button's face, still empty, so the caller can keep it and fill it in
// later. That text need not be a price: the video tile shows its coin reward there.
engine::Label& Price(engine::GameObject& tile, std::function<void()> onClick, const char* art = "button_green") {
    engine::GameObject& face = ui::SlicedPanel(tile, "Buy", {30, 15, 260, 80}, art);
    face.AddComponent<engine::Button>().onClick.AddListener(std::move(onClick));
    return ui::Text(face, "Price", {10, 0, 240, 80}, "", {36, ui::colors::kWhite});
}

}  // namespace

// Creates the two components and stores pointers to the objects they work on; the prices and the
// tile order are filled in when those components run. A tile or label added here stays unused
// until its pointer is handed over.
void BuildLegacyStoreScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Fill(canvas, "Backdrop").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    auto& store = canvas.AddComponent<Store>();
    // Entry 0 is the picture of offer 1.
    store.upsellImages = {"offer_picture_1", "offer_picture_2", "offer_picture_3"};

    engine::GameObject& holder = ui::Place(canvas, "MainHolder", {0, 0, 1080, 1700});
    // Anchored at the top left, so the height StoreShuffle sets later makes the holder grow
    // downwards from a fixed top edge.
    holder.Rect().SetAnchor({0, 1});
    holder.Rect().pivot = {0, 1};
    holder.Rect().anchoredPosition = {30, -180};
    auto& shuffle = holder.AddComponent<StoreShuffle>();
    shuffle.MainHolder = &holder;
    engine::GameObject& offer = ui::SlicedPanel(holder, "SpecialOffer", {0, 0, 1000, 300}, "panel_store_tile_gold");
    offer.Rect().SetAnchor({0, 1});
    offer.Rect().pivot = {0, 1};
    shuffle.special_offer = &offer;
    engine::GameObject& picture = ui::Place(offer, "Picture", {20, 20, 340, 260});
    store.storeRawImage = &picture.AddComponent<engine::Image>();
    store.storeRawImage->preserveAspect = true;
    store.actual_coin_rewarded_iOS = &ui::CurrencyAmount(offer, "Coins", {380, 180, 360, 90}, CurrencyType::Coin, 0);
    store.actual_coin_rewarded = &ui::Text(offer, "CoinsOther", {380, 180, 360, 90}, "");
    // The price before the offer, crossed by a drawn line as wide as the text.
    store.actual_price = &ui::StruckText(offer, "ActualPrice", {760, 190, 220, 70}, "", {36, {0.45f, 0.40f, 0.43f, 1}});
    engine::GameObject& offerBuy = ui::SlicedPanel(offer, "Buy", {740, 40, 240, 100}, "button_green");
    // 10 is the number buyProduct takes for the special offer; it then works out the product id
    // itself, so none is set here.
    offerBuy.AddComponent<engine::Button>().onClick.AddListener([s = &store] { s->buyProduct(10); });
    store.offer_price = &ui::Text(offerBuy, "Price", {10, 0, 220, 100}, "", {40, ui::colors::kWhite});
    store.specialPack = &ui::Text(offer, "SpecialPack", {380, 60, 340, 80}, "", {36, ui::colors::kRoseText});
    store.LocalizedSpecialPack = &ui::Text(offer, "SpecialPackPrice", {380, 20, 340, 50}, "", {30});

    engine::GameObject& packs = holder.CreateChild("OtherPacks");
    packs.Rect().SetAnchor({0, 1});
    packs.Rect().pivot = {0, 1};
    packs.Rect().sizeDelta = {1000, 1300};
    shuffle.otherPacks = &packs;
    // Names and slots run in pack order and must match the names in buyProduct: the nth tile sells
    // coin pack n. Where a tile ends up on screen is decided later by StoreShuffle, not by this
    // order.
    const char* names[] = {"Budget", "Bargain", "Steal", "HotDeal", "SuperSale", "BuysEverything", "ValuePack"};
    engine::GameObject** slots[] = {&shuffle.slot_budget,   &shuffle.slot_bargain,   &shuffle.slot_steal,
                                    &shuffle.slot_hotDeal,  &shuffle.slot_superSale, &shuffle.slot_buyAll,
                                    &shuffle.slot_valuePack};
    for (int n = 1; n <= 7; ++n) {
        engine::GameObject& t = Tile(packs, names[n - 1]);
        *slots[n - 1] = &t;
        ui::Icon(t, "Icon", {95, 150, 130, 130}, "store_coins_" + std::to_string(n));
        engine::GameObject& amount = ui::Place(t, "Amount", {0, 100, 320, 50});
        amount.Rect().SetAnchor({0.5f, 0});
        store.coinPack[static_cast<std::size_t>(n - 1)] = &ui::TextOn(amount, "", {40});
        // Captures n by value so that each tile keeps its own pack number after the loop. The
        // product id is set first because buyProduct reads it.
        store.LocalizedCoinPack[static_cast<std::size_t>(n - 1)] = &Price(t, [s = &store, n] {
            s->currentOfferId = Store::CoinPackSku(n);
            s->buyProduct(n);
        });
    }
    engine::GameObject& video = Tile(packs, "WatchVideo");
    shuffle.slot_watchVideo = &video;
    ui::Icon(video, "Icon", {95, 150, 130, 130}, "icon_video");
    ui::Label(video, "Free", {20, 110, 280, 40}, "store_free_coins", {32, ui::colors::kRoseText});
    store.reward_coin = &Price(
        video, [s = &store] { s->WatchVideoForCoin(); }, "button_purple");
    engine::GameObject& noAds = Tile(packs, "NoAds");
    shuffle.slot_noAds = &noAds;
    ui::Icon(noAds, "Icon", {95, 150, 130, 130}, "store_noads_active");
    store.LocalizedPrizeRemoveAd = &Price(noAds, [s = &store] { s->BuyNoAds(); });
    engine::GameObject& more = Tile(packs, "MoreOffers", "panel_store_tile_gold");
    shuffle.slot_moreOffer = &more;
    ui::Icon(more, "Icon", {95, 150, 130, 130}, "icon_gift");
    engine::GameObject& moreFace = ui::SlicedPanel(more, "Open", {30, 15, 260, 80}, "button_pink");
    moreFace.AddComponent<engine::Button>().onClick.AddListener([s = &store] { s->openSpecialOffers(); });
    ui::Label(moreFace, "Text", {10, 0, 240, 80}, "store_more_offers", {32, ui::colors::kWhite});
    // Nine places in three columns, filled row by row: index 4 gives column 1 and row 1, so x 340
    // and y -320. The index is the place number that the order text assigns.
    for (int i = 0; i < 9; ++i)
        shuffle.allSlotPositions.push_back({static_cast<float>(i % 3) * 340, -static_cast<float>(i / 3) * 320});

    engine::GameObject& bar = ui::SlicedPanel(canvas, "TitleBar", {0, 1780, 1080, 140}, "panel_header");
    ui::IconButton(bar, "Back", {30, 20, 100, 100}, "icon_back").onClick.AddListener([s = &store] { s->closeStore(); });
    ui::Label(bar, "Title", {160, 10, 760, 120}, "store_title", {72, ui::colors::kWhite});
}
