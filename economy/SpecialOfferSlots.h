#pragma once
// The store's tile of one special-offer pack: its title, price, amounts and tag as on the
// offer card, a built-in picture by product id, replaced by the cached creative when there or
// once its download comes.
#include <string>
#include <vector>

#include "economy/StoreSlot.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine
struct SpecialOfferCardModel;

class SpecialOfferSlots : public StoreSlot {
public:
    engine::Image* m_offerImage = nullptr;
    engine::Label *m_offerTitleText = nullptr, *m_priceText = nullptr, *m_tagText = nullptr, *m_tagText_Rich = nullptr,
                  *m_coinText = nullptr, *m_diamondText = nullptr, *m_originalPriceText = nullptr;
    engine::GameObject *m_coinPanel = nullptr, *m_diamondPanel = nullptr, *m_priceOriginalPanel = nullptr;
    // The built-in pictures (at least three), as UI art names.
    std::vector<std::string> m_specialOfferImages;

    using StoreSlot::InitSlot;
    void InitSlot() override { InitPanel(); }
    void InitPanel();
    void OnPurchaseCallback(bool, const std::string&) override {}
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // How often a creative not downloaded yet is looked for, in seconds.
    static constexpr float kLookAgainSeconds = 0.5f;

    // The built-in picture's entry for a product id.
    static int BuiltInPictureIndex(const std::string& productId);
    // The default built-in pictures.
    static std::vector<std::string> DefaultPictures();

private:
    void LoadLocalImages();
    void LoadImage();
    const void* m_specialOfferPack = nullptr;
    bool m_imageLoaded = false;  // the creative shown, or none to wait for
    float m_lookedAt = 0;        // when the creative was last looked for (unscaled seconds)
};

// Builds an offer tile under parent at (x, y): two store tiles wide.
SpecialOfferSlots& BuildSpecialOfferSlot(engine::GameObject& parent, const std::string& name, float x, float y);
inline constexpr float kOfferSlotWidth = 660;
