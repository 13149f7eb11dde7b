// Peak memory of the game in a window (the accelerated renderer; under Xvfb when there is no
// display), each screen in a game process of its own as a player reaches it against the local
// content server: the styling screen of the first level, the profile, the store and the hub.
// Beside them, the floor: a bare SDL program that opens the same window on the same renderer and
// draws one picture for as many frames, on its own (bare_sdl_window, linked with SDL alone) and
// in this binary run again, which loads the libraries the game loads and runs none of its code.
// Counter: peak_rss_mb (the process's peak resident memory).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BareSdlWindow.h"
#include "bench/ContentServerProcess.h"
#include "bench/GameProcess.h"
#include "bench/WindowBenchmarkMain.h"
#include "core/Strings.h"

namespace {

namespace fs = std::filesystem;

ContentServerProcess& Server() {
    static ContentServerProcess server;
    return server;
}

void BM_ScenePeakMemoryWindow(benchmark::State& state, const char* scene) {
    if (Server().Url().empty()) {
        state.SkipWithError("the local content server did not start");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        const fs::path data = Server().Dir() / ("memory-" + std::string(scene));
        // A first start, then the measured one (as a player comes back to the game).
        RunProcess({GameBinaryPath().string(), "--frames", "200", "--content-server", Server().Url(), "--scene",
                    Strings::SCENE_MAIN_MENU, "--data-dir", data.string()});
        const GameProcessRun run = RunProcess({GameBinaryPath().string(), "--frames", "600", "--content-server",
                                               Server().Url(), "--scene", scene, "--data-dir", data.string()});
        if (run.status != 0) {
            state.SkipWithError(("the game did not exit cleanly:\n" + run.output).c_str());
            return;
        }
        peak = run.peakRssMb;
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_mb"] = peak;
    state.SetLabel("accelerated, window");
}

// alone: bare_sdl_window beside this binary; else this binary with the game's libraries.
void BM_BareSdlWindowPeakMemory(benchmark::State& state, bool alone) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::vector<std::string> command =
        alone ? std::vector<std::string>{(self.parent_path() / "bare_sdl_window").string()}
              : std::vector<std::string>{self.string(), "--bare-sdl-window"};
    double peak = 0;
    for (auto _ : state) {
        const GameProcessRun run = RunProcess(command);
        if (run.status != 0) {
            state.SkipWithError("the bare SDL program did not open its window");
            return;
        }
        peak = run.peakRssMb;
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_rss_mb"] = peak;
    state.SetLabel(alone ? "accelerated, window, bare SDL" : "accelerated, window, bare SDL with the game's libraries");
}

const bool g_registered = [] {
    for (const char* scene :
         {Strings::SCENE_IN_GAME, Strings::SCENE_PROFILE, Strings::SCENE_STORE, Strings::SCENE_MAIN_MENU})
        benchmark::RegisterBenchmark((std::string("BM_ScenePeakMemoryWindow/") + scene).c_str(),
                                     BM_ScenePeakMemoryWindow, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const bool alone : {true, false})
        benchmark::RegisterBenchmark(
            alone ? "BM_BareSdlWindowPeakMemory/Alone" : "BM_BareSdlWindowPeakMemory/GameLibraries",
            BM_BareSdlWindowPeakMemory, alone)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-sdl-window") == 0) return BareSdlWindow();
    return RunWindowBenchmarks(argc, argv);
}
