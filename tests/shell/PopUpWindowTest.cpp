// In a real window (X11 under Xvfb), the Escape key closes an open popup and only the
// popup: the hub below it stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameBinary;

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(PopUpWindow, EscapeClosesThePopupAndOnlyThePopup) {
    if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    ASSERT_TRUE(std::filesystem::exists(GameBinary())) << GameBinary();
    testing_support::TempDir dir;
    const std::string out = (dir.Path() / "out.txt").string();
    // Waits (bounded) for a log line: the popup's panel must be up before the key goes.
    const std::string script = "w() { n=0; until grep -q \"$1\" " + out +
                               "; do n=$((n+1)); [ $n -gt 300 ] && return 1; sleep 0.1; done; }\n" +
                               testing_support::kWindowOfProcessShell + GameBinary().string() +
                               " --verbose --frames 100000 --scene PopUp --data-dir " + (dir.Path() / "data").string() +
                               " > " + out + " 2>&1 &\n" +
                               "pid=$!\n"
                               "w activatePanel && wid=$(win $pid) && xdotool windowfocus --sync $wid && "
                               "xdotool key Escape && "
                               "w 'Unloaded Scene PopUp'\n"
                               "sleep 1\nkill $pid\nwait $pid\nexit 0\n";
    const auto scriptFile = dir.Path() / "escape.sh";
    std::ofstream(scriptFile) << script;
    // The test environment forces the dummy driver; a window needs the X11 one.
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER ASAN_OPTIONS=detect_leaks=0 "
        "timeout 120 xvfb-run -a -s '-screen 0 800x1000x24' sh " +
        scriptFile.string();
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[BackButtonScript:] popup: back"), std::string::npos) << text;
    EXPECT_NE(text.find("Unloaded Scene PopUp"), std::string::npos) << text;
    EXPECT_EQ(text.find("hub: back"), std::string::npos) << text;
    EXPECT_EQ(text.find("Unloaded Scene MainMenu"), std::string::npos) << text;
}

}  // namespace
