#include "promo/PromotionsRemoteConfig.h"

#include "core/GameDatas.h"
#include "core/RemoteValues.h"
#include "economy/PromotionsManager.h"
#include "engine/Log.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/PauseScreenOffer.h"
#include "promo/PromoCaching.h"

void ApplyPromotionsRemoteConfig() {
    EndScreenPromotionSeqHandler::EndScreenPromotionData = PromotionsManager::EndScreen_Promotion_Sequence;
    std::string endScreen = PromotionsManager::EndScreen_Promotion_Sequence;
    if (endScreen.empty() && GameDatas::instance) endScreen = GameDatas::instance->GetEndScreenPromoData().text;
    if (!EndScreenPromotionSeqHandler::FILE_PATH.empty())
        EndScreenPromotionSeqHandler::PopulateFromFirebaseToEndScreenSO(endScreen);
    const std::string& pause = PromotionsManager::pausescreen_promotion_sequence;
    PauseScreenPromotionSeqHandler::PauseScreenPromotionData = pause;
    engine::Log::Info(std::string(PauseScreenPromotionSeqHandler::kTag) + pause);
    PauseScreenPromotionSeqHandler::PopulateFromFirebaseToPauseScreenSO(pause);
    // The services configuration's own values at start-up are no remote load.
    // The remote rows are taken in after this: the cache starts on the next frame.
    if (RemoteValues::HasFetchCompleted())
        if (PromoCaching* cache = PromoCaching::Ensure())
            cache->Invoke("LoadAllPromotionData", 0.0f, [] { PromoCaching::LoadAllPromotionData(); });
}
