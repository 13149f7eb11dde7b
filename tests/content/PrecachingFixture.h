#pragma once
// The bundle service on a harness, with the first single-player level's bundles (small
// fixtures) in the data folder; Run drives one of its routines to the end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BundleFixtures.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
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
    // Steps frames until the routine ends. Fixed frames run far ahead of the decoding
    // workers, so while pieces are still decoding the wait is for them (up to 30 s of real
    // time), not for a number of frames.
    void Run(engine::Routine r) {
        auto handle = api->StartRoutine(std::move(r));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frames = 0; handle.IsRunning(); ++frames) {
            const bool decoding = DecodedPieceCache::PendingDecodes() > 0;
            if (frames >= 2000 && (!decoding || std::chrono::steady_clock::now() > deadline)) break;
            if (decoding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.Step();
        }
        ASSERT_FALSE(handle.IsRunning());
    }
    static constexpr MyGame::ItemCanvas kCanvases = MyGame::ItemCanvas::Dress | MyGame::ItemCanvas::Shoes |
                                                    MyGame::ItemCanvas::Bag | MyGame::ItemCanvas::Jewellery |
                                                    MyGame::ItemCanvas::Hair | MyGame::ItemCanvas::BG |
                                                    MyGame::ItemCanvas::Skintone;
    testing_support::TempDataDir dir;
    engine::Harness h;
    AssetBundleLevelInfo::AssetBundleLevelInfoData level;
    AssetBundleAPIBehaviour* api = nullptr;
};
