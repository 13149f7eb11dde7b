#pragma once
// The special-offer card: one pack with its title, price, coin and diamond amounts, a
// percent or text tag, the struck-through original price and its creative picture, with buy
// and close buttons. Cards stand in the offer popup's carousel (designs A, B and C), on the
// end screen and on the pause screen; each fills itself with InitSpecialOffer.
#include <string>

#include "economy/SpecialOfferHandler.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine
class AdRemoveOfferMessage;

// What a card or a store slot shows for a pack: decided without any widget.
struct SpecialOfferCardModel {
    std::string titleKey;
    std::string priceText;
    bool coinShown = false, diamondShown = false;
    std::string coinText, diamondText;
    // The tag: a percent ("12.5%\n" + the localised "off_text") or the localised tag key.
    std::string tagText;
    bool tagRich = false;  // Hindi: the rich-text label carries the percent
    bool originalShown = false;
    std::string originalPriceText;  // shown struck through
    bool hidePlusIcon = false;      // template B with at most one reward
    bool centreReward = false;      // a plus icon and at most one reward: that panel centred

    // The model of pack on a card of that creative template. hindi picks the rich tag,
    // hasPlusIcon says whether the design has a plus sign between the amounts.
    static SpecialOfferCardModel For(const SpecialOfferHandler::OfferPack& pack, const std::string& creativeTemplate,
                                     bool hindi, bool hasPlusIcon);
    // The undiscounted price of price at discount percent, rounded to cents (half to even).
    static float OriginalPrice(float price, float discount);
    // The discount as plain number text ("12.5", "50").
    static std::string DiscountText(float discount);
};

class SpecialOfferUI : public engine::Behaviour {
public:
    static constexpr float kEnableDelay = 0.25f;

    MyGame::OfferScreenType m_offerScreenType = MyGame::OfferScreenType::Promo;
    engine::Image* m_offerImage = nullptr;
    engine::Label *m_offerTitleText = nullptr, *m_priceText = nullptr, *m_tagText = nullptr, *m_tagText_Rich = nullptr,
                  *m_coinText = nullptr, *m_diamondText = nullptr, *m_originalPriceText = nullptr;
    engine::GameObject *m_coinPanel = nullptr, *m_diamondPanel = nullptr, *m_priceOriginalPanel = nullptr;
    AdRemoveOfferMessage* adRemoveOfferMessage = nullptr;
    engine::GameObject* plusIconInTemplateB = nullptr;
    engine::GameObject* midPosTransform = nullptr;
    // The design's template ("A", "B", "C"; set by its builder).
    std::string m_designTemplate;

    const std::string& ProductId() const { return m_productId; }
    const SpecialOfferHandler::OfferPack* Pack() const { return m_specialOfferPack; }
    bool ImageLoaded() const { return m_imageLoaded; }

    // Fills the card; a pack no longer in the live set leaves it unfilled.
    void InitSpecialOffer(const SpecialOfferHandler::OfferPack& pack);
    // An inactive card becomes active now, or after 0.25 s with delay.
    void EnableCardObject(bool delay);
    void OnLanguageChanged();
    void OnClickBuyProduct();
    void OnPurchaseCallback(bool success, const std::string& productId);
    void OnClickCloseButton();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const SpecialOfferCardModel& model);
    // Puts the cached creative on the image widget when the file is there.
    void LoadImage();
    std::string m_productId;
    SpecialOfferHandler::OfferPack* m_specialOfferPack = nullptr;
    bool m_imageLoaded = false;
};

// Loads a cached creative picture into image when the file exists and is wider than 8
// pixels; keepSize leaves the widget's size, else it takes the picture's (shrunk to fit the
// widget's rect, centred on it). False otherwise. Images showing the same file share its one
// picture (see engine::PictureDecodes::FileWhenDecoded).
bool ShowCachedPicture(engine::Image* image, const std::string& path, bool keepSize);
