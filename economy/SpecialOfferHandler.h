#pragma once
// The special-offer packs: discounted bundles of coins and diamonds sold as store products.
// One pack set is live at a time. At start-up it comes from its saved file, else from the
// built-in record, else from the built-in text (then saved); the remote configuration
// replaces it whole (checked first: a bad text is refused and the last good set kept). The
// store's local prices are copied into it once the product list is known. The queries hand
// out pointers into the live set; a replacement invalidates them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"

namespace MyGame {
enum class OfferScreenType : int32_t {
    None = 0,
    Promo = 1,
    Store = 2,
    EndScreen = 3,
    IngameStore = 4,
    PauseScreen = 5
};
enum class IapRewardType : int32_t { None = -1, Coin = 0, Diamond = 1 };
enum class PromotionType : int32_t { None = -1, IAP = 0, AlsoPlay = 1, UpSell = 2 };
}  // namespace MyGame

namespace QLN::SpecialOffer {

// One reward of a pack; quantity is granted and shown cut toward zero.
struct Reward {
    MyGame::IapRewardType rewardType = MyGame::IapRewardType::None;
    float discount = 0;
    float moreValue = 0;
    float quantity = 0;
};

// One creative picture of a pack, by purpose (one of the url types of SpecialOfferHandler).
struct ImageUrl {
    std::string urlType;
    std::string url;
};

struct OfferPack {
    std::string offerName;
    std::string sku;
    std::string titleKey;  // empty: GetOfferTitleKey(sku)
    std::string tagKey;    // empty: GetOfferTagKey(sku); shown when discount <= 0
    int32_t isActive = 0;  // 1: active
    int64_t timeStamp = 0;
    float price = 0;
    float discount = 0;  // percent; above 0 the cards show a percent tag and the original price
    MyGame::PromotionType promotionType = MyGame::PromotionType::None;
    std::vector<MyGame::OfferScreenType> showOfferAt;
    std::vector<ImageUrl> imageUrls;
    std::vector<Reward> rewards;
};

struct StoreSpecialOfferPack {
    float version = 1;
    std::vector<OfferPack> specialOfferPacks;
    std::string upsellpavu_creative_url;
};

}  // namespace QLN::SpecialOffer

class SpecialOfferHandler {
public:
    using Set = QLN::SpecialOffer::StoreSpecialOfferPack;
    using OfferPack = QLN::SpecialOffer::OfferPack;

    static constexpr const char* DEBUG_TAG = "[SpecialOfferHandler:] ";
    static constexpr const char* FILE_NAME = "SpecialOfferData.bin";
    // The built-in record (a text resource holding a pack set; none shipped means empty).
    static constexpr const char* ASSETSPATH = "SpecialOffer/SpecialOfferSO";
    static constexpr const char* STORE_IMAGE_KEY = "store_creative_url";
    static constexpr const char* ENDSCREEN_OFFER_IMAGE_KEY = "offer_button_creative_url";
    static constexpr const char* INGAME_OFFER_IMAGE_KEY = "ingame_offer_creative_url";
    static constexpr const char* kPromoImageA = "promo_creative_url";
    static constexpr const char* kPromoImageB = "promo_creative_url_template_b";
    static constexpr const char* kPromoImageC = "promo_creative_url_template_c";
    // Caps of a pack set from outside.
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;
    static constexpr std::size_t kMaxPacks = 32, kMaxListEntries = 16, kMaxTextLength = 512;
    static constexpr float kMaxQuantity = 100000000.0f, kMaxPrice = 1000000.0f, kMaxDiscount = 1000.0f;

    // The live set.
    static Set& StoreSpecialOfferPack();
    static void StoreSpecialOfferPack(Set set);
    // The last pack-set text taken from the remote configuration or the built-in text.
    static inline std::string specialOfferData;
    static std::string FILE_PATH();

    // Start-up: the built-in record, then LoadData on it.
    static void Init();
    // Init has run (or a remote set was taken): the live set may be saved.
    static inline bool IsLoaded = false;
    // Fills set from the saved file (a damaged one is set aside) or, when the file is missing
    // and the set has no packs, from the built-in text; saves in the second case.
    static void LoadData(Set& set);
    static bool SaveData();
    static bool SaveData(const Set& set);
    // Replaces the live set by text parsed as a new set, copies the prices and saves. Empty
    // text does nothing. Throws std::runtime_error, with nothing changed, when the text is
    // refused.
    static void DeserializeSpecialOfferPack(const std::string& text);
    static void OverwritingSpecialOfferPrice();
    static void TryOverwritingSpecialOfferPrice(const std::string& sku, const std::string& displayPrice);

    static OfferPack* GetOfferPackBySKU(const std::string& sku);
    static OfferPack* GetOfferPackByName(const std::string& offerName);
    static std::vector<OfferPack*> GetActiveSpecialOfferPack();
    static bool CanShowSpecialOfferInMain();
    static bool CanShowSpecialOfferInStore();
    static bool CanShowSpecialOfferInEndScreen();
    static bool CanShowSpecialOfferInGameStore();
    // True once the promotion data is in and an active pack lists the screen.
    static bool CanShowOn(MyGame::OfferScreenType screen);
    // The cache file of that pack's picture of that type; empty when none.
    static std::string GetOfferImagePath(const std::string& sku, const std::string& urlType);
    // The picture address's file name without extension; empty when none.
    static std::string GetOfferImage(const std::string& sku, const std::string& urlType);
    static std::string GetOfferTitleKey(const std::string& productId);
    static std::string GetOfferTagKey(const std::string& productId);
    // The popup card's url type for the creative template in use.
    static std::string PROMO_OFFER_IMAGE_KEY();
    // Deletes the cache file of every picture of every pack (a new version fetches them again).
    static void DeleteAllOfferImagePath();
    // The rewards a pack credits: (Coin | Diamond, quantity cut to an integer); other kinds
    // give (Coin, 0). Empty without a pack.
    static std::vector<RewardStruct> PackRewards(const std::string& sku);

    // --- the text form ---
    // A pack set parsed as a new record; nullopt (with the reason) when it is refused: not an
    // object, a field of the wrong type, a negative price or quantity, or over the caps.
    static std::optional<Set> Parse(const std::string& text, std::string* error);
    // Applies text over set: only the keys present replace. False (set unchanged) when refused.
    static bool ApplyOver(Set& set, const std::string& text, std::string* error);
    static std::string ToJson(const Set& set);

    // Forgets the live set (tests).
    static void ResetForTests();
};
