#pragma once
// The earlier design of the store screen: seven coin-pack tiles, a free-coins video tile, a
// remove-ads tile and one promoted upsell offer, placed by StoreShuffle from the order
// string. Nothing in the game opens it (the store buttons open the store scene); its scene
// builder is kept for the screen's own tests.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analytics/RewardStruct.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Scene;
}  // namespace engine
class IAPProduct;

// Shows, places and sizes the older store's tiles by the order string.
class StoreShuffle : public engine::Behaviour {
public:
    static inline StoreShuffle* instance = nullptr;
    std::vector<engine::Vec2> allSlotPositions;
    engine::GameObject *slot_buyAll = nullptr, *slot_valuePack = nullptr, *slot_superSale = nullptr,
                       *slot_hotDeal = nullptr, *slot_steal = nullptr, *slot_bargain = nullptr, *slot_budget = nullptr,
                       *slot_noAds = nullptr, *slot_watchVideo = nullptr, *special_offer = nullptr,
                       *slot_moreOffer = nullptr;
    engine::GameObject *otherPacks = nullptr, *MainHolder = nullptr;
    std::vector<engine::Label*> noAdsTextArray, playOfflineTextArray;
    engine::GameObject* removeAdsText = nullptr;

    void Shuffle();
    void handleNoAdText();
    void Start() override;
    void OnDestroy() override;

private:
    struct Key {
        const char* key;
        engine::GameObject* StoreShuffle::*tile;
        int* position;
    };
    static const std::array<Key, 10>& Keys();
    void Place(const Key& k);
};

class Store : public engine::Behaviour {
public:
    static inline Store* instance = nullptr;
    static inline int currentOffer = 1;
    // Coin pack n's SKU ("com.quilloran.pmk.coinpackN").
    static std::string CoinPackSku(int n);

    std::array<engine::Label*, 7> coinPack{};
    std::array<engine::Label*, 7> LocalizedCoinPack{};
    engine::Label *reward_coin = nullptr, *specialPack = nullptr, *LocalizedSpecialPack = nullptr,
                  *LocalizedPrizeRemoveAd = nullptr, *timerText = nullptr, *actual_price = nullptr,
                  *offer_price = nullptr, *actual_coin_rewarded = nullptr, *actual_coin_rewarded_iOS = nullptr;
    engine::GameObject *noAdsText = nullptr, *playOfflineText = nullptr;
    engine::Image* storeRawImage = nullptr;
    std::vector<std::string> upsellImages;  // built-in upsell pictures by offer number - 1
    std::string currentOfferCost, currentOfferId;
    std::string FireBaseSource = "level_select";
    std::string internalPackNameForAnalytics;
    const IAPProduct* iAPProduct = nullptr;

    void setValues();
    void SelectRandomOffer();
    void WatchVideoForCoin();
    void GiveCoins();
    void openSpecialOffers();
    void BuyNoAds();
    // 10: the promoted upsell offer; any other number buys currentOfferId.
    void buyProduct(int productid);
    void BuyProduct(bool fireAnalyticsEvent, int positionForAnalytics);
    void UpdateInventory(bool isValid);
    void PurchaseFailed(const std::string& error);
    void MangeRemoveAds();
    void closeStore();
    void updateDatabase() {}
    // The coin labels' fixed positions, packs 1 to 7.
    static const std::array<engine::Vec2, 7>& CoinLabelPositions();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitRemoveAdsText();
    std::string TagText(bool noneWhenEmpty) const;
    // What the pack being bought credits (set by buyProduct).
    std::vector<RewardStruct> m_rewards;
};

// The older store screen's scene.
void BuildLegacyStoreScene(engine::Scene& scene);
