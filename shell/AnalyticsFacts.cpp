#include "shell/AnalyticsFacts.h"

#include <algorithm>

#include "analytics/LevelContextFacts.h"
#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "content/AssetBundleAPI.h"
#include "content/StylingScreenQueries.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "events/SpecialEventHandler.h"
#include "styling/InGameScriptContentQueries.h"

namespace {

// The level context's applied items and start source, and the content pack's download.
class GameManagerLevelContextFacts : public LevelContextFacts {
public:
    std::string StartLevelEventSource() override { return QLN::GameManager::Instance().startLevelEventSource; }
    int ClosetItem() override { return QLN::GameManager::Instance().CLOSET_ITEM; }
    AppliedItemsReport AppliedItems() override {
        const QLN::GameManager& gm = QLN::GameManager::Instance();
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
    }
    // Item k of the abandoned look is the worn item of category k of the level.
    void InitModelAppliedItems(const std::vector<std::string>& items) override {
        QLN::GameManager& gm = QLN::GameManager::Instance();
        const size_t n = std::min(items.size(), gm.ItemCategory.size());
        for (size_t k = 0; k < n; ++k) gm.InitModelAppliedItem(items[k], gm.ItemCategory[k]);
    }
    void ResetModelAppliedItem() override { QLN::GameManager::Instance().ResetModelAppliedItem(); }
    // Every bundle of the content pack is in the data folder (the background download's end).
    bool IsAllBundleDownloaded() override {
        AssetBundleAPI::Initialise();
        return AssetBundleAPIBehaviour::instance && AssetBundleAPIBehaviour::instance->IsAllBundleDownloaded();
    }
};

// The screens' and the session's state as the catalogue has always seen it: the screens
// do not report which of them is up, the pause and time-up state, the offer popup's
// source and product, the last video's kind, a bot match or a locked item to the
// catalogue, so it answers nothing up, not paused, no offer, "video", no bot match and
// no locked item. Reporting the live state would change the events' parameters.
class ReportedSessionFacts : public SessionFacts {
public:
    bool IsScreenOpen(std::string_view) override { return false; }
    std::string LastVideoType() override { return "video"; }
    bool IsPaused() override { return false; }
    bool IsShowingTimeUpLoseScreen() override { return false; }
    bool IsAutoOffer() override { return false; }
    bool IsFloatingOffer() override { return false; }
    std::string OfferPopupSku() override { return {}; }
    bool IsPlayingAgainstBot() override { return false; }
    std::optional<VideoUnlockScreen> LockedItem(LockedItemScreen) override { return std::nullopt; }
    void ClearSearchingAdsRetry(LockedItemScreen) override {}
};

}  // namespace

void InstallAnalyticsFacts() {
    static GameManagerLevelContextFacts levelContext;
    static ReportedSessionFacts session;
    Installed<SpecialEventFacts>::Install(&SpecialEventHandler::AnalyticsFacts());
    Installed<LevelContextFacts>::Install(&levelContext);
    Installed<SessionFacts>::Install(&session);
    Installed<StylingScreenQueries>::Install(&InGameScriptContentQueries());
}
