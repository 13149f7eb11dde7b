#pragma once
// The pause screen's offer as the pause screen sees it: the pack on display and the
// sequence that picks it. A small stand-in until the pause-screen offer is built.
#include <string>

class PauseScreenOffer {
public:
    static inline PauseScreenOffer* instance = nullptr;
    std::string DisplayOfferPackSku;
};

class PauseScreenPromotionSeqHandler {
public:
    static inline int requests = 0;
    // Fills the pause offer with the sequence's current promotion (here: counted).
    static void GetCurrentPromotion() { ++requests; }
};
