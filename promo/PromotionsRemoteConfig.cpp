#include "promo/PromotionsRemoteConfig.h"

#include "core/Installed.h"
#include "core/RemoteValues.h"
#include "economy/PromotionsManager.h"
#include "engine/Log.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/PauseScreenOffer.h"
#include "promo/PromoCaching.h"

void ApplyPromotionsRemoteConfig() {
    // The promotions manager has taken in both texts (the end screen's falling back to the
    // built-in one) just before this.
    EndScreenPromotionSeqHandler::EndScreenPromotionData = PromotionsManager::EndScreenPromotionData;
    const std::string& endScreen = PromotionsManager::EndScreenPromotionData;
    if (!EndScreenPromotionSeqHandler::FILE_PATH.empty())
        EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(endScreen);
    const std::string& pause = PromotionsManager::PauseScreenPromotionData;
    PauseScreenPromotionSeqHandler::PauseScreenPromotionData = pause;
    PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(pause);
    // The services configuration's own values at start-up are no remote load.
    // The remote rows are taken in after this: the cache starts on the next frame.
    if (Installed<RemoteValues>::Get().HasFetchCompleted())
        if (PromoCaching* cache = PromoCaching::Ensure())
            cache->Invoke("LoadAllPromotionData", 0.0f, [] { PromoCaching::LoadAllPromotionData(); });
}
