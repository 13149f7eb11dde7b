// The profile's cache of thumbnail bundles: shipped, downloaded once and kept, a damaged
// download fetched again, and giving up when the server cannot be reached.
#include <gtest/gtest.h>

#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "engine/Files.h"
#include "engine/Routine.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/Web.h"
#include "engine/render/Sprite.h"
#include "content/DecodedPieceCache.h"
#include "profile/ProfileBundleCache.h"
#include "shell/DataLayerBootstrap.h"
#include "support/LocalContentServer.h"
#include "ProfileFixture.h"

namespace {

// Exercises the thumbnail cache with one bundle that ships with the game and one that only the
// content server has. Thumb turns the cache's asynchronous request into a plain call by stepping
// the harness until the callback arrives. The tests then read the counters of opens and downloads
// to see where a picture came from. The server address, the checksums and the poll wait are
// static, so the fixture sets them before the first boot and restores or clears them after the
// last shutdown.
constexpr const char* kShipped = "modern_brd_a_accessory_pack1";
constexpr const char* kServed = "festive_bms_a_accessory_pack1";

class BundleCache : public ProfileFixture {
protected:
    void BeforeFirstBoot() override {
        engine::WebRequest::SetPollWaitMs(16);
        AssetBundleAPIBehaviour::ResetForTests();
        AssetBundleAPIBehaviour::serverCrcs.reset();
        m_oldBase = AssetBundleAPIBehaviour::AssetBundleBaseUrl;
    }
    void AfterLastShutdown() override {
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = m_oldBase;
        AssetBundleAPIBehaviour::serverCrcs.reset();
        engine::WebRequest::SetPollWaitMs(0);
    }
    void Serve() {
        const std::string base = server.Start();
        ASSERT_FALSE(base.empty());
        // Until a test calls Serve or sets an address itself, the base address is the one found at
        // boot.
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = base + DataLayerBootstrap::kBundlePath;
    }
    // Runs a thumbnail request to its end; the sprite it gave (null when none).
    std::shared_ptr<engine::Sprite> Thumb(ProfileBundleCache& cache, const std::string& item,
                                          const std::string& bundle) {
        bool done = false;
        std::shared_ptr<engine::Sprite> got;
        engine::Routines::Start(cache.GetThumb(item, bundle, [&](std::shared_ptr<engine::Sprite> s) {
            got = std::move(s);
            done = true;
        }));
        // The callback may come many frames later, so the harness steps up to 60 * 30 = 1800
        // times. A null sprite also counts as an answer, which lets the failure cases end here
        // too.
        EXPECT_TRUE(harness.StepUntil([&] { return done; }, 60 * 30)) << item;
        return got;
    }
    testing_support::LocalContentServer server;
    std::string m_oldBase;
};

TEST_F(BundleCache, AShippedBundleOpensWithoutARequestAndOnceForItsThumbnails) {
    // Nothing is served at this address, so a thumbnail that arrives must have come from the
    // shipped bundle.
    AssetBundleAPIBehaviour::AssetBundleBaseUrl = "http://127.0.0.1:9/";
    ProfileBundleCache cache;
    const auto first = Thumb(cache, "accessory_thumb_1", kShipped);
    EXPECT_TRUE(first);
    EXPECT_TRUE(Thumb(cache, "accessory_thumb_2", kShipped));
    // Two thumbnails, one open: the second request reuses the bundle that the first one opened.
    EXPECT_EQ(cache.Opens(), 1);
    EXPECT_EQ(cache.Downloads(), 0);
    EXPECT_TRUE(cache.IsBundleCached(kShipped));
    // A picture the bundle does not have comes back empty.
    EXPECT_FALSE(Thumb(cache, "dress_thumb_1", kShipped));
    // A decoded piece of the bundle (as the styling screen keeps them) goes with it.
    const auto bundle = cache.Entries().at(0).AssetBundle;
    ASSERT_TRUE(bundle);
    // The decoded piece is filed under the bundle itself, so unloading the bundle has to drop it
    // as well.
    DecodedPieceCache::Add(bundle, "accessory_1", first);
    ASSERT_TRUE(DecodedPieceCache::Contains(bundle, "accessory_1"));
    cache.UnloadAllBundles();
    EXPECT_FALSE(cache.IsBundleCached(kShipped));
    EXPECT_FALSE(DecodedPieceCache::Contains(bundle, "accessory_1"));
}

TEST_F(BundleCache, ABundleOnlyOnTheServerIsDownloadedOnceAndFoundThereOnTheNextVisit) {
    Serve();
    {
        ProfileBundleCache cache;
        EXPECT_TRUE(Thumb(cache, "accessory_thumb_8", kServed));
        EXPECT_TRUE(Thumb(cache, "accessory_thumb_9", kServed));
        EXPECT_EQ(cache.Downloads(), 1);
        EXPECT_TRUE(bundle_locations::InPersistent(kServed));
        cache.UnloadAllBundles();
    }
    // A new cache starts with its counters at zero and no open bundles, so one open and no
    // download means that the file was found on disk.
    ProfileBundleCache next;
    EXPECT_TRUE(Thumb(next, "accessory_thumb_8", kServed));
    EXPECT_EQ(next.Downloads(), 0);
    EXPECT_EQ(next.Opens(), 1);
}

TEST_F(BundleCache, ADamagedDownloadIsFetchedAgainOverItself) {
    Serve();
    // The broken file lies where a finished download would be, so the cache finds it and tries it
    // first.
    ASSERT_TRUE(engine::WriteFileAtomic(*bundle_locations::PersistentPath(kServed), "not a bundle"));
    ProfileBundleCache cache;
    EXPECT_TRUE(Thumb(cache, "accessory_thumb_8", kServed));
    EXPECT_EQ(cache.Downloads(), 1);
    // The first open fails on the broken file, one download replaces it, and the second open
    // succeeds.
    EXPECT_EQ(cache.Opens(), 2);
    EXPECT_TRUE(engine::AssetBundle::LoadFromFile(*bundle_locations::PersistentPath(kServed)));
}

TEST_F(BundleCache, OfflineItGivesUpAfterAFewFetchesAndSkipsTheBundleForTheVisit) {
    AssetBundleAPIBehaviour::AssetBundleBaseUrl = "http://127.0.0.1:9/";  // refused at once
    ProfileBundleCache cache;
    EXPECT_FALSE(Thumb(cache, "accessory_thumb_8", kServed));
    // Every attempt counts as a download, even one that is refused, and the cache stops at the
    // limit.
    EXPECT_EQ(cache.Downloads(), ProfileBundleCache::kMaxDownloads);
    EXPECT_TRUE(cache.IsGivenUp(kServed));
    EXPECT_FALSE(Thumb(cache, "accessory_thumb_9", kServed));
    EXPECT_EQ(cache.Downloads(), ProfileBundleCache::kMaxDownloads) << "no fetch again in this visit";

    // Without a network nothing is asked for at all.
    NetworkStatus::SetForcedOffline(true);
    // The cache above has already given up on this bundle, so a new one is needed to see what
    // being offline does by itself.
    ProfileBundleCache offline;
    EXPECT_FALSE(Thumb(offline, "accessory_thumb_8", kServed));
    EXPECT_EQ(offline.Downloads(), 0);
    EXPECT_TRUE(offline.IsGivenUp(kServed));
    EXPECT_TRUE(Thumb(offline, "accessory_thumb_1", kShipped)) << "shipped bundles still open";
    // The forced offline state is static and would carry over into later tests.
    NetworkStatus::SetForcedOffline(false);
}

}  // namespace
