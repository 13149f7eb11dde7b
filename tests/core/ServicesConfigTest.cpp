#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/AdConfigs.h"
#include "content/RemoteConfigManager.h"
#include "core/Resources.h"
#include "core/QLNServicesConstants.h"
#include "core/IAPConfig.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "ui/Yielder.h"
#include "engine/Log.h"
#include "core/ServiceConfigs.h"
#include "core/AppConfig.h"
#include "core/DefaultValues.h"
#include "support/TempDir.h"

namespace {

nlohmann::json ShippedConfig() {
    auto text = LoadTextResource(QLNServicesConstants::kServicesConfigResource);
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
}

class ServicesConfig : public testing::Test {
protected:
    void SetUp() override { RemoteConfigManager::ResetForTests(); }
    void TearDown() override { RemoteConfigManager::ResetForTests(); }
    testing_support::TempDataDir dir;
};

TEST_F(ServicesConfig, ShippedConfigurationFillsEverySection) {
    engine::LogCapture log;
    ASSERT_TRUE(QLNServicesConstants::Init());
    EXPECT_EQ(log.Count("QLN_ERROR"), 0);
    ASSERT_TRUE(QLNServicesConstants::APP_CONFIG);
    EXPECT_DOUBLE_EQ(QLNServicesConstants::APP_CONFIG->AppVersion, 3.0);
    EXPECT_TRUE(QLNServicesConstants::APP_CONFIG->WorldClockUrl.has_value()) << "empty: no hosted world clock";
    EXPECT_TRUE(QLNServicesConstants::DEFAULT_VALUES->MoreGameUrl.has_value());
    EXPECT_TRUE(QLNServicesConstants::PRIVACY_CONFIG->PrivacyPolicyURL.has_value());
    EXPECT_TRUE(QLNServicesConstants::RATE_US_CONFIG->iOSPre7.has_value());
    EXPECT_TRUE(QLNServicesConstants::INSTAGRAM_CONFIG->PageURL.has_value());
    EXPECT_EQ(QLNServicesConstants::PNS_CONFIG->Environment, "production");
    EXPECT_FALSE(QLNServicesConstants::PNS_CONFIG->GCMId.has_value());
    EXPECT_TRUE(QLNServicesConstants::IAP_CONFIG->DoesPurchaseUnlockNoAds);
    EXPECT_FALSE(QLNServicesConstants::MOPUB_CONFIG->Phone.Interstitial.empty());
    EXPECT_TRUE(QLNServicesConstants::IRONSOURCE_CONFIG->AppKey.has_value());
    EXPECT_TRUE(QLNServicesConstants::ConfigJson().contains("Ads"));
}

// Every required key, removed in turn, stops start-up with one line naming it.
TEST_F(ServicesConfig, MissingRequiredKeyIsNamedInOneError) {
    const char* required[][2] = {
        {"/App/Name", "App.Name"},
        {"/App/Android", "App.Android"},
        {"/App/WorldClockUrl", "App.WorldClockUrl"},
        {"/App/GameIdAndroid", "App.GameIdAndroid"},
        {"/DefaultValues/Android/ExitAdURL", "DefaultValues.Android.ExitAdURL"},
        {"/DefaultValues/Android", "DefaultValues.Android"},
        {"/PermissionLinks/ToSLink", "PermissionLinks.ToSLink"},
        {"/RateUsLinks/iOS", "RateUsLinks.iOS"},
        {"/InstagramLinks/PageLink", "InstagramLinks.PageLink"},
        {"/PNS/Android/Id", "PNS.Android.Id"},
        {"/IAP/Android/Products", "IAP.Android.Products"},
        {"/Ads/MoPub/Android/Tab/ExitAd", "Ads.MoPub.Android.Tab.ExitAd"},
        {"/Ads/MoPub/Android/Phone", "Ads.MoPub.Android.Phone"},
        {"/Ads/IronSource/Android/AppKey", "Ads.IronSource.Android.AppKey"},
        {"/Ads", "Ads"},
    };
    for (const auto& [pointer, named] : required) {
        nlohmann::json config = ShippedConfig();
        const nlohmann::json::json_pointer ptr(pointer);
        config[ptr.parent_pointer()].erase(ptr.back());
        QLNServicesConstants::APP_CONFIG.reset();
        engine::LogCapture log;
        EXPECT_FALSE(QLNServicesConstants::InitFromText(config.dump())) << pointer;
        EXPECT_EQ(log.Count("QLN_ERROR"), 1) << pointer;
        EXPECT_TRUE(log.Contains(std::string(named))) << pointer << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_FALSE(QLNServicesConstants::APP_CONFIG) << "a partial configuration was published for " << pointer;
    }
}

TEST_F(ServicesConfig, OptionalKeysAndVersionForm) {
    nlohmann::json config = ShippedConfig();
    config["PNS"]["Android"]["GCMId"] = "sender-1";
    config["Ads"]["MoPub"]["Android"]["Phone"].erase("Banner");
    config["App"]["Name"] = 12;  // another type reads as null
    ASSERT_TRUE(QLNServicesConstants::InitFromText(config.dump()));
    EXPECT_EQ(QLNServicesConstants::PNS_CONFIG->GCMId, "sender-1");
    EXPECT_TRUE(QLNServicesConstants::MOPUB_CONFIG->Phone.Banner.empty());
    EXPECT_FALSE(QLNServicesConstants::APP_CONFIG->AppName.has_value());

    for (const char* bad : {"\"2.9\"", "3", "null"}) {
        nlohmann::json c = ShippedConfig();
        c["App"]["Android"] = nlohmann::json::parse(bad);
        engine::LogCapture log;
        EXPECT_FALSE(QLNServicesConstants::InitFromText(c.dump())) << bad;
        EXPECT_TRUE(log.Contains("App.Android")) << bad;
    }
    engine::LogCapture log;
    EXPECT_FALSE(QLNServicesConstants::InitFromText("{not json"));
    EXPECT_EQ(log.Count("QLN_ERROR"), 1);
}

TEST_F(ServicesConfig, IntakeRunsOnceWhetherFetchCameBeforeOrAfter) {
    // Fetch already completed: the intake runs inside Init.
    int runs = 0;
    engine::LogCapture log;
    RemoteConfigManager::ActivateForTests("{}");
    ASSERT_TRUE(QLNServicesConstants::Init());
    runs = log.Count("Trying to fetch value");
    EXPECT_EQ(runs, 1);

    // Not yet: it runs at the first completion poll, once.
    RemoteConfigManager::ResetForTests();
    log.Clear();
    ASSERT_TRUE(QLNServicesConstants::Init());
    EXPECT_EQ(log.Count("Trying to fetch value"), 0);
    testing_support::TempDir docs;
    const auto doc = docs / "rc.json";
    ASSERT_TRUE(engine::WriteFileAtomic(doc, "{}"));
    RemoteConfigManager::SetSourceUrl("file://" + doc.string());
    engine::Harness h;
    Yielder::Install();
    RemoteConfigManager::StartUp();
    h.StepSeconds(2);
    EXPECT_EQ(log.Count("Trying to fetch value"), 1);
    RemoteConfigManager::fetchAgain();
    h.StepSeconds(2);
    EXPECT_EQ(log.Count("Trying to fetch value"), 1);
}

}  // namespace
