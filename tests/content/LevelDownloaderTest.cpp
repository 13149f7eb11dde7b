// The background level downloader against a content server on 127.0.0.1: a level and the
// next, progress, failures with back-off and the timeout panel, stalls, refused bodies,
// the free-space budget, refused names, and the end of the mode cycle.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BundleFixtures.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleDownloader.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "shell/InstallServices.h"
#include "engine/GameObject.h"
#include "engine/Files.h"
#include "engine/Harness.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "server/BundleRoutes.h"
#include "server/ContentServer.h"
#include "ui/LevelLoader.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using MyGame::GameMode;

namespace {

// Runs the downloader on a fixed clock with a real HTTP server answering on its own time, and
// judges it by the files that end up in the persistent folder, its events, its log lines and its
// failure count. The fixture fills a folder with the bundles of levels 1 and 2; a test may alter
// those files, then StartServer lists their CRCs, opens the port and only then creates the
// downloader. Tests register handlers, ask for level 1 and step frames until a condition holds.
// Events, preferences, panel and overrides are process-wide, so TearDown has to put them back.
class LevelDownloads : public testing::Test {
protected:
    // The global state is reset before anything reads it, and the game data is initialised before
    // the bundle lists are asked for. The info object is only constructed; nothing reads the
    // variable afterwards. Both lists must be non-empty because the tests index into them without
    // a further check.
    void SetUp() override {
        engine::Prefs::DeleteAll();
        AssetBundleAPIBehaviour::ResetForTests();
        engine::Paths::SetBundles(dir / "package");
        engine::SetFreeDiskMBForTests(1000);
        NetworkStatus::SetOverrideForTests(2);
        LevelLoader::activePanel.clear();
        GameDataManager::Init();
        AssetBundleLevelInfo info;
        level1 = AssetBundleDownloader::GetBundleListToDownload(1, GameMode::SinglePlayer);
        level2 = AssetBundleDownloader::GetBundleListToDownload(2, GameMode::SinglePlayer);
        ASSERT_FALSE(level1.empty());
        ASSERT_FALSE(level2.empty());
        fs::create_directories(dir / "www");
        bundle_fixtures::WriteBundles(dir / "served", level1);
        bundle_fixtures::WriteBundles(dir / "served", level2);
    }
    // Only the bundles in names get a route, so an empty list gives a server that answers 404 for
    // them. The CRC list is written from the served folder at this moment: a file changed before
    // the call is listed as changed, a file changed after it no longer matches its entry.
    void StartServer(const std::vector<std::string>& names) {
        bundle_fixtures::WriteCrcList(dir / "served", server::kCrcListFile);
        server::AddBundleRoutes(server, dir / "served", names);
        // Port 0 lets the system pick a free port, so the base URL is known only after Start and
        // has to be set before Initialise.
        ASSERT_GT(server.Start(0), 0);
        AssetBundleAPIBehaviour::AssetBundleBaseUrl = server.BaseUrl() + server::kBundlePath;
        AssetBundleAPI::Initialise();
        downloader = AssetBundleDownloader::Instance();
        ASSERT_NE(downloader, nullptr);
    }
    // Steps frames until cond holds. The clock is fixed but the server answers in real time,
    // so every frame also lets a millisecond pass: a busy machine still answers within the
    // frames the test allows.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames) {
        // The condition is tested before each step and once more after the last one, so maxFrames
        // steps give up to maxFrames + 1 tests. One that already holds costs no frame. Conditions
        // may record things as they run, since they are called at most once between two steps.
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.Step();
        }
        return cond();
    }
    // The server stops first, then both objects are destroyed, and one more frame runs before the
    // static state is cleared. A test that fails before StartServer leaves the downloader null,
    // hence the checks.
    void TearDown() override {
        server.Stop();
        if (downloader) engine::GameObject::Destroy(&downloader->gameObject());
        if (AssetBundleAPIBehaviour::instance)
            engine::GameObject::Destroy(&AssetBundleAPIBehaviour::instance->gameObject());
        h.Step();
        // The events are static while the tests' handlers capture locals by reference, so a
        // handler left behind would write to a dead variable during a later test. These three
        // share one type and fit in a loop; the two below carry arguments and are cleared one by
        // one.
        for (auto* e : {&AssetBundleDownloader::DeviceMemoryFullEvent, &AssetBundleDownloader::DownloadCancelledEvent,
                        &AssetBundleDownloader::DownloadStartedEvent})
            e->Clear();
        AssetBundleDownloader::DownloadRefusedEvent.Clear();
        AssetBundleDownloader::DownloadProgressEvent.Clear();
        engine::SetFreeDiskMBForTests(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        AssetBundleAPIBehaviour::ResetForTests();
        LevelLoader::activePanel.clear();
        engine::Prefs::DeleteAll();
    }
    // True for an empty list, as is NonePresent. The two are not opposites: a level with one
    // bundle of three stored makes both false.
    static bool AllPresent(const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (!bundle_locations::InPersistent(n)) return false;
        return true;
    }
    static bool NonePresent(const std::vector<std::string>& names) {
        for (const auto& n : names)
            if (bundle_locations::InPersistent(n)) return false;
        return true;
    }

    // Must stay declared before the server, whose constructor takes a path inside it. Destruction
    // runs in reverse, so the folder also outlives the server and the harness.
    testing_support::TempDataDir dir;
    server::ContentServer server{dir / "www"};
    engine::Harness h;
    // Not owned: it is the singleton's address, null until StartServer has run.
    AssetBundleDownloader* downloader = nullptr;
    std::vector<std::string> level1, level2;
};

TEST_F(LevelDownloads, ALevelThenTheNextArriveWithProgressCountingUp) {
    std::vector<std::pair<int, int>> progress;
    // Registered before the download is asked for, so that the first report is not missed.
    AssetBundleDownloader::DownloadProgressEvent.Add([&](int k, int total) { progress.emplace_back(k, total); });
    StartServer([&] {
        auto all = level1;
        all.insert(all.end(), level2.begin(), level2.end());
        return all;
    }());
    // Only level 1 is requested; level 2 has to follow without a second call.
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return AllPresent(level1) && AllPresent(level2); }, 20000));
    const int total = static_cast<int>(level1.size());
    ASSERT_GE(progress.size(), level1.size());
    // Level 1's reports come first in the list, and later levels may add more behind them, so only
    // the first total entries are compared. With three bundles they must read (1,3), (2,3), (3,3).
    // The size check above keeps the index in range.
    for (int k = 1; k <= total; ++k) EXPECT_EQ(progress[static_cast<size_t>(k - 1)], std::make_pair(k, total));
    // It has moved on past level 2 (level 3's bundles are not served).
    EXPECT_GE(downloader->LevelDownloading(), 3);
    // Only stored, never beside the saves.
    for (const auto& n : level1) EXPECT_FALSE(fs::exists(engine::Paths::PersistentData() / n)) << n;
}

// The background download reports its start, and its end once the whole content pack is in
// the data folder (here the level's bundles were the last ones missing).
TEST_F(LevelDownloads, TheLastBundleOfThePackReportsTheBackgroundDownloadComplete) {
    // The rest of the pack, meaning both lists minus level 1's bundles, is written straight into
    // the persistent folder. Fetching level 1 then completes the whole pack, which is the
    // condition for the final event.
    const auto pack = AssetBundleAPIBehaviour::ReadAssetPackList();
    std::vector<std::string> others;
    for (const auto* list : {&pack.list_to_stream, &pack.list_to_download})
        for (const auto& n : *list)
            if (std::find(level1.begin(), level1.end(), n) == level1.end()) others.push_back(n);
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), others);
    InstallServices();
    MemoryAnalyticsSink sink;
    Analytics::SetSink(&sink);
    GAHelper::ClearPendingForTests();  // the analytics client counts as ready
    StartServer(level1);
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    // The result is kept instead of asserted here, because a failed ASSERT would leave the test at
    // once and skip the clean-up that follows.
    const bool complete = StepUntil(
        [&] {
            for (const auto& e : sink.events)
                if (e.name == "get_asset_bundle" && e.Param("action") == "background_download_complete") return true;
            return false;
        },
        20000);
    // The sink lives on this test's stack, so the analytics code must let go of it before any
    // assertion can return.
    Analytics::SetSink(nullptr);
    GAHelper::ClearPendingForTests();
    QLNFireBaseEvents::ResetForTests();
    ASSERT_TRUE(complete);
    EXPECT_TRUE(AllPresent(level1));
    ASSERT_FALSE(sink.events.empty());
    // The start must be the very first event the sink received, not merely one among them.
    EXPECT_EQ(sink.events.front().Param("action"), "background_download_start");
}

// Waiting for the first bundle makes sure the second request meets a level that is already partly
// stored. The cancel must take effect at once, as no frame is stepped before IsDownloading is
// checked.
TEST_F(LevelDownloads, AskingAgainForTheLevelBeingFetchedResumesIt) {
    StartServer(level1);
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return bundle_locations::InPersistent(level1[0]); }, 6000));
    downloader->CancelDownload(false);
    EXPECT_FALSE(AssetBundleDownloader::IsDownloading());
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    EXPECT_TRUE(StepUntil([&] { return AllPresent(level1); }, 20000));
}

TEST_F(LevelDownloads, FailuresAreRetriedLaterEachTimeAndThenTheTimeoutPanelShows) {
    // Starting and then stopping the server is deliberate: StartServer also sets the base URL and
    // creates the downloader, so requests go to a port where nothing listens any more.
    StartServer({});
    server.Stop();  // unreachable: every request fails to connect, which a later try may pass
    std::vector<float> failedAt, delays;
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    int seen = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Samples the time and the chosen delay in the frame where the failure count changes.
            // If two failures fell into one frame, a sample would be lost and the size check below
            // would fail.
            if (downloader->ConsecutiveFailures() != seen) {
                seen = downloader->ConsecutiveFailures();
                failedAt.push_back(engine::Time::unscaledTime());
                delays.push_back(downloader->LastRetryDelay());
            }
            return seen >= AssetBundleDownloader::kFailuresBeforeTimeout;
        },
        60 * 300));
    // No frame is stepped after the last failure is seen, so the panel must already be up by then.
    EXPECT_EQ(LevelLoader::activePanel, AssetBundleDownloader::kTimeoutPanel);
    ASSERT_EQ(delays.size(), static_cast<size_t>(AssetBundleDownloader::kFailuresBeforeTimeout));
    EXPECT_FLOAT_EQ(delays[0], AssetBundleDownloader::kFirstRetrySeconds);
    // The delay doubles with each failure: a first delay of d is followed by 2d, then 4d. The gap
    // between two failures must be at least the delay announced at the earlier one; it may be
    // longer, since the request itself and the frame steps take time.
    for (size_t i = 1; i < delays.size(); ++i) {
        EXPECT_FLOAT_EQ(delays[i], 2 * delays[i - 1]) << i;
        EXPECT_GE(failedAt[i] - failedAt[i - 1], delays[i - 1]) << i;  // no retry before its time
    }
    EXPECT_TRUE(NonePresent(level1));
}

// A 404 is treated as final, unlike the failed connections of the previous test. It is reported
// through its own event, leaves the failure count at 0 and ends the level at its first bundle, so
// the names behind it are not reported either.
TEST_F(LevelDownloads, ABundleTheServerDoesNotHaveIsReportedOnceAndNotRetried) {
    StartServer({});  // every bundle answers 404
    std::vector<std::string> refused;
    AssetBundleDownloader::DownloadRefusedEvent.Add([&](const std::string& name) { refused.push_back(name); });
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return !refused.empty(); }, 20000));
    EXPECT_EQ(refused, std::vector<std::string>{level1.front()});
    // Well past every back-off delay and the timeout panel's count: nothing is asked again.
    h.StepSeconds(90);
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(downloader->ConsecutiveFailures(), 0);
    EXPECT_NE(LevelLoader::activePanel, AssetBundleDownloader::kTimeoutPanel);
    EXPECT_FALSE(AssetBundleDownloader::IsDownloading());
    EXPECT_TRUE(NonePresent(level1));
    AssetBundleDownloader::DownloadRefusedEvent.Clear();
}

TEST_F(LevelDownloads, AStalledResponseRaisesTheInfoPopupAfterTwentySeconds) {
    StartServer(level1);
    // The delay is in real time while the stall is measured on the stepped clock. The test relies
    // on 21 game seconds passing in less than ten real ones, so that the answer is still
    // outstanding at both checks.
    server.SetFaultForTests(std::string(server::kBundlePath) + level1[0], {.delay = std::chrono::milliseconds(10000)});
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return downloader->IsRequestInFlight(); }, 6000));
    // The steps bracket the limit: after 19 seconds the popup must be absent, after 19 + 2 = 21 it
    // must show. Waiting for the request to be in flight first keeps time spent before it out of
    // the count.
    h.StepSeconds(19.0f);
    EXPECT_FALSE(downloader->IsStallPopupShowing());
    h.StepSeconds(2.0f);
    EXPECT_TRUE(downloader->IsStallPopupShowing());
    // Closing it cancels as the player: no further background downloads until a screen clears that.
    downloader->OnClickCloseAssetbundleIssuePopup();
    EXPECT_EQ(engine::Prefs::GetInt(AssetBundleDownloader::USER_CANCELED_DOWNLOAD), 1);
    EXPECT_FALSE(AssetBundleDownloader::IsDownloading());
}

// Two faults are placed on neighbouring bundles. The downloader stays on the first until it is
// stored, so the second is reached only once the test puts a good copy of the first in place.
TEST_F(LevelDownloads, TruncatedAndWrongCrcBodiesAreNeverCountedAsPresent) {
    StartServer(level1);
    const std::string truncated = level1[0], wrongCrc = level1[1];
    const std::string bytes = bundle_fixtures::BundleBytes(truncated);
    // The bytes are captured by value because the handler belongs to the server, which lives on
    // after this test's locals are gone.
    server.AddRoute("GET", std::string(server::kBundlePath) + truncated, [bytes](const server::Request&) {
        server::Response r;
        r.contentType = "application/octet-stream";
        r.body = bytes.substr(0, bytes.size() / 2);
        return r;
    });
    // The replacement list names only the second bundle. The truncated one has no entry, so its
    // refusal has to come from the content of the file, as the expected log line says.
    server.AddJsonRoute(std::string(server::kBundlePath) + server::kCrcListFile, [wrongCrc] {
        return std::string(R"({"assetBundleInfoList":[{"Name":")") + wrongCrc + R"(","CRC":12345,"Version":1}]})";
    });
    engine::LogCapture log;
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    // Two failures mean that the bundle was also refused on a retry, not just on the first
    // attempt.
    ASSERT_TRUE(StepUntil([&] { return downloader->ConsecutiveFailures() >= 2; }, 60 * 10));
    EXPECT_FALSE(bundle_locations::InPersistent(truncated));
    EXPECT_TRUE(log.Contains(truncated + " is not a usable bundle"));
    // Skip the truncated one to reach the one whose CRC does not match.
    engine::WriteFileAtomic(bundle_locations::PersistentFolder() / truncated, bytes);
    ASSERT_TRUE(StepUntil([&] { return log.Contains(wrongCrc + " does not match its CRC"); }, 60 * 20));
    EXPECT_FALSE(bundle_locations::InPersistent(wrongCrc));
    // A refused body must not leave its temporary file behind either.
    EXPECT_FALSE(fs::exists(bundle_locations::PersistentFolder() / (wrongCrc + ".part")));
}

TEST_F(LevelDownloads, ABudgetBelowOneAndAHalfTimesTheBodyRaisesMemoryFull) {
    // A bundle of about 1.2 MB (noise does not compress) against a budget of 1 MB.
    engine::PixelImage noise(550, 550, 0);
    std::mt19937 random(7);
    for (auto& b : noise.rgba) b = static_cast<std::uint8_t>(random());
    const std::string big = level1[0];
    auto bytes = engine::AssetBundleBuilder::BuildBytes(big, 1, {{"bg/bg_1", engine::EncodePng(noise)}});
    ASSERT_TRUE(bytes);
    // This bound keeps the case meaningful: one and a half times 700,000 is 1,050,000, just over
    // the 1,048,576 bytes of a megabyte, so any larger body exceeds the budget.
    ASSERT_GT(bytes->size(), 700'000u);
    // Replaced before StartServer, so that the CRC list describes the large file and a mismatch
    // cannot be what stops it.
    engine::WriteFileAtomic(dir / "served" / big, *bytes);
    // Only what lies above the reserve may be spent, which leaves a budget of 1 MB here.
    engine::SetFreeDiskMBForTests(AssetBundleDownloader::kFreeSpaceReserveMB + 1);
    int full = 0;
    AssetBundleDownloader::DeviceMemoryFullEvent.Add([&] { ++full; });
    StartServer(level1);
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return full > 0; }, 60 * 300));
    h.StepSeconds(3.0f);
    EXPECT_EQ(full, 1);  // no retry
    EXPECT_FALSE(bundle_locations::InPersistent(big));
}

TEST_F(LevelDownloads, NothingIsWrittenAtTwentyMegabytesFree) {
    // Free space equal to the reserve leaves a budget of 0 MB, the boundary at which even a small
    // bundle must be turned down.
    engine::SetFreeDiskMBForTests(AssetBundleDownloader::kFreeSpaceReserveMB);
    int full = 0;
    AssetBundleDownloader::DeviceMemoryFullEvent.Add([&] { ++full; });
    StartServer(level1);
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return full > 0; }, 6000));
    EXPECT_TRUE(NonePresent(level1));
}

TEST_F(LevelDownloads, ABundleNameThatLeavesTheFolderIsRefused) {
    engine::WriteFileAtomic(dir / "served" / "escape", bundle_fixtures::BundleBytes("x_y_bg_p"));
    engine::LogCapture log;
    StartServer(level1);
    // The player's level 1 is index 0 in the level order, and records are numbered one above the
    // value found there: a value of 4 selects the record for level 5.
    const int content = GameDataManager::GetLevelOrder(GameMode::SinglePlayer, 0) + 1;
    for (auto& record : AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList)
        if (record.level == content) record.assetBundleList = {"../escape", level1[0]};
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return bundle_locations::InPersistent(level1[0]); }, 6000));
    EXPECT_TRUE(log.Contains("bundle name refused: \"../escape\""));
    // Neither folder may gain the file: storing it under the name without its leading dots would
    // be just as wrong as following them.
    EXPECT_FALSE(fs::exists(engine::Paths::PersistentData() / "escape"));
    EXPECT_FALSE(fs::exists(bundle_locations::PersistentFolder() / "escape"));
}

// The levels' bundles are all stored while some bundle that only the pack lists is missing. No
// level has work left, yet the pack is not complete, so the search for the next level must stop
// after one round of the modes instead of circling for ever.
TEST_F(LevelDownloads, EveryLevelPresentWithThePackIncompleteEndsWithoutARequest) {
    const auto pack = AssetBundleAPIBehaviour::ReadAssetPackList();
    std::vector<std::string> needed;
    for (const auto* list : {&AssetBundleLevelInfo::offlineAssetBundleLevelInfoDataList,
                             &AssetBundleLevelInfo::onlineAssetBundleLevelInfoDataList})
        for (const auto& record : *list)
            for (const auto& n : record.assetBundleList) needed.push_back(n);
    bool someUnneeded = false;
    for (const auto* l : {&pack.list_to_stream, &pack.list_to_download})
        for (const auto& n : *l) someUnneeded |= std::find(needed.begin(), needed.end(), n) == needed.end();
    // If the levels needed the whole pack, writing their bundles would complete it and the case
    // could not arise.
    if (!someUnneeded) GTEST_SKIP() << "every pack bundle is needed by some level";
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(), needed);
    StartServer({});
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);  // returns: one cycle of the modes
    h.Step(30);
    EXPECT_FALSE(AssetBundleDownloader::IsDownloading());
    EXPECT_EQ(downloader->ConsecutiveFailures(), 0);
}

// A bundle damaged on the content server is refused on every pass and never left in the
// data folder; once the good file is served again, the next pass keeps it and every picture
// of the level's bundles loads. The last case is a host whose CRC list was taken from the
// damaged file: the entries' own checksums still refuse it.
struct Damage {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* what;
    // A plain function pointer, so a lambda used here cannot capture. It receives a copy and
    // returns the damaged bytes.
    std::string (*apply)(std::string bytes);
    // When true the CRC list agrees with the damaged file, so the comparison with the list cannot
    // catch it.
    bool listTakenAfterTheDamage = false;
};
// Inverts 64 bytes around the middle and keeps the length. Inverting the bits guarantees that each
// byte changes. The input must have at least 64 bytes, or the unsigned start index would wrap. For
// 40,002 bytes the range is 19,969 to 20,032.
std::string FlipSixtyFourInTheMiddle(std::string b) {
    for (size_t i = b.size() / 2 - 32; i < b.size() / 2 + 32; ++i) b[i] = static_cast<char>(~b[i]);
    return b;
}
class DamagedDownloads : public LevelDownloads, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedDownloads, AreRefusedUntilTheGoodFileIsServedAndThenTheLevelsPicturesLoad) {
    const std::string damaged = level1[0];
    const fs::path file = dir / "served" / damaged;
    // A small thumbnail and a large piece of noise, so that the middle of the file lies
    // inside the piece's bytes.
    const std::string cat = bundle_fixtures::CategoryOf(damaged);
    std::mt19937 random(11);
    // Both pictures draw from the same generator, so their contents differ while the run stays
    // repeatable.
    auto noise = [&](int side) {
        engine::PixelImage image(side, side, 0);
        for (auto& b : image.rgba) b = static_cast<std::uint8_t>(random());
        return engine::EncodePng(image);
    };
    const std::string good =
        engine::AssetBundleBuilder::BuildBytes(
            damaged, 1, {{cat + "_thumb/" + cat + "_thumb_1", noise(8)}, {cat + "/" + cat + "_1", noise(120)}})
            .value_or("");
    // Also catches a failed build, which yields an empty string. The large picture alone holds 120
    // x 120 x 4 = 57,600 raw bytes, and noise hardly shrinks.
    ASSERT_GT(good.size(), 40'000u);
    const std::string bad = GetParam().apply(good);
    ASSERT_NE(bad, good);
    // What is on disk when StartServer runs decides the list. In the ordinary cases the good file
    // is listed and then swapped for the bad one; in the last case the bad file is there both
    // times.
    ASSERT_TRUE(engine::WriteFileAtomic(file, GetParam().listTakenAfterTheDamage ? bad : good));
    StartServer(level1);  // the CRC list is taken from the files as they are now
    ASSERT_TRUE(engine::WriteFileAtomic(file, bad));
    engine::LogCapture log;
    downloader->DownloadCurrentLevel(1, GameMode::SinglePlayer);
    ASSERT_TRUE(StepUntil([&] { return downloader->ConsecutiveFailures() >= 2; }, 60 * 20));
    EXPECT_FALSE(bundle_locations::InPersistent(damaged));
    EXPECT_FALSE(AssetBundleAPIBehaviour::IsBundleIsAvailable(damaged)) << "counted as present";
    bool refusalLogged = false;
    for (const auto& line : log.Lines())
        refusalLogged |=
            line.find(damaged) != std::string::npos && line.find(engine::kErrorPrefix) != std::string::npos;
    EXPECT_TRUE(refusalLogged);
    // Nothing of it beside the bundles either (no temporary file left over).
    std::error_code ec;
    // With an error code the iterator becomes an empty range if the folder does not exist, instead
    // of throwing. The name is searched for anywhere in the file name, so a copy with an added
    // suffix is found too.
    for (const auto& entry : fs::directory_iterator(bundle_locations::PersistentFolder(), ec))
        EXPECT_EQ(entry.path().filename().string().find(damaged), std::string::npos) << entry.path();

    if (GetParam().listTakenAfterTheDamage) {
        // The host publishes the list of its mended files with them; the client, whose
        // list no longer matches, asks for it again.
        ASSERT_TRUE(engine::WriteFileAtomic(file, good));
        // The good file has to be in place before the list is computed, or the new list would
        // again describe the damaged one.
        bundle_fixtures::WriteCrcList(dir / "served", server::kCrcListFile);
        const std::string list = engine::ReadFileBytes(dir / "served" / server::kCrcListFile).value_or("");
        server.AddJsonRoute(std::string(server::kBundlePath) + server::kCrcListFile, [list] { return list; });
    } else {
        // The list was taken from the good file in these cases, so restoring the file is enough.
        ASSERT_TRUE(engine::WriteFileAtomic(file, good));
    }
    ASSERT_TRUE(StepUntil([&] { return AllPresent(level1); }, 60 * 60));
    // Compares the stored bytes with the good file, since presence alone would not show which
    // version was kept.
    EXPECT_EQ(engine::ReadFileBytes(*bundle_locations::PersistentPath(damaged)).value_or(""), good);
    for (const auto& name : level1) {
        auto bundle = engine::AssetBundle::LoadFromFile(*bundle_locations::PersistentPath(name));
        ASSERT_NE(bundle, nullptr) << name;
        for (const auto& asset : bundle->Assets()) EXPECT_NE(bundle->LoadAsset(asset.name), nullptr) << name;
    }
}

// The first case keeps two thirds of the file, so 60,000 bytes become 40,000. The other two apply
// the same flip and differ only in when the CRC list is taken.
INSTANTIATE_TEST_SUITE_P(OnTheServer, DamagedDownloads,
                         testing::Values(Damage{"CutShort",
                                                [](std::string b) { return b.substr(0, b.size() * 2 / 3); }},
                                         Damage{"SixtyFourBytesFlippedInTheMiddle", FlipSixtyFourInTheMiddle},
                                         Damage{"FlippedAndListedAsItIs", FlipSixtyFourInTheMiddle, true}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

// With the override removed, the answer depends on the loopback flag and the outcome of the last
// request. Both are process-wide, so they are set back before the URL checks.
TEST(Reachability, ALoopbackContentServerCountsAsANetwork) {
    NetworkStatus::SetOverrideForTests(std::nullopt);
    NetworkStatus::ReportRequestOutcome(true);
    NetworkStatus::SetLoopbackContentServer(true);
    EXPECT_EQ(NetworkStatus::Reachability(), NetworkStatus::ReachableViaLocalAreaNetwork);
    NetworkStatus::ReportRequestOutcome(false);  // it stopped answering
    EXPECT_EQ(NetworkStatus::Reachability(), NetworkStatus::NotReachable);
    NetworkStatus::ReportRequestOutcome(true);
    NetworkStatus::SetLoopbackContentServer(false);
    for (const auto& [url, loopback] :
         std::vector<std::pair<std::string, bool>>{{"http://127.0.0.1:8080", true},
                                                   {"http://localhost/x", true},
                                                   {"https://[::1]:9/", true},
                                                   {"http://127.0.0.10", false},
                                                   {"http://localhost.evil.example", false},
                                                   {"ftp://127.0.0.1", false}})
        EXPECT_EQ(NetworkStatus::IsLoopbackUrl(url), loopback) << url;
}

}  // namespace
