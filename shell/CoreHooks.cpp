#include "shell/CoreHooks.h"

#include <algorithm>
#include <memory>

#include "ads/QLNAdHelper.h"
#include "ads/TimerUpdate.h"
#include "ads/VideoNoAds.h"
#include "styling/AdPanelUIHandler.h"
#include "content/ServerTimeManager.h"
#include "core/FreeVideoConfig.h"
#include "scoring/CompareScreen.h"
#include "styling/InGameScript.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/PreGameScript.h"
#include "core/AnalyticsReports.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/SceneLoading.h"
#include "economy/IAPManager.h"
#include "ui/ScreenPresence.h"
#include "promo/PauseScreenOffer.h"
#include "economy/StoreSlot.h"
#include "services/GooglePlus.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferUI.h"
#include "economy/SaleAvailable.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "economy/HeaderCoinHandler.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/TimedRewardedPerks.h"
#include "scoring/ScoreHandlerScript.h"
#include "shell/LevelStartSteps.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"
#include "ui/TextLocalize.h"
#include "economy/IngameVideo.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "platform/AdSimulatorScene.h"
#include "shell/MainMenuScript.h"
#include "shell/NoInternetAlert.h"

namespace {

void InstallStartUpSteps() {
    auto& steps = GameDatas::startUpSteps;
    steps["SpecialOfferHandler.Init"] = [] { SpecialOfferHandler::Init(); };
    steps["EndScreenPromotionSeqHandler.Init"] = [] { EndScreenPromotionSeqHandler::Init(); };
    steps["AssetBundleAPI.Initialise"] = [] { AssetBundleAPI::Initialise(); };
    steps["TextLocalization.Init"] = [] { TextLocalization::Init(); };

    auto& hooks = GameDatas::hooks;
    hooks.selectLanguage = [](const std::string& language) { TextLocalization::SelectLanguage(language); };
    hooks.currentLanguage = [] { return TextLocalization::CurrentLanguage(); };
    hooks.destroyBanners = [] {
        if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
    };
    hooks.markNewUser = [] { DailyRewardsManager::IsNewUser(1); };
    // The timed perks announce themselves in the currency header.
    TimedRewardedPerks::showClaimNow = [](CurrencyType type) { return HeaderCoinHandler::OnShowClaimNow(type); };
    hooks.deleteAllOfferImagePath = [] { SpecialOfferHandler::DeleteAllOfferImagePath(); };
    hooks.noAdsVideoCounted = [] {
        if (VideoNoAds::instance) VideoNoAds::instance->HandleText();
        if (ScoreHandlerScript::instance) ++ScoreHandlerScript::instance->videoNoAdsRefreshes;
    };
}

void InstallSceneLoading() {
    SceneLoading::hooks.loadLevelAdditive = [](const std::string& scene, const std::string& panel) {
        LevelLoader::LoadLevelAdditive(scene, panel);
    };
    SceneLoading::hooks.activePanel = [] { return LevelLoader::activePanel; };
}

void InstallAnalyticsReports() {
    auto& reports = AnalyticsReports::hooks;
    reports.logText = [](const std::string& event, const std::string& param, const std::string& value, bool send) {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    };
    reports.logInt = [](const std::string& event, const std::string& param, int value, bool send) {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    };
    reports.userProperty = [](const std::string& name, int value) { GAHelper::UserProperty(name, value); };
    reports.diskSpaceFull = [](const std::string& action, const std::string& source) {
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent(action, source);
    };
}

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

void InstallLevelContext() {
    auto& hooks = QLN::GameManager::hooks;
    hooks.makeLevelBundleInfo = [] { return std::shared_ptr<void>(std::make_shared<AssetBundleLevelInfo>()); };
    hooks.levelBundlesPresent = [](int level, MyGame::GameMode mode) {
        AssetBundleAPI::Initialise();
        AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
        return api && api->CheckAssetBundleContent(level, mode);
    };
    hooks.startPrecaching = [] {
        if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
    };
    hooks.connectAnalytics = ConnectLevelContextAnalytics;
}

}  // namespace

// What the ad wrapper asks of the screens above it, and the ad simulator's texts.
static void InstallAds() {
    auto& hooks = QLNAdHelper::hooks;
    hooks.whatsNewPanelShowing = [] {
        const auto* panel = MainMenuScript::instance ? MainMenuScript::instance->WhatsNewPanel() : nullptr;
        return panel && panel->ActiveInHierarchy();
    };
    hooks.clearRetrySource = [] { NoInternetAlert::adsEventIngameScource.clear(); };
    hooks.adBreakRunning = [] { return AdPanelUIHandler::AdIntimateButtonAnimating; };
    hooks.resetAdBreak = [] {
        if (AdPanelUIHandler::Instance) AdPanelUIHandler::Instance->ResetAdBadge();
    };
    hooks.adBreakPanelExists = [] { return AdPanelUIHandler::Instance != nullptr; };
    hooks.unpaidVideoClosed = [] {
        if (IngameVideo::instance) IngameVideo::instance->resetOneTimeUse();
    };
    auto& search = TimerUpdate::hooks;
    search.closeAlert = [] {
        if (NoInternetAlert::Instance) NoInternetAlert::Instance->OnNoButton();
    };
    search.markRetry = [] {
        if (InGameScript::instance) InGameScript::instance->searchingAdsRetryButton = true;
    };
    search.pauseCompareTimer = [](bool paused) {
        if (CompareScreen::instance) CompareScreen::instance->pauseTimer = paused;
    };
    platform::AdSimulatorTexts::localise = [](engine::Label& label, const std::string& key) {
        label.gameObject().AddComponent<TextLocalize>(key);
    };
}

// The use-once free-video records' clock, the item video panel's use-once count and the
// styling screen's limited-time list.
static void InstallFreeVideo() {
    auto& hooks = FreeVideoConfig::hooks;
    hooks.now = [] { return static_cast<std::int64_t>(ServerTimeManager::NOW()); };
    hooks.panelUseOnceCount = [] { return IngameVideo::instance ? IngameVideo::instance->ItemUseOnceCount : 0; };
    hooks.addLimitedTimeItem = [](const std::string& name) {
        if (!InGameScript::instance) return;
        auto& list = InGameScript::instance->UnlockedLimitedTimeItems;
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    };
}

// The offers' view of the cross-promotion layer: its picture cache and its rotations.
static void InstallPromotions() {
    auto& hooks = PromotionsManager::hooks;
    hooks.upsellLoaded = [] { return PromoCaching::upsellLoaded; };
    // The rotations and the picture cache are taken in after the manager's intake
    // (ApplyPromotionsRemoteConfig), which starts the cache only after a real remote load.
    SaleAvailable::hooks.handleUpsellPopup = [] {
        if (MainMenuScript::instance) MainMenuScript::instance->handleUpsellPopup();
    };
    SaleAvailable::hooks.updatePanelActive = [] {
        return MainMenuScript::instance && MainMenuScript::instance->IsUpdatePanelActive();
    };
}

void CoreHooks::Install() {
    InstallAds();
    InstallFreeVideo();
    InstallStartUpSteps();
    InstallSceneLoading();
    InstallAnalyticsReports();
    InstallLevelContext();
    InstallSpecialEventLookups();
    InstallRemoteConfig();
    InstallItemVideo();
    LevelStartSteps::Connect();
    InstallPromotions();
}
