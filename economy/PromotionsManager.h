#pragma once
// The promotions manager. Its static side takes in the promotion keys of the remote
// configuration (the special-offer packs and sequences, the end-screen and pause-screen
// promotion sequences, two switches) each time remote values arrive. Its instance runs the
// additive "PromotionPopUp" scene: a carousel of offer cards, one per SKU of the first
// special-offer sequence, with a dot each; it counts showings, starts a card's purchase
// through the store, and closes on "later" or the back key.
#include <functional>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "ui/ScreenPresence.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine
class SpecialOfferUI;
class IAPProduct;

// What the popup tells the carousel.
class ISpecialOfferPopup {
public:
    virtual ~ISpecialOfferPopup() = default;
    virtual void OnAllPopupSetupDone() = 0;
    virtual void DeSelectColor(engine::Image* dot) = 0;
    virtual void SelectColor(engine::Image* dot) = 0;
};

class PromotionsManager : public engine::Behaviour {
public:
    static constexpr const char* DEBUG_TAG = "[PromotionsManager: ] ";
    static constexpr const char* kPopupEvent = "display_special_offer_popup";
    static constexpr float kCardDelay = 0.25f;

    // The offer pictures are cached (the promotion layer's answer, core/Screens.h).
    static bool UpsellLoaded();

    static inline PromotionsManager* instance = nullptr;
    static inline bool IsRemoteDataFetched = false;
    static inline bool canFetchNxtSpecialOfferOnlyOnce = true;
    static inline bool ShowUpsellPopUp = false;
    static inline bool isUpsellPopup = false;
    static inline bool Effect = true;
    static inline int FirebaseShowUpsellPAVU = 1;
    static inline int FirebaseShowUpsellInStore = 1;
    static inline int runningOffer = 3;
    static inline std::string UpsellIAPData;
    // The last end-screen and pause-screen promotion texts taken in.
    static inline std::string EndScreenPromotionData, PauseScreenPromotionData;

    // The remote intake (also run again after "later").
    static void OnRemoteConfigLoaded();
    static int AppearanceCounter();
    static void AppearanceCounter(int v);
    static int PromotionCounter();
    static void PromotionCounter(int v);
    static int IngameImpressionCounter();
    static void IngameImpressionCounter(int v);
    static int PromotionLoopCounter();
    static void PromotionLoopCounter(int v);
    // Entries of the older upsell sequence (which nothing fills): the coin amount of the
    // product its "promoted_iap_id" names (else Special_Pack), and its two SKUs.
    static int GetCoinCount(int entry);
    // The older upsell sequence: entries "1", "2", ... with "promoted_iap", "promoted_iap_cost",
    // "promoted_iap_id" and "promotion_url"; null unless something fills it.
    static inline nlohmann::json UpsellSequence;
    static std::string GetActualIAPId(int entry);
    static std::string GetOfferIAPId(int entry);
    // The older promotion sequence, in the upsell sequence's form and read at PromotionCounter;
    // null unless something fills it.
    static inline nlohmann::json PromotionSequence;
    static int GetDiamondCount(int) { return 1; }
    // Forgets the process-wide state but the hooks (tests).
    static void ResetForTests();

    // --- the popup ---
    using CardTemplate = std::function<SpecialOfferUI&(engine::GameObject& parent)>;
    std::vector<CardTemplate> creativeTemplates;  // A, B, C
    CardTemplate m_specialOfferUIPrefab;
    engine::GameObject* m_specialOferPanel = nullptr;
    engine::GameObject* m_specialOfferContent = nullptr;
    engine::GameObject* m_DotParant = nullptr;
    std::function<engine::Image&(engine::GameObject& parent)> m_Dot;
    std::function<engine::GameObject&(engine::GameObject& parent)> m_Effect;
    std::string imageURL;
    std::vector<ISpecialOfferPopup*> iSpecialOfferPopup;
    std::vector<SpecialOfferUI*> m_cards;
    std::string m_currentProductId, m_currentProductName, m_productPrice, tagName;
    std::function<void(bool, std::string)> m_onPurchaseCallback;
    // The template whose design is in use ("" for the editor's default).
    std::string m_template;
    // The older upsell and promotion paths: the entry clicked, its name and the SKU bought.
    int OfferClicked = 0;
    std::string currentIAPName, promotedIAPID;

    void showUpsellPopup();
    void LaterClicked(const std::string& promotionType);
    void OnBackButtonHandler();
    // Starts buying a card's pack; the callback hears (success, SKU). A pack or catalogue
    // product that is missing is not sold (logged).
    void BuySpecialOffer(const std::string& sku, std::function<void(bool, std::string)> callback);
    void InvokeOverwritingSpecialOfferPrice();

    // --- the older upsell and promotion paths (buttons of an older popup design) ---
    // Buys the upsell entry named by the clicked object ("Offer_2": entry 2): its
    // "promoted_iap_cost" is bought and credits the coins of its "promoted_iap_id". An entry
    // missing, or a product the catalogue does not sell, sells nothing (logged).
    void BuySpecialOffer(const engine::GameObject& clicked);
    void UpdateSpecialOfferInventory(bool isValid);
    // Reports the first upsell entry's buy intent, closes the popup when online and hides the
    // hub's floating offer button; it buys nothing.
    void BuyUpsellOffer();
    // Buys the promotion entry at PromotionCounter (its "promoted_iap_cost"), closing the popup.
    void BuyPromotionOffer();
    void UpdatePromotionInventory(bool isValid);
    // Opens the promotion entry's "promotion_url" (online; offline, the no-internet popup).
    void openPromotedApp();
    std::string GetImageUrlForFirebaseEvent() const;
    // The card design for the creative template.
    void ChooseCardDesign();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string Source() const;
    ScreenPresence::Registration m_presence;
};

// The scene builder of "PromotionPopUp".
void BuildPromotionPopUpScene(engine::Scene& scene);
