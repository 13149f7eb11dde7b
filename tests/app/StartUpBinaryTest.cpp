// The game binary as a player starts it: an offline first start stops on the intro's
// no-internet panel; under Xvfb the intro's exit panel follows the Escape key; and
// `cmake --install` puts the binary, its content, art and desktop entry in a prefix from
// which the game starts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/PixelImage.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameBinary;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Shell(const std::string& cmd) {
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(StartUpBinary, AnOfflineFirstStartStopsOnTheIntrosNoInternetPanel) {
    testing_support::TempDir dir;
    const auto shot = dir.Path() / "offline.png";
    const auto r = testing_support::RunGameBinaryCapture(
        {"--headless", "--fixed-step", "--offline", "--verbose", "--frames", "600", "--screen", "270x480", "--data-dir",
         (dir.Path() / "data").string(), "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    const size_t intro = r.output.find("Loaded Scene Intro");
    const size_t panel = r.output.find("[IntroScript:] offline: showing the no-internet panel");
    ASSERT_NE(intro, std::string::npos) << r.output;
    ASSERT_NE(panel, std::string::npos) << r.output;
    EXPECT_LT(intro, panel);
    EXPECT_EQ(r.output.find("Loaded Scene MainMenu"), std::string::npos) << "offline, the hub must wait for a retry";
    EXPECT_EQ(r.output.find("QLN_ERROR"), std::string::npos) << r.output;
    // The panel is drawn: its light face covers the middle of the screen.
    auto img = engine::LoadPng(shot);
    ASSERT_TRUE(img);
    const auto* mid = img->At(135, 270);
    EXPECT_GT(mid[0] + mid[1] + mid[2], 3 * 200);
}

TEST(StartUpBinary, UnderXvfbEscapeTogglesTheIntrosExitPanel) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    testing_support::TempDir dir;
    const auto out = dir.Path() / "out.txt";
    // A real window (offline, so the intro stays up); the keys go to it through the X
    // server. Leak checks are off for the child (X keeps memory until exit); SIGTERM ends
    // the game as Ctrl-C would.
    const std::string game = GameBinary().string() + " --verbose --offline --scene Intro --data-dir " +
                             (dir.Path() / "data").string() + " > " + out.string() + " 2>&1";
    // Each key waits for the intro (and then for the previous key's answer), at most 20 s each.
    const std::string log = out.string();
    const std::string script = game + " & pid=$!; k=0; until grep -q \"Loaded Scene Intro\" " + log +
                               " || [ $k -ge 100 ]; do sleep 0.2; k=$((k+1)); done; "
                               "w=$(xdotool search --sync --name lookduel | head -1); xdotool windowfocus --sync $w; "
                               "for n in 1 2 3; do xdotool key --window $w Escape; k=0; "
                               "until [ $(grep -c \"exit panel\" " +
                               log +
                               ") -ge $n ] || [ $k -ge 100 ]; do sleep 0.2; k=$((k+1)); "
                               // A key that came while a scene was still loading is ignored by the intro: send it
                               // again after 2 s without an answer (extra toggles keep the shown/hidden order).
                               "[ $((k % 10)) -eq 0 ] && xdotool key --window $w Escape; done; done; "
                               "kill -TERM $pid; wait $pid";
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
        "timeout 120 xvfb-run -a -s '-screen 0 800x1000x24' sh -c '" +
        script + "'";
    ASSERT_EQ(Shell(cmd), 0) << cmd << "\n" << Read(out);
    const std::string text = Read(out);
    const size_t first = text.find("[IntroScript:] exit panel shown");
    ASSERT_NE(first, std::string::npos) << text;
    const size_t hidden = text.find("[IntroScript:] exit panel hidden", first);
    ASSERT_NE(hidden, std::string::npos) << text;
    EXPECT_NE(text.find("[IntroScript:] exit panel shown", hidden), std::string::npos) << text;
}

TEST(StartUpBinary, InstallPutsTheGameItsContentAndItsDesktopEntryInThePrefix) {
    const fs::path build = GameBinary().parent_path().parent_path();
    testing_support::TempDir dir;
    const fs::path prefix = dir.Path() / "prefix";
    ASSERT_EQ(Shell("cmake --install " + build.string() + " --prefix " + prefix.string() + " > " +
                    (dir.Path() / "install.txt").string() + " 2>&1"),
              0)
        << Read(dir.Path() / "install.txt");
    const fs::path share = prefix / "share";
    for (const fs::path& p :
         {prefix / "bin" / "lookduel", share / "applications" / "lookduel.desktop",
          share / "icons/hicolor/256x256/apps/lookduel.png", share / "icons/hicolor/scalable/apps/lookduel.svg",
          share / "lookduel/assets/Localization.json", share / "lookduel/art/ui/logo.png",
          share / "lookduel/art/sound/title.ogg"})
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(share / "lookduel/assets/art")) << "the art's SVG sources are not read at run time";
    const std::string entry = Read(share / "applications" / "lookduel.desktop");
    for (const char* line :
         {"[Desktop Entry]", "\nType=Application\n", "\nExec=lookduel\n", "\nIcon=lookduel\n", "\nCategories=Game;\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    auto icon = engine::LoadPng(share / "icons/hicolor/256x256/apps/lookduel.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 256);
    EXPECT_EQ(icon->height, 256);
    // Started from the prefix, the game finds its content and art there.
    const std::string run = "cd / && " + (prefix / "bin" / "lookduel").string() +
                            " --headless --fixed-step --frames 90 --data-dir " + (dir.Path() / "data").string() +
                            " > " + (dir.Path() / "run.txt").string() + " 2>&1";
    EXPECT_EQ(Shell(run), 0) << Read(dir.Path() / "run.txt");
    const std::string log = Read(dir.Path() / "run.txt");
    EXPECT_EQ(log.find("no UI art named"), std::string::npos) << log;
    EXPECT_EQ(log.find("music file missing"), std::string::npos) << log;
}

}  // namespace
