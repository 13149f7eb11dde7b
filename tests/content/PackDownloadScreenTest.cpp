// The pack download screen against a content server on 127.0.0.1: a pack already on
// disk needs no request, a missing bundle is fetched, a broken body is never counted as
// present; and what a player sees (references beside this file in English, Arabic, Hindi
// and Thai; LOOKDUEL_WRITE_REFERENCES=1 writes them afresh).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "BundleFixtures.h"
#include "ContentTestSupport.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloadHelper.h"
#include "content/AssetBundleDownloader.h"
#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "content/PreGameScript.h"
#include "core/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "support/TempDir.h"
#include "shell/PopUp.h"
#include "ui/TextLocalization.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = "AssetPackDownloader";
constexpr int kWidth = 540, kHeight = 960;

// Runs the real download scene against a local server whose bundle routes answer from the served
// map. Tests choose how much of the pack is on disk, step the harness and compare the counter, the
// stored status and the number of requests.
class PackDownload : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        // Free space is pinned so that the result does not depend on the machine's disk; the space
        // test lowers it.
        engine::SetFreeDiskMBForTests(1000);
        NetworkStatus::SetOverrideForTests(2);
        LevelLoader::activePanel.clear();
        GameDataManager::Init();
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        engine::SceneManager::Register(kScene, BuildAssetPackDownloaderScene);
        pack = AssetBundleAPIBehaviour::ReadAssetPackList().list_to_download;
        // The missing-bundle test leaves two entries off the disk, so three is the smallest pack
        // that still has one present at the start.
        ASSERT_GE(pack.size(), 3u);
        // The first level's own bundles ship with the game, so its precache asks for nothing.
        bundle_fixtures::WriteBundles(
            dir / "package", AssetBundleDownloader::GetBundleListToDownload(1, MyGame::GameMode::SinglePlayer));
        for (const auto& name : pack) {
            served[name] = bundle_fixtures::BundleBytes(name);
            // The handler runs on the server's thread, hence the atomic counter and the lock
            // around the map. The name is captured by value because the loop variable is gone by
            // the time a request comes.
            server.AddRoute("GET", std::string(server::kBundlePath) + name, [this, name](const server::Request&) {
                ++requests;
                server::Response r;
                r.contentType = "application/octet-stream";
                std::lock_guard<std::mutex> lock(servedMutex);
                r.body = served.at(name);
                return r;
            });
        }
        // Computed once from the whole bundles and captured by value, so a body swapped later
        // through Serve no longer fits its entry in this list.
        const std::string crcList = bundle_fixtures::CrcListJson(served);
        server.AddJsonRoute(std::string(server::kBundlePath) + server::kCrcListFile, [crcList] { return crcList; });
        ASSERT_GT(server.Start(0), 0);
        // The address is read after Start, since a start on port 0 leaves the choice of port open
        // until then.
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = server.BaseUrl() + server::kBundlePath;
    }
    void TearDown() override {
        // Stopping comes first because the route handlers use the map, its mutex and the counter,
        // which are declared after the server and so are destroyed before it.
        server.Stop();
        for (auto* obj :
             {PreGameScript::instance ? &PreGameScript::instance->gameObject() : nullptr,
              AssetBundleAPIBehaviour::instance ? &AssetBundleAPIBehaviour::instance->gameObject() : nullptr})
            if (obj) engine::GameObject::Destroy(obj);
        h.Step();
        // The two answers are static and can hold on to a screen from this test, so they are
        // emptied before the next one.
        PopUp::OnClickYesEvent = nullptr;
        PopUp::OnClickNoEvent = nullptr;
        TextLocalization::ResetForTests();
        engine::SetFreeDiskMBForTests(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AssetBundleAPIBehaviour::ResetForTests();
        LevelLoader::activePanel.clear();
        engine::Prefs::DeleteAll();
    }
    // Opens the screen; with paused set it stops before its first request.
    AssetBundleDownloadHelper& Open(bool paused = false) {
        engine::SceneManager::LoadSceneNow(kScene);
        EXPECT_NE(AssetBundleDownloadHelper::Instance, nullptr);
        // Set between the load and the first step, so the screen sees the pause before it has had
        // a frame in which to send anything.
        AssetBundleDownloadHelper::Instance->m_pauseDownloading = paused;
        h.Step(2);
        return *AssetBundleDownloadHelper::Instance;
    }
    // Writes the first count entries, so what is missing is the tail of the list: with 5 entries
    // and a count of 3, indexes 3 and 4 are left to fetch. The count must not exceed the pack's
    // size.
    void PutOnDisk(size_t count) {
        bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(),
                                      std::vector<std::string>(pack.begin(), pack.begin() + static_cast<long>(count)));
    }
    // Answers arrive in real time from another thread, so waiting for a download goes through this
    // and not through a fixed number of frames.
    bool StepUntil(const std::function<bool()>& cond) { return content_test::StepWhileServed(h, cond); }
    std::string Counter() const { return AssetBundleDownloadHelper::Instance->percentageText->text; }
    // Reads 0 when the key is absent, so 0 covers both an untouched and an unfinished pack; the
    // tests expect 2 once every bundle is there.
    int PackStatus() const { return engine::Prefs::GetInt(AssetBundleAPIBehaviour::kContentDownloadedKey, 0); }

    testing_support::TempDataDir dir;
    // Its initializer uses dir, which therefore has to be declared above it.
    server::ContentServer server{dir / "www"};
    // May be called while the server is running. It changes the body only; the checksum list keeps
    // the entry made from the original bytes.
    void Serve(const std::string& name, std::string bytes) {
        std::lock_guard<std::mutex> lock(servedMutex);
        served[name] = std::move(bytes);
    }
    std::mutex servedMutex;  // the server answers on its own thread
    std::map<std::string, std::string> served;
    // Counts requests for bundles only; fetching the checksum list does not add to it.
    std::atomic<int> requests{0};
    std::vector<std::string> pack;
    engine::Harness h;
};

TEST_F(PackDownload, EveryFileOnDiskStartsThePrecacheWithoutARequest) {
    PutOnDisk(pack.size());
    engine::LogCapture log;
    auto& screen = Open();
    const std::string total = std::to_string(pack.size());
    EXPECT_EQ(Counter(), total + "/" + total);
    EXPECT_FLOAT_EQ(screen.progressBar->Value(), static_cast<float>(pack.size()));
    EXPECT_EQ(PackStatus(), 2);
    EXPECT_TRUE(StepUntil([&] { return log.Count("DoPrecaching is complete") > 0; }));
    // One count is kept by the screen and the other by the server, so a request that never reached
    // a bundle route would still show in the first.
    EXPECT_EQ(screen.requestsSent, 0);
    EXPECT_EQ(requests.load(), 0);
    for (int i = 0; i < static_cast<int>(pack.size()); ++i) EXPECT_EQ(screen.GetStoryPackStatus(i), 3) << pack[i];
}

TEST_F(PackDownload, MissingBundlesAreFetchedAndABrokenBodyIsNeverCountedAsPresent) {
    // With a pack of 10, 8 are on disk, index 8 is served whole and index 9 is cut in half. The
    // first pass then ends at 9/10 after two requests, with the stored status still 0.
    PutOnDisk(pack.size() - 2);
    const std::string broken = pack.back();
    const std::string whole = bundle_fixtures::BundleBytes(broken);
    Serve(broken, whole.substr(0, whole.size() / 2));  // cut short
    auto& screen = Open();
    const std::string total = std::to_string(pack.size());
    // The good one arrives; the cut one is refused, the pass stops and the no-internet panel opens.
    ASSERT_TRUE(StepUntil([&] { return LevelLoader::activePanel == Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT; }));
    EXPECT_TRUE(bundle_locations::InPersistent(pack[pack.size() - 2]));
    EXPECT_FALSE(bundle_locations::InPersistent(broken));
    EXPECT_EQ(Counter(), std::to_string(pack.size() - 1) + "/" + total);
    EXPECT_EQ(PackStatus(), 0);
    EXPECT_EQ(requests.load(), 2);

    // Once the server sends the whole body, the internet poll's next pass completes the pack
    // and asks only for the missing bundle.
    Serve(broken, whole);
    LevelLoader::activePanel.clear();
    ASSERT_TRUE(StepUntil([&] { return PackStatus() == 2; }));
    EXPECT_TRUE(bundle_locations::InPersistent(broken));
    EXPECT_EQ(Counter(), total + "/" + total);
    // Two requests from the first pass and one for the bundle that was refused; the one that
    // arrived is not asked for again.
    EXPECT_EQ(requests.load(), 3);
    EXPECT_EQ(screen.CurrentIndex, screen.totalDownload);
}

TEST_F(PackDownload, TheStopQuestionsYesStopsWithoutAnotherRequest) {
    PutOnDisk(pack.size() - 1);
    auto& screen = Open(true);
    screen.OnClickCloseButton();
    ASSERT_TRUE(PopUp::OnClickYesEvent);
    PopUp::OnClickYesEvent();
    EXPECT_FALSE(PopUp::OnClickNoEvent);
    // Lifting the pause by hand tells a stop from a pause: had the download only been waiting, the
    // next three seconds would bring a request for the missing bundle.
    screen.m_pauseDownloading = false;  // nothing is left to resume
    h.StepSeconds(3);
    EXPECT_EQ(requests.load(), 0);
    EXPECT_EQ(PackStatus(), 0);
}

TEST_F(PackDownload, TheStopQuestionPausesAndItsNoResumes) {
    PutOnDisk(pack.size() - 1);
    auto& screen = Open(true);
    screen.OnBackButtonHandler();
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_CANCEL_DOWNLOAD);
    EXPECT_TRUE(screen.m_pauseDownloading);
    ASSERT_TRUE(PopUp::OnClickNoEvent);
    // Answering No lifts the pause and also empties the Yes answer, so the question cannot be
    // answered twice. The one missing bundle is then fetched.
    PopUp::OnClickNoEvent();
    EXPECT_FALSE(screen.m_pauseDownloading);
    EXPECT_FALSE(PopUp::OnClickYesEvent);
    ASSERT_TRUE(StepUntil([&] { return PackStatus() == 2; }));
    EXPECT_EQ(requests.load(), 1);

    // Asked again, then the screen goes while the question still shows: its answers go with it.
    screen.OnClickCloseButton();
    ASSERT_TRUE(PopUp::OnClickYesEvent);
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    // Loading another scene takes the screen away with its question unanswered. Both answers must
    // be empty afterwards, or a late tap would call into a destroyed screen.
    engine::SceneManager::LoadSceneNow("Empty");
    h.Step();
    EXPECT_EQ(AssetBundleDownloadHelper::Instance, nullptr);
    EXPECT_FALSE(PopUp::OnClickYesEvent);
    EXPECT_FALSE(PopUp::OnClickNoEvent);
}

TEST_F(PackDownload, OfflineItSaysSoAndGoesOnWhenTheNetworkComesBack) {
    PutOnDisk(pack.size() - 1);
    NetworkStatus::SetOverrideForTests(0);
    Open();
    h.StepSeconds(0.6f);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_NO_INTERNET_DOWNLOAD_CONTENT);
    h.StepSeconds(5);
    EXPECT_EQ(requests.load(), 0);
    // Nothing is clicked after this: the screen has to notice the network by itself and finish the
    // pack with a single request.
    NetworkStatus::SetOverrideForTests(2);
    ASSERT_TRUE(StepUntil([&] { return PackStatus() == 2; }));
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(PackDownload, TooLittleFreeSpaceOpensTheSpacePanelAndGoesOnOnceThereIsRoom) {
    PutOnDisk(pack.size() - 1);
    // One megabyte under the required size opens the panel, while exactly the required size, set
    // further down, is enough: the limit itself counts as room.
    engine::SetFreeDiskMBForTests(AssetBundleDownloadHelper::TOTAL_BUNDLE_SIZE_HARDCODED - 1);
    Open();
    h.Step(2);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_NOT_ENOUGH_SPACE);
    h.StepSeconds(5);
    EXPECT_EQ(requests.load(), 0);
    engine::SetFreeDiskMBForTests(AssetBundleDownloadHelper::TOTAL_BUNDLE_SIZE_HARDCODED);
    ASSERT_TRUE(StepUntil([&] { return PackStatus() == 2; }));
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(PackDownload, ProgressLooksRightAndFillsFromTheLeftInEachScript) {
    // Integer division rounds down, and the checks below repeat it: with 11 entries, 5 are on
    // disk, the counter reads 5/11 and the fill ends near 0.4545.
    PutOnDisk(pack.size() / 2);
    engine::HarnessDraw draw{h, kWidth, kHeight};
    for (const std::string language : {"English", "Arabic", "Hindi", "Thai"}) {
        SCOPED_TRACE(language);
        TextLocalization::SelectLanguage(language);
        // The scene is loaded afresh after the language is chosen, and paused so that no download
        // moves the bar before the frame is captured.
        auto& screen = Open(true);
        EXPECT_EQ(Counter(), std::to_string(pack.size() / 2) + "/" + std::to_string(pack.size()));
        // The fill starts at the bar's left end whatever the language's direction.
        const auto& fill = screen.progressBar->fillRect->Rect();
        EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);
        EXPECT_NEAR(fill.anchorMax.x, static_cast<float>(pack.size() / 2) / static_cast<float>(pack.size()), 1e-4);
        content_test::CheckReference(draw.CaptureFrame(), "download_pack_" + language);
    }
    EXPECT_EQ(requests.load(), 0);
}

}  // namespace
