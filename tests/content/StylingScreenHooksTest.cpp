// What the canvas loaders tell the styling screen: the gameplay loading screen may go on
// once the first backgrounds are registered, and a loader that waited for another one
// refreshes the thumbnails after precaching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "styling/InGameScript.h"
#include "support/TempDir.h"

using MyGame::ItemCanvas;

namespace {

// Fixture that creates the bundle loader anew for each test and offers a styling screen that a
// test installs only when it wants one. The loaders report through two globals, the screen pointer
// and the game manager's loading flag, so both are reset around each test.
class StylingScreenHooks : public testing::Test {
protected:
    void SetUp() override {
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        AssetBundleAPI::Initialise();
        api = AssetBundleAPIBehaviour::instance;
        ASSERT_NE(api, nullptr);
        h.Step();
        QLN::GameManager::Instance().IsSceneLoadingDone = false;
    }
    void TearDown() override {
        InGameScript::instance = nullptr;
        QLN::GameManager::Instance().IsSceneLoadingDone = false;
        // TearDown also runs when SetUp stopped at its null check, so the pointer may be null
        // here.
        if (api) engine::GameObject::Destroy(&api->gameObject());
        h.Step();
        AssetBundleAPIBehaviour::ResetForTests();
    }
    // A level whose list holds count background bundles of a canvas word, all on disk.
    void LevelWith(int count, const std::string& word) {
        AssetBundleLevelInfo::AssetBundleLevelInfoData level;
        for (int n = 1; n <= count; ++n)
            level.assetBundleList.push_back("festive_bms_a_" + word + "_pack" + std::to_string(n));
        bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), level.assetBundleList);
        api->currentAssetBundleLevelInfoData = level;
    }
    size_t Registered(ItemCanvas canvas) const {
        const auto* list = api->CanvasList(canvas);
        // A canvas without a list counts as having nothing registered.
        return list ? list->size() : 0;
    }
    testing_support::TempDataDir dir;
    engine::Harness h;
    InGameScript screen;
    AssetBundleAPIBehaviour* api = nullptr;
};

TEST_F(StylingScreenHooks, TheSceneIsReadyAfterTheFifteenthBackgroundOrTheLastOfFewer) {
    struct Case {
        int bundles;
        bool screenShown;
        bool ready;
    };
    // With no bundles no background is registered, so the scene never becomes ready. Three bundles
    // are ready at the last, sixteen at the fifteenth. Without a screen all three still load, but
    // the flag stays false.
    const Case cases[] = {{0, true, false}, {3, true, true}, {16, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bundles << " bundles, screen " << c.screenShown);
        AssetBundleAPIBehaviour::ResetForTests();
        // The same component serves all cases, so bundles kept from one case must not count in the
        // next.
        api->CachedBundles.clear();
        QLN::GameManager::Instance().IsSceneLoadingDone = false;
        InGameScript::instance = c.screenShown ? &screen : nullptr;
        LevelWith(c.bundles, "bg");
        auto load = api->StartRoutine(api->LoadBundleForBGCanvas(ItemCanvas::BG, false));
        if (c.bundles == 16) {
            // Not before the fifteenth background is registered.
            ASSERT_TRUE(h.StepUntil([&] { return Registered(ItemCanvas::BG) >= 14; }, 600));
            EXPECT_FALSE(QLN::GameManager::Instance().IsSceneLoadingDone);
        }
        ASSERT_TRUE(h.StepUntil([&] { return !load.IsRunning(); }, 600));
        EXPECT_EQ(Registered(ItemCanvas::BG), static_cast<size_t>(c.bundles));
        EXPECT_EQ(QLN::GameManager::Instance().IsSceneLoadingDone, c.ready);
    }
}

TEST_F(StylingScreenHooks, ALoaderThatWaitedForAnotherRefreshesTheThumbnailsOncePrecached) {
    LevelWith(1, "hair");
    screen.isGamePlayActive = true;
    InGameScript::instance = &screen;
    // No precaching runs in this test, so it is marked as done by hand.
    api->IsPreCachingDone = true;
    auto first = api->StartRoutine(api->LoadBundleForCanvas(ItemCanvas::Hair, false));
    // Started while the first is still loading the same bundle, so this one waits for it. The
    // bundle is registered once, and only the loader that waited refreshes, which makes the count
    // 1 and not 2.
    auto second = api->StartRoutine(api->LoadBundleForCanvas(ItemCanvas::Hair, false));
    ASSERT_TRUE(h.StepUntil([&] { return !first.IsRunning() && !second.IsRunning(); }, 600));
    EXPECT_EQ(Registered(ItemCanvas::Hair), 1u);
    EXPECT_EQ(screen.refreshCount, 1);  // the second, which found the bundle being loaded
}

}  // namespace
