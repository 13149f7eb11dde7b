// The special-event manager against a content server on 127.0.0.1: the set bundle (download,
// cache, a new version, a new set, a broken download, refused names) and the levels bundle
// entered from the event card (download and list, stall time-out, the free-space rule).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "content/RemoteConfigManager.h"
#include "core/PrefsWrapper.h"
#include "core/QLNGameConstants.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "events/SpecialEventBundles.h"
#include "events/SpecialEventHandler.h"
#include "server/ContentServer.h"
#include "server/SpecialEventRoutes.h"
#include "engine/Web.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Packs the entries into a bundle in memory. If that fails, the test is marked as failed with the
// builder's reason and empty bytes are returned; ASSERT cannot be used here because the function
// returns a value.
std::string Build(const std::string& name, const std::vector<engine::BundleSource>& entries) {
    std::string error;
    auto bytes = engine::AssetBundleBuilder::BuildBytes(name, 1, entries, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or("");
}

engine::BundleSource Text(const std::string& name, const std::string& text) { return {name, text, "json"}; }

// Each test gets a folder that holds both the served files and the player's data, a running server
// and a live manager. Much of the state is static or in the preferences and outlives the manager,
// so SetUp and TearDown reset it by hand.
class SpecialEventManager : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::DeleteAll();
        // No bundles are put into this folder, so a set cannot be answered from the package and
        // has to come from the server.
        engine::Paths::SetBundles(dir / "package");
        engine::SetFreeDiskMBForTests(1000);
        NetworkStatus::SetOverrideForTests(2);
        LevelLoader::activePanel.clear();
        QLNGameConstants::SpecialEventSetProgression() = {};
        fs::create_directories(dir / "www" / "se");
        // Port 0 lets the system pick a free one, so the base address can only be formed after the
        // start.
        ASSERT_GT(server.Start(0), 0);
        SpecialEventHandler::AssetBundleBaseUrl = server.BaseUrl() + "/se/";
        auto& go = engine::SceneManager::PersistentScene().CreateObject("SpecialEventHandler");
        handler = &go.AddComponent<SpecialEventHandler>();
        // A new component gets its start-up calls in a frame; only after this step is the static
        // instance expected to be set.
        h.Step();
        ASSERT_EQ(SpecialEventHandler::instance, handler);
    }
    void TearDown() override {
        server.Stop();
        engine::GameObject::Destroy(&handler->gameObject());
        // Destroy takes effect with a frame, so one more step removes the manager before the next
        // test creates its own.
        h.Step();
        engine::SetFreeDiskMBForTests(std::nullopt);
        NetworkStatus::SetOverrideForTests(std::nullopt);
        LevelLoader::activePanel.clear();
        engine::Prefs::DeleteAll();
    }
    // Serves a set bundle whose events have these ids; their levels bundles at levelsUrl.
    void ServeSet(const std::string& name, const std::vector<int>& ids, const std::string& levelsName = "se_levels_a") {
        json events = json::array();
        for (int id : ids)
            events.push_back({{"config",
                               {{"eventId", id},
                                {"endTime", "-1"},
                                {"levelsBundleName", levelsName},
                                {"levelsBundleVersion", 1},
                                {"specialEventType", 2}}}});
        // Serving the same name again only swaps the bytes on the server. The version the manager
        // compares comes from the configuration text, so a test can change either one without the
        // other.
        Serve(name, Build(name, {Text(special_event_bundles::kSetObject, json{{"specialEvents", events}}.dump())}));
    }
    void ServeLevels(const std::string& name) {
        // nlohmann reads a braced list of name and value pairs as an object and any other braced
        // list as an array, so this is one object holding an array of two levels.
        const json levels = {{"levels", {{{"Mode", "SP"}, {"ActualLevel", 1}}, {{"Mode", "MP"}, {"ActualLevel", 2}}}}};
        Serve(name, Build(name, {Text(special_event_bundles::kLevelsObject, levels.dump()),
                                 Text("level_order", R"({"event_no":[0,1]})")}));
    }
    void Serve(const std::string& name, const std::string& bytes) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "www" / "se" / name, bytes));
    }
    static std::string Config(int set, const std::string& name, int version) {
        return json{{"specialEventSet", set}, {"metaBundleName", name}, {"metaBundleVersion", version}}.dump();
    }
    // The server answers in real time while Step moves the game on by a frame, so each turn sleeps
    // briefly to let the network catch up. The condition is checked before every step and once
    // more after the last.
    bool StepUntil(const std::function<bool()>& cond, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.Step();
        }
        return cond();
    }
    // The order of the ids counts as well, and without a loaded set the answer is false.
    bool EventIds(const std::vector<int>& ids) {
        if (!handler->isSpecialEventAvailable()) return false;
        std::vector<int> got;
        for (const SpecialEvent& e : handler->getEventSet()->specialEvents) got.push_back(e.config.eventId);
        return got == ids;
    }
    static bool Cached(const std::string& name) { return bundle_locations::InPersistent(name); }

    // Declared before the server because the server is built from its path; members are destroyed
    // in reverse, so the folder also outlives the server.
    testing_support::TempDataDir dir;
    server::ContentServer server{dir / "www"};
    engine::Harness h;
    SpecialEventHandler* handler = nullptr;
};

// Walks one manager through the life of its cached copy. What decides between keeping and fetching
// is the set id, the name and the version in the configuration, never the bytes on the server.
TEST_F(SpecialEventManager, SetBundleIsFetchedCachedReplacedByANewVersionAndDroppedForANewSet) {
    ServeSet("se_set_a", {5, 6});
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return EventIds({5, 6}); }));
    EXPECT_TRUE(Cached("se_set_a"));
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_set_a"), 1);
    EXPECT_TRUE(fs::exists(engine::Paths::PersistentData() / "SpecialEventConfigSet.json"));
    SpecialEventSetProgression& progression = QLNGameConstants::SpecialEventSetProgression();
    EXPECT_EQ(progression.eventSetID, 1);
    // Each event of the set gets a progression entry of its own.
    EXPECT_EQ(progression.eventSetsProgression.size(), 2u);

    // The same version again: the cached copy answers, the server's new bytes are not fetched.
    ServeSet("se_set_a", {5, 7});
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    // The server already holds 5 and 7, so still seeing 5 and 6 proves that nothing was
    // downloaded.
    EXPECT_TRUE(EventIds({5, 6}));
    // A new version of the same set replaces the cached copy.
    handler->initSpecialEvent(Config(1, "se_set_a", 2));
    ASSERT_TRUE(StepUntil([&] { return EventIds({5, 7}); }));
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_set_a"), 2);
    // Event 6 is not in the new version of the set, and its progression goes with it.
    EXPECT_EQ(progression.getEventProgression(6), nullptr);

    // Another set: the old set's copy and version go.
    ServeSet("se_set_b", {9});
    handler->initSpecialEvent(Config(2, "se_set_b", 1));
    ASSERT_TRUE(StepUntil([&] { return EventIds({9}); }));
    EXPECT_FALSE(Cached("se_set_a"));
    // The version is stored in the preferences under the bundle's own name, so dropping the set
    // has to remove that key as well as the file.
    EXPECT_FALSE(PrefsWrapper::HasKey("se_set_a"));
    EXPECT_TRUE(Cached("se_set_b"));
    EXPECT_EQ(progression.eventSetID, 2);
    EXPECT_EQ(progression.bundleName, "se_set_b");

    // Set 0: nothing loads.
    handler->initSpecialEvent(Config(0, "se_set_b", 1));
    // Nothing is expected to happen, so there is no condition to wait for; a few frames give a
    // wrong load the chance to show.
    h.Step(3);
    EXPECT_FALSE(handler->isSpecialEventAvailable());
}

TEST_F(SpecialEventManager, ASetNamedByAFetchThatCompletedBeforeTheManagerStartedIsTakenIn) {
    ServeSet("se_set_a", {5, 6});
    engine::GameObject::Destroy(&handler->gameObject());
    h.Step();
    // This flag is static and outlives the destroyed manager; it is cleared so that the new one
    // starts as if no configuration had been taken in yet.
    SpecialEventHandler::isLoadedConfigration = false;
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests(
        json{{SpecialEventHandler::REMOTE_KEY, Config(1, "se_set_a", 1)}}.dump()));
    // The member is pointed to the new object, since TearDown destroys whatever it refers to.
    handler = &engine::SceneManager::PersistentScene()
                   .CreateObject("SpecialEventHandler")
                   .AddComponent<SpecialEventHandler>();
    // The result is kept until the remote configuration has been reset, so the static state is
    // cleared whether or not the set arrived.
    const bool taken = StepUntil([&] { return EventIds({5, 6}); });
    RemoteConfigManager::ResetForTests();
    EXPECT_TRUE(taken);
}

TEST_F(SpecialEventManager, BrokenDownloadsAndPathNamesAreNotKept) {
    Serve("se_set_bad", "this is no bundle");
    engine::LogCapture log;
    handler->initSpecialEvent(Config(1, "se_set_bad", 3));
    // A failed load leaves no set behind to wait for, so the log line is the signal that the
    // attempt has ended.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("does not load"); }));
    EXPECT_FALSE(handler->isSpecialEventAvailable());
    EXPECT_FALSE(Cached("se_set_bad"));
    // -1 means that no version is stored. A recorded 3 would claim a cached copy that does not
    // exist.
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_set_bad"), -1);

    handler->initSpecialEvent(Config(1, "../se_set_a", 1));
    h.Step(3);
    EXPECT_TRUE(log.Contains("set bundle name refused"));
    EXPECT_FALSE(handler->isSpecialEventAvailable());

    // A set whose event names a levels bundle with a path is refused as a whole.
    ServeSet("se_set_c", {4}, "../../escape");
    // This bundle downloads and loads properly; it is the levels name inside its event that is
    // refused, and the set is refused along with it.
    handler->initSpecialEvent(Config(1, "se_set_c", 1));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("levels bundle name refused"); }));
    EXPECT_FALSE(handler->isSpecialEventAvailable());
}

TEST_F(SpecialEventManager, EnteringFromTheCardDownloadsTheLevelsAndOpensTheList) {
    ServeSet("se_set_a", {5});
    ServeLevels("se_levels_a");
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    handler->EnterEvent(true);
    // The progress display is up as soon as the event is entered and goes away once the levels
    // data is there.
    EXPECT_TRUE(handler->progressUICanvas);
    ASSERT_TRUE(StepUntil([&] { return handler->LevelsData() != nullptr; }));
    EXPECT_FALSE(handler->progressUICanvas);
    EXPECT_EQ(handler->gettMaxLevels(), 2);
    EXPECT_TRUE(handler->isMultiplayerGame(1));
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_levels_a"), 1);
    EXPECT_TRUE(Cached("se_levels_a"));
    const SpecialEventProgression* progression = handler->getCurrentEventProgression();
    ASSERT_NE(progression, nullptr);
    EXPECT_TRUE(progression->hasUserEntered);
    // Entering makes room for one star count per level, here two.
    EXPECT_EQ(progression->currentStars.size(), 2u);
    EXPECT_EQ(LevelLoader::CurrentScene, "specialEventsLists");
    // The finished request must be let go, or it would look like a download still under way.
    EXPECT_EQ(handler->levelsDataWebRequest, nullptr);
}

TEST_F(SpecialEventManager, OpeningTheListOfALoadedEventNotYetEnteredRecordsTheEntry) {
    ServeSet("se_set_a", {5});
    ServeLevels("se_levels_a");
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    handler->EnterEvent(true);
    ASSERT_TRUE(StepUntil([&] { return handler->LevelsData() != nullptr; }));
    SpecialEventProgression* progression = handler->getCurrentEventProgression();
    ASSERT_NE(progression, nullptr);
    progression->hasUserEntered = false;  // loaded, but (as after a reset) not entered
    progression->currentStars.clear();
    // The first entry already opened the list, so the name is cleared to make sure the check below
    // sees the second opening.
    LevelLoader::CurrentScene.clear();
    handler->EnterEvent(true);  // the card: goes straight to the list, once
    EXPECT_TRUE(progression->hasUserEntered);
    EXPECT_EQ(progression->currentStars.size(), 2u);
    EXPECT_EQ(LevelLoader::CurrentScene, "specialEventsLists");
    // Without a progression the list stays closed instead of going round.
    QLNGameConstants::SpecialEventSetProgression().eventSetsProgression.clear();
    LevelLoader::CurrentScene.clear();
    handler->EnterEvent(true);
    // The scene name stays empty: with no progression to record the entry in, EnterEvent has to
    // return without opening the list or calling itself again.
    EXPECT_EQ(LevelLoader::CurrentScene, "");
}

TEST_F(SpecialEventManager, AStalledLevelsDownloadTimesOutOnTheFirstFramePastTwentySeconds) {
    ServeSet("se_set_a", {5});
    ServeLevels("se_levels_a");
    // The delay is real time, while the time-out runs on game time. With about a millisecond of
    // sleep per frame, twenty game seconds pass well before the ten real ones are over.
    server.SetFaultForTests("/se/se_levels_a", server::RouteFault{std::chrono::milliseconds(10000)});
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    handler->EnterEvent(true);
    const float start = engine::Time::time();
    float cancelledAt = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Keeps only the first frame on which the progress display is gone, measured from the
            // moment of entering.
            if (!handler->progressUICanvas && cancelledAt < 0) cancelledAt = engine::Time::time() - start;
            return cancelledAt >= 0;
        },
        60 * 25));
    // The limit is exclusive, so exactly twenty seconds is not yet a time-out. The upper bound
    // allows three frames of 1/60 second for the frame that notices it.
    EXPECT_GT(cancelledAt, SpecialEventHandler::kStallSeconds);
    EXPECT_LE(cancelledAt, SpecialEventHandler::kStallSeconds + 3.0f / 60.0f);
    EXPECT_EQ(LevelLoader::activePanel, SpecialEventHandler::kTimeoutPanel);
    EXPECT_EQ(handler->levelsDataWebRequest, nullptr);
    EXPECT_EQ(handler->LevelsData(), nullptr);
}

TEST_F(SpecialEventManager, ALevelsBundleNeedsMoreThanOneAndAHalfTimesItsSizeFree) {
    ServeSet("se_set_a", {5});
    // 10,000,000 bytes times 1.5 is 15 MB. With 15 MB free the rule fails because more than that
    // is needed; with 16 it passes. The content is no bundle, which lets the second half tell the
    // two failures apart.
    Serve("se_levels_a", std::string(10'000'000, 'x'));
    handler->initSpecialEvent(Config(1, "se_set_a", 1));
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }));
    engine::SetFreeDiskMBForTests(15);
    engine::LogCapture log;
    handler->EnterEvent(true);
    ASSERT_TRUE(StepUntil([&] { return !handler->progressUICanvas; }));
    EXPECT_TRUE(log.Contains("not enough space"));
    EXPECT_EQ(handler->levelsDataWebRequest, nullptr);
    EXPECT_FALSE(Cached("se_levels_a"));
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_levels_a"), -1);
    // With more free space the size rule passes (these bytes then fail as a bundle, and are not kept).
    engine::SetFreeDiskMBForTests(16);
    // Without this, the message from the first attempt would still be found and the next check
    // would fail.
    log.Clear();
    handler->EnterEvent(true);
    ASSERT_TRUE(StepUntil([&] { return !handler->progressUICanvas; }));
    EXPECT_FALSE(log.Contains("not enough space"));
    EXPECT_TRUE(log.Contains("does not load"));
    EXPECT_FALSE(Cached("se_levels_a"));

    // A levels bundle named with a path is never fetched.
    handler->getSpeciEventFromSet(0)->config.levelsBundleName = "../se_levels_a";
    handler->EnterEvent(true);
    h.Step(2);
    EXPECT_TRUE(log.Contains("levels bundle name refused"));
    EXPECT_FALSE(handler->progressUICanvas);
}

TEST_F(SpecialEventManager, TheShippedSampleSetsLoadFromThePackageWithoutTheNetwork) {
    engine::Paths::SetBundles({});  // the build's packaged bundles
    // Nothing is expected to answer at this address, so a set that loads must have come from the
    // package.
    SpecialEventHandler::AssetBundleBaseUrl = "http://127.0.0.1:1/nothing/";
    // Three steps up from tests/events/SpecialEventManagerTest.cpp lead to the project folder. A
    // missing file is read as "{}", so it fails at the check for the key and not with a parse
    // exception.
    const fs::path assets = fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    const json remote = json::parse(engine::ReadFileBytes(assets / "server" / "remote_config.json").value_or("{}"));
    ASSERT_TRUE(remote.contains(SpecialEventHandler::REMOTE_KEY));
    engine::LogCapture log;
    // The set configuration is itself a JSON text stored as a string inside the remote
    // configuration, so it is taken out as a string and passed on unparsed.
    handler->initSpecialEvent(remote[SpecialEventHandler::REMOTE_KEY].get<std::string>());
    ASSERT_TRUE(StepUntil([&] { return handler->isSpecialEventAvailable(); }, 200));
    EXPECT_TRUE(EventIds({101, 102}));
    EXPECT_TRUE(Cached("se_set_1"));  // the packaged copy is kept in the data folder
    EXPECT_EQ(SpecialEventHandler::StoredVersion("se_set_1"), 1);
    ASSERT_TRUE(handler->getMegaReward().has_value());
    EXPECT_EQ(handler->getMegaReward()->starsRequired, 60);
    ASSERT_NE(handler->getCurrentEventProgression(), nullptr);
    EXPECT_TRUE(handler->getCurrentEventProgression()->isCurrentEventRunning());

    handler->EnterEvent(true);
    ASSERT_TRUE(StepUntil([&] { return handler->LevelsData() != nullptr; }, 200));
    EXPECT_EQ(handler->gettMaxLevels(), 6);
    EXPECT_TRUE(handler->isMultiplayerGame(1));
    EXPECT_EQ(handler->getActualLevelNumber(1), 0);
    EXPECT_EQ(handler->getCoinMultiplier(0), 20.0f);
    EXPECT_EQ(handler->getCoinMultiplier(5), 15.0f);
    EXPECT_FALSE(Cached("se_event101_levels"));  // a packaged levels bundle is read where it is

    // The event with its own content: its tables, layers, lists, catalogue and bot looks.
    handler->selectedSpecialEventId = 1;
    ASSERT_TRUE(SpecialEventHandler::IsNewContentOrNewLevelsEvent());
    handler->EnterEvent(true);
    ASSERT_TRUE(StepUntil([&] { return handler->LevelsData() != nullptr; }, 200)) << handler->lastLevelsError;
    EXPECT_EQ(handler->gettMaxLevels(), 4);
    ASSERT_NE(handler->GetSourceTable(TableType::DressTable), nullptr);
    EXPECT_FALSE(handler->GetSourceTable(TableType::DressTable)->empty());
    EXPECT_EQ(handler->GetSourceTable(TableType::TopTable), nullptr);
    ASSERT_NE(handler->getOutfitData(MyGame::Category::Dress), nullptr);
    EXPECT_EQ(handler->GetTaggedItemsForLevel(1, MyGame::GameMode::SpecialEvents, "Hot"),
              (std::vector<std::string>{"dress_2", "shoes_3"}));
    // Levels are counted from 0 while the shown names count from 1, so index 2 is "Own Look 3".
    EXPECT_EQ(handler->getEventName(2), "Own Look 3");
    EXPECT_NE(handler->getAssetBundleLevelInfo(1), nullptr);
    EXPECT_EQ(handler->GetHairPurchaseData(4, "currencyAmount"), (std::vector<std::string>{"0", "500"}));
    for (int level = 0; level < handler->gettMaxLevels(); ++level) {
        SCOPED_TRACE(level);
        const bool opponent = handler->isMultiplayerGame(level);
        // Every opponent level has a bot look in the event's own catalogue.
        EXPECT_EQ(handler->LevelsData()->m_specialEventsContest.BestScoreList(level, 1).empty(), !opponent);
        EXPECT_NE(handler->getOutfitFilterForCateogory(level, MyGame::Category::Dress), nullptr);
    }
    // Its texts came with it, in every language, under the event's id.
    EXPECT_EQ(handler->EventTextKeys(0),
              (std::pair<std::string, std::string>{"102_se_eventname_0", "102_se_eventdescription_0"}));
    const auto ownName = TextLocalization::GetAll("102_se_eventname_0");
    ASSERT_TRUE(ownName);
    // One text for each of the 27 languages, in column order, so the first and the last entry show
    // that no column is missing or shifted.
    ASSERT_EQ(ownName->size(), 27u);
    EXPECT_EQ(ownName->front(), "Own Look 1");
    EXPECT_EQ(ownName->back(), "अपना लुक 1");  // Hindi, the last column

    // The second sample set has ended.
    handler->initSpecialEvent(Config(2, "se_set_2", 1));
    ASSERT_TRUE(StepUntil([&] { return EventIds({201, 202}); }, 200));
    ASSERT_NE(handler->getCurrentEventProgression(), nullptr);
    // An ended set still loads and still gets a progression; only the running check turns false.
    EXPECT_FALSE(handler->getCurrentEventProgression()->isCurrentEventRunning());
    // Only error lines that mention SpecialEvent count, so errors of other parts of the engine do
    // not fail this test.
    for (const std::string& line : log.Lines())
        EXPECT_FALSE(line.find(engine::kErrorPrefix) != std::string::npos &&
                     line.find("SpecialEvent") != std::string::npos)
            << line;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Localization file"), std::string::npos) << line;
}

}  // namespace

namespace {

TEST(SpecialEventRoutes, TheServerHandsOutTheSpecialEventBundlesOfAFolder) {
    // Two separate folders: the bundles are in one and the server's root is the other, which stays
    // empty, so a file can only be reached through an added route.
    testing_support::TempDir folder, root;
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "se_set_1", "set bytes"));
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "festive_bms_a_bag_pack1", "an item bundle"));
    server::ContentServer server{root.Path()};
    // The return value lists what was given a route; the item bundle in the same folder is left
    // out and must not be downloadable below.
    EXPECT_EQ(server::AddSpecialEventRoutes(server, folder.Path()), std::vector<std::string>{"se_set_1"});
    ASSERT_GT(server.Start(0), 0);
    auto ok = engine::WebRequest::Get(server.BaseUrl() + server::kSpecialEventPath + "se_set_1");
    auto missing = engine::WebRequest::Get(server.BaseUrl() + server::kSpecialEventPath + "festive_bms_a_bag_pack1");
    ok->Send();
    missing->Send();
    // There is no harness stepping frames here, so the loop polls the requests itself. It gives up
    // after 5000 turns, and the checks below then fail instead of the test hanging.
    for (int i = 0; i < 5000 && !(ok->IsDone() && missing->IsDone()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::WebRequest::PollAll();
    }
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Body(), "set bytes");
    EXPECT_FALSE(missing->Succeeded());
    // Server and game each define this path for themselves, and the game only finds the bundles
    // while the two agree.
    EXPECT_EQ(std::string(server::kSpecialEventPath), SpecialEventHandler::kContentServerPath);
    server.Stop();
}

}  // namespace
