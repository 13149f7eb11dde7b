#pragma once
// A special offer's card as the promotion screens lay it out: the offer's name, what it
// grants, its price and a buy button that hands the offer's product id to its owner.
#include <functional>
#include <string>
#include <vector>

#include "analytics/QLNFireBaseEvents.h"
#include "engine/Component.h"
#include "promo/OfferPackSource.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class StoreSlot;

class OfferCard : public engine::Behaviour {
public:
    static constexpr float kWidth = 760, kHeight = 300;
    std::string sku;
    std::function<void(const std::string& sku)> onBuy;
    engine::Label* title = nullptr;
    engine::Label* price = nullptr;
    // The buy button's tap.
    void OnClickBuy();
    // Redraws the localised texts (the buy caption).
    void OnLanguageChanged();
};

// The card of pack under parent at (x, y) (reference-canvas units, kWidth x kHeight).
OfferCard& BuildOfferCard(engine::GameObject& parent, const promo::OfferPack& pack, float x, float y);

// The store's tile of a coin, diamond or remove-ads pack under parent at (x, y), named after
// the product and set up for productId; null for a product of any other kind.
StoreSlot* BuildPackTile(engine::GameObject& parent, const std::string& productId, const std::string& productName,
                         float x, float y);

// The rewards a purchase of pack credits, in order: coins and diamonds cut toward zero, any
// other kind as no coins.
std::vector<RewardStruct> OfferRewards(const promo::OfferPack& pack);
