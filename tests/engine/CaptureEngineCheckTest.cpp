// The game binary, headless, draws the engine check scene like the reference picture
// in the repository (a small tolerance covers font hinting), and refuses bad flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

using testing_support::GameBinary;

int RunGame(const std::string& args) {
    std::string cmd = GameBinary().string() + " " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Per-channel slack and how many pixels may exceed it.
constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 1500;  // of 518,400

TEST(EngineCheckScreenshot, HeadlessFrameMatchesTheReference) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    auto shot = dir.Path() / "engine_check.png";
    ASSERT_EQ(RunGame("--headless --fixed-step --frames 30 --scene EngineCheck --screen 540x960 --data-dir " +
                      (dir.Path() / "data").string() + " --screenshot " + shot.string()),
              0);
    auto got = LoadPng(shot);
    ASSERT_TRUE(got);
    // The reference sits beside this file in the source tree.
    auto want = LoadPng(std::filesystem::path(__FILE__).parent_path() / "reference" / "engine_check.png");
    ASSERT_TRUE(want);
    ImageDiff d = CompareImages(*got, *want, kChannelTolerance);
    EXPECT_TRUE(d.sameSize) << got->width << "x" << got->height;
    EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << "largest channel difference " << d.maxChannelDelta;
}

TEST(EngineCheckScreenshot, SameFrameEveryRunAndOtherFramesDiffer) {
    testing_support::TempDir dir;
    auto run = [&](const std::string& name, int frames) {
        auto shot = dir.Path() / name;
        EXPECT_EQ(RunGame("--headless --fixed-step --frames " + std::to_string(frames) +
                          " --scene EngineCheck --screen 270x480 --data-dir " + (dir.Path() / "data").string() +
                          " --screenshot " + shot.string()),
                  0);
        auto img = LoadPng(shot);
        return img ? *img : PixelImage{};
    };
    PixelImage a = run("a.png", 20), b = run("b.png", 20), later = run("c.png", 60);
    ASSERT_EQ(a.width, 270);
    ASSERT_EQ(a.height, 480);
    EXPECT_EQ(CompareImages(a, b, 0).differingPixels, 0);
    EXPECT_GT(CompareImages(a, later, 0).differingPixels, 100);  // the tween moved on
}

TEST(EngineCheckScreenshot, BadScreenFlagsAndUnknownScenesAreRefused) {
    testing_support::TempDir dir;
    std::string data = " --frames 1 --data-dir " + (dir.Path() / "data").string();
    for (const char* bad :
         {"--screen 0x100", "--screen 1080", "--dpi 0", "--dpi lots", "--scene Nowhere", "--screenshot"}) {
        EXPECT_EQ(RunGame("--headless" + data + " " + bad), 2) << bad;
    }
    // A screenshot that cannot be written is a failure, not a silent success.
    EXPECT_EQ(RunGame("--headless --screenshot /proc/nope/x.png" + data), 1);
}

}  // namespace
