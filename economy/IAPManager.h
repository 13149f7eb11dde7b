#pragma once
// The purchases manager: a service manager that holds the product catalogue (the services
// configuration's purchases section), decorates it with the remote product list, takes the
// store's prices, starts purchases (a PurchaseRequest each) through the store client and
// finishes them. A completed purchase is credited once, by its transaction id, through the
// wallet, with the rewards of its own request; the credit, the ad-free grant and the record
// of the id are saved before the store is told it was delivered and before any screen hears
// of it; its revenue goes to the attribution client once, as "iap_buy". Answers the start-up handshake
// ("DownloadResponse" with "IAP Initialized").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"
#include "core/IAPConfig.h"
#include "economy/PurchaseRequest.h"
#include "engine/ui/UiEvent.h"
#include "platform/StoreClient.h"
#include "ui/BaseManager.h"

// The label of a remote product's discount ("offtext" or "moretext") and its text ("20").
struct DiscountTag {
    std::string localizedKey;
    std::string discount;
};

// One entry of the remote product list.
struct RemoteIAPProduct {
    std::string productName;  // the product's name; copied into ImageName
    std::string productId;    // the SKU it decorates
    std::string callOutTag;   // localisation key of a call-out label; empty for none
    DiscountTag discountTag;
    int productRewards = 0;  // copied into Reward
    int isActive = 0;        // 1: listed in the store
    int isFrame = 0;         // 1: its tile is framed
};

class IAPManager : public BaseManager {
public:
    static constexpr const char* kDownloadResponseMessage = "DownloadResponse";
    static constexpr const char* kInitializedResponse = "IAP Initialized";
    static constexpr const char* kTag = "[IAPManager:] ";
    static constexpr const char* DEBUG_TAG = "[IAPManager]: ";
    static constexpr const char* kSkuPrefix = "com.quilloran.pmk.";
    // The built-in remote product list (a text resource) and the saved one.
    static constexpr const char* ASSETSPATH = "Store/RemoteIAPProducts";
    static constexpr const char* kRemoteFile = "/Data/RemoteIAPData.bin";
    static constexpr const char* kBusyText = "Another purchase is in progress";
    static constexpr const char* kNoStoreText = "The store is not available";
    static constexpr const char* kUnknownProductText = "This product is not sold";
    // Caps of a remote product list.
    static constexpr std::size_t kMaxRemoteProducts = 64;
    static constexpr std::size_t kMaxRemoteText = 128;

    // The first manager; a later one removes its own object.
    static inline IAPManager* instance = nullptr;
    static inline std::string Remote_IAP_Data;
    // True once the store answered the handshake.
    static inline bool isInitialized = false;
    static inline std::string CurrentSKU;
    // The SKU and the source of the last failed purchase (the purchase-failed popup reports them).
    static inline std::string LastFailedSku;
    static inline std::string LastFailedSource;
    static inline std::string CurrencyCode = "USD";
    // The remote product list in use.
    static inline std::vector<RemoteIAPProduct> GetRemoteIAPProductList;

    // Raised when a purchase finishes (the pause screen closes).
    static inline engine::UiEvent<> DisablePauseScreen;
    // Raised when a purchase finishes, with its outcome and SKU.
    static inline engine::UiEvent<bool, std::string> OnIAPPurchaseResultStatus;
    // Raised after a purchase was credited and saved: open screens redraw their balances.
    static inline engine::UiEvent<> OnPurchaseCredited;

    // The store client purchases go through (not owned); null: every purchase fails.
    static void UseStore(platform::StoreClient* store);
    static platform::StoreClient* Store();

    // Starts buying request.sku; the request stays with the purchase until it ends. Its
    // announce action runs first, always. Offline: the no-internet alert and neither action
    // is called. While another purchase is in progress, for a product the catalogue does not
    // sell, or without a store, the failure action is called on a later frame and the
    // purchase in progress is left alone. Otherwise exactly one of the two actions follows on
    // a later frame, after the credit is saved.
    void Purchase(PurchaseRequest request);
    // The purchase in progress: the request whose announce or end action is running, else the
    // one waiting for the store; null when there is none.
    const PurchaseRequest* InProgress() const;
    // Finishes the purchase in progress without a transaction (a failure, or a success that
    // the store gave no id for, credited as one of its own).
    void OnPurchaseComplete(bool success, const std::string& sku, const std::string& errorMsg, bool showPop);
    // The store's outcome of a purchase (also a paid one redelivered from an earlier run).
    void OnStorePurchase(const platform::StorePurchase& purchase);
    // The store approved the purchase in progress but its payment is still to come: the
    // player is told it waits (it is credited once the store says it is paid).
    void OnStorePending(const std::string& sku);
    // The store's product details: prices, currency sign (first one wins), price format.
    void OnProductsArrived(const std::vector<platform::StoreProduct>& products);
    // A non-consumable the player owns: its entitlement is restored when the saved state lacks it.
    void OnOwned(const std::string& sku);

    // --- catalogue lookups (null, 0, "" or an empty record without a manager or entry) ---
    static IAPProduct* GetIAPProductWithSKU(const std::string& sku);
    static IAPProduct* GetIAPProductWithProductName(const std::string& name);
    static int GetIAPReward(const std::string& sku);
    static std::string GetIAPDisplayPrice(const std::string& sku);
    // A product's localised price text.
    static std::string GetPriceWithCurrencyCode(const IAPProduct& product) { return product.StorePrice; }
    // The coins of the older upsell entry's promoted product; Special_Pack without one.
    static int GetIAPPrize(int currentOffer);
    static double GetIAPAmount(const std::string& sku);
    static CurrencyType GetCurrencyTypeBySKU(const std::string& productId);
    static RemoteIAPProduct GetRemoteIAPProduct(const std::string& productId);
    std::string GetRemoteIAPRemoteKey(const std::string& sku) const;
    static void TryOverwritingStorePrice(const std::string& sku, const std::string& displayPrice);
    static void TryOverwritingStorePrice(const platform::StoreProduct& product);
    void InitCurrencySign(const std::string& currencyCode);
    const std::string& currencySign() const { return m_currencySign; }
    bool IsStoreLoaded();
    std::vector<IAPProduct>& IAPProducts() { return m_products; }
    void IAPProducts(std::vector<IAPProduct> products) { m_products = std::move(products); }
    // The rewards a completion credits when the purchase has none of its own (a redelivery,
    // a restore): the catalogue's reward in the SKU's currency, or nothing.
    static std::vector<RewardStruct> RewardsFromCatalogue(const std::string& sku);

    // --- remote product list ---
    // Loads the saved list (a damaged one is set aside) or the built-in one, then applies it.
    static void InitRemoteIAPData();
    // Takes a remote list text: checked, saved, applied. Throws std::runtime_error (nothing
    // changed) when it is not a product list or breaks the caps.
    static void DeserializeRemoteData(const std::string& text);
    // The list in a text; nullopt (with the reason in *error) when the text is refused.
    static std::optional<std::vector<RemoteIAPProduct>> ParseRemoteList(const std::string& text, std::string* error);
    static std::string RemoteListJson(const std::vector<RemoteIAPProduct>& list);
    // Copies name and reward of every remote entry into its catalogue entry.
    static void OverrideReward();
    static std::string FILE_PATH();
    // Forgets the process-wide state (tests).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Makes a request the purchase in progress while its announce or end action runs.
    class Reporting {
    public:
        Reporting(IAPManager& manager, const PurchaseRequest* request)
            : m_manager(manager), m_previous(manager.m_reporting) {
            manager.m_reporting = request;
        }
        ~Reporting() { m_manager.m_reporting = m_previous; }
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;

    private:
        IAPManager& m_manager;
        const PurchaseRequest* m_previous;
    };
    void Credit(const std::string& transactionId, const std::string& sku, bool isValid, bool ownPurchase);
    void FinishFailure(const std::string& errorMsg, bool showPop);
    // Calls the failure action of a purchase that did not start on a later frame, with why.
    void FailLater(PurchaseRequest request, const std::string& why);
    void Later(std::function<void()> fn) { m_later.push_back(std::move(fn)); }
    // Whether the transaction of this product was credited (kept as CreditedEntry).
    static bool IsCredited(const std::string& transactionId, const std::string& sku);
    static std::string CreditedEntry(const std::string& transactionId, const std::string& sku);

    std::vector<IAPProduct> m_products;
    std::optional<PurchaseRequest> m_pending;
    const PurchaseRequest* m_reporting = nullptr;
    // The source of the last request handed over (a failure without a request reports it).
    std::string m_lastSource;
    std::string m_currencySign;
    bool m_hasInitializedCurrencySign = false;
    std::vector<std::function<void()>> m_later;
    // The store's price of every product it detailed: amount and currency code.
    std::map<std::string, std::pair<double, std::string>> m_storePrices;
    // The amount and currency a completed purchase of sku reports as its revenue.
    std::pair<double, std::string> RevenueOf(const std::string& sku) const;
};
