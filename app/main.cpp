#include <cstdio>
#include <cstdlib>

#include "app/Flags.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

int main(int argc, char** argv) {
    std::string error;
    auto flags = ParseFlags(argc, argv, error);
    if (!flags) {
        std::fprintf(stderr, "%s: %s\n", GAME_NAME, error.c_str());
        return 2;
    }
    if (flags->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (flags->version) {
        std::printf("%s %s\n", GAME_NAME, GAME_VERSION);
        return 0;
    }
    if (!flags->headless) {
        const char* x = std::getenv("DISPLAY");
        const char* w = std::getenv("WAYLAND_DISPLAY");
        if ((!x || !*x) && (!w || !*w)) {
            std::fprintf(stderr, "%s: no display found (DISPLAY is not set); run with --headless to play without a window\n",
                         GAME_NAME);
            return 2;
        }
    }
    engine::Paths::Init(flags->dataDir ? std::optional<std::filesystem::path>(*flags->dataDir) : std::nullopt, argv[0]);
    engine::Log::Configure({flags->verbose, (engine::Paths::State() / GAME_NAME ".log").string(), true});
    engine::Prefs::LoadDefault();
    long frames = flags->frames.value_or(1);
    for (long i = 0; i < frames; ++i) {
    }
    engine::Prefs::Save();
    return 0;
}
