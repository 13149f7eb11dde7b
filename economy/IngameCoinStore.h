#pragma once
// The out-of-currency row of an item's buy panel: a few packs of the price's currency to
// buy on the spot, one place of which may instead hold the watch-videos tile that unlocks
// the item and one the use-once tile of a free-video item. IngameCoinStore builds the row;
// CoinPackHandler is one tile and starts its pack's purchase.
#include <optional>
#include <string>

#include "core/LockedItemCurrency.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine
class IAPProduct;
class IngameVideo;

// Where the row is shown, for the video placements and the purchase analytics.
enum class CoinStoreScreen { Styling, BuyTheseItems };

class IngameCoinStore : public engine::Behaviour {
public:
    static constexpr const char* kTag = "[IngameCoinStore:] ";
    engine::GameObject* ingameStorePatch = nullptr;
    engine::GameObject* ingameStoreShoePatch = nullptr;
    engine::GameObject* IAPText = nullptr;
    // Place of the special-offer tile, 1-based.
    static inline int IndexForOffer = 1;

    // Set by the owner before DisplayCoinPack.
    LockedItemCategory lockedItemCategory;
    CoinStoreScreen screen = CoinStoreScreen::Styling;
    bool shoesLayout = false;       // the styling screen's shoes or prop layout
    bool freeVideoItem = false;     // the item is a free-video item (use-once)
    bool multiplayerLevel = false;  // the level is played against an opponent
    // The video panel of the buy panel the row sits on (nothing: the registered one).
    IngameVideo* ingameVideo = nullptr;
    IngameVideo* Video() const;

    // Builds the row from scratch.
    void DisplayCoinPack();

    // The offer's place: 1, or 2 when the watch-videos tile takes the first place.
    static int ComputeIndexForOffer(bool videoUnlockOn, bool underThreshold, int watchVideoButtonPos,
                                    int useOnceSetting);
    enum class Role { Pack, WatchVideos, UseOnce };
    // The role of the tile at 1-based place instanceID.
    static Role RoleFor(int instanceID, bool videoUnlockOn, bool underThreshold, int watchVideoButtonPos,
                        int useOnceSetting, bool freeVideoItem);
    // The rewarded-video placement of a video tile.
    static std::string Placement(Role role, CoinStoreScreen screen, bool specialEvents, bool multiplayerLevel,
                                 CurrencyType currency);
};

class CoinPackHandler : public engine::Behaviour {
public:
    static constexpr float kWidth = 280, kHeight = 320;
    static constexpr float kToastDelay = 0.3f;
    static inline int currentOffer = 1;
    static inline bool m_iapWithVideo = false;
    int instanceID = 0;
    IngameCoinStore* owner = nullptr;
    IAPProduct* iAPProduct = nullptr;
    std::string m_productName, internalPackNameForAnalytics, productPrice;
    IngameCoinStore::Role role = IngameCoinStore::Role::Pack;
    LockedItemCategory lockedItemCategory;
    // The special offer this tile sells in place of its pack (kept for the tile's life).
    std::optional<SpecialOfferHandler::OfferPack> m_specialOfferPack;
    engine::GameObject *callOutTag = nullptr, *moreTag = nullptr, *offTag = nullptr, *useOnceTag = nullptr,
                       *freeVideoTag = nullptr, *m_coinPanel = nullptr, *m_diamondPanel = nullptr,
                       *watchVideoPatch = nullptr, *m_messageAnchor = nullptr;
    engine::Label *callOutTagText = nullptr, *moreTagValue = nullptr, *offTagValue = nullptr, *coinPack = nullptr,
                  *m_diamondText = nullptr, *LocalizedCoinPackPrize = nullptr, *videoCounter = nullptr,
                  *watchVideoText = nullptr;
    // The watch-videos look's discount: the count before it and the percent, in their holder;
    // the caption holder moves down while it shows.
    engine::Label *videoCounterDiscounted = nullptr, *VideoDiscountPercentageText = nullptr;
    engine::GameObject *VideoDiscountPatch = nullptr, *videoTextPaatch = nullptr;
    // The special-offer look: the creative, the offer's coin and diamond lines, its tag and prices.
    engine::Image *ingameOfferRawImage = nullptr, *m_mainPanel = nullptr;
    engine::GameObject *offerPatch = nullptr, *m_so_coinPanel = nullptr, *m_so_diamondPanel = nullptr,
                       *m_tagPatch = nullptr;
    engine::Label *offer_price = nullptr, *actual_price = nullptr, *actual_coin_rewarded = nullptr,
                  *actual_diamond_rewarded = nullptr, *m_tagText = nullptr, *m_tagText_Rich = nullptr;
    engine::Button* btn = nullptr;

    void initCoinPack(const std::string& productName);
    void buyProduct();
    void BuyProductV2();
    // The purchase-start analytics (pack name, the clicked flag, the source, IAPGet).
    void TriggerFirebaseEvent();
    void UpdateInventory(bool isValid);
    std::string GetSource() const;
    // Whether the row just built offers the video unlock (for the purchase sources).
    void TriggerOOCPopupShownEvent();
    // The video hint beside the tile in the styling screen.
    void ToastMessage();
    // The store price of the promoted upsell product, or "$0.99".
    static std::string GetPurchaseCost();
    void OnDisable() override;
    // Builds a tile's objects under parent at (x, y).
    static CoinPackHandler& Build(engine::GameObject& parent, const std::string& name, float x, float y);

private:
    void InitVideoTile();
    void InitSpecialOffer();
};
