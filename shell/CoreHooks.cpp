#include "shell/CoreHooks.h"

#include <algorithm>
#include <memory>

#include "ads/QLNAdHelper.h"
#include "ads/TimerUpdate.h"
#include "styling/AdPanelUIHandler.h"
#include "scoring/CompareScreen.h"
#include "styling/InGameScript.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "core/GameManager.h"
#include "economy/IAPManager.h"
#include "ui/ScreenPresence.h"
#include "promo/PauseScreenOffer.h"
#include "economy/StoreSlot.h"
#include "services/GooglePlus.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferUI.h"
#include "economy/SaleAvailable.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalize.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "platform/AdSimulatorScene.h"
#include "shell/MainMenuScript.h"
#include "shell/NoInternetAlert.h"

// The analytics hooks that read the level context; hooks someone has already set (tests)
// are left as they are.
void ConnectLevelContextAnalytics() {
    using QLN::GameManager;
    auto& hooks = QLNFireBaseEvents::hooks;
    if (!hooks.startLevelEventSource)
        hooks.startLevelEventSource = [] { return GameManager::Instance().startLevelEventSource; };
    if (!hooks.closetItem) hooks.closetItem = [] { return GameManager::Instance().CLOSET_ITEM; };
    if (!hooks.appliedItems) hooks.appliedItems = [] {
        const GameManager& gm = GameManager::Instance();
        AppliedItemsReport a;
        a.freeIds = gm.FreeAssetsID();
        a.lockedIds = gm.LockedAssetsID();
        a.hotIds = gm.hotAssetsID();
        a.perfectIds = gm.perfectAssetsID();
        a.closetIds = gm.closetAssetsID();
        a.closetType = gm.closetAssetsType();
        a.useOnceIds = gm.useOnceListType();
        a.freeCount = gm.freeAssetCount;
        a.lockedCount = gm.lockedAssetsCount;
        a.hotCount = gm.hotAssetsCount;
        a.perfectCount = gm.perfectAssetsCount;
        a.closetCount = gm.closetAssetCount;
        a.useOnceCount = gm.useOnceListCount();
        a.total = gm.TotalAppliedItemCount();
        return a;
    };
    // Item k of the abandoned look is the worn item of category k of the level.
    if (!hooks.initModelAppliedItems) hooks.initModelAppliedItems = [](const std::vector<std::string>& items) {
        GameManager& gm = GameManager::Instance();
        const size_t n = std::min(items.size(), gm.ItemCategory.size());
        for (size_t k = 0; k < n; ++k) gm.InitModelAppliedItem(items[k], gm.ItemCategory[k]);
    };
    if (!hooks.resetModelAppliedItem)
        hooks.resetModelAppliedItem = [] { GameManager::Instance().ResetModelAppliedItem(); };
    // Every bundle of the content pack is in the data folder (the background download's end).
    if (!hooks.isAllBundleDownloaded) hooks.isAllBundleDownloaded = [] {
        AssetBundleAPI::Initialise();
        return AssetBundleAPIBehaviour::instance && AssetBundleAPIBehaviour::instance->IsAllBundleDownloaded();
    };
}

void CoreHooks::Install() {}
