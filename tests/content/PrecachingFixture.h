#pragma once
// The bundle service on a harness, with the first single-player level's bundles (small
// fixtures) in the data folder; Run drives one of its routines to the end.
#include <gtest/gtest.h>

#include "BundleFixtures.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

class PrecachingFixture : public testing::Test {
protected:
    void SetUp() override {
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        AssetBundleLevelInfo info;
        level = *AssetBundleLevelInfo::GetLevelInfoData(1, MyGame::GameMode::SinglePlayer);
        bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), level.assetBundleList);
        AssetBundleAPI::Initialise();
        api = AssetBundleAPIBehaviour::instance;
        ASSERT_NE(api, nullptr);
        h.Step();
    }
    void TearDown() override {
        if (api) engine::GameObject::Destroy(&api->gameObject());
        h.Step();
        AssetBundleAPIBehaviour::ResetForTests();
    }
    void Run(engine::Routine r) {
        auto handle = api->StartRoutine(std::move(r));
        ASSERT_TRUE(h.StepUntil([&] { return !handle.IsRunning(); }, 2000));
    }
    static constexpr MyGame::ItemCanvas kCanvases =
        MyGame::ItemCanvas::Dress | MyGame::ItemCanvas::Shoes | MyGame::ItemCanvas::Bag | MyGame::ItemCanvas::Jewellery |
        MyGame::ItemCanvas::Hair | MyGame::ItemCanvas::BG | MyGame::ItemCanvas::Skintone;
    testing_support::TempDataDir dir;
    engine::Harness h;
    AssetBundleLevelInfo::AssetBundleLevelInfoData level;
    AssetBundleAPIBehaviour* api = nullptr;
};
