// The game opens a real window (X11 under Xvfb), draws the engine check scene with the
// accelerated renderer, and writes its last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/PixelImage.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(WindowSmoke, EngineCheckSceneOpensInAWindowAndDraws) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    auto shot = dir.Path() / "window.png";
    // The test environment forces the dummy driver and software rendering; a window needs neither.
    // X and GL libraries keep some memory until exit, so leak checks are off for this child.
    std::string cmd = "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
                      "xvfb-run -a -s '-screen 0 800x1000x24' " +
                      GameBinary().string() + " --verbose --fixed-step --frames 20 --scene EngineCheck --data-dir " +
                      (dir.Path() / "data").string() + " --screenshot " + shot.string() + " > " +
                      (dir.Path() / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0) << cmd;
    // The window reports its size and a density from SDL.
    std::ifstream out(dir.Path() / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Display:] window 540x960 px"), std::string::npos) << text;
    auto img = engine::LoadPng(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 540);   // the default portrait window
    EXPECT_EQ(img->height, 960);
    // Something was drawn: the frame is not one flat colour.
    long bright = 0;
    for (int y = 0; y < img->height; y += 4)
        for (int x = 0; x < img->width; x += 4) bright += img->At(x, y)[0] > 200;
    EXPECT_GT(bright, 500);
}

}  // namespace
