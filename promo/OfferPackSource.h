#pragma once
// What cross-promotion reads of the store's special offers: the active packs, one pack by
// its product id, the cached file of a pack's picture and whether offers may stand on the
// end screen. One place, so the promotion code does not depend on how the store keeps its
// offers: it answers from the store's special-offer packs unless packs are set here (tests,
// and screens shown with sample offers).
#include <optional>
#include <string>
#include <vector>

namespace promo {

// The screens a pack may be offered on (their stored numbers).
enum class OfferScreenType : int { None = 0, Promo = 1, Store = 2, EndScreen = 3, IngameStore = 4, PauseScreen = 5 };
enum class IapRewardType : int { None = -1, Coin = 0, Diamond = 1 };

struct OfferReward {
    IapRewardType rewardType = IapRewardType::None;
    float quantity = 0;  // credited cut toward zero
};

struct OfferImage {
    std::string urlType;  // "store_creative_url", "offer_button_creative_url", ...
    std::string url;
};

struct OfferPack {
    std::string offerName;
    std::string sku;
    std::string titleKey;  // the localisation key of the card's title; empty: the store's key for the SKU
    int isActive = 0;      // 1: active
    float price = 0;       // in the store's currency
    std::vector<OfferScreenType> showOfferAt;
    std::vector<OfferImage> imageUrls;
    std::vector<OfferReward> rewards;
    bool ShownOn(OfferScreenType screen) const;
};

class OfferPackSource {
public:
    // The store's active packs, in display order (GetActiveSpecialOfferPack).
    static std::vector<OfferPack> GetActiveSpecialOfferPack();
    // The pack of that product id (GetOfferPackBySKU); none when the store has no such pack.
    static std::optional<OfferPack> GetOfferPackBySKU(const std::string& sku);
    // Where the picture of a pack's image of that url type is kept (GetOfferImagePath):
    // the data folder's cache file of the image's address; empty when the pack has none.
    static std::string GetOfferImagePath(const std::string& sku, const std::string& urlType);
    // Remote offers are known and an active pack lists the end screen.
    static bool CanShowSpecialOfferInEndScreen();

    // Packs to answer with instead of the store's (tests and sample screens); nullopt: the store's.
    static void SetPacks(std::optional<std::vector<OfferPack>> packs);
};

}  // namespace promo
