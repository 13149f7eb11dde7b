#include "economy/PromotionsManager.h"

#include "content/RemoteConfigManager.h"

namespace {
void ReadText(const char* key, std::string& target) {
    if (RemoteConfigManager::HasValue(key)) target = RemoteConfigManager::FetchString(key, target);
}
}  // namespace

void PromotionsManager::OnRemoteConfigLoaded() {
    show_upsell_pavu = RemoteConfigManager::FetchInt("show_upsell_pavu", show_upsell_pavu);
    ReadText("special_offer_data", special_offer_data);
    ReadText("special_offer_effect", special_offer_effect);
    ReadText("EndScreen_Promotion_Sequence", EndScreen_Promotion_Sequence);
    ReadText("SpecialOffer_Popup_Sequence", SpecialOffer_Popup_Sequence);
    ReadText("pausescreen_promotion_sequence", pausescreen_promotion_sequence);
}
