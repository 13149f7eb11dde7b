#pragma once
// Where a store tile or an offer card sells when neither the store nor the promotion popup is
// open: the offer panel of the results screen or of the styling screen's pause screen
// (promo/ answers). Each buy starts the panel's own purchase request; its outcome reaches
// callback, as the panel's buys do.
#include <string>

#include "economy/StoreSlot.h"

class ScreenOffers {
public:
    virtual ~ScreenOffers() = default;
    // Buys a coin, diamond or remove-ads product through the results screen's offer panel;
    // without the panel nothing is bought and callback is never called.
    virtual void BuyAtEndScreen(const std::string& productId, StoreSlot::Type type, StoreSlot::Callback callback) = 0;
    // Buys a special-offer pack through the results screen's offer panel; without the panel
    // nothing is bought and callback is never called.
    virtual void BuySpecialOfferAtEndScreen(const std::string& sku, StoreSlot::Callback callback) = 0;
    // Buys a coin, diamond or remove-ads product through the pause screen's offer.
    virtual void BuyAtPauseScreen(const std::string& productId, StoreSlot::Type type, StoreSlot::Callback callback) = 0;
    // Buys a special-offer pack through the pause screen's offer; without its panel nothing
    // is bought and callback is never called.
    virtual void BuySpecialOfferAtPauseScreen(const std::string& sku, StoreSlot::Callback callback) = 0;
};
