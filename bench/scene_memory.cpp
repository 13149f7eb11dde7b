// Peak memory of the game in a window (the accelerated renderer; under Xvfb when there is no
// display), each screen in a game process of its own as a player reaches it against the local
// content server: the styling screen of the first level, the profile, the store and the hub.
// Counter: peak_rss_mb (the process's peak resident memory).
#include <benchmark/benchmark.h>

#include <string>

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

const bool g_registered = [] {
    for (const char* scene :
         {Strings::SCENE_IN_GAME, Strings::SCENE_PROFILE, Strings::SCENE_STORE, Strings::SCENE_MAIN_MENU})
        benchmark::RegisterBenchmark((std::string("BM_ScenePeakMemoryWindow/") + scene).c_str(),
                                     BM_ScenePeakMemoryWindow, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
