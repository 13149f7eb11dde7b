#pragma once
// The promotions' own remote keys, read when the remote values arrive. A small stand-in
// until the store and offers are built.
#include <string>

class PromotionsManager {
public:
    static inline int show_upsell_pavu = 0;
    // An upsell popup is up, and it was opened as an upsell.
    static inline bool ShowUpsellPopUp = false, isUpsellPopup = false;
    static inline std::string special_offer_data, special_offer_effect, EndScreen_Promotion_Sequence,
        SpecialOffer_Popup_Sequence, pausescreen_promotion_sequence;
    // Reads "show_upsell_pavu", "special_offer_data", "special_offer_effect",
    // "EndScreen_Promotion_Sequence", "SpecialOffer_Popup_Sequence" and
    // "pausescreen_promotion_sequence"; absent keys keep their values.
    static void OnRemoteConfigLoaded();
};
