/*
 * Empties the static hook tables the data layer calls through, lets CoreHooks::Install fill them
 * and checks that nothing listed is left empty. The fixture clears the tables before the test body
 * runs and installs them again afterwards, so tests that run later in the same process find them
 * filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AnalyticsReports.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/ItemTables.h"
#include "core/QLNServicesConstants.h"
#include "core/RemoteIntake.h"
#include "core/RemoteValues.h"
#include "core/SceneLoading.h"
#include "core/SpecialEventLookups.h"
#include "shell/CoreHooks.h"

namespace {

// Empties every table the data layer reaches upward through, and puts them back after.
class CoreHooksFill : public testing::Test {
protected:
    // The tables are static, so an entry left by an earlier Install would hide a hook that Install
    // no longer fills.
    void SetUp() override {
        GameDatas::startUpSteps.clear();
        GameDatas::hooks = {};
        SpecialEventLookups::hooks = {};
        AnalyticsReports::hooks = {};
        SceneLoading::hooks = {};
        RemoteValues::hooks = {};
        QLN::GameManager::hooks = {};
        ItemTables::videoHooks = {};
        remote_intake::ownedRows.clear();
        remote_intake::beforeRows = nullptr;
    }
    // Runs after a failed check too. The test body has called Install already, so Install must
    // also work over filled tables.
    void TearDown() override { CoreHooks::Install(); }
};

TEST_F(CoreHooksFill, InstallFillsEveryStartUpStepAndEveryHook) {
    CoreHooks::Install();
    for (const char* const* name = GameDatas::kStartUpSteps; *name; ++name) {
        // Looked up with find, because operator[] would add the missing step. An entry holding an
        // empty function counts as not filled.
        const auto it = GameDatas::startUpSteps.find(*name);
        const bool filled = it != GameDatas::startUpSteps.end() && it->second;
        // Exactly one of the two must hold: own and filled would give a step two owners, neither
        // would leave it without one.
        EXPECT_NE(GameDatas::IsOwnStartUpStep(*name), filled) << *name << ": run by the data root or filled in, once";
    }

    const auto& d = GameDatas::hooks;
    // The hooks are listed by hand, so a hook added to a table needs its name added here.
    EXPECT_TRUE(d.selectLanguage && d.currentLanguage && d.destroyBanners && d.markNewUser &&
                d.deleteAllOfferImagePath && d.noAdsVideoCounted);
    const auto& se = SpecialEventLookups::hooks;
    EXPECT_TRUE(se.currentEventProgressionID && se.nextEventStartTime && se.megaRewardStars && se.hasManager &&
                se.isSpecialEventAvailable && se.coinMultiplier && se.itemCost && se.taggedItemsForLevel &&
                se.levelOrder && se.scoringDataForLevel && se.eventContest && se.outfitData && se.sourceTable &&
                se.outfitFilter && se.analyticsEventName && se.serverNow && se.text && se.persistentBundlePath);
    const auto& a = AnalyticsReports::hooks;
    EXPECT_TRUE(a.logText && a.logInt && a.userProperty && a.diskSpaceFull);
    EXPECT_TRUE(SceneLoading::hooks.loadLevelAdditive && SceneLoading::hooks.activePanel);
    const auto& rv = RemoteValues::hooks;
    EXPECT_TRUE(rv.hasFetchCompleted && rv.addOnRemoteConfigLoaded && rv.hasValue && rv.fetchInt && rv.fetchFloat &&
                rv.fetchString);
    const auto& gm = QLN::GameManager::hooks;
    EXPECT_TRUE(gm.makeLevelBundleInfo && gm.levelBundlesPresent && gm.startPrecaching);
    const auto& v = ItemTables::videoHooks;
    EXPECT_TRUE(v.isRvInterstitial && v.stylingScreenCount && v.updateVideoCounter);

    // The intake rows other layers own are keys of the intake, in its order.
    EXPECT_TRUE(remote_intake::beforeRows);
    const std::vector<std::string> keys = QLNServicesConstants::RemoteIntakeKeys();
    for (const char* key : {"localization_text_key", "asset_bundle_url", "remote_iap_pack_data"}) {
        EXPECT_TRUE(remote_intake::ownedRows.count(key) && remote_intake::ownedRows.at(key)) << key;
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    // With the three keys found above, a size of 3 rules out any further row.
    EXPECT_EQ(remote_intake::ownedRows.size(), 3u);
}

}  // namespace
