#pragma once
// The store: an additive scene over any screen with a scrollable list of up to four
// sections (special offers, coin packs, diamond packs, and ad-free play with the free-video
// tiles), each under its header; it starts purchases for its tiles, credits its rewarded
// videos through the wallet, logs its analytics and closes on its back button.
#include <functional>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "analytics/QLNFireBaseEvents.h"
#include "economy/StoreSlot.h"
#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Scene;
class ScrollView;
}  // namespace engine
class ScrollHeader;
class RemoveAdsSlot;
class AdRemoveOfferMessage;
class IAPProduct;

class StoreScene : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[StoreScene]: ";
    static constexpr const char* kOpenEvent = "open_store";
    static inline StoreScene* Instance = nullptr;

    engine::ScrollView* m_scrollRect = nullptr;
    engine::GameObject* m_content = nullptr;
    std::vector<ScrollHeader*> m_scrollHeaderList;
    engine::GameObject *m_specialOfferParent = nullptr, *m_coinParent = nullptr, *m_diamondParent = nullptr,
                       *m_adsParent = nullptr;
    // The remove-ads line under the list; the list keeps room for it only while it shows.
    AdRemoveOfferMessage* adRemoveOfferMessage = nullptr;
    RemoveAdsSlot* removeAdsIAP = nullptr;
    std::vector<StoreSlot*> m_tempSpawnedStoreSlotList;
    int obtainedRandomCoinsValToClaim = 0;
    int obtainedRandomDiamondsValToClaim = 0;
    int m_specialOffersCount = 0, m_coinPackCount = 0, m_diamondPackCount = 0, m_noAdsCount = 0;
    std::string m_currentProductId, m_currentProductName;
    StoreSlot::Callback m_onPurchaseCallback;
    std::string m_fireBaseSource = "level_select";
    std::string m_packNameForAnalytics;
    std::string m_fireBaseSourceType = "level_select";
    std::string FireBaseSource;
    std::vector<ScrollHeader*> scrollHeaderTempList;

    // Starts buying a tile's product; the callback hears the outcome while the store is open.
    void BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback);
    // Credits one store video (Coin or Diamond).
    void VideoWatched(CurrencyType currencyType);
    void GetRandomCoinValues();
    void GetRandomDiamondValues();
    void GetExistingCoinValue();
    void GetExistingDiamondValue();
    void OnClickBackButton() { OnBackButtonHandler(); }
    void OnBackButtonHandler();
    // The list was scrolled (nothing to do).
    void OnScrollRectValueChanged(engine::Vec2 /*position*/) {}
    void SetActiveHeader(bool active, StoreSlot::Type slotType);
    // The list's lower-left offset from the bottom of the screen (0 reaches the bottom edge).
    float ListBottomOffset() const;

    // Exact classification by SKU, and the analytics pack name ("" when it has none).
    static StoreSlot::Type GetSlotType(const std::string& sku);
    static std::string GetProductName(const std::string& sku);
    // The opener's storeAccessed as the analytics source, by game mode.
    static std::string MapEntrySource(const std::string& storeAccessed, bool multiplayer, bool specialEvents);
    // The pending rewards of a tile's purchase: (Coin, Reward) for a coin pack, (Diamond,
    // Reward) for a diamond pack, (Coin, 0) for anything else.
    static std::vector<RewardStruct> RewardsFor(StoreSlot::Type slotType, const IAPProduct& product);
    // The auto-scroll's position after t seconds of a run from `from` to `to` over inTime
    // seconds (after its first wait); the run ends at `to`.
    static float AutoScrollPosition(float from, float to, float inTime, float t);

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitFirebaseSource();
    void InitSpecialOfferPackSot();
    void InvokeCheckForInternet();
    // While the promotion data is not in yet, looks again every second; its arrival adds
    // the special-offer section to the store already open.
    void InvokeCheckForOffers();
    void InitCurrencySlot();
    void Layout();
    void SetListBottomOffset(float offset);
    void OnPurchaseSuccess(bool isValid);
    void OnPurchaseFailed(const std::string& error);
    void TriggerFirebaseEvent(const IAPProduct& product);
    void TriggerIAPBuyEvent(bool isValid);
    std::string TagText(bool noneWhenEmpty) const;
    engine::Routine AutoScrollContent(float from, float to, float inTime);
    ScreenPresence::Registration m_presence;
};

// The scene builder of "Store".
void BuildStoreScene(engine::Scene& scene);
