// The questions lower layers ask the layers above: InstallServices installs an answer to
// every one, the intake rows of the higher layers run at their keys' places, and asking a
// question nobody answers fails loudly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBreakPanel.h"
#include "ads/GameSound.h"
#include "analytics/ContentQueries.h"
#include "analytics/LevelContextFacts.h"
#include "analytics/PurchaseInProgress.h"
#include "analytics/SessionFacts.h"
#include "analytics/SpecialEventFacts.h"
#include "content/StylingScreenQueries.h"
#include "core/Screens.h"
#include "economy/GameServiceAccount.h"
#include "economy/ScreenOffers.h"
#include "events/GameplayShell.h"
#include "content/PreGameSteps.h"
#include "content/RemoteConfigManager.h"
#include "content/SpecialEventLevels.h"
#include "core/AnalyticsReports.h"
#include "core/DataObjectHolder.h"
#include "core/DataServices.h"
#include "core/FreeVideoConfig.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/LevelContent.h"
#include "core/OwnedRemoteRows.h"
#include "core/QLNServicesConstants.h"
#include "core/RemoteIntake.h"
#include "core/RemoteValues.h"
#include "core/ReviewClients.h"
#include "core/RewardedVideoScreens.h"
#include "core/SpecialEventQueries.h"
#include "core/StartUpSteps.h"
#include "engine/Log.h"
#include "rewards/ClaimNowAnnouncer.h"
#include "shell/InstallServices.h"
#include "support/TempDir.h"

namespace {

struct InterfaceCase {
    const char* name;  // as the error line names it
    std::function<bool()> installed;
    std::function<void()> uninstall;
    std::function<void()> ask;
};

template <class I>
InterfaceCase Case(const char* name) {
    return {name, [] { return Installed<I>::IsInstalled(); }, [] { Installed<I>::Install(nullptr); },
            [] { (void)Installed<I>::Get(); }};
}

std::vector<InterfaceCase> EveryInterface() {
    return {Case<SpecialEventQueries>("SpecialEventQueries"), Case<SpecialEventLevels>("SpecialEventLevels"),
            Case<DataServices>("DataServices"), Case<RemoteValues>("RemoteValues"),
            Case<OwnedRemoteRows>("OwnedRemoteRows"), Case<AnalyticsReports>("AnalyticsReports"),
            Case<StartUpSteps>("StartUpSteps"), Case<LevelContent>("LevelContent"),
            Case<RewardedVideoScreens>("RewardedVideoScreens"), Case<PreGameSteps>("PreGameSteps"),
            Case<ContentQueries>("ContentQueries"), Case<ClaimNowAnnouncer>("ClaimNowAnnouncer"),
            Case<ReviewClients>("ReviewClients"),
            // the screens, the gameplay shell, the analytics catalogue's and the purchases' questions
            Case<Screens>("Screens"), Case<AdBreakPanel>("AdBreakPanel"), Case<GameSound>("GameSound"),
            Case<GameplayShell>("GameplayShell"), Case<SpecialEventFacts>("SpecialEventFacts"),
            Case<LevelContextFacts>("LevelContextFacts"), Case<SessionFacts>("SessionFacts"),
            Case<StylingScreenQueries>("StylingScreenQueries"), Case<PurchaseInProgress>("PurchaseInProgress"),
            Case<GameServiceAccount>("GameServiceAccount"), Case<ScreenOffers>("ScreenOffers")};
}

// Puts every implementation back when it goes (the cases take theirs away).
struct ReinstallAfter {
    ~ReinstallAfter() { InstallServices(); }
};

TEST(InstallServices, InstallServicesLeavesNoneOfThemMissing) {
    InstallServices();
    for (const auto& c : EveryInterface()) EXPECT_TRUE(c.installed()) << c.name;
    // The steps of the data root's start-up are its own or the other layers' (StartUpSteps),
    // and the other layers' are exactly the four the interface runs.
    std::vector<std::string> others;
    for (const char* const* name = GameDatas::kStartUpSteps; *name; ++name)
        if (!GameDatas::IsOwnStartUpStep(*name)) others.push_back(*name);
    EXPECT_EQ(others, (std::vector<std::string>{"SpecialOfferHandler.Init", "EndScreenPromotionSeqHandler.Init",
                                                "AssetBundleAPI.Initialise", "TextLocalization.Init"}));
    // A second call changes nothing.
    DataServices* services = &Installed<DataServices>::Get();
    InstallServices();
    EXPECT_EQ(&Installed<DataServices>::Get(), services);
}

TEST(InstallServices, AskingOneNobodyInstalledThrowsAndLogsAnErrorNamingIt) {
    for (const auto& c : EveryInterface()) {
        SCOPED_TRACE(c.name);
        {
            ReinstallAfter reinstall;
            c.uninstall();
            engine::LogCapture log;
            try {
                c.ask();
                ADD_FAILURE() << "no MissingImplementation";
            } catch (const MissingImplementation& e) {
                EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            }
            EXPECT_EQ(log.Count(engine::kErrorPrefix), 1);
            EXPECT_TRUE(log.Contains(std::string("no implementation of ") + c.name));
        }
        EXPECT_TRUE(c.installed()) << "InstallServices puts it back";
    }
}

// A data-layer call whose answer is missing stops there instead of going on with a made-up one.
TEST(InstallServices, ACallerWithoutItsAnswerFailsLoudly) {
    ReinstallAfter reinstall;
    Installed<RewardedVideoScreens>::Install(nullptr);
    FreeVideoConfig records;
    records.freeVideoDatas = {{"dress_1", false, 0, 0}};
    engine::LogCapture log;
    // The use-once count comes from the open video panel, which nobody can tell.
    EXPECT_THROW(records.OnWatchedVideo("dress_1"), MissingImplementation);
    EXPECT_FALSE(records.IsWatched("dress_1"));
    EXPECT_TRUE(log.Contains("no implementation of RewardedVideoScreens"));
}

// Records the intake rows of the higher layers in the order the intake runs them.
class RecordedRows final : public OwnedRemoteRows {
public:
    void BeforeRows() override { order.push_back("before rows"); }
    void LocalizationTextKey() override { order.push_back("localization_text_key"); }
    void AssetBundleUrl() override { order.push_back("asset_bundle_url"); }
    void RemoteIapPackData() override {
        order.push_back("remote_iap_pack_data");
        throw remote_intake::BadValue("not a pack list");
    }
    std::vector<std::string> order;
};

TEST(InstallServices, TheHigherLayersRowsRunFirstThenAtTheirKeysPlacesAndAFailingOneIsSkipped) {
    testing_support::TempDataDir dir;
    DataObjectHolder::ResetForTests();
    RemoteConfigManager::ResetForTests();
    auto holder = std::make_unique<DataObjectHolder>();
    holder->Awake();
    holder->Init();
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests("{}"));
    RecordedRows rows;
    std::vector<std::string> errors;
    {
        Installed<OwnedRemoteRows>::Scoped installed(rows);
        engine::LogCapture log;
        QLNServicesConstants::OnRemoteConfigLoaded();
        for (const auto& line : log.Lines())
            if (line.find(engine::kErrorPrefix) != std::string::npos) errors.push_back(line);
    }
    holder.reset();
    DataObjectHolder::ResetForTests();
    RemoteConfigManager::ResetForTests();

    // The rows keep the intake's order of keys.
    std::vector<std::string> expected = {"before rows"};
    for (const std::string& key : QLNServicesConstants::RemoteIntakeKeys())
        if (key == "localization_text_key" || key == "asset_bundle_url" || key == "remote_iap_pack_data")
            expected.push_back(key);
    EXPECT_EQ(expected.size(), 4u) << "each row is a key of the intake";
    EXPECT_EQ(rows.order, expected);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("remote_iap_pack_data"), std::string::npos) << errors[0];
}

}  // namespace
