// The game opens a real window (X11 under Xvfb), draws the engine check scene with the
// accelerated renderer, and writes its last frame.
#include <gtest/gtest.h>

#include <cstdint>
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
    std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 800x1000x24' " +
        GameBinary().string() + " --verbose --fixed-step --frames 20 --scene EngineCheck --data-dir " +
        (dir.Path() / "data").string() + " --screenshot " + shot.string() + " > " + (dir.Path() / "out.txt").string() +
        " 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0) << cmd;
    // The window reports its size and a density from SDL.
    std::ifstream out(dir.Path() / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Display:] window 540x960 px"), std::string::npos) << text;
    auto img = engine::LoadPng(shot);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 540);  // the default portrait window
    EXPECT_EQ(img->height, 960);
    // Something was drawn: the frame is not one flat colour.
    long bright = 0;
    for (int y = 0; y < img->height; y += 4)
        for (int x = 0; x < img->width; x += 4) bright += img->At(x, y)[0] > 200;
    EXPECT_GT(bright, 500);
}

// In a window with SDL's disk audio driver, the styling screen's tune is what the sound
// device receives last, and it is not silence.
TEST(WindowSmoke, TheStylingScreenPlaysItsTuneAudibly) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    const auto audio = dir.Path() / "audio.raw";
    const auto log = dir.Path() / "out.txt";
    std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + audio.string() +
        " ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x1000x24' " + GameBinary().string() +
        " --offline --verbose --frames 240 --scene Ingame --data-dir " + (dir.Path() / "data").string() + " > " +
        log.string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0) << cmd;
    std::ifstream out(log);
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("[Audio:] opened on driver disk"), std::string::npos) << text;
    const auto styling = text.find("Loaded Scene Ingame");
    ASSERT_NE(styling, std::string::npos) << text;
    const auto played = text.rfind("[SoundManager:] playing ");
    ASSERT_NE(played, std::string::npos) << text;
    EXPECT_GT(played, styling) << "the last tune starts with the styling screen";
    const std::string tune = text.substr(played, text.find('\n', played) - played);
    EXPECT_TRUE(tune.find("ingame1.ogg (looping)") != std::string::npos ||
                tune.find("ingame2.ogg (looping)") != std::string::npos)
        << tune;
    // 16-bit samples; the last quarter of what the device took is the styling tune.
    std::ifstream raw(audio, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    const size_t samples = bytes.size() / 2;
    long loud = 0;
    for (size_t i = samples * 3 / 4; i < samples; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]), hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        const int v = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
        loud += v > 1000 || v < -1000;
    }
    EXPECT_GT(loud, static_cast<long>(samples / 4 / 20)) << "the tune is too quiet to hear";
}

}  // namespace
