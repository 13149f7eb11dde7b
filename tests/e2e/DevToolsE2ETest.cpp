// Under Xvfb: an author uses the outfit tool with the mouse on the sample content (Party and
// brd_a, a dress and a top on, the top moved, its coordinates saved, Save All) and the game's
// layout reader reads the written file back; the developer console shows over the hub with
// --dev-console and not without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/OutfitDatas.h"
#include "core/Resources.h"
#include "engine/Paths.h"
#include "engine/render/PixelImage.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::GameBinary;

bool HaveXvfbAndXdotool() {
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tool's window is 1600 x 900; the places below are its buttons there (the category
// bar at the right, the grid beside it, the tool buttons and panels at the left). Each
// click waits for what the tool prints once the one before has taken effect, where it
// prints something, so a busy machine only makes the run slower; a step that never comes
// names itself.
constexpr const char* kAuthorScript = R"sh(
OUT="$2.out"
"$1" --verbose --data-dir "$2" --theme Party --pose brd_a --frames 20000 > "$OUT" 2>&1 &
PID=$!
wait_for() {
  for i in $(seq 1 600); do [ "$(grep -c "$1" "$OUT")" -ge "$2" ] && return 0; sleep 0.1; done
  echo "no '$1' (x$2) after 60 s: $3"; kill $PID; exit 1
}
click() { xdotool mousemove --window "$W" "$1" "$2"; sleep 0.25; xdotool click 1; sleep 0.35; }
wait_for 'brd_a :: 0' 1 "the theme and pose loaded"
wait_for 'frame 2 done' 1 "the panels drawn"
# Looked up only now: the window first made can be replaced by one for the renderer.
W=$(xdotool search --name '^outfittool$' 2>/dev/null | head -1)
[ -z "$W" ] && { echo "no tool window"; kill $PID; exit 1; }
click 1110 49
wait_for 'width:' 1 "the Dress grid opened"
click 1271 121
click 1110 132
wait_for 'width:' 2 "the Top grid opened"
click 1271 121
click 101 177
click 149 322; click 149 322; click 149 322
click 52 450
click 299 177
wait_for 'Saved ' 1 "Save All done"
kill $PID; wait $PID
exit 0
)sh";

TEST(DevToolsE2E, AnAuthorMovesATopAndSavesAllTheGamesReaderReadsTheNewCoordinate) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path tool = GameBinary().parent_path().parent_path() / "tools" / "outfittool";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    testing_support::TempDir dir;
    const fs::path script = dir / "author.sh", data = dir / "data";
    std::ofstream(script) << kAuthorScript;
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 1700x1000x24' sh " +
        script.string() + " " + tool.string() + " " + data.string() + " > " + (dir / "script.txt").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << ReadText(dir / "script.txt") << ReadText(dir / "data.out");
    for (const char* file : {"dress.txt", "top.txt", "bottom.txt", "bg.txt", "skintone.txt"})
        EXPECT_TRUE(fs::exists(data / "Outfit" / file)) << file << "\n" << ReadText(dir / "data.out");

    // The game reads the written folder as its layout resources.
    engine::Paths::SetContent(data);
    const auto text = LoadTextResource("Outfit/top");
    ASSERT_TRUE(text);
    const OutfitDatas top = ParseOutfitDatas(*text);
    const OutfitInfo* entry = top.GetOutfitInfo("top_1");
    ASSERT_NE(entry, nullptr);
    const Coordinates* at = entry->GetCoordinates("brd_a");
    ASSERT_NE(at, nullptr);
    EXPECT_FLOAT_EQ(at->cordinate.x, 0.003f);  // three steps of 0.001 to the right
    EXPECT_FLOAT_EQ(at->cordinate.y, 210.0f);
    EXPECT_NE(text->find("\"x\":0.003"), std::string::npos);
    testing_support::TempDataDir restore;
}

// Pixels of the console's title bar colour.
long ConsolePixels(const engine::PixelImage& image) {
    long n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto* p = image.At(x, y);
            n += std::abs(p[0] - 41) < 6 && std::abs(p[1] - 74) < 6 && std::abs(p[2] - 122) < 6;
        }
    return n;
}

TEST(DevToolsE2E, TheConsoleShowsOverTheHubOnlyWithItsFlag) {
    if (!HaveXvfbAndXdotool()) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    long pixels[2] = {0, 0};
    std::string outputs[2];
    for (int on = 0; on < 2; ++on) {
        const fs::path shot = dir / (std::to_string(on) + ".png"), out = dir / (std::to_string(on) + ".txt");
        const std::string cmd =
            "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
            "xvfb-run -a -s '-screen 0 800x1000x24' " +
            GameBinary().string() + " --offline --verbose --frames 240 --scene MainMenu " +
            (on ? "--dev-console " : "") + "--data-dir " + (dir / ("data" + std::to_string(on))).string() +
            " --screenshot " + shot.string() + " > " + out.string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << ReadText(out);
        outputs[on] = ReadText(out);
        const auto image = engine::LoadPng(shot);
        ASSERT_TRUE(image);
        pixels[on] = ConsolePixels(*image);
    }
    EXPECT_EQ(outputs[0].find("developer console"), std::string::npos);
    EXPECT_NE(outputs[1].find("[DevConsole]: the developer console is on"), std::string::npos) << outputs[1];
    EXPECT_EQ(pixels[0], 0);
    EXPECT_GT(pixels[1], 1000);
}

}  // namespace
