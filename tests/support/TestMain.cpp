// The main() of every test binary: sets the environment the tests expect (headless
// SDL drivers, where the source tree and the build are) before GoogleTest starts, and gives
// every test a fresh game state (support/FreshGameState.h).
// Values already in the environment win, so a developer can override any of them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Links.h"
#include "shell/InstallServices.h"
#include "support/FreshGameState.h"

extern "C" {
// Sanitizer settings live in the binary, so they apply however the test is started.
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libasound\nleak:libpulse\n";
}
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("GAME_SOURCE_DIR", GAME_TEST_SOURCE_DIR, 0);
    setenv("GAME_BINARY_DIR", GAME_TEST_BINARY_DIR, 0);
    setenv("GAME_ASSETS_DIR", GAME_TEST_SOURCE_DIR "/assets", 0);
    setenv("GAME_ART_DIR", GAME_TEST_BINARY_DIR "/art", 0);
    engine::Links::SetRecordOnly(true);  // tests never open a browser
    InstallServices();                   // the data layer reaches the layers above through these
    testing::InitGoogleTest(&argc, argv);
    // Every test starts from a fresh game state, so none depends on what an earlier one left.
    testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshGameState);
    return RUN_ALL_TESTS();
}
