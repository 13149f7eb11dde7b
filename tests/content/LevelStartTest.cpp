// Starting a level: the free-space rule shared with saves, the not-enough-space panel
// opened once, present bundles going on to the precache and the level-info popup,
// missing bundles opening the download screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BundleFixtures.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/PreGameScript.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "events/LevelInfoPopup.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "shell/GameplayLoading.h"
#include "ui/LevelLoader.h"
#include "support/TempDir.h"

using MyGame::GameMode;

namespace {

// Calls StartLevel with a chosen amount of free space and a chosen set of stored bundles, and
// checks which way it goes: the space panel, the download screen, or the precache and info popup.
// No server is involved, as bundles are written straight into the persistent folder. The outcome
// is read from static panel names, counters and log lines, which outlast a test; tests therefore
// reset them or compare with a value taken beforehand.
class LevelStart : public testing::Test {
protected:
    // The level's bundle list is read only after the game data and the level bundle info have been
    // set up, and it must not be empty because one test drops its last entry.
    void SetUp() override {
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        LevelLoader::activePanel.clear();
        GameDataManager::Init();
        QLN::GameManager::Instance().LevelBundleInfo();
        level = AssetBundleLevelInfo::GetBundleList(QLN::GameManager::GetCurrentLevel(), GameMode::SinglePlayer);
        ASSERT_FALSE(level.empty());
    }
    void TearDown() override {
        if (PreGameScript::instance) engine::GameObject::Destroy(&PreGameScript::instance->gameObject());
        if (AssetBundleAPIBehaviour::instance)
            engine::GameObject::Destroy(&AssetBundleAPIBehaviour::instance->gameObject());
        h.Step();
        engine::SetFreeDiskMBForTests(std::nullopt);
        AssetBundleAPIBehaviour::ResetForTests();
        LevelLoader::activePanel.clear();
        // The callbacks given to StartLevel capture test locals by reference, so none may stay
        // reachable through this static once the test is over.
        QLN::GameManager::OnLevelAssetsReady = nullptr;
    }
    testing_support::TempDataDir dir;
    engine::Harness h;
    std::vector<std::string> level;
};

TEST_F(LevelStart, TwentyMegabytesOrLessRefusesAndOpensTheSpacePanelOnce) {
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), level);
    // One value above the limit, the limit itself and one below it: 21 must start the level, while
    // 20 and 19 must refuse. The panel name, the log and the result start afresh on each pass, so
    // the counts belong to one value only.
    for (const int freeMB : {21, 20, 19}) {
        SCOPED_TRACE(freeMB);
        LevelLoader::activePanel.clear();
        engine::SetFreeDiskMBForTests(freeMB);
        engine::LogCapture log;
        // An optional tells a callback that never ran from one that ran with false; a refusal must
        // not call back at all.
        std::optional<bool> ready;
        QLN::GameManager::Instance().StartLevel([&](bool ok) { ready = ok; });
        QLN::GameManager::Instance().StartLevel([&](bool ok) { ready = ok; });  // a second tap
        const int panelLoads = log.Count("LoadLevelAdditive: PopUp prevScene: NotEnoughSpace");
        if (freeMB > QLN::GameManager::kMinimumFreeDiskMB) {
            EXPECT_EQ(ready, std::optional<bool>(true));
            EXPECT_EQ(panelLoads, 0);
        } else {
            EXPECT_FALSE(ready.has_value());
            EXPECT_EQ(panelLoads, 1);
            EXPECT_EQ(LevelLoader::activePanel, QLN::GameManager::kNotEnoughSpacePanel);
        }
    }
}

TEST_F(LevelStart, PresentBundlesArePrecachedThenTheInfoPopupLeadsToTheStylingScreen) {
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), level);
    engine::SetFreeDiskMBForTests(500);
    bool ready = false;
    // The popup may survive from an earlier test, and an open flag left set would end the wait
    // below before this level has done anything.
    if (LevelInfoPopup::Instance) LevelInfoPopup::Instance->isOpen = false;
    QLN::GameManager::Instance().StartLevel([&](bool ok) { ready = ok; });
    // No frame has been stepped yet, so the callback must have run inside StartLevel, ahead of the
    // precache that the wait below covers.
    EXPECT_TRUE(ready);
    ASSERT_TRUE(h.StepUntil([] { return LevelInfoPopup::Instance && LevelInfoPopup::Instance->isOpen; }, 6000));
    auto* api = AssetBundleAPIBehaviour::instance;
    ASSERT_NE(api, nullptr);
    EXPECT_TRUE(api->IsPreCachingDone);
    EXPECT_NE(api->CanvasList(MyGame::ItemCanvas::Hair), nullptr);
    // The counter is static and keeps growing across tests, so only the difference made by closing
    // the popup counts.
    const int before = GameplayLoading::loadRequests;
    LevelInfoPopup::Instance->Close();
    EXPECT_EQ(GameplayLoading::loadRequests, before + 1);
    EXPECT_EQ(GameplayLoading::lastScene, "Ingame");
    EXPECT_EQ(GameplayLoading::lastPreviousScene, "OfflineEventsLists");
}

// The counter is compared over the whole path from StartLevel to the open popup, so a second stop
// request anywhere along it would fail the test.
TEST_F(LevelStart, StartingALevelStopsThePromotionDownloadsOnce) {
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), level);
    engine::SetFreeDiskMBForTests(500);
    if (LevelInfoPopup::Instance) LevelInfoPopup::Instance->isOpen = false;
    const int before = PromoCaching::stopRequests;
    QLN::GameManager::Instance().StartLevel([](bool) {});
    ASSERT_TRUE(h.StepUntil([] { return LevelInfoPopup::Instance && LevelInfoPopup::Instance->isOpen; }, 6000));
    EXPECT_EQ(PromoCaching::stopRequests, before + 1);
    LevelInfoPopup::Instance->Close();
}

TEST_F(LevelStart, AMissingBundleOpensTheDownloadScreenWithoutCallingBack) {
    // Leaves out just the last bundle, since a single gap must be enough. For a level with one
    // bundle this writes nothing.
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), {level.begin(), level.end() - 1});
    engine::SetFreeDiskMBForTests(500);
    engine::LogCapture log;
    bool called = false;
    QLN::GameManager::Instance().StartLevel([&](bool) { called = true; });
    // The callback must stay silent here, not report false, and the pre-game object must not have
    // been created.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("[QLN.GameManager:] HAVE TO DOWNLOAD....."));
    EXPECT_TRUE(log.Contains("LoadLevelAdditive: AssetDownloader prevScene: "));
    EXPECT_EQ(PreGameScript::instance, nullptr);
}

}  // namespace
