// The game binary opens both special-event screens by name, with the set a first start
// cached: the event-set screen with a card per event, the level list with its event's levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "server/ContentServer.h"
#include "server/TimeFeed.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Looks at each error marker together with the rest of its line, so the excused text counts only
// when it follows the marker.
bool SpecialEventErrorIn(const std::string& output) {
    std::size_t at = 0;
    while ((at = output.find("QLN_ERROR", at)) != std::string::npos) {
        // On a last line without a newline, end is npos: substr then takes the remainder, and the
        // next search from npos finds nothing, which ends the loop.
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        // The sample events' own text tables carry English only.
        if (line.find("Localization file se_") == std::string::npos) return true;
        at = end;
    }
    return false;
}

// Works in two phases over one data folder. The first run reaches a local content server and
// stores the event set; the later runs are offline, so whatever they show can only come from that
// folder.
TEST(SpecialEventScenes, BothScreensOpenByNameWithTheCachedSet) {
    ASSERT_TRUE(fs::exists(testing_support::GameBinary())) << testing_support::GameBinary();
    testing_support::TempDataDir assets;
    testing_support::TempDir root, dir;
    server::ContentServer server{root.Path()};
    const std::string remote =
        engine::ReadFileBytes(engine::Paths::Content() / "server" / "remote_config.json").value_or("{}");
    server::AddTimeRoutes(server);
    // The route keeps its own copy of the config text and answers each request with it.
    server.AddRoute("GET", "/remote_config.json", [remote](const server::Request&) {
        server::Response r;
        r.body = remote;
        return r;
    });
    ASSERT_GT(server.Start(), 0);
    const std::string data = (dir / "player").string();
    auto first = testing_support::RunGameBinaryCapture(
        {"--headless", "--frames", "240", "--data-dir", data, "--content-server", server.BaseUrl()});
    // The server is stopped before the scenes are opened, so a screen that still needed it would
    // fail.
    server.Stop();
    ASSERT_EQ(first.status, 0) << first.output;

    struct Case {
        const char* scene;
        const char* shows;
    };
    // The expected numbers are those of the sample set: two events, and six levels in the first of
    // them. No run names an event, so the level list has to settle on one by itself.
    for (const Case c : {Case{"SpecialEvents", "special events screen: 2 event cards"},
                         Case{"specialEventsLists", "special event level list: 6 levels"}}) {
        SCOPED_TRACE(c.scene);
        auto run = testing_support::RunGameBinaryCapture({"--headless", "--fixed-step", "--frames", "60", "--verbose",
                                                          "--offline", "--scene", c.scene, "--data-dir", data});
        ASSERT_EQ(run.status, 0) << run.output;
        // The newline ends the scene name, so a longer name with the same beginning does not
        // match.
        EXPECT_NE(run.output.find(std::string("[LevelLoader:] Loaded Scene ") + c.scene + "\n"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.shows), std::string::npos) << run.output;
        EXPECT_FALSE(SpecialEventErrorIn(run.output)) << run.output;
    }
}

}  // namespace

namespace {

// A fresh profile without the network has no set and cannot fetch one: the event-set screen
// opens the no-internet panel over itself instead of staying empty.
TEST(SpecialEventScenes, AFreshProfileOfflineOpensTheEventSetScreenWithTheNoInternetPanel) {
    ASSERT_TRUE(fs::exists(testing_support::GameBinary())) << testing_support::GameBinary();
    testing_support::TempDataDir assets;
    testing_support::TempDir dir;
    auto run =
        testing_support::RunGameBinaryCapture({"--headless", "--fixed-step", "--frames", "60", "--verbose", "--offline",
                                               "--scene", "SpecialEvents", "--data-dir", (dir / "fresh").string()});
    // The run has to end normally even though no set can be had.
    ASSERT_EQ(run.status, 0) << run.output;
    const auto screen = run.output.find("[LevelLoader:] Loaded Scene SpecialEvents\n");
    ASSERT_NE(screen, std::string::npos) << run.output;
    // The search starts at the event-set screen's own line, so the panel counts only when it
    // opened after that screen.
    EXPECT_NE(run.output.find("[LevelLoader:] Loaded Scene NoInternet\n", screen), std::string::npos) << run.output;
    // The line with the card count must be absent, since there is no set to build cards from.
    EXPECT_EQ(run.output.find("event cards"), std::string::npos) << run.output;
    EXPECT_FALSE(SpecialEventErrorIn(run.output)) << run.output;
}

}  // namespace
