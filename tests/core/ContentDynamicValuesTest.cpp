// The coin multiplier texts kept in the preference store.
#include <gtest/gtest.h>

#include "core/DynamicDataLoader.h"
#include "core/Resources.h"
#include "ContentFixture.h"

namespace {

// Runs a loader's Awake and Start on an empty data folder and compares the stored multiplier texts
// with the built-in ones, then stores another text and checks that updateMethod leaves it alone.
// The second test wakes two loaders in turn: the later one asks for its own destruction, while the
// shared dynamicData pointer goes on naming the first.
TEST(ContentDynamicValues, FreshInstallGetsTheBuiltInTextsAndStoredTextsStay) {
    testing_support::TempDataDir data;
    engine::Paths::SetContent(SourceAssets());
    LoadDynamicData loader;
    loader.Awake();
    loader.Start();
    EXPECT_EQ(LoadDynamicData::json_coin_multiplier(),
              LoadTextResource("CoinMultiplier/coinMultiplierDataUrl").value());
    EXPECT_EQ(LoadDynamicData::json_multiplayer_coin_multiplier(),
              LoadTextResource("CoinMultiplier/multiplayer_coin_multiplier_url").value());
    EXPECT_TRUE(LoadDynamicData::isShowingWritePermission);
    LoadDynamicData::json_coin_multiplier(R"({"coin_multiplier_per_level":[9]})");
    loader.updateMethod();
    EXPECT_EQ(LoadDynamicData::json_coin_multiplier(), R"({"coin_multiplier_per_level":[9]})");
}

TEST(ContentDynamicValues, ASecondLoaderDestroysItselfAndTheFirstStays) {
    testing_support::TempDataDir data;
    LoadDynamicData first;
    first.Awake();
    {
        LoadDynamicData second;
        second.Awake();
        EXPECT_TRUE(second.DestroyRequested());
        EXPECT_EQ(LoadDynamicData::dynamicData, &first);
    }
    // The inner block has ended the second loader's life by now, so this also shows that its
    // destruction does not clear the shared pointer.
    EXPECT_EQ(LoadDynamicData::dynamicData, &first);
    EXPECT_TRUE(first.SurvivesSceneLoads());
    EXPECT_FALSE(first.DestroyRequested());
}

}  // namespace
