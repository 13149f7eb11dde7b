/*
 * Checks how the services configuration is turned from JSON text into the static section objects
 * of QLNServicesConstants, and how that start-up ties in with the remote-config fetch. Most cases
 * take the shipped JSON, remove or replace one key, feed the result to InitFromText, then look at
 * the published sections and the captured log. Two degrees of strictness show: a missing required
 * key fails with a single error, while advertising ids may be absent without any. The sections and
 * the remote-config state are static and outlive a test, so tests reset what they depend on before
 * they look at it. A separate case covers the ad network list, which skips records it cannot read.
 */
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

// Parses anew on each call, so a test can edit its copy without touching the next one. The
// resource check is an EXPECT because ASSERT cannot be used in a function that returns a value;
// the "{}" fallback then keeps parse from throwing on a missing resource.
nlohmann::json ShippedConfig() {
    auto text = LoadTextResource(QLNServicesConstants::kServicesConfigResource);
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
}

// Resets the remote-config state on both sides of a test, as a completed fetch left from elsewhere
// would make Init run the intake. The published sections are not reset here; a test that needs
// them empty must do so itself.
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
    // has_value tells a key that is present with empty text from one that reads as null, so an
    // empty address still counts as configured.
    EXPECT_TRUE(QLNServicesConstants::APP_CONFIG->WorldClockUrl.has_value()) << "empty: no hosted world clock";
    EXPECT_TRUE(QLNServicesConstants::DEFAULT_VALUES->MoreGameUrl.has_value());
    EXPECT_TRUE(QLNServicesConstants::PRIVACY_CONFIG->PrivacyPolicyURL.has_value());
    EXPECT_TRUE(QLNServicesConstants::RATE_US_CONFIG->iOSPre7.has_value());
    EXPECT_TRUE(QLNServicesConstants::INSTAGRAM_CONFIG->PageURL.has_value());
    EXPECT_EQ(QLNServicesConstants::PNS_CONFIG->Environment, "production");
    // An optional key: the shipped text gives it no value, and Init succeeds without logging an
    // error.
    EXPECT_FALSE(QLNServicesConstants::PNS_CONFIG->GCMId.has_value());
    EXPECT_TRUE(QLNServicesConstants::IAP_CONFIG->DoesPurchaseUnlockNoAds);
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->PhoneInterstitialId(), "phone-interstitial");
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->TabExitAdId(), "tab-exit");
    EXPECT_TRUE(QLNServicesConstants::IRONSOURCE_CONFIG->AppKey.has_value());
    EXPECT_TRUE(QLNServicesConstants::ConfigJson().contains("Ads"));
}

// Every required key, removed in turn, stops start-up with one line naming it.
TEST_F(ServicesConfig, MissingRequiredKeyIsNamedInOneError) {
    // The first column is the JSON pointer to remove, the second the dotted name the error must
    // contain. When a whole section goes, as with DefaultValues.Android, the section is named.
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
    };
    for (const auto& [pointer, named] : required) {
        nlohmann::json config = ShippedConfig();
        const nlohmann::json::json_pointer ptr(pointer);
        // Erasing works on the containing object, so the pointer is split: "/App/Name" erases
        // "Name" from the object at "/App".
        config[ptr.parent_pointer()].erase(ptr.back());
        // Clears what an earlier test may have published; otherwise the last check of the loop
        // would see that old object and not the outcome of this call.
        QLNServicesConstants::APP_CONFIG.reset();
        engine::LogCapture log;
        EXPECT_FALSE(QLNServicesConstants::InitFromText(config.dump())) << pointer;
        // Exactly one line: a missing section must not set off a further error for each key inside
        // it.
        EXPECT_EQ(log.Count("QLN_ERROR"), 1) << pointer;
        EXPECT_TRUE(log.Contains(std::string(named))) << pointer << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_FALSE(QLNServicesConstants::APP_CONFIG) << "a partial configuration was published for " << pointer;
    }
}

TEST_F(ServicesConfig, OptionalKeysAndVersionForm) {
    nlohmann::json config = ShippedConfig();
    config["PNS"]["Android"]["GCMId"] = "sender-1";

    // Contrast with the removed key above: App.Name must be present, but a value of the wrong type
    // is accepted and read as no value.
    config["App"]["Name"] = 12;  // another type reads as null
    ASSERT_TRUE(QLNServicesConstants::InitFromText(config.dump()));
    EXPECT_EQ(QLNServicesConstants::PNS_CONFIG->GCMId, "sender-1");
    EXPECT_FALSE(QLNServicesConstants::APP_CONFIG->AppName.has_value());

    // App.Android is stricter than App.Name. Each entry is itself parsed as JSON, giving the
    // string "2.9", the integer 3 and null, and all three stop start-up with an error naming the
    // key.
    for (const char* bad : {"\"2.9\"", "3", "null"}) {
        nlohmann::json c = ShippedConfig();
        c["App"]["Android"] = nlohmann::json::parse(bad);
        engine::LogCapture log;
        EXPECT_FALSE(QLNServicesConstants::InitFromText(c.dump())) << bad;
        EXPECT_TRUE(log.Contains("App.Android")) << bad;
    }
    engine::LogCapture log;
    // Text that is not JSON is reported through the return value and one error line; no exception
    // reaches the caller.
    EXPECT_FALSE(QLNServicesConstants::InitFromText("{not json"));
    EXPECT_EQ(log.Count("QLN_ERROR"), 1);
}

// A missing advertising section or key leaves its ids out; the rest of the configuration
// is taken as it stands.
TEST_F(ServicesConfig, MissingAdSectionsAndKeysAreLeftOut) {
    // One removal and what must be left: the three id lists in phone-then-tablet order, and
    // whether the IronSource key still has a value.
    struct Case {
        const char* removed;
        std::vector<std::string> banners, interstitials, exits;
        bool appKey;
    };
    const std::vector<std::string> all{"phone-banner", "tab-banner"};
    const Case cases[] = {
        {"/Ads/MoPub/Android/Phone", {"tab-banner"}, {"tab-interstitial"}, {"tab-exit"}, true},
        {"/Ads/MoPub/Android/Tab", {"phone-banner"}, {"phone-interstitial"}, {"phone-exit"}, true},
        {"/Ads/MoPub/Android/Phone/Banner",
         {"tab-banner"},
         {"phone-interstitial", "tab-interstitial"},
         {"phone-exit", "tab-exit"},
         true},
        {"/Ads/MoPub/Android/Tab/ExitAd", all, {"phone-interstitial", "tab-interstitial"}, {"phone-exit"}, true},
        {"/Ads/IronSource/Android/AppKey",
         all,
         {"phone-interstitial", "tab-interstitial"},
         {"phone-exit", "tab-exit"},
         false},
        {"/Ads", {}, {}, {}, false},
    };
    // A missing id leaves no empty slot: without the phone's banner the list is just "tab-banner",
    // while interstitials and exits keep both entries. Removing the whole Ads section still
    // succeeds, with every list empty.
    for (const Case& c : cases) {
        nlohmann::json config = ShippedConfig();
        const nlohmann::json::json_pointer ptr(c.removed);
        config[ptr.parent_pointer()].erase(ptr.back());
        engine::LogCapture log;
        ASSERT_TRUE(QLNServicesConstants::InitFromText(config.dump())) << c.removed;
        EXPECT_EQ(log.Count("QLN_ERROR"), 0) << c.removed;
        const MoPubConfig& m = *QLNServicesConstants::MOPUB_CONFIG;
        EXPECT_EQ(m.BannerAdIds, c.banners) << c.removed;
        EXPECT_EQ(m.InterstitialAdIds, c.interstitials) << c.removed;
        EXPECT_EQ(m.ExitAdIds, c.exits) << c.removed;
        EXPECT_EQ(QLNServicesConstants::IRONSOURCE_CONFIG->AppKey.has_value(), c.appKey) << c.removed;
    }
    // Without the phone's banner the tablet's answers for the phone and the tablet has none.
    nlohmann::json config = ShippedConfig();
    config["Ads"]["MoPub"]["Android"]["Phone"]["Banner"] = 7;  // not a string: left out too
    ASSERT_TRUE(QLNServicesConstants::InitFromText(config.dump()));
    // The lists carry no device tag, so the one remaining banner moves to the front, where the
    // phone's is looked up, and the tablet gets an empty id.
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->PhoneBannerId(), "tab-banner");
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->TabBannerId(), "");
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->GetId("anything", true), "tab-banner");
    // Each ad kind has its own list, so the lost banner does not shift the exit ads.
    EXPECT_EQ(QLNServicesConstants::MOPUB_CONFIG->PhoneExitAdId(), "phone-exit");
}

TEST(AdNetworkItems, TheShippedListReadsAndBadRecordsAreSkipped) {
    const auto items = SKAdNetworkItemsCollection::FromText(
        R"({"sKAdNetworkItemDatas": [{"value": "abc.skadnetwork"}, 3, {"key": "K", "value": "def"}]})");
    // The bare 3 is dropped, so the record with key "K" moves up to index 1. Asserted because the
    // next lines index into the list.
    ASSERT_EQ(items.sKAdNetworkItemDatas.size(), 2u);
    EXPECT_EQ(items.sKAdNetworkItemDatas[0].key, "SKAdNetworkIdentifier");
    EXPECT_EQ(items.sKAdNetworkItemDatas[0].value, "abc.skadnetwork");
    EXPECT_EQ(items.sKAdNetworkItemDatas[1].key, "K");
    EXPECT_TRUE(SKAdNetworkItemsCollection::FromText("[1]").sKAdNetworkItemDatas.empty());
    // The loaded list is ignored; this part just requires that reading the shipped resource logs
    // no error.
    engine::LogCapture log;
    (void)SKAdNetworkItemsCollection::Load();
    EXPECT_EQ(log.Count("QLN_ERROR"), 0);
}

TEST_F(ServicesConfig, IntakeRunsOnceWhetherFetchCameBeforeOrAfter) {
    // Fetch already completed: the intake runs inside Init.
    int runs = 0;
    // The intake is counted by the log line it writes, so changing that wording breaks this test.
    engine::LogCapture log;
    RemoteConfigManager::ActivateForTests("{}");
    ASSERT_TRUE(QLNServicesConstants::Init());
    runs = log.Count("Trying to fetch value");
    EXPECT_EQ(runs, 1);

    // Not yet: it runs at the first completion poll, once.
    RemoteConfigManager::ResetForTests();
    // Both the fetch state and the log start afresh, so the counts below belong to the second half
    // alone.
    log.Clear();
    ASSERT_TRUE(QLNServicesConstants::Init());
    EXPECT_EQ(log.Count("Trying to fetch value"), 0);
    testing_support::TempDir docs;
    const auto doc = docs / "rc.json";
    ASSERT_TRUE(engine::WriteFileAtomic(doc, "{}"));
    // A local file stands in for the server. The source has to be set before StartUp, and the
    // harness steps give the fetch and its completion poll time to run.
    RemoteConfigManager::SetSourceUrl("file://" + doc.string());
    engine::Harness h;
    Yielder::Install();
    RemoteConfigManager::StartUp();
    h.StepSeconds(2);
    EXPECT_EQ(log.Count("Trying to fetch value"), 1);
    // A second fetch must not bring a second intake, so the count stays at 1.
    RemoteConfigManager::fetchAgain();
    h.StepSeconds(2);
    EXPECT_EQ(log.Count("Trying to fetch value"), 1);
}

}  // namespace
