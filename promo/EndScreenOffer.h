#pragma once
// The result screen's offer panel: on the screen's first frame it takes the next step of
// the end-screen rotation and shows it: a sister game's creative in the promotion slot, a
// special offer's card, or a coin, diamond or remove-ads pack tile; its buy buttons start the
// store's purchase with the rewards that purchase credits. At most one full turn of the
// rotation is taken per visit (an owned remove-ads pack is passed over), then nothing shows.
#include <string>
#include <vector>

#include "analytics/RewardStruct.h"
#include "economy/StoreSlot.h"
#include "engine/Component.h"

class OfferCard;
namespace engine {
class GameObject;
}

class EndScreenOffer : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[EndScreenOffer:] ";
    static inline EndScreenOffer* instance = nullptr;
    // The upsell entry ("1", "2", ...) the upsell buy sells.
    static inline int currentOffer = 1;
    // The container receiving cards and tiles (the promotion slot's area).
    engine::GameObject* m_specialOfferContent = nullptr;
    // What is shown while offers are laid out: the strip holding the container, over its own
    // backdrop (null: the container alone).
    engine::GameObject* m_offersArea = nullptr;
    OfferCard* specialOfferUI = nullptr;
    std::string m_currentProductId, m_currentProductName, m_productPrice;
    // The upsell buy's product and its analytics name.
    std::string currentOfferId, promotedIAPName;
    StoreSlot::Callback m_onPurchaseCallback;
    // Redraws made so far (tests read it).
    int redraws = 0;
    // The panel starts on its first frame (the result screen's builder may turn it off).
    bool startOnFirstFrame = true;

    // Online: GetCurrentPromotion; offline: the slot's built-in creative.
    void StartPanel();
    // Lays out every active special offer meant for the end screen.
    void SelectOfferSequence();
    // Lays out the active offer of that product id (reported as shown even when none matches).
    void ShowThisSpecialOffer(const std::string& id);
    // Lays out the pack tile of that product id (reported as shown even when none matches).
    void ShowThisIAPPack(const std::string& id);
    // Buy taps: the offer's rewards (cut toward zero), or the pack's reward (none for
    // remove-ads); offline the no-internet popup and nothing bought.
    void BuySpecialOffer(const std::string& productId, StoreSlot::Callback callback);
    void BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback);
    // The upsell buy: the product of upsell entry currentOffer ("promoted_iap_cost") for the
    // special pack's coins; nothing without upsell data, offline the no-internet popup.
    void buyProduct();
    // Refills every localised text of the panel in the current language.
    void OnLanguageChanged();
    // The widgets laid out this visit (tests read them).
    int LaidOut() const;
    engine::GameObject* OffersArea() const { return m_offersArea ? m_offersArea : m_specialOfferContent; }
    // Builds the offers' strip under parent at (x, y, w, h): a backdrop that clips a row of
    // widgets, side by side at the strip's height and dragged sideways when wider than it;
    // the row becomes the container. Hidden until the slot shows offers.
    void BuildOffersArea(engine::GameObject& parent, float x, float y, float w, float h);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Puts the container's widgets side by side, centred when they fit.
    void ArrangeRow();
    void TriggerFirebaseEvent();
    // Starts the purchase of a buy tap, sold with the end screen's source ("levelend") and
    // reported as a tap of tapType ("iap", "special_offer").
    void StartPurchase(const std::string& sku, std::vector<RewardStruct> rewards, const char* tapType);
    void Report(const char* action, const char* type, bool withSource, const std::string& productId);
};
