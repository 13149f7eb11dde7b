/*
 * Sells a pause-screen tile's product: it looks up the SKU, checks the network, sets the reward
 * that the purchase will credit, then starts the purchase and passes its outcome to the callback.
 */
#include "economy/PauseScreenOffer.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "economy/IAPManager.h"
#include "economy/StoreScene.h"
#include "engine/Log.h"

void PauseScreenOffer::BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback) {
    const IAPProduct* product = IAPManager::GetIAPProductWithSKU(productId);
    if (!product || !IAPManager::instance) {
        engine::Log::Error("[PauseScreenOffer:] no catalogue entry for " + productId + "; not sold");
        return;
    }
    // Returning here, as above, leaves the callback unrun; it hears only of purchases that were
    // started.
    if (!QLNGameConstants::NetworkAvailable(true)) return;
    // Copied so that both lambdas own the SKU and need nothing from product later.
    const std::string sku = product->SKU;
    IAPManager::IapRewardToBeAdded = StoreScene::RewardsFor(slotType, *product);
    QLNFireBaseEvents::IAPGet(StoreScene::GetProductName(sku), sku, product->StorePrice, "pause", "none", false, "pause");
    IAPManager::instance->PurchaseProduct(
        sku, [callback, sku](bool) { if (callback) callback(true, sku); },
        [callback, sku](std::string) { if (callback) callback(false, sku); });
}
