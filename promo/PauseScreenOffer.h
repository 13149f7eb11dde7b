#pragma once
// The pause screen's offer: the pause rotation (saved as "PromoSeqData.bin" in the data
// folder, replaced by the remote "pausescreen_promotion_sequence") picks one promotion the
// first time the pause screen opens in a level; an item shows a special offer's card or a
// coin, diamond or remove-ads tile in the offer area, bought there without leaving the level.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "economy/StoreSlot.h"
#include "engine/Component.h"
#include "promo/PromotionData.h"

class OfferCard;
class IAPProduct;
namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class PauseScreenPromotionSeqHandler {
public:
    static constexpr const char* kTag = "[PauseScreenPromotionSeqHandler:] ";
    static constexpr const char* FILE_NAME = "PromoSeqData.bin";
    static constexpr const char* kRemoteKey = "pausescreen_promotion_sequence";
    // The data folder joined with "PromoSeqData.bin" (set when the handler is first used).
    static inline std::string FILE_PATH;
    // The last remote text.
    static inline std::string PauseScreenPromotionData;
    // Calls of GetCurrentPromotion this run.
    static inline int requests = 0;

    // The rotation in use, loaded on first use.
    static QLN::Promotions::PausePromotionSequenceCollection& PauseScreenPromotionCollection();
    // Takes the next promotion and fills the pause offer (once per level, by the pause screen).
    static void GetCurrentPromotion();
    // By what the SKU contains: coinpack, diamondpack, offers; removeads exactly; NONE otherwise.
    static StoreSlot::Type GetSlotType(const std::string& sku);
    // Replaces the rotation from remote text, deletes and rewrites the file; empty or
    // unreadable text: nothing changes.
    static void PopulateFromFirebaseToPauseScreenSO(const std::string& text);
    static void LoadData(QLN::Promotions::PausePromotionSequenceCollection& collection);
    static bool SaveData();
    static bool SaveData(const QLN::Promotions::PausePromotionSequenceCollection& collection);
    // Forgets the rotation (tests: a new run).
    static void ResetForTests();

private:
    static inline std::unique_ptr<QLN::Promotions::PausePromotionSequenceCollection> s_inUse;
};

class PauseScreenOffer : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[PauseScreenOffer: ] ";
    static inline PauseScreenOffer* instance = nullptr;
    // The SKU shown in the offer area; empty until something is shown.
    std::string DisplayOfferPackSku;
    // The container receiving the card or tile.
    engine::GameObject* m_specialOfferContent = nullptr;
    OfferCard* specialOfferUI = nullptr;
    std::string m_currentProductId, m_currentProductName, m_productPrice;
    StoreSlot::Callback m_onPurchaseCallback;
    // The two offer buttons and the picture they show by default (none in the game's layout).
    engine::Image *offerButtonOnline = nullptr, *offerButtonOffline = nullptr;
    std::shared_ptr<engine::Sprite> offerDefaultAndroidImage;
    // The older upsell path: the entry of the promotions manager's upsell sequence it sells
    // (1 from start-up), that entry's SKU and the product it names.
    static inline int currentOffer = 1;
    std::string currentOfferId, promotedIAPName;
    const IAPProduct* iAPProduct = nullptr;

    // Lays out the card of every active pack of that SKU (its screen list not consulted).
    void ShowThisSpecialOffer(const std::string& offerIDToShow);
    // Lays out the tile of every remote product of that SKU by its slot type.
    void ShowThisIAPPack(const std::string& obtainedIAPPackID);
    // Buys a special-offer pack: its rewards are credited by the purchase; offline, the
    // no-internet popup and nothing bought; no catalogue entry or pack: nothing bought.
    void BuySpecialOffer(const std::string& productId, StoreSlot::Callback callback);
    // Buys a pause-screen tile's product (the pack's reward; none for remove-ads).
    static void BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback);
    // Refreshes the card's texts.
    void OnLanguageChanged();
    // The older upsell path: buys entry currentOffer of the upsell sequence (its
    // "promoted_iap_cost" is the SKU; it credits the coins of its "promoted_iap_id"); nothing
    // without the sequence, the entry or its catalogue product; offline, the no-internet popup.
    void buyProduct();
    // The older path's success: its purchase report, with the coin totals for a coin pack.
    void UpdateInventory(bool isValid);
    // Empties the offer area and lays out a card for every active pack offered on the end screen.
    void SelectOfferSequence();
    // Both offer buttons show the default picture.
    void LoadOfferDefaultImage();

    // The offer area under parent at (x, y, w, h), empty.
    static PauseScreenOffer& Create(engine::GameObject& parent, float x, float y, float w, float h);

    void Awake() override;
    void OnDestroy() override;
};
