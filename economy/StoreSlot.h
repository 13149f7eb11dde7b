#pragma once
// The tiles of a store list: the base StoreSlot (a product's SKU and kind, and a tap on its
// buy button routed to the open selling screen), the coin and diamond packs filled from the
// catalogue and the remote product list, the remove-ads tile, and the watch-a-video tile of
// the store's free coins and diamonds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Sprite;
}  // namespace engine

class StoreSlot : public engine::Behaviour {
public:
    enum class Type : int32_t { NONE = 0, COIN = 1, DIAMOND = 2, NOADS = 3, SPECIALOFFERS = 4, WATCHVIDEO = 5 };
    using Callback = std::function<void(bool success, std::string productID)>;

    Type slotType = Type::NONE;
    std::string productId;
    const std::string& ProductId() const { return productId; }
    Type SlotType() const { return slotType; }

    // Stores both, then fills the tile.
    void InitSlot(const std::string& id, Type type);
    virtual void InitSlot() {}
    // The buy button's tap: the store, else the result screen's offer, else the pause offer
    // (ScreenOffers), else nothing.
    virtual void OnClickBuyProduct();
    virtual void OnPurchaseCallback(bool success, const std::string& productID);
    // By what the SKU contains: coinpack, diamondpack, offers, removeads; NONE otherwise.
    static Type GetSlotTypeByProductName(const std::string& sku);
};

// The tag a discount shows: none without a discount text, the "off" badge for "offtext",
// the "more" badge for every other key.
enum class DiscountBadge { None, Off, More };
DiscountBadge BadgeFor(const std::string& localizedKey, const std::string& discount);

// A coin or a diamond pack tile.
class CurrencySlot : public StoreSlot {
public:
    explicit CurrencySlot(CurrencyType currency) : m_currency(currency) {}
    engine::GameObject *callOutTag = nullptr, *moreTag = nullptr, *offTag = nullptr;
    engine::Label *callOutTagText = nullptr, *moreTagValue = nullptr, *moreTagText = nullptr, *offTagValue = nullptr,
                  *offTagText = nullptr, *m_priceText = nullptr, *m_valueText = nullptr;
    engine::Image *m_image = nullptr, *panelImg = nullptr;

    using StoreSlot::InitSlot;
    // With the remote frame wanted, the frame picture (decoded on a worker) replaces the
    // tile's panel once its pixels are in.
    void InitSlot() override;
    void Update() override;
    // Pack N's icon is entry N - 1 (0 for an id outside the ten packs of the currency).
    static int IconIndex(const std::string& productId, CurrencyType currency);
    // The icon art of entry index ("store_coins_1" ...).
    static std::string IconArt(CurrencyType currency, int index);
    // The remote frame picture is wanted: the first field of iapFrame is "1" and isFrame is 1.
    static bool FrameWanted(const std::string& iapFrameSetting, int isFrame);
    // The frame picture's path when it is a file inside the data folder; empty otherwise.
    static std::string AllowedFramePath(const std::string& path);

private:
    // Puts the frame picture in once its decode has ended.
    void ShowFrameWhenDecoded();
    CurrencyType m_currency;
    std::shared_ptr<engine::Sprite> m_frameDecoding;  // the frame picture until its pixels are in
};

class CoinSlot : public CurrencySlot {
public:
    CoinSlot() : CurrencySlot(CurrencyType::Coin) {}
};

class DiamondSlot : public CurrencySlot {
public:
    DiamondSlot() : CurrencySlot(CurrencyType::Diamond) {}
};

class RemoveAdsSlot : public StoreSlot {
public:
    engine::Label* m_priceText = nullptr;
    engine::Button* m_purchaseButton = nullptr;
    engine::Image *TextHolder = nullptr, *adIcon = nullptr;
    using StoreSlot::InitSlot;
    void InitSlot() override;
    // Bought: the button off, "purchasedtext" in grey; else the price.
    void UpdatePurchaseState();
    void OnPurchaseCallback(bool success, const std::string& productID) override;
};

// The store's free coins or diamonds for a rewarded video. With the timed perks off every
// completed video pays the fixed amount; with them on the slot belongs to its perk: it can be
// used while the perk is available, needs BridalPerksVideoCount videos (counting down on the
// slot) and then pays the drawn perk amount, after which the perk's interval starts.
class WatchVideoSlot : public StoreSlot {
public:
    static constexpr const char* kCoinPlacement = "rv_get_free_coins_video_store";
    static constexpr const char* kDiamondPlacement = "rv_get_free_diamonds_store";
    static constexpr const char* kCoinCountKey = "VideoCountForCoins";
    static constexpr const char* kDiamondCountKey = "VideoCountForDiamonds";
    CurrencyType currencyType = CurrencyType::Coin;
    CurrencyType CurrencyType_() const { return currencyType; }
    engine::Label* m_valueText = nullptr;
    engine::Image* m_currencyImage = nullptr;
    engine::GameObject *m_coinGlow = nullptr, *m_diamondGlow = nullptr;
    engine::Label* m_freeText = nullptr;
    std::string m_currencyIcon_Active[2] = {"icon_coin", "icon_diamond"};
    std::string m_currencyIcon_InActive[2] = {"icon_coin_grey", "icon_diamond_grey"};
    int videoCount = 2;

    void InitWatchVideoSlot(Type type, CurrencyType currency);
    using StoreSlot::InitSlot;
    void InitSlot() override;
    void OnClickBuyProduct() override;
    // A completed video: counts it, and pays once enough were watched.
    void CheckForCounter();
    // Draws the next perk amount when the counter has run out, else reloads the current one.
    void GetValueAfterTimerIsOver();
    void DisplayTextWithCounter();
    const std::string& GetIcon() const { return m_currencyIcon_Active[currencyType == CurrencyType::Diamond ? 1 : 0]; }
    const char* CountKey() const { return currencyType == CurrencyType::Diamond ? kDiamondCountKey : kCoinCountKey; }

private:
    void OnVideoWatchedCallback();
};

// Builds the tiles' objects under parent at (x, y), 320 x 420 reference units.
CurrencySlot& BuildCurrencySlot(engine::GameObject& parent, const std::string& name, CurrencyType currency, float x,
                                float y);
RemoveAdsSlot& BuildRemoveAdsSlot(engine::GameObject& parent, const std::string& name, float x, float y);
WatchVideoSlot& BuildWatchVideoSlot(engine::GameObject& parent, const std::string& name, CurrencyType currency, float x,
                                    float y);
inline constexpr float kSlotWidth = 320, kSlotHeight = 420;
