#pragma once
// The buy-these-items screen ("AssetPurchase", additive): one tile per item of a look someone
// else made (the opponent's on the compare screen), with its price, an owned mark or a
// free-video mark. A priced tile opens the item's buy panel: with enough of the price's
// currency it buys the item at once, without it the panel shows the out-of-currency packs.
#include <memory>
#include <string>
#include <vector>

#include "core/LockedItemCurrency.h"
#include "core/Table.h"
#include "economy/IngameVideo.h"
#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Scene;
class Sprite;
}  // namespace engine
class IngameCoinStore;
class BuyBotLook;

// What the buy panel says for a price.
struct BuyPanelText {
    std::string messageKey;  // the line, with the price (or the days) as its number
    int messageAmount = 0;
    std::string buyNowKey;  // the buy-now caption; "" keeps it
    bool showBuyNow = false;
};

class AssetPurchase : public engine::Behaviour {
public:
    static constexpr const char* kEvent = "buy_these_items";
    static inline AssetPurchase* instance = nullptr;
    std::shared_ptr<engine::Sprite> selectedThumbNailSprite;

    engine::Label* coinBalanceText = nullptr;
    engine::GameObject *enoughCoinPopup = nullptr, *itemContainer = nullptr, *freeItemTag = nullptr,
                       *buyNowButton = nullptr, *coinImage = nullptr, *diamondImage = nullptr;
    engine::Label *coinCostText = nullptr, *buyNowText = nullptr;
    // The line about ad-free play under the packs; hidden whenever the panel has enough.
    engine::GameObject* adRemoveTxt = nullptr;
    IngameCoinStore* ingameCoinStore = nullptr;
    // The buy panel's video buttons: the selected item unlocked by watching videos.
    IngameVideo ingameVideo;
    std::vector<BuyBotLook*> thumbnailObjects;
    LockedItemCategory lockedItemCategory;
    std::string currentItem;
    int VideoCount = 0;
    BuyBotLook* m_currentSelectedBuyBotLook = nullptr;

    // The panel's texts: the enough state (with or without the video offer) or the not-enough one.
    static BuyPanelText TextsFor(const LockedItemCategory& price, bool enough, bool videoOffer,
                                 int freeVideoOwnSeconds);
    // The balance of the price's currency covers it (video and free: always).
    static bool CanAfford(const LockedItemCategory& price);

    void displayAllItems();
    // The panel's height fitted to the rows that many shown tiles take.
    void FitPanelToRows(int tiles);
    void purchaseItem(BuyBotLook& tile);
    void handleEnoughCoinText(BuyBotLook& tile);
    void handleNotEnoughCoinText(BuyBotLook& tile);
    // After a purchase of currency: the selected item's panel again, in the state the balance allows.
    void HandleEnoughCoinText();
    // Buys the selected item with its currency, when the balance still covers it.
    void unlockSpecificItem();
    void showFreeTag(BuyBotLook& tile);
    // The videos reached the selected item's count: it is the player's now.
    void HandleUI();
    // Videos watched for the selected item's full unlock.
    void UpdateVideoCount(int count);
    void openStore();
    void onCloseClick();
    void OnBackButtonHandler();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowPanel(BuyBotLook& tile, bool enough);
    void ConnectVideo();
    ScreenPresence::Registration m_presence;
    int m_purchaseListener = 0;
};

class BuyBotLook : public engine::Behaviour {
public:
    engine::Image* itemImage = nullptr;
    engine::GameObject *ownedPatch = nullptr, *coinPatch = nullptr, *diamondPatch = nullptr, *selectionPatch = nullptr,
                       *FreeVideoIcon = nullptr, *coolDownTimerTag = nullptr;
    engine::Label *coins = nullptr, *coolDownTimerText = nullptr;
    std::string itemId;
    MyGame::Category category = MyGame::Category::Dress;
    int ItemVideoCount = 0;
    LockedItemCategory m_lockedItemCategory;
    bool owned = false;
    // A time-limited unlock by videos is running: the tile shows its countdown, not a price.
    bool coolingDown = false;

    // Sets the tile up; a tile whose thumbnail is not at hand hides itself.
    void initObject(const std::string& itemName, MyGame::Category itemCategory, int videoCount);
    // A locked free-video item, every second: the countdown while its unlock runs, else its price.
    void OutputTime();
    void UpdateVideoCount(int count) { ItemVideoCount = count; }
    void OnTap();

private:
    void ShowPrice();
    // Puts the item's thumbnail into itemImage; false when the loaded wardrobe has none.
    bool HandleImageDisplay(const std::string& itemName);
};

// The scene builder of "AssetPurchase".
void BuildAssetPurchaseScene(engine::Scene& scene);
