// The closet's single-bundle loader: a bundle on disk is opened once however often it is
// asked for, one another loader already opened is registered without a second open, and
// one that is not on disk is fetched from a content server on 127.0.0.1 and stored only
// when it is whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "ContentTestSupport.h"
#include "content/AssetBundleAPI.h"
#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/bundle/AssetBundle.h"
#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "support/TempDir.h"

using MyGame::ItemCanvas;

namespace {

// SetUp writes only this bundle to the persistent folder; kRemote exists only as bytes the server
// hands out, so loading it has to go through a fetch.
constexpr const char* kOnDisk = "festive_bms_a_dress_pack1";
constexpr const char* kRemote = "festive_bms_a_dress_pack2";

class ClosetBundle : public testing::Test {
protected:
    void SetUp() override {
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        engine::SetFreeDiskMBForTests(1000);
        NetworkStatus::SetOverrideForTests(2);
        bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), {kOnDisk});
        body = bundle_fixtures::BundleBytes(kRemote);
        // The handler copies body at each request, under the lock, so a test can change what is
        // served between two loads without restarting the server.
        server.AddRoute("GET", std::string(server::kBundlePath) + kRemote, [this](const server::Request&) {
            std::lock_guard<std::mutex> lock(bodyMutex);
            server::Response r;
            r.contentType = "application/octet-stream";
            r.body = body;
            return r;
        });
        // Built once from the whole bundle and captured by value: when a test later shortens body,
        // the list still describes the whole one, and the two no longer match.
        const std::string crcList = bundle_fixtures::CrcListJson({{kRemote, body}});
        server.AddJsonRoute(std::string(server::kBundlePath) + server::kCrcListFile, [crcList] { return crcList; });
        ASSERT_GT(server.Start(0), 0);
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = server.BaseUrl() + server::kBundlePath;
        AssetBundleAPI::Initialise();
        api = AssetBundleAPIBehaviour::instance;
        ASSERT_NE(api, nullptr);
        h.Step();
    }
    void TearDown() override {
        // The server stops first because its handler uses body and bodyMutex, which are declared
        // after it and so are destroyed before it.
        server.Stop();
        // TearDown also runs when an assertion in SetUp failed, and api may still be null then.
        if (api) engine::GameObject::Destroy(&api->gameObject());
        h.Step();
        engine::SetFreeDiskMBForTests(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AssetBundleAPIBehaviour::ResetForTests();
    }
    // Starts nothing itself: it steps frames until none of the given routines is running, and
    // returns false if one still runs when StepWhileServed reaches its frame limit.
    bool RunAll(std::initializer_list<engine::RoutineHandle> handles) {
        std::vector<engine::RoutineHandle> all(handles);
        return content_test::StepWhileServed(h, [&all] {
            return std::none_of(all.begin(), all.end(), [](const engine::RoutineHandle& r) { return r.IsRunning(); });
        });
    }
    // A canvas without a list counts as zero, so tests can ask before anything was registered for
    // it.
    size_t Registered(ItemCanvas canvas) const {
        const auto* list = api->CanvasList(canvas);
        return list ? list->size() : 0;
    }

    // Declared first, so the folder exists before the server is given a path in it and is
    // destroyed after every other member.
    testing_support::TempDataDir dir;
    server::ContentServer server{dir / "www"};
    std::mutex bodyMutex;  // the server answers on its own thread
    std::string body;
    engine::Harness h;
    AssetBundleAPIBehaviour* api = nullptr;
};

// Both routines are started before RunAll steps a frame, so the second request arrives without
// waiting for the first to be finished. One open and one record must serve both.
TEST_F(ClosetBundle, ABundleOnDiskIsOpenedOnceAndRegisteredOnceForTwoRequests) {
    auto first = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, kOnDisk));
    auto second = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, kOnDisk));
    ASSERT_TRUE(RunAll({first, second}));
    EXPECT_EQ(AssetBundleAPIBehaviour::filesOpened, 1);
    ASSERT_EQ(Registered(ItemCanvas::Dress), 1u);
    EXPECT_NE(api->GetThumb(ItemCanvas::Dress, "dress_thumb_2"), nullptr);
    EXPECT_TRUE(api->m_myClosetBundleLoading.empty());

    // Opened by another loader already: registered for the closet's canvas without a second open.
    auto third = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Top, kOnDisk));
    ASSERT_TRUE(RunAll({third}));
    // The count runs on from the first part of the test, so 1 means that the Top request added no
    // open, although it added a record under its own canvas.
    EXPECT_EQ(AssetBundleAPIBehaviour::filesOpened, 1);
    EXPECT_EQ(Registered(ItemCanvas::Top), 1u);
}

TEST_F(ClosetBundle, AMissingBundleIsFetchedAndStoredOnlyWhenWhole) {
    {
        std::lock_guard<std::mutex> lock(bodyMutex);
        // Half the bytes no longer fit the checksum listed for the whole bundle, so the load has
        // to end with nothing stored or registered.
        body = body.substr(0, body.size() / 2);  // cut short
    }
    auto cut = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, kRemote));
    ASSERT_TRUE(RunAll({cut}));
    EXPECT_FALSE(bundle_locations::InPersistent(kRemote));
    EXPECT_EQ(Registered(ItemCanvas::Dress), 0u);
    // A failed load must take its name off the loading list too; the same name is asked for again
    // below, on the same api object.
    EXPECT_TRUE(api->m_myClosetBundleLoading.empty());

    {
        std::lock_guard<std::mutex> lock(bodyMutex);
        body = bundle_fixtures::BundleBytes(kRemote);
    }
    auto whole = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, kRemote));
    ASSERT_TRUE(RunAll({whole}));
    EXPECT_TRUE(bundle_locations::InPersistent(kRemote));
    EXPECT_TRUE(AssetBundleAPIBehaviour::IsBundleIsAvailable(kRemote));
    ASSERT_EQ(Registered(ItemCanvas::Dress), 1u);
    EXPECT_NE(api->GetThumb(ItemCanvas::Dress, "dress_thumb_1"), nullptr);
}

TEST_F(ClosetBundle, OfflineAFailedFetchRegistersNothing) {
    NetworkStatus::SetOverrideForTests(0);
    // Replaces the address SetUp gave, after Initialise has run, so this load cannot reach the
    // test's own server, which is still up and would answer with a whole bundle.
    AssetBundleAPIBehaviour::AssetBundleBaseUrl = "http://127.0.0.1:9/";  // refused at once
    auto load = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, kRemote));
    ASSERT_TRUE(RunAll({load}));
    EXPECT_EQ(Registered(ItemCanvas::Dress), 0u);
    EXPECT_TRUE(api->m_myClosetBundleLoading.empty());
    // A name that is not a plain file name is refused without a request.
    auto bad = api->StartRoutine(api->LoadMyClosetBundle(ItemCanvas::Dress, "../x"));
    ASSERT_TRUE(RunAll({bad}));
    EXPECT_EQ(Registered(ItemCanvas::Dress), 0u);
}

}  // namespace
