#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/Flags.h"
#include "app/Scenes.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "shell/DataLayerBootstrap.h"

namespace {
// Set by SIGINT / SIGTERM: the loop ends after the current frame and saves as usual.
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }
}  // namespace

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
    engine::AppOptions options;
    options.headless = flags->headless;
    options.fixedStep = flags->fixedStep;
    options.verbose = flags->verbose;
    options.maxFrames = flags->frames ? *flags->frames : -1;
    engine::Application app;
    app.Init(options);
    app.AddOnQuit([] { engine::Prefs::Save(); });
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    app.AddPreUpdateHook([&app](float, float) {
        if (g_stopSignal) app.Quit();
    });
    // Data layer: remote configuration, time services and network status.
    DataLayerBootstrap::Configure({flags->remoteConfig, flags->contentServer, flags->offline});
    RegisterScenes(engine::SceneManager::Instance());
    engine::SceneManager::LoadSceneNow(kBootSceneName);
    if (DataLayerBootstrap::StartUpFailed()) {
        app.Shutdown();
        return 1;
    }
    app.Run();
    app.Shutdown();
    return 0;
}
