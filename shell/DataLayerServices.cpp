/*
 * Answers the lower layers' questions by forwarding them to the managers and screens above, so
 * that those layers need not include them. Four interfaces are implemented here as small stateless
 * classes; nine more implementations come from functions of other layers. InstallDataLayerServices
 * registers all thirteen, each only where its slot is still empty. The classes look up singletons
 * at the moment of each call, so installing can come before the managers and screens exist.
 */
#include "shell/DataLayerServices.h"

#include <memory>
#include <string>

#include "ads/QLNAdHelper.h"
#include "ads/VideoNoAds.h"
#include "analytics/ContentQueries.h"
#include "analytics/DataLayerReports.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/ContentServices.h"
#include "content/PreGameScript.h"
#include "content/PreGameSteps.h"
#include "content/SpecialEventLevels.h"
#include "core/AnalyticsReports.h"
#include "core/DataServices.h"
#include "core/Installed.h"
#include "core/LevelContent.h"
#include "core/OwnedRemoteRows.h"
#include "core/RemoteIntake.h"
#include "core/RemoteValues.h"
#include "core/ReviewClients.h"
#include "core/RewardedVideoScreens.h"
#include "core/SpecialEventQueries.h"
#include "core/StartUpSteps.h"
#include "core/UrlPolicy.h"
#include "economy/HeaderClaimNow.h"
#include "economy/IAPManager.h"
#include "economy/IngameVideo.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/Log.h"
#include "events/SpecialEventAnswers.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "promo/PromotionsRemoteConfig.h"
#include "rewards/ClaimNowAnnouncer.h"
#include "rewards/DailyRewardsManager.h"
#include "scoring/ScoreHandlerScript.h"
#include "services/DeviceServicesSetup.h"
#include "shell/LevelStartSteps.h"
#include "styling/InGameScript.h"
#include "ui/DynamicLocalization.h"
#include "ui/TextLocalization.h"

namespace {

// Plain forwards to the static entry points of higher layers. The order in which the steps run is
// decided by the caller, not here.
class DataRootSteps final : public StartUpSteps {
public:
    void InitSpecialOfferHandler() override { SpecialOfferHandler::Init(); }
    void InitEndScreenPromotionSeqHandler() override { EndScreenPromotionSeqHandler::Init(); }
    void InitialiseAssetBundleAPI() override { AssetBundleAPI::Initialise(); }
    void InitTextLocalization() override { TextLocalization::Init(); }
    void DestroyBanners() override {
        // Start-up may reach this step without an ad helper; the call then does nothing.
        if (QLNAdHelper::instance) QLNAdHelper::instance->DestroyBanners();
    }
    void MarkNewUser() override { DailyRewardsManager::IsNewUser(1); }
    void DeleteAllOfferImagePath() override { SpecialOfferHandler::DeleteAllOfferImagePath(); }
};

// One method for each remote key that a higher layer owns, plus the work that comes before the
// rows. A method signals an unusable value by throwing BadValue and returns normally when there is
// nothing to apply.
class RowsAbove final : public OwnedRemoteRows {
public:
    void BeforeRows() override {
        PromotionsManager::OnRemoteConfigLoaded();
        ApplyPromotionsRemoteConfig();
    }
    void LocalizationTextKey() override {
        using namespace remote_intake;
        const std::string text = Text("localization_text_key", "");
        // Empty text returns quietly; only text that UpdateKeyValues turns down is reported as
        // bad.
        if (!text.empty() && !DynamicLocalization::UpdateKeyValues(text)) throw BadValue("not a JSON object");
    }
    void AssetBundleUrl() override {
        using namespace remote_intake;
        const std::string url = Text("asset_bundle_url", "");
        // A content server named on the command line keeps its own bundle address.
        if (url.empty() || AssetBundleAPIBehaviour::baseUrlFromCommandLine) return;
        // Throwing here, ahead of the assignment, keeps the earlier base address when the new one
        // is disallowed or is a file address.
        if (!UrlPolicy::IsAllowed(url) || UrlPolicy::IsFileUrl(url))
            throw BadValue("'" + url + "' is not an https address");
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = url;
    }
    void RemoteIapPackData() override {
        // Passes the present data as the default and writes the result back, so the static field
        // holds the text that is deserialized below.
        IAPManager::Remote_IAP_Data = remote_intake::Text("remote_iap_pack_data", IAPManager::Remote_IAP_Data);
        engine::Log::Info("override iap data  :: DeserializeRemoteData --- 0" + IAPManager::Remote_IAP_Data);
        if (!IAPManager::Remote_IAP_Data.empty()) IAPManager::DeserializeRemoteData(IAPManager::Remote_IAP_Data);
    }
};

class BundleLevelContent final : public LevelContent {
public:
    std::shared_ptr<AssetBundleLevelInfo> MakeLevelBundleInfo() override {
        // Each call makes a separate object with shared ownership, so callers do not see each
        // other's level info.
        return std::make_shared<AssetBundleLevelInfo>();
    }
    bool LevelBundlesPresent(int level, MyGame::GameMode mode) override {
        // Initialise comes before instance is read, because this question may be the first use of
        // the bundle code. If there is still no instance the answer is false, the same as for
        // missing content.
        AssetBundleAPI::Initialise();
        AssetBundleAPIBehaviour* api = AssetBundleAPIBehaviour::instance;
        return api && api->CheckAssetBundleContent(level, mode);
    }
    void StartPrecaching() override {
        // The routine is started on the PreGameScript object itself, so it runs as that
        // component's routine. Without an instance no precaching starts.
        if (PreGameScript* pre = PreGameScript::Instance()) pre->StartRoutine(pre->DoPrecaching());
    }
};

// Bridges the rewarded-video counting to screens that come and go. Each method tests its screen's
// instance on every call; a missing screen gives 0 or no action, so callers need no test of their
// own.
class StylingSessionScreens final : public RewardedVideoScreens {
public:
    bool IsRvInterstitial() override { return QLNAdHelper::IsRvInterstitial(); }
    // A result of 0 can mean a panel with a count of 0 or no panel at all.
    int PanelUseOnceCount() override { return IngameVideo::instance ? IngameVideo::instance->ItemUseOnceCount : 0; }
    void AddLimitedTimeItem(const std::string& itemName) override {
        if (InGameScript::instance) InGameScript::instance->AddUnlockedLimitedTimeItem(itemName);
    }
    void ShowStylingVideoCount(int videoCount) override {
        if (InGameScript::instance) InGameScript::instance->ShowVideoCount(videoCount);
    }
    void UpdateVideoCounter(int count, bool onceTimeBuy) override {
        if (IngameVideo::instance) IngameVideo::instance->UpdateVideoCounter(count, onceTimeBuy);
    }
    void NoAdsVideoCounted() override {
        // The two receivers are tested separately, so one is still told when the other is absent.
        if (VideoNoAds::instance) VideoNoAds::instance->HandleText();
        if (ScoreHandlerScript::instance) ScoreHandlerScript::instance->OnNoAdsVideoCounted();
    }
};

}  // namespace

namespace {

// Installs impl where nothing is installed yet: a later call (the data layer's scene calls
// InstallServices again) keeps what is there, a test's fake too.
template <class I>
void InstallIfMissing(I& impl) {
    // Hands over the address and not a copy, so impl must live as long as it may be used.
    if (!Installed<I>::IsInstalled()) Installed<I>::Install(&impl);
}

}  // namespace

void InstallDataLayerServices() {
    // Function-local statics are built on the first call and last until the program ends, which
    // keeps the installed pointers valid. Later calls reuse the same objects.
    static DataRootSteps steps;
    static RowsAbove rows;
    static BundleLevelContent levelContent;
    static StylingSessionScreens videoScreens;
    // The interface is named explicitly because deduction would pick the concrete type:
    // Installed<DataRootSteps> would be a different slot from Installed<StartUpSteps>, the one
    // tested and filled here.
    InstallIfMissing<StartUpSteps>(steps);
    InstallIfMissing<OwnedRemoteRows>(rows);
    InstallIfMissing<LevelContent>(levelContent);
    InstallIfMissing<RewardedVideoScreens>(videoScreens);
    // From here on the implementations come from functions that return references. Those functions
    // run on every call, even when the slot is already taken, since arguments are evaluated before
    // the test.
    InstallIfMissing<PreGameSteps>(LevelStartSteps());
    InstallIfMissing<SpecialEventQueries>(SpecialEventManagerQueries());
    InstallIfMissing<SpecialEventLevels>(SpecialEventManagerLevels());
    InstallIfMissing<DataServices>(ContentDataServices());
    InstallIfMissing<RemoteValues>(RemoteConfigValues());
    InstallIfMissing<ContentQueries>(ContentQueriesForAnalytics());
    InstallIfMissing<AnalyticsReports>(DataLayerReports());
    InstallIfMissing<ClaimNowAnnouncer>(HeaderClaimNow());
    InstallIfMissing<ReviewClients>(DeviceServicesReviewClients());
}
