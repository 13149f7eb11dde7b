// The game binary from a fresh data folder, as a player meets it: the preloader, the intro,
// the hub with the consent popup, and after agreeing the style diary. A second start shows
// no consent popup, and a player still in the first-time flow goes into the style diary
// again. Each screen is captured headless and compared with the reference beside this
// file (LOOKDUEL_WRITE_REFERENCES=1 writes them afresh). Agreeing is a real click in a
// window under Xvfb; there the consent popup also holds the back key, and on the bare hub
// (consent given, back from the style diary) the back key loads the intro.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;
using testing_support::GameRun;

constexpr int kChannelTolerance = 40;
constexpr long kMaxDifferingPixels = 2500;  // of 518,400

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A headless run of frames frames on data, its last frame written to shot.
GameRun Headless(const std::filesystem::path& data, long frames, const std::filesystem::path& shot) {
    return testing_support::RunGameBinaryCapture({"--headless", "--fixed-step", "--verbose", "--frames",
                                                  std::to_string(frames), "--data-dir", data.string(), "--screenshot",
                                                  shot.string()});
}

// strict: compared with the reference; else (screens that move with real time, such as
// the preloader's bar) only kept as the reference and checked to show something.
void CheckAgainstReference(const std::filesystem::path& shot, const std::string& name, bool strict = true) {
    auto got = engine::LoadPng(shot);
    ASSERT_TRUE(got) << shot;
    long bright = 0;
    for (int y = 0; y < got->height; y += 8)
        for (int x = 0; x < got->width; x += 8) bright += got->At(x, y)[0] > 200;
    EXPECT_GT(bright, 500) << name << " is blank";
    const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" / (name + ".png");
    if (const char* write = std::getenv("LOOKDUEL_WRITE_REFERENCES"); write && *write == '1') {
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(shot, file, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    auto want = engine::LoadPng(file);
    ASSERT_TRUE(want) << file;
    if (!strict) return;
    const engine::ImageDiff d = engine::CompareImages(*got, *want, kChannelTolerance);
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LE(d.differingPixels, kMaxDifferingPixels) << name;
}

// Frames (fixed step, 60 a second) at which each screen is up on a fresh start.
constexpr long kPreloaderFrames = 30, kIntroFrames = 200, kHubFrames = 600;

TEST(FirstStartFlow, PreloaderIntroHubWithConsentThenTheStyleDiary) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    struct Step {
        long frames;
        const char* name;
        const char* scene;
        bool strict;
    };
    for (const Step s : {Step{kPreloaderFrames, "first_start_preloader", "Preloader", false},
                         Step{kIntroFrames, "first_start_intro", "Intro", false},
                         Step{kHubFrames, "first_start_hub_consent", "ConsentPopup", true}}) {
        SCOPED_TRACE(s.name);
        const auto data = dir.Path() / s.name;
        const auto shot = dir.Path() / (std::string(s.name) + ".png");
        const GameRun r = Headless(data, s.frames, shot);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("QLN_ERROR"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string("[LevelLoader:] Loaded Scene ") + s.scene + "\n"), std::string::npos)
            << r.output;
        CheckAgainstReference(shot, s.name, s.strict);
    }

    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // In a window: wait for the consent popup, press Escape (held), then click "I agree".
    const auto data = dir.Path() / "played";
    const auto afterAgree = dir.Path() / "after_agree";  // the profile as agreeing left it
    const std::string out = (dir.Path() / "out.txt").string();
    // The agree button's centre in the 540 x 960 window (half the reference canvas).
    // w TEXT [N]: waits (bounded) until the log holds TEXT at least N times.
    const std::string script = "w() { n=0; until [ $(grep -c \"$1\" " + out +
                               ") -ge ${2:-1} ]; do n=$((n+1)); [ $n -gt 600 ] && return 1; sleep 0.1; done; }\n" +
                               testing_support::kWindowOfProcessShell + GameBinary().string() +
                               " --verbose --frames 100000 --data-dir " + data.string() + " > " + out +
                               " 2>&1 &\n"
                               "pid=$!\n"
                               "w 'asking for consent' && wid=$(win $pid) && sleep 1 && "
                               "(xdotool windowfocus --sync $wid || xdotool windowfocus $wid) && "
                               "xdotool key Escape && sleep 0.5 && "
                               "xdotool mousemove --window $wid 270 677 click 1 && "
                               "w 'Loaded Scene OfflineEventsLists' && sleep 1 && cp -r " +
                               data.string() + " " + afterAgree.string() +
                               " && "
                               // Back from the style diary to the bare hub, and back again: the intro.
                               "xdotool key Escape && w 'Loaded Scene MainMenu' 2 && sleep 1.5 && "
                               "xdotool key Escape && w 'Loaded Scene Intro' 2\n"
                               "rc=$?\nsleep 0.5\nkill $pid\nwait $pid\nexit $rc\n";
    const auto scriptFile = dir.Path() / "agree.sh";
    std::ofstream(scriptFile) << script;
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
        "xvfb-run -a -s '-screen 0 800x1000x24' sh " +
        scriptFile.string();
    const int rc = std::system(cmd.c_str());
    const std::string text = ReadFile(out);
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << text;
    EXPECT_NE(text.find("consent: swallowed"), std::string::npos) << text;
    EXPECT_NE(text.find("Unloaded Scene ConsentPopup"), std::string::npos) << text;
    // The held key loaded nothing: the intro came back only from the bare hub.
    const size_t held = text.find("consent: swallowed");
    EXPECT_LT(held, text.find("Loaded Scene OfflineEventsLists")) << text;
    EXPECT_LT(text.find("hub: back", held), text.find("Loaded Scene Intro", held)) << text;

    // A second start: no consent popup, and a first-time player goes into the style diary again.
    const auto shot = dir.Path() / "second_start.png";
    const GameRun second = Headless(afterAgree, kHubFrames, shot);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("asking for consent"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("[LevelLoader:] Loaded Scene OfflineEventsLists\n"), std::string::npos)
        << second.output;
    CheckAgainstReference(shot, "second_start_style_diary");
}

// The lines of a run's output that contain every one of the texts.
int LinesWith(const std::string& output, std::initializer_list<const char*> texts) {
    int n = 0;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos) end = output.size();
        const std::string_view line(output.data() + at, end - at);
        bool all = true;
        for (const char* t : texts) all = all && line.find(t) != std::string_view::npos;
        n += all;
        at = end + 1;
    }
    return n;
}

// The item tables are made ready and saved once a start, by the records' load: the start's
// own saves (the session count, the kept version) write the player state alone.
TEST(FirstStartFlow, TheItemTablesAreCreatedAndSavedOnceAStart) {
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    const auto data = dir.Path() / "data";
    for (const char* start : {"first start", "second start"}) {
        SCOPED_TRACE(start);
        const GameRun run =
            testing_support::RunGameBinaryCapture({"--headless", "--fixed-step", "--offline", "--verbose", "--frames",
                                                   std::to_string(kPreloaderFrames), "--data-dir", data.string()});
        ASSERT_EQ(run.status, 0) << run.output;
        // The start ran its steps (the session counted and kept) ...
        EXPECT_GE(LinesWith(run.output, {"Saving State"}), 1) << run.output;
        // ... and the item tables were read (seeded when missing) and saved once.
        EXPECT_EQ(LinesWith(run.output, {"APPLICATION_VERSION", "INSTALLED_VERSION", "<color=red>"}), 1) << run.output;
        EXPECT_EQ(LinesWith(run.output, {"SaveItemJsons"}), 1) << run.output;
        for (const char* table : {"Dresses", "Skintone"})
            EXPECT_TRUE(std::filesystem::exists(data / (std::string(table) + ".json"))) << table;
    }
}

}  // namespace
