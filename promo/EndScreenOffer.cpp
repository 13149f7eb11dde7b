/*
 * Takes a step of the end-screen rotation and turns it into a cross-promotion creative, an offer
 * card or a pack tile. GetCurrentPromotion picks the entry and reaches the panel through its
 * static instance pointer, so Awake must have run by then. The Show methods add widgets to the
 * container, ArrangeRow scales and places them, and Report logs the product as shown. A buy tap
 * first stores the product's id, name and price in members, because the announce step of
 * StartPurchase reads them back for analytics. The upsell buy keeps apart from those members and
 * captures its own values.
 */
#include "promo/EndScreenOffer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/QLNUtility.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ScrollView.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/OfferCard.h"
#include "promo/OfferPackSource.h"
#include "promo/PromotionSlot.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"

using C = QLNGameConstants;
using QLN::Promotions::PromotionData;

namespace {
constexpr const char* kRemoveAds = "com.quilloran.pmk.removeads";
constexpr const char* kSource = "levelend";
// A widget is made smaller to fit the slot (never larger).
float FitScale(const engine::GameObject& content, float w, float h) {
    // The tighter side decides: a 760 by 300 card in a 380 by 300 container gets min(1, 0.5, 1) =
    // 0.5.
    const auto size = content.Rect().sizeDelta;
    return std::min({1.0f, size.x / w, size.y / h});
}
}  // namespace

void EndScreenPromotionSeqHandler::GetCurrentPromotion() {
    auto* rotation = EndScreenPromotionCollection();
    if (!rotation) return;
    // At most one full turn of the rotation per visit, so a rotation of owned remove-ads packs
    // alone ends with nothing shown.
    const std::size_t turn = rotation->promotionSeq.size();
    for (std::size_t step = 0; step < turn; ++step) {
        PromotionData* entry = rotation->GetPromotData();
        if (!entry) return;
        // A cross-promotion entry ends the visit here even when there is no AlsoPlayManager to
        // show it; the step is used up either way.
        if (rotation->currentPromotionType == PromotionData::Type::CrossPromo) {
            if (AlsoPlayManager::instance) AlsoPlayManager::instance->ShowAlsoPlayPromotion(entry->id);
            return;
        }
        // The creative is hidden before the remove-ads test below, so it is also gone when the
        // turn ends with nothing shown.
        if (AlsoPlayManager::instance) AlsoPlayManager::instance->HideAlsoPlayPromotion();
        if (GetSlotType(entry->id) == StoreSlot::Type::SPECIALOFFERS) {
            if (EndScreenOffer::instance) EndScreenOffer::instance->ShowThisSpecialOffer(entry->id);
            return;
        }
        // Only an owned remove-ads pack moves on to the next entry. In a rotation of three, such a
        // pack at the first step leaves two more tries.
        if (entry->id == kRemoveAds && DataObjectHolder::Current().PlayerStateScriptObj.RemoveAdsPurchased == 1)
            continue;
        // Every id that is not a special offer arrives here, including one GetSlotType does not
        // know; that one gets no tile but is still reported as shown.
        if (EndScreenOffer::instance) EndScreenOffer::instance->ShowThisIAPPack(entry->id);
        return;
    }
}

void EndScreenOffer::Awake() { instance = this; }

void EndScreenOffer::OnDestroy() {
    // Cleared only while it still points here, so a panel destroyed after its successor woke does
    // not wipe the successor's pointer.
    if (instance == this) instance = nullptr;
}

void EndScreenOffer::Start() {
    if (startOnFirstFrame) StartPanel();
}

void EndScreenOffer::StartPanel() {
    // The buy paths pass true to get the no-internet popup; opening the panel passes false. The
    // offline branch does not ask the rotation for an entry.
    if (C::NetworkAvailable(false)) EndScreenPromotionSeqHandler::GetCurrentPromotion();
    else if (AlsoPlayManager::instance) AlsoPlayManager::instance->ShowAlsoPlayOffline();
}

int EndScreenOffer::LaidOut() const {
    if (!m_specialOfferContent) return 0;
    int n = 0;
    for (const engine::GameObject* child : m_specialOfferContent->Children())
        if (child->GetComponent<OfferCard>() || child->GetComponent<StoreSlot>()) ++n;
    return n;
}

void EndScreenOffer::Report(const char* action, const char* type, bool withSource, const std::string& productId) {
    // Read once, so the mode, level and content type of a report come from the same moment.
    const PromotionContext c = PromotionContext::Current();
    const char* e = "endscreen_promotions";
    GAHelper::LogFireBaseEvent(e, "action", std::string(action), false);
    GAHelper::LogFireBaseEvent(e, "type", std::string(type), false);
    if (withSource) GAHelper::LogFireBaseEvent(e, "source", std::string(kSource), false);
    GAHelper::LogFireBaseEvent(e, "product_id", productId, false);
    GAHelper::LogFireBaseEvent(e, "content_name", c.contentType, false);
    if (GameDatas::isSpecialEventMode())
        GAHelper::LogFireBaseEvent(e, "spl_event_name", QLNFireBaseEvents::GetSpecialEventName(), false);
    GAHelper::LogFireBaseEvent(e, "content_name", c.modeWord, false);
    GAHelper::LogFireBaseEvent(e, "level_name", c.levelName, false);
    GAHelper::LogFireBaseEvent(e, "level", c.level, true);
}

void EndScreenOffer::BuildOffersArea(engine::GameObject& parent, float x, float y, float w, float h) {
    engine::GameObject& area = ui::SlicedPanel(parent, "Offers", {x, y, w, h}, "panel_rounded");
    engine::GameObject& row = area.CreateChild("Row");
    // With x at 0 in both anchor and pivot, the row's left edge stays put when ArrangeRow widens
    // it, and the extra length is reached by dragging.
    row.Rect().SetAnchor({0, 1});
    row.Rect().pivot = {0, 1};
    // The row needs a size from the start, because the Show methods divide it by the widget's size
    // to find their scale.
    row.Rect().sizeDelta = {w, h};
    auto& scroll = area.AddComponent<engine::ScrollView>();
    scroll.content = &row;
    scroll.horizontal = true;
    scroll.vertical = false;
    area.SetActive(false);
    m_offersArea = &area;
    m_specialOfferContent = &row;
}

void EndScreenOffer::ArrangeRow() {
    if (!m_specialOfferContent) return;
    constexpr float kGap = 16, kInset = 8;
    // Measured on the strip when there is one, since the row itself may already have been widened
    // by an earlier call.
    const engine::Vec2 view = m_offersArea ? m_offersArea->Rect().sizeDelta : m_specialOfferContent->Rect().sizeDelta;
    std::vector<engine::GameObject*> widgets;
    float total = 0;
    for (engine::GameObject* child : m_specialOfferContent->Children())
        if (child->GetComponent<OfferCard>() || child->GetComponent<StoreSlot>()) {
            widgets.push_back(child);
            const auto size = child->Rect().sizeDelta;
            // Fits the height only, leaving 8 units above and below: in a strip 166 high a card of
            // 300 gets 150 / 300 = 0.5. This replaces the scale set when the widget was built.
            const float scale = std::min(1.0f, (view.y - 2 * kInset) / size.y);
            child->Rect().localScale = {scale, scale};
            total += size.x * scale;
        }
    // Must come before the gap sum: size() - 1 is unsigned and would wrap to a huge number for an
    // empty list.
    if (widgets.empty()) return;
    total += kGap * static_cast<float>(widgets.size() - 1);
    // Centred when the row fits the strip; otherwise it starts at the strip's left edge.
    float x = std::max(kInset, (view.x - total) / 2);
    // Two full-size cards in a strip 1000 by 316 need 760 + 16 + 760 = 1536, so x starts at 8 and
    // the second card stands at 784. A single card starts at (1000 - 760) / 2 = 120.
    for (engine::GameObject* w : widgets) {
        const auto size = w->Rect().sizeDelta;
        const float scale = w->Rect().localScale.x;
        w->Rect().anchoredPosition = {x, (view.y - size.y * scale) / 2};
        x += size.x * scale + kGap;
    }
    // Takes back the gap added after the last widget and adds the right inset: for those two cards
    // 1560 - 16 + 8 = 1552. Never narrower than the strip. Without a strip the container's size is
    // the view itself and stays as it is.
    if (m_offersArea) m_specialOfferContent->Rect().sizeDelta = {std::max(view.x, x - kGap + kInset), view.y};
}

namespace {
// Adds a card beside whatever the container already holds; nothing is removed first. The container
// must not be null, which both callers check.
OfferCard& LayOutCard(EndScreenOffer& panel, const promo::OfferPack& pack) {
    engine::GameObject& content = *panel.m_specialOfferContent;
    const auto size = content.Rect().sizeDelta;
    const float kCardScale = FitScale(content, OfferCard::kWidth, OfferCard::kHeight);
    OfferCard& card = BuildOfferCard(content, pack, (size.x - OfferCard::kWidth * kCardScale) / 2,
                                     (size.y - OfferCard::kHeight * kCardScale) / 2);
    card.gameObject().Rect().localScale = {kCardScale, kCardScale};
    // The card keeps a plain pointer to the panel, so it must not outlive it. A card tap passes no
    // callback, so its result is not reported to anyone through m_onPurchaseCallback.
    EndScreenOffer* self = &panel;
    card.onBuy = [self](const std::string& sku) { self->BuySpecialOffer(sku, nullptr); };
    return card;
}
}  // namespace

void EndScreenOffer::SelectOfferSequence() {
    if (!m_specialOfferContent) return;
    // With several matching packs each gets a card, and specialOfferUI ends up pointing to the
    // last one.
    for (const promo::OfferPack& pack : promo::OfferPackSource::GetActiveSpecialOfferPack())
        if (pack.isActive == 1 && pack.ShownOn(promo::OfferScreenType::EndScreen))
            specialOfferUI = &LayOutCard(*this, pack);
    ArrangeRow();
}

// Unlike SelectOfferSequence, this does not ask whether the offer is meant for the end screen;
// being named by the rotation is enough.
void EndScreenOffer::ShowThisSpecialOffer(const std::string& id) {
    if (m_specialOfferContent)
        for (const promo::OfferPack& pack : promo::OfferPackSource::GetActiveSpecialOfferPack())
            if (pack.sku == id && pack.isActive == 1) specialOfferUI = &LayOutCard(*this, pack);
    ArrangeRow();
    Report("shown", "iap", false, id);
}

void EndScreenOffer::ShowThisIAPPack(const std::string& id) {
    if (m_specialOfferContent) {
        const auto size = m_specialOfferContent->Rect().sizeDelta;
        const float kTileScale = FitScale(*m_specialOfferContent, kSlotWidth, kSlotHeight);
        // The tile is centred by its scaled size; ArrangeRow then gives it its final place and
        // scale.
        const float x = (size.x - kSlotWidth * kTileScale) / 2, y = (size.y - kSlotHeight * kTileScale) / 2;
        for (const RemoteIAPProduct& product : IAPManager::GetRemoteIAPProductList) {
            if (product.productId != id) continue;
            if (StoreSlot* slot = BuildPackTile(*m_specialOfferContent, id, product.productName, x, y))
                slot->gameObject().Rect().localScale = {kTileScale, kTileScale};
        }
        ArrangeRow();
    }
    Report("shown", "iap", true, id);
}

// Reads the members left by the latest buy tap, so they must be filled before StartPurchase is
// called.
void EndScreenOffer::TriggerFirebaseEvent() {
    const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(m_currentProductId);
    const std::string tag = remote.callOutTag.empty() ? "none" : TextLocalization::Get(remote.callOutTag);
    QLNFireBaseEvents::IAPGet(m_currentProductName, m_currentProductId, m_productPrice, kSource, tag, false, kSource);
}

void EndScreenOffer::BuySpecialOffer(const std::string& productId, StoreSlot::Callback callback) {
    // Stored before the checks: when the sale is refused below or the network is missing, the
    // callback is kept but not called.
    m_onPurchaseCallback = std::move(callback);
    m_currentProductId = productId;
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    // Both are needed: the catalogue entry gives the SKU to buy, the offer gives the price, name
    // and rewards.
    const auto pack = promo::OfferPackSource::GetOfferPackBySKU(productId);
    if (!product || !pack || !IAPManager::instance) {
        engine::Log::Error(std::string(kTag) + "no catalogue entry or offer for " + productId + "; not sold");
        return;
    }
    m_productPrice = QLNUtility::GetCurrencyWithSymbol(pack->price);
    m_currentProductName = pack->offerName;
    if (!C::NetworkAvailable(true)) return;
    StartPurchase(product->SKU, OfferRewards(*pack), "special_offer");
}

void EndScreenOffer::BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback) {
    m_onPurchaseCallback = std::move(callback);
    m_currentProductId = productId;
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    if (!product || !IAPManager::instance) {
        engine::Log::Error(std::string(kTag) + "no catalogue entry for " + productId + "; not sold");
        return;
    }
    // Zero coins stand for a pack that credits no currency, so remove-ads still goes through with
    // one reward entry. A diamond pack whose Reward is 50 becomes 50 diamonds.
    RewardStruct reward{CurrencyType::Coin, 0};
    if (slotType == StoreSlot::Type::COIN) reward = {CurrencyType::Coin, product->Reward};
    else if (slotType == StoreSlot::Type::DIAMOND) reward = {CurrencyType::Diamond, product->Reward};
    m_currentProductName = IAPManager::GetRemoteIAPProduct(productId).productName;
    // The tapped product's own price (not one left from an earlier tap).
    m_productPrice = IAPManager::GetIAPDisplayPrice(productId);
    if (!C::NetworkAvailable(true)) return;
    StartPurchase(product->SKU, {reward}, "iap");
}

void EndScreenOffer::buyProduct() {
    // The last argument turns off exceptions: malformed text gives a discarded value, which is not
    // an object and ends the method on the next line.
    const auto sequence = nlohmann::json::parse(PromotionsManager::UpsellIAPData, nullptr, false);
    if (!sequence.is_object() || sequence.empty()) return;
    // Entries are keyed by number written as text, so currentOffer 2 looks up "2".
    const auto entry = sequence.find(std::to_string(currentOffer));
    if (entry == sequence.end() || !entry->is_object()) return;
    auto text = [&](const char* key) {
        const auto v = entry->find(key);
        return v != entry->end() && v->is_string() ? v->get<std::string>() : std::string();
    };
    // The key names mislead: the product id used for the catalogue is under "promoted_iap_cost",
    // and the name sent to analytics is under "promoted_iap_id".
    currentOfferId = text("promoted_iap_cost");
    promotedIAPName = text("promoted_iap_id");
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(currentOfferId);
    if (!product || !IAPManager::instance) {
        engine::Log::Error(std::string(kTag) + "no catalogue entry for the upsell product " + currentOfferId);
        return;
    }
    if (!C::NetworkAvailable(true)) return;
    const std::string price = IAPManager::GetIAPDisplayPrice(currentOfferId);
    // Copies for the announce step, which then needs neither the panel nor members that a later
    // tap may have changed.
    const std::string name = promotedIAPName, id = currentOfferId;
    // The coins come from Special_Pack, not from the product's own Reward. No result handlers are
    // set, so a callback stored by an earlier tap is not called.
    PurchaseBuilder(product->SKU)
        .Rewards({RewardStruct{CurrencyType::Coin, C::Special_Pack()}})
        .Source(kSource)
        .Placement("end_screen_upsell")
        .Announce([name, id, price](const PurchaseRequest&) {
            const RemoteIAPProduct remote = IAPManager::GetRemoteIAPProduct(id);
            const std::string tag = remote.callOutTag.empty() ? "none" : TextLocalization::Get(remote.callOutTag);
            QLNFireBaseEvents::IAPGet(name, id, price, kSource, tag, false, kSource);
        })
        .Start();
}

// tapType is kept as a bare pointer until the announce step, so pass a string literal, as both
// callers do.
void EndScreenOffer::StartPurchase(const std::string& sku, std::vector<RewardStruct> rewards, const char* tapType) {
    PurchaseBuilder(sku)
        .Rewards(std::move(rewards))
        .Source(kSource)
        .Placement("end_screen_offer")
        .Announce([this, tapType](const PurchaseRequest& r) {
            // Uses this directly, so the panel has to be alive when the purchase is announced.
            TriggerFirebaseEvent();
            Report("tap", tapType, true, r.sku);
        })
        .OnSuccess([sku](bool) {
            // The result may arrive after the panel is gone, so it is looked up again through
            // instance. The sku belongs to this purchase, while the callback is the one stored by
            // the latest tap.
            if (instance && instance->m_onPurchaseCallback) instance->m_onPurchaseCallback(true, sku);
        })
        .OnFailure([sku](std::string) {
            // The failure text is dropped; the callback learns only that this sku was not bought.
            if (instance && instance->m_onPurchaseCallback) instance->m_onPurchaseCallback(false, sku);
        })
        .Start();
}

void EndScreenOffer::OnLanguageChanged() {
    // Counts calls, not the texts refilled.
    ++redraws;
    for (TextLocalize* text : gameObject().GetComponentsInChildren<TextLocalize>(true)) text->OnLocalize();
}
