/*
 * Keeps a rotation of promotions, lays the chosen one out in the pause screen's offer area and
 * sells it. GetCurrentPromotion takes an entry from the rotation in s_inUse, sorts its id with
 * GetSlotType and hands it to the live PauseScreenOffer, which has to exist by then for something
 * to appear. The rotation starts from the built-in asset, the saved file is read over it, and
 * remote text replaces it once it parses. Three purchase paths, BuySpecialOffer, BuyProduct and
 * the older buyProduct, each start a purchase whose success callback runs later and reaches the
 * offer area through the static instance.
 */
#include "promo/PauseScreenOffer.h"

#include <algorithm>
#include <filesystem>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "core/Resources.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "engine/ui/Image.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/OfferCard.h"
#include "promo/OfferPackSource.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

using QLN::Promotions::PausePromotionSequenceCollection;
using QLN::Promotions::PromotionData;
using C = QLNGameConstants;

namespace {

// Prefers the text GameDatas already holds and reads the resource itself only while no GameDatas
// exists. A missing resource becomes an empty string.
std::string BuiltInPauseRotationText() {
    if (GameDatas::instance) return GameDatas::instance->PauseScreen_Promo_data_android.text;
    return LoadTextResource("DataRoot/PauseScreen_Promo_data_android").value_or("");
}

// These two answers are functions and cannot come from the JSON, so every new collection has to be
// wired before it is put to use, as the first load and the remote replacement both do. Being
// functions, they are asked when the collection needs them, not fixed at load time.
void Wire(PausePromotionSequenceCollection& c) {
    c.networkAvailable = [] { return C::NetworkAvailable(false); };
    c.offlineProductId = [] { return C::PauseScreenIAP_Offline; };
}

// The analytics source of the pause screen's purchases.
constexpr const char* kSource = "pause";

// An empty call-out tag is handed back as it is, so only a real key goes to the localisation.
// Announcements turn the empty result into "none"; the purchase reports pass it on unchanged.
std::string TagText(const std::string& sku) {
    const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(sku);
    return remote.callOutTag.empty() ? "" : TextLocalization::Get(remote.callOutTag);
}

}  // namespace

// --- the rotation ---

PausePromotionSequenceCollection& PauseScreenPromotionSeqHandler::PauseScreenPromotionCollection() {
    // Everything inside runs once for each life of s_inUse. FILE_PATH comes first because LoadData
    // and SaveData read it.
    if (!s_inUse) {
        FILE_PATH = (engine::Paths::PersistentData() / FILE_NAME).string();
        s_inUse = std::make_unique<PausePromotionSequenceCollection>();
        // A missing asset is passed over and a refused one is logged; in both cases the load goes
        // on to the saved file or the built-in text.
        if (const auto asset = LoadTextResource(QLN::Promotions::PauseScreenPromotionSequenceSO::ASSETSPATH)) {
            std::string error;
            if (!s_inUse->OverwriteFromJson(*asset, &error))
                engine::Log::Error(std::string("QLN_ERROR: ") + kTag + "the built-in rotation asset: " + error);
        }
        Wire(*s_inUse);
        LoadData(*s_inUse);
    }
    // The reference holds only until PopulateFromFirebaseToPauseScreenSO replaces the collection
    // or ResetForTests drops it, so ask for it anew instead of keeping it.
    return *s_inUse;
}

// Only a saved file that parses counts as loaded. An absent, empty or refused file leads to the
// defaults, which are then written out.
void PauseScreenPromotionSeqHandler::LoadData(PausePromotionSequenceCollection& collection) {
    bool loaded = false;
    std::error_code ec;
    // With the error_code form a file system error does not throw and reads as "no file".
    if (std::filesystem::exists(FILE_PATH, ec)) {
        const std::string saved = C::GetSavedData(FILE_PATH);
        std::string error;
        if (!saved.empty()) {
            loaded = collection.OverwriteFromJson(saved, &error);
            // The refused file is handed over before SaveData below writes to the same path; the
            // other way round its contents would already be gone.
            if (!loaded) engine::KeepAsideBroken(FILE_PATH, "not a promotion rotation: " + error);
        }
    }
    if (!loaded) {
        // Only a collection still without entries takes the built-in text; one filled from the
        // asset keeps its own sequence.
        if (collection.promotionSeq.empty()) {
            std::string error;
            if (!collection.OverwriteFromJson(BuiltInPauseRotationText(), &error))
                engine::Log::Error(std::string("QLN_ERROR: ") + kTag + "the built-in rotation text: " + error);
        }
        // Uses the overload that takes the collection, so the first load does not go back through
        // the accessor that called it.
        SaveData(collection);
    }
}

// Going through the accessor makes sure the rotation is loaded and FILE_PATH is set before the
// write.
bool PauseScreenPromotionSeqHandler::SaveData() { return SaveData(PauseScreenPromotionCollection()); }

bool PauseScreenPromotionSeqHandler::SaveData(const PausePromotionSequenceCollection& collection) {
    engine::Log::Info("SaveData PATH: " + FILE_PATH);
    // FILE_PATH is empty before first use and after ResetForTests; then nothing is written and the
    // result is false.
    return !FILE_PATH.empty() && C::SaveData(FILE_PATH, collection.ToJson());
}

// Parses into a separate collection and swaps it in only on success, so a refused text touches
// neither the rotation in use nor its file.
void PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(const std::string& text) {
    if (text.empty()) return;
    PauseScreenPromotionCollection();  // FILE_PATH and the first load
    auto next = std::make_unique<PausePromotionSequenceCollection>();
    std::string error;
    if (!next->OverwriteFromJson(text, &error)) {
        engine::Log::Error(std::string("QLN_ERROR: ") + kTag + "remote rotation refused: " + error);
        return;
    }
    Wire(*next);
    s_inUse = std::move(next);
    // With the old file deleted first, a write that fails leaves no file instead of the replaced
    // rotation, and the next start falls back on the built-in data.
    C::DeleteFile(FILE_PATH);
    SaveData(*s_inUse);
}

// The first three tests match anywhere in the SKU, so "com.quilloran.pmk.coinpack2" gives COIN,
// while "com.quilloran.pmk.removeads2" gives NONE because remove-ads needs the whole string. For
// GetCurrentPromotion only SPECIALOFFERS makes a difference; the other types are all shown as an
// IAP pack.
StoreSlot::Type PauseScreenPromotionSeqHandler::GetSlotType(const std::string& sku) {
    if (sku.find("com.quilloran.pmk.coinpack") != std::string::npos) return StoreSlot::Type::COIN;
    if (sku.find("com.quilloran.pmk.diamondpack") != std::string::npos) return StoreSlot::Type::DIAMOND;
    if (sku.find("com.quilloran.pmk.offers") != std::string::npos) return StoreSlot::Type::SPECIALOFFERS;
    if (sku == "com.quilloran.pmk.removeads") return StoreSlot::Type::NOADS;
    return StoreSlot::Type::NONE;
}

void PauseScreenPromotionSeqHandler::GetCurrentPromotion() {
    // Counted before the exits below, so a call that shows nothing counts too.
    ++requests;
    PausePromotionSequenceCollection& rotation = PauseScreenPromotionCollection();
    PromotionData* entry = rotation.GetPromoData();
    // The type is read after GetPromoData has run, so keep this order. An entry of another type
    // than Item ends here with nothing laid out.
    if (!entry || rotation.currentPromotionType != PromotionData::Type::Item) return;
    const std::string id = entry->id;
    engine::Log::Info(std::string(kTag) + "GetCurrentPromotion " + entry->ToString());
    // Tested only now, so an entry is taken from the rotation even when no offer area is alive to
    // show it.
    if (!PauseScreenOffer::instance) return;
    if (GetSlotType(id) == StoreSlot::Type::SPECIALOFFERS) PauseScreenOffer::instance->ShowThisSpecialOffer(id);
    else PauseScreenOffer::instance->ShowThisIAPPack(id);
}

// Clears the path along with the rotation, so the next use works it out again from the data
// folder. The saved file itself stays.
void PauseScreenPromotionSeqHandler::ResetForTests() {
    s_inUse.reset();
    FILE_PATH.clear();
    PauseScreenPromotionData.clear();
    requests = 0;
}

// --- the offer area ---

void PauseScreenOffer::Awake() { instance = this; }

void PauseScreenOffer::OnDestroy() {
    // A newer offer area may have taken the place already; destroying the older one must not
    // unregister it.
    if (instance == this) instance = nullptr;
}

// Records the SKU first, so DisplayOfferPackSku tells what was asked for even when there is no
// area or no matching pack. The search does not stop at a match, and specialOfferUI ends up
// pointing to the last card laid out.
void PauseScreenOffer::ShowThisSpecialOffer(const std::string& offerIDToShow) {
    DisplayOfferPackSku = offerIDToShow;
    if (!m_specialOfferContent) return;
    for (const promo::OfferPack& pack : promo::OfferPackSource::GetActiveSpecialOfferPack()) {
        if (pack.sku != offerIDToShow || pack.isActive != 1) continue;
        const auto& r = m_specialOfferContent->Rect();
        // Half of the leftover space on each axis centres the card: an area 100 wider than the
        // card puts it at x = 50. A narrower area gives a negative offset, and the card sticks out
        // equally on both sides.
        OfferCard& card = BuildOfferCard(*m_specialOfferContent, pack, (r.sizeDelta.x - OfferCard::kWidth) / 2,
                                         (r.sizeDelta.y - OfferCard::kHeight) / 2);
        // The lambda holds a plain this, so the card must not outlive the offer that laid it out.
        // The nullptr means that nobody is told of the outcome.
        card.onBuy = [this](const std::string& sku) { BuySpecialOffer(sku, nullptr); };
        specialOfferUI = &card;
    }
}

// Searches the remote product list because the tile takes its name from there; an id absent from
// it leaves the area as it was.
void PauseScreenOffer::ShowThisIAPPack(const std::string& obtainedIAPPackID) {
    DisplayOfferPackSku = obtainedIAPPackID;
    if (!m_specialOfferContent) return;
    for (const RemoteIAPProduct& product : IAPManager::GetRemoteIAPProductList) {
        if (product.productId != obtainedIAPPackID) continue;
        // The store's tile, made smaller when the area is (never larger), in the area's middle.
        const auto size = m_specialOfferContent->Rect().sizeDelta;
        // The smallest of the three keeps the proportions and fits both sides. In an area of half
        // the tile's width and its full height they are 1, 0.5 and 1, so the scale is 0.5; in a
        // larger area 1 wins.
        const float scale = std::min({1.0f, size.x / kSlotWidth, size.y / kSlotHeight});
        // The offsets use the scaled size because the tile is shrunk only after it is placed: at
        // scale 0.5 in an area of half its width nothing is left over and x is 0.
        if (StoreSlot* tile = BuildPackTile(*m_specialOfferContent, obtainedIAPPackID, product.productName,
                                            (size.x - kSlotWidth * scale) / 2, (size.y - kSlotHeight * scale) / 2))
            tile->gameObject().Rect().localScale = {scale, scale};
    }
}

// Callback, product id, price and name go into members because the purchase ends later and its
// callbacks read them from there. A return before the purchase starts leaves the callback
// uncalled.
void PauseScreenOffer::BuySpecialOffer(const std::string& productId, StoreSlot::Callback callback) {
    m_onPurchaseCallback = std::move(callback);
    m_currentProductId = productId;
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    const auto pack = promo::OfferPackSource::GetOfferPackBySKU(productId);
    // Both are needed: the catalogue entry gives the SKU to buy, the pack gives the price, the
    // name and the rewards.
    if (!product || !pack || !IAPManager::instance) {
        engine::Log::Error(std::string(DEBUG_TAG) + "no catalogue entry or offer for " + productId + "; not sold");
        return;
    }
    m_productPrice = QLNUtility::GetCurrencyWithSymbol(pack->price);
    m_currentProductName = pack->offerName;
    if (!C::NetworkAvailable(true)) return;
    // Tag and SKU are copied so that the callbacks own their values and need not go back to the
    // catalogue entry.
    const std::string tag = TagText(productId);
    const std::string sku = product->SKU;
    PurchaseBuilder(sku)
        .Rewards(OfferRewards(*pack))
        .Source(kSource)
        .Placement("pause_offer")
        .Announce([this, productId, tag](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(m_currentProductName, productId, m_productPrice, r.source,
                                      tag.empty() ? "none" : tag, false, r.source);
        })
        .OnSuccess([sku, tag](bool isValid) {
            engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchaseSuccess: SKU:" + sku);
            // The offer area may be gone when the purchase ends, so it is looked up here and not
            // captured. Without it the callback is skipped and name and price are reported empty,
            // but the coin totals and the purchase report still go out.
            PauseScreenOffer* self = instance;
            if (self && self->m_onPurchaseCallback) self->m_onPurchaseCallback(true, sku);
            if (IAPManager::GetCurrencyTypeBySKU(sku) == CurrencyType::Coin) {
                QLNFireBaseEvents::TotalCoinsEarned("iap_packs", IAPManager::GetIAPReward(sku));
                GAHelper::UserProperty("total_coins_earned", IAPManager::GetIAPReward(sku));
                GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
            }
            QLNFireBaseEvents::IAPBuy(IAPManager::GetIAPReward(sku), sku, self ? self->m_currentProductName : "",
                                      isValid, self ? self->m_productPrice : "", kSource, tag, false, kSource);
        })
        .OnFailure([sku](std::string error) {
            engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchasedFailed: SKU:" + sku + " Error:" + error);
            if (instance && instance->m_onPurchaseCallback) instance->m_onPurchaseCallback(false, sku);
        })
        .Start();
}

// Static, so a tile can be sold with no offer area alive: callback, SKU and name travel inside the
// lambdas, and the members are filled only when an instance exists.
void PauseScreenOffer::BuyProduct(const std::string& productId, StoreSlot::Type slotType,
                                  StoreSlot::Callback callback) {
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    if (!product || !IAPManager::instance) {
        engine::Log::Error(std::string(DEBUG_TAG) + "no catalogue entry for " + productId + "; not sold");
        return;
    }
    // One reward is passed in every case, its currency chosen by the slot type and not by the SKU.
    // Types other than COIN and DIAMOND get 0 coins, which adds nothing to the balance.
    std::vector<RewardStruct> rewards(1);
    if (slotType == StoreSlot::Type::COIN) rewards[0] = {CurrencyType::Coin, product->Reward};
    else if (slotType == StoreSlot::Type::DIAMOND) rewards[0] = {CurrencyType::Diamond, product->Reward};
    else rewards[0] = {CurrencyType::Coin, 0};
    const std::string name = IAPManager::GetRemoteIAPProduct(productId).productName;
    if (instance) {
        instance->m_onPurchaseCallback = callback;
        instance->m_currentProductId = productId;
        instance->m_currentProductName = name;
    }
    if (!C::NetworkAvailable(true)) return;
    const std::string sku = product->SKU;
    PurchaseBuilder(sku)
        .Rewards(std::move(rewards))
        .Source(kSource)
        .Placement("pause_offer")
        .Announce([name](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(name, r.sku, IAPManager::GetIAPDisplayPrice(r.sku), r.source, "none", false,
                                      "ingame");
        })
        .OnSuccess([callback, sku, name](bool isValid) {
            engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchaseSuccess: SKU:" + sku +
                              " isValid:" + (isValid ? "True" : "False"));
            // The captured callback is used, not m_onPurchaseCallback, so a later purchase that
            // overwrites the member cannot redirect this one's answer.
            if (callback) callback(true, sku);
            QLNFireBaseEvents::IAPBuy(IAPManager::GetIAPReward(sku), sku, name, isValid,
                                      instance ? instance->m_productPrice : "", kSource, TagText(sku), false, "ingame");
        })
        .OnFailure([callback, sku](std::string error) {
            engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchasedFailed: SKU:" + sku + " Error:" + error);
            if (callback) callback(false, sku);
        })
        .Start();
}

// --- the older upsell path ---

namespace {

// A text field of an entry of the older upsell sequence; "" when the sequence, the entry or the
// field is missing.
std::string UpsellField(int entry, const char* field) {
    const nlohmann::json& seq = PromotionsManager::UpsellSequence;
    const std::string key = std::to_string(entry);
    // The contains test has to come before seq[key]: on a const nlohmann::json, operator[] with a
    // missing key is undefined. Entry 1 is looked up under the text "1".
    if (!seq.is_object() || !seq.contains(key) || !seq[key].is_object()) return "";
    const nlohmann::json& e = seq[key];
    return e.contains(field) && e[field].is_string() ? e[field].get<std::string>() : "";
}

// The older path's analytics source, by the game mode.
std::string OlderPathSource() {
    // Tested before multiplayer, so a game that is both is reported as a special event.
    if (GameDatas::isSpecialEventMode()) return "sevent_pausescreen_sploffr";
    if (GameDatas::isMultiplayer()) return "se_pausescreen_sploffr";
    return "sd_pausescreen_sploffr";
}

}  // namespace

void PauseScreenOffer::buyProduct() {
    // The fields are read again on each call, so a changed currentOffer or sequence takes effect;
    // UpdateInventory relies on the two texts when the purchase ends. A null product stands for an
    // empty field as well as for a SKU the catalogue lacks.
    currentOfferId = UpsellField(currentOffer, "promoted_iap_cost");
    promotedIAPName = UpsellField(currentOffer, "promoted_iap_id");
    iAPProduct = currentOfferId.empty() ? nullptr : IAPManager::GetIAPProductWithSKU(currentOfferId);
    if (!iAPProduct || !IAPManager::instance) {
        engine::Log::Error(std::string(DEBUG_TAG) + "the upsell entry " + std::to_string(currentOffer) +
                           " names no product on sale (\"" + currentOfferId + "\"); not sold");
        return;
    }
    if (!C::NetworkAvailable(true)) return;
    const std::string sku = iAPProduct->SKU, name = promotedIAPName;
    const std::string tag = TagText(sku);
    // What the entry sells: the coins of the product it names.
    PurchaseBuilder(sku)
        .Rewards({{CurrencyType::Coin, PromotionsManager::GetCoinCount(currentOffer)}})
        .Source(kSource)
        .Placement("pause_offer")
        .Announce([name, tag](const PurchaseRequest& r) {
            QLNFireBaseEvents::IAPGet(name, r.sku, IAPManager::GetIAPDisplayPrice(r.sku), kSource,
                                      tag.empty() ? "none" : tag, false, "ingame");
        })
        .OnSuccess([](bool isValid) {
            // The report is built from members, so it needs a live offer area; without one this
            // callback does nothing.
            if (instance) instance->UpdateInventory(isValid);
        })
        .OnFailure([sku](std::string error) {
            engine::Log::Info(std::string(DEBUG_TAG) + "OnPurchasedFailed: SKU:" + sku + " Error:" + error);
        })
        .Start();
}

// Credits nothing, whatever its name suggests: the coins come from the rewards given in
// buyProduct, and this only reports them. It reads currentOfferId and promotedIAPName, so
// buyProduct must have filled them on this instance.
void PauseScreenOffer::UpdateInventory(bool isValid) {
    const std::string sku = currentOfferId;
    const int reward = IAPManager::GetIAPReward(sku);
    if (IAPManager::GetCurrencyTypeBySKU(sku) == CurrencyType::Coin) {
        QLNFireBaseEvents::TotalCoinsEarned("iap_packs", reward);
        GAHelper::UserProperty("total_coins_earned", reward);
        GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    }
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(sku);
    QLNFireBaseEvents::IAPBuy(reward, sku, promotedIAPName, isValid, product ? product->StorePrice : "",
                              OlderPathSource(), TagText(sku), false, "ingame");
}

void PauseScreenOffer::SelectOfferSequence() {
    if (!m_specialOfferContent) return;
    // Loops over a copy of the child list, since destroying children may change the list being
    // walked.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(m_specialOfferContent->Children()))
        engine::GameObject::Destroy(child);
    // May point to a card just destroyed; left set, the next OnLanguageChanged would use it.
    specialOfferUI = nullptr;
    const auto& r = m_specialOfferContent->Rect();
    for (const promo::OfferPack& pack : promo::OfferPackSource::GetActiveSpecialOfferPack()) {
        if (!pack.ShownOn(promo::OfferScreenType::EndScreen)) continue;
        OfferCard& card = BuildOfferCard(*m_specialOfferContent, pack, (r.sizeDelta.x - OfferCard::kWidth) / 2,
                                         (r.sizeDelta.y - OfferCard::kHeight) / 2);
        card.onBuy = [this](const std::string& sku) { BuySpecialOffer(sku, nullptr); };
        specialOfferUI = &card;
    }
}

void PauseScreenOffer::LoadOfferDefaultImage() {
    // Both buttons share the one sprite, and a layout without them makes this a no-op.
    for (engine::Image* button : {offerButtonOnline, offerButtonOffline})
        if (button) button->sprite = offerDefaultAndroidImage;
}

void PauseScreenOffer::OnLanguageChanged() {
    if (specialOfferUI) specialOfferUI->OnLanguageChanged();
}

PauseScreenOffer& PauseScreenOffer::Create(engine::GameObject& parent, float x, float y, float w, float h) {
    auto& area = ui::Place(parent, "PauseScreenOffer", {x, y, w, h});
    auto& offer = area.AddComponent<PauseScreenOffer>();
    // Set here as well as in Awake, so the offer can be reached as soon as Create returns,
    // whenever Awake runs. The content fills the whole area, and its size is what cards and tiles
    // are centred in.
    instance = &offer;
    offer.m_specialOfferContent = &ui::Place(area, "Content", {0, 0, w, h});
    return offer;
}
