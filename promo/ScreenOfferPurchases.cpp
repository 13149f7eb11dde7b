/*
 * Routes purchases started from offer tiles outside the store to the panel of the screen they sit
 * on, passing the callback along.
 */
#include "promo/ScreenOfferPurchases.h"

#include "economy/ScreenOffers.h"
#include "promo/EndScreenOffer.h"
#include "promo/PauseScreenOffer.h"

namespace {

class OfferPanelPurchases final : public ScreenOffers {
public:
    void BuyAtEndScreen(const std::string& productId, StoreSlot::Type type, StoreSlot::Callback callback) override {
        // With no end-screen panel alive the request ends here and the callback is not called.
        if (EndScreenOffer::instance) EndScreenOffer::instance->BuyProduct(productId, type, std::move(callback));
    }
    void BuySpecialOfferAtEndScreen(const std::string& sku, StoreSlot::Callback callback) override {
        if (EndScreenOffer::instance) EndScreenOffer::instance->BuySpecialOffer(sku, std::move(callback));
    }
    void BuyAtPauseScreen(const std::string& productId, StoreSlot::Type type, StoreSlot::Callback callback) override {
        // This call is static and needs no pause-screen instance, unlike the special offer below.
        PauseScreenOffer::BuyProduct(productId, type, std::move(callback));
    }
    void BuySpecialOfferAtPauseScreen(const std::string& sku, StoreSlot::Callback callback) override {
        if (PauseScreenOffer::instance) PauseScreenOffer::instance->BuySpecialOffer(sku, std::move(callback));
    }
};

}  // namespace

ScreenOffers& ScreenOfferPurchases() {
    // Built on first use and kept until the program ends, so the returned reference can be stored.
    static OfferPanelPurchases purchases;
    return purchases;
}
