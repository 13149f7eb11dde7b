// Every scene of the scene table opens by name with --scene, headless, after the service
// bootstrap, without an error line, offline and against the local content server; an
// unknown name is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "engine/render/PixelImage.h"
#include "core/Strings.h"
#include "support/ErrorLines.h"
#include "support/GameBinary.h"
#include "support/LocalContentServer.h"
#include "support/TempDir.h"
#include <vector>

namespace {

using testing_support::GameRun;
std::filesystem::path Binary() { return testing_support::GameBinary(); }

// Runs the game without a display; args are separated by single spaces.
GameRun RunGame(const std::string& args) {
    std::vector<std::string> argv;
    for (size_t at = 0; at < args.size();) {
        size_t end = args.find(' ', at);
        if (end == std::string::npos) end = args.size();
        if (end > at) argv.push_back(args.substr(at, end - at));
        at = end + 1;
    }
    return testing_support::RunGameBinaryCapture(argv);
}

TEST(SceneTable, EverySceneOpensByNameWithoutAnErrorLine) {
    ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
    for (const char* scene : Strings::ALL_SCENES) {
        testing_support::TempDir data;
        // Offline, so no request to the real content host races the end of the run (a failed
        // lookup of that host is an error line whenever it answers within the frames).
        const GameRun r = RunGame("--headless --fixed-step --frames 12 --verbose --offline --scene " +
                                  std::string(scene) + " --data-dir " + data.Path().string());
        EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
        EXPECT_EQ(r.output.find("QLN_ERROR"), std::string::npos) << scene << "\n" << r.output;
        EXPECT_NE(r.output.find("[LevelLoader:] Loaded Scene " + std::string(scene) + "\n"), std::string::npos)
            << scene << " did not open\n"
            << r.output;
    }
}

// Online each scene runs for 10 s of game time, long enough for the remote configuration,
// the special-event set and the background downloads to arrive and the screen to settle.
TEST(SceneTable, EverySceneSettlesAgainstTheContentServerWithoutAnErrorLine) {
    ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
    testing_support::TempDataDir dir;  // points the server at the source tree's content
    testing_support::LocalContentServer server;
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    struct Run {
        std::string scene;
        std::future<GameRun> result;
    };
    // A few games at a time: each is a process of its own on its own data folder.
    constexpr size_t kAtOnce = 3;
    std::vector<std::string> scenes(Strings::ALL_SCENES.begin(), Strings::ALL_SCENES.end());
    for (size_t first = 0; first < scenes.size(); first += kAtOnce) {
        std::vector<Run> runs;
        for (size_t k = first; k < std::min(scenes.size(), first + kAtOnce); ++k) {
            const std::string data = (dir.Path() / ("online_" + scenes[k])).string();
            runs.push_back({scenes[k], std::async(std::launch::async, [=] {
                                return RunGame("--headless --fixed-step --frames 600 --verbose --content-server " +
                                               url + " --scene " + scenes[k] + " --data-dir " + data);
                            })});
        }
        for (auto& run : runs) {
            const GameRun r = run.result.get();
            EXPECT_EQ(r.status, 0) << run.scene << "\n" << r.output;
            EXPECT_NE(r.output.find("[LevelLoader:] Loaded Scene " + run.scene + "\n"), std::string::npos)
                << run.scene << " did not open\n"
                << r.output;
            const auto errors = testing_support::UnexpectedErrorLines(r.output);
            EXPECT_TRUE(errors.empty()) << run.scene << ":\n" << testing_support::Joined(errors);
        }
    }
}

TEST(SceneTable, PopupsOpenOverTheScreenAPlayerOpensThemFrom) {
    testing_support::TempDir data;
    const GameRun r =
        RunGame("--headless --fixed-step --frames 12 --verbose --scene MoreDesigns --data-dir " + data.Path().string());
    const size_t hub = r.output.find("Loaded Scene MainMenu");
    const size_t profile = r.output.find("Loaded Scene Profile");
    const size_t more = r.output.find("Loaded Scene MoreDesigns");
    ASSERT_NE(more, std::string::npos) << r.output;
    EXPECT_LT(hub, profile);
    EXPECT_LT(profile, more);
}

TEST(SceneTable, AScreenshotIsTheSameWhetherOrNotEveryFrameWasDrawn) {
    testing_support::TempDir dir;
    const std::string common = "--headless --fixed-step --frames 40 --scene PopUp --screen 270x480 --data-dir ";
    const auto onDemand = dir.Path() / "on_demand.png";
    const auto every = dir.Path() / "every.png";
    ASSERT_EQ(RunGame(common + (dir.Path() / "a").string() + " --screenshot " + onDemand.string()).status, 0);
    ASSERT_EQ(
        RunGame(common + (dir.Path() / "b").string() + " --draw-every-frame --screenshot " + every.string()).status, 0);
    auto a = engine::LoadPng(onDemand);
    auto b = engine::LoadPng(every);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(engine::CompareImages(*a, *b, 0).differingPixels, 0);
}

TEST(SceneTable, AnUnknownSceneIsAClearError) {
    testing_support::TempDir data;
    const GameRun r = RunGame("--headless --frames 2 --scene Nowhere --data-dir " + data.Path().string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown scene 'Nowhere'"), std::string::npos) << r.output;
}

TEST(SceneTable, AFirstStartAgainstTheContentServerLogsNoErrorLine) {
    testing_support::TempDataDir dir;
    testing_support::LocalContentServer server;
    const std::string url = server.Start();
    ASSERT_FALSE(url.empty());
    const GameRun r = RunGame("--headless --fixed-step --frames 1500 --verbose --content-server " + url +
                              " --data-dir " + (dir.Path() / "first").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Loaded Scene MainMenu"), std::string::npos) << r.output;
    const auto errors = testing_support::UnexpectedErrorLines(r.output);
    EXPECT_TRUE(errors.empty()) << testing_support::Joined(errors);
}

TEST(SceneTable, NormalStartWalksFromThePreloaderToTheHub) {
    testing_support::TempDir data;
    const GameRun r = RunGame("--headless --fixed-step --frames 400 --verbose --data-dir " + data.Path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    const size_t intro = r.output.find("Loaded Scene Intro");
    const size_t hub = r.output.find("Loaded Scene MainMenu");
    ASSERT_NE(intro, std::string::npos) << r.output;
    ASSERT_NE(hub, std::string::npos) << r.output;
    EXPECT_LT(intro, hub);
    EXPECT_EQ(r.output.find("QLN_ERROR"), std::string::npos) << r.output;
}

}  // namespace
