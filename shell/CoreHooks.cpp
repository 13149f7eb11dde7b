/*
 * Fills the hook tables of lower layers with lambdas that call the screens and managers above
 * them, so those layers need not include their headers. Install runs the groups once each; most
 * lambdas look up their target's instance when called, not when installed. Screens may therefore
 * come and go freely: a hook whose screen is absent does nothing or answers false, null or 0.
 */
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

// The step names are lookup keys into startUpSteps, so a renamed step must be renamed wherever it
// is looked up too. Nothing runs here; the steps are only stored.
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
        // The helper may not exist when the hook fires; there are then no banners to destroy
        // through it.
        if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
    };
    hooks.markNewUser = [] { DailyRewardsManager::IsNewUser(1); };
    // The timed perks announce themselves in the currency header.
    TimedRewardedPerks::showClaimNow = [](CurrencyType type) { return HeaderCoinHandler::OnShowClaimNow(type); };
    hooks.deleteAllOfferImagePath = [] { SpecialOfferHandler::DeleteAllOfferImagePath(); };
    // The two targets are tested separately, since either may exist without the other.
    hooks.noAdsVideoCounted = [] {
        if (VideoNoAds::instance) VideoNoAds::instance->HandleText();
        if (ScoreHandlerScript::instance) ++ScoreHandlerScript::instance->videoNoAdsRefreshes;
    };
}

void InstallSceneLoading() {
    SceneLoading::hooks.loadLevelAdditive = [](const std::string& scene, const std::string& panel) {
        LevelLoader::LoadLevelAdditive(scene, panel);
    };
    // Reads activePanel at each call; a value copied at install time would go stale with the next
    // panel.
    SceneLoading::hooks.activePanel = [] { return LevelLoader::activePanel; };
}

void InstallAnalyticsReports() {
    auto& reports = AnalyticsReports::hooks;
    reports.logText = [](const std::string& event, const std::string& param, const std::string& value, bool send) {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    };
    // Separate from logText so that a number reaches LogFireBaseEvent as an int and not as text.
    reports.logInt = [](const std::string& event, const std::string& param, int value, bool send) {
        GAHelper::LogFireBaseEvent(event, param, value, send);
    };
    reports.userProperty = [](const std::string& name, int value) { GAHelper::UserProperty(name, value); };
    reports.diskSpaceFull = [](const std::string& action, const std::string& source) {
        QLNFireBaseEvents::TriggerDiskSpaceFullEvent(action, source);
    };
}

void InstallLevelContext() {
    auto& hooks = QLN::GameManager::hooks;
    // The type is erased to void, so the caller can own the object without knowing its class. The
    // shared_ptr still remembers how to destroy an AssetBundleLevelInfo, because it was made as
    // one.
    hooks.makeLevelBundleInfo = [] { return std::shared_ptr<void>(std::make_shared<AssetBundleLevelInfo>()); };
    hooks.levelBundlesPresent = [](int level, MyGame::GameMode mode) {
        // Initialise comes first, as the instance is read right after it. If there is still none,
        // the answer is false: the bundles count as not present.
        AssetBundleAPI::Initialise();
        AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
        return api && api->CheckAssetBundleContent(level, mode);
    };
    hooks.startPrecaching = [] {
        // Started on the PreGameScript itself, so the routine belongs to that component and not to
        // the caller of the hook.
        if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
    };
}

}  // namespace

// What the ad wrapper asks of the screens above it, and the ad simulator's texts.
static void InstallAds() {
    auto& hooks = QLNAdHelper::hooks;
    hooks.whatsNewPanelShowing = [] {
        const auto* panel = MainMenuScript::instance ? MainMenuScript::instance->WhatsNewPanel() : nullptr;
        // Asks about the whole hierarchy: a panel that is active itself but sits under a hidden
        // parent doesn't count as showing.
        return panel && panel->ActiveInHierarchy();
    };
    hooks.clearRetrySource = [] { NoInternetAlert::adsEventIngameScource.clear(); };
    hooks.adBreakRunning = [] { return AdPanelUIHandler::AdIntimateButtonAnimating; };
    hooks.resetAdBreak = [] {
        if (AdPanelUIHandler::Instance) AdPanelUIHandler::Instance->ResetAdBadge();
    };
    // Tells only whether the panel object exists; adBreakRunning above answers whether its
    // animation is under way.
    hooks.adBreakPanelExists = [] { return AdPanelUIHandler::Instance != nullptr; };
    hooks.unpaidVideoClosed = [] {
        if (IngameVideo::instance) IngameVideo::instance->resetOneTimeUse();
    };
    // These serve the search for an ad: the alert is closed as if the player had answered no, the
    // styling screen is flagged for a retry, and the compare screen's timer is held or released by
    // the bool.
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
    // Attaches a component holding the key instead of writing a finished text, which leaves the
    // translation to TextLocalize.
    platform::AdSimulatorTexts::localise = [](engine::Label& label, const std::string& key) {
        label.gameObject().AddComponent<TextLocalize>(key);
    };
    IAPManager::hooks.isSignedIn = [] { return GooglePlus::IsSignedIn(); };
    IAPManager::hooks.reportAchievement = [](const std::string& id) { GooglePlus::Achievement(id); };
    // A store tile outside the store buys through the offer of the screen it is on.
    StoreSlot::routes.resultScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript); };
    StoreSlot::routes.stylingScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::InGameScript); };
    // A plain function pointer, with no lambda around it, so BuyProduct's signature has to fit the
    // route's type.
    StoreSlot::routes.pauseOfferBuy = &PauseScreenOffer::BuyProduct;
}

// The use-once free-video records' clock, the item video panel's use-once count and the
// styling screen's limited-time list.
static void InstallFreeVideo() {
    auto& hooks = FreeVideoConfig::hooks;
    hooks.now = [] { return static_cast<std::int64_t>(ServerTimeManager::NOW()); };
    // With no video panel the count is 0, the same answer as a panel with nothing counted.
    hooks.panelUseOnceCount = [] { return IngameVideo::instance ? IngameVideo::instance->ItemUseOnceCount : 0; };
    hooks.addLimitedTimeItem = [](const std::string& name) {
        // Without a styling screen the name is dropped, not kept for later.
        if (!InGameScript::instance) return;
        auto& list = InGameScript::instance->UnlockedLimitedTimeItems;
        // Keeps names unique: adding "hat" twice leaves one "hat" in the list, in the place of its
        // first arrival.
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
    // The same two presence tests as StoreSlot's routes, so a store tile and a special offer agree
    // on which screen they are over; change them together.
    SpecialOfferUI::routes.resultScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::ScoreHandlerScript); };
    SpecialOfferUI::routes.stylingScreenOpen = [] { return ScreenPresence::IsPresent(ScreenClass::InGameScript); };
}

// Connects the groups one after another. The lambdas assigned above don't run here, so the screens
// they name need not exist yet.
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
