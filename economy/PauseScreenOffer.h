#pragma once
// The pause screen's offer as the pause screen sees it: the pack on display, the sequence
// that picks it, and the purchase of a tile shown on the pause screen (its rewards taken
// from the catalogue). A small stand-in until the pause-screen offer is built.
#include <string>

#include "economy/StoreSlot.h"

class PauseScreenOffer {
public:
    static inline PauseScreenOffer* instance = nullptr;
    std::string DisplayOfferPackSku;
    // Buys a pause-screen tile's product: the pack's reward (none for other products) is
    // credited by the purchase; the callback hears the outcome with the SKU. A SKU the
    // catalogue does not sell is not bought (logged).
    static void BuyProduct(const std::string& productId, StoreSlot::Type slotType, StoreSlot::Callback callback);
};

class PauseScreenPromotionSeqHandler {
public:
    static inline int requests = 0;
    // Fills the pause offer with the sequence's current promotion (here: counted).
    static void GetCurrentPromotion() { ++requests; }
};
