// Every scene of the scene table opens by name with --scene, headless, after the service
// bootstrap, without an error line; an unknown name is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "shell/Strings.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path Binary() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR"); dir && *dir) return std::filesystem::path(dir) / "app" / GAME_NAME;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / GAME_NAME;
}

struct GameRun {
    int status = -1;
    std::string output;   // stdout and stderr together
};

GameRun RunGame(const std::string& args) {
    GameRun r;
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + Binary().string() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(SceneTable, EverySceneOpensByNameWithoutAnErrorLine) {
    ASSERT_TRUE(std::filesystem::exists(Binary())) << Binary();
    for (const char* scene : Strings::ALL_SCENES) {
        testing_support::TempDir data;
        const GameRun r = RunGame("--headless --fixed-step --frames 12 --verbose --scene " + std::string(scene) +
                              " --data-dir " + data.Path().string());
        EXPECT_EQ(r.status, 0) << scene << "\n" << r.output;
        EXPECT_EQ(r.output.find("QLN_ERROR"), std::string::npos) << scene << "\n" << r.output;
        EXPECT_NE(r.output.find("[LevelLoader:] Loaded Scene " + std::string(scene) + "\n"), std::string::npos)
            << scene << " did not open\n" << r.output;
    }
}

TEST(SceneTable, PopupsOpenOverTheScreenAPlayerOpensThemFrom) {
    testing_support::TempDir data;
    const GameRun r = RunGame("--headless --fixed-step --frames 12 --verbose --scene MoreDesigns --data-dir " +
                          data.Path().string());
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
    ASSERT_EQ(RunGame(common + (dir.Path() / "b").string() + " --draw-every-frame --screenshot " + every.string()).status, 0);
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
