// Whole-process start-up, as a player launches the game (release binary, headless, every
// frame drawn): from spawning the process to the preloader's first drawn frame, and to the
// intro's first drawn frame with the preloader's own 1 s wait left out (`--scene Intro`
// leaves as soon as the services answered).
// Each iteration is a fresh process on a data folder that has seen one first start.
// Beside them: `--scene MainMenu` to the hub's first drawn frame against the local content
// server, next to an empty SDL program's start (this binary run again: a software renderer,
// one frame, exit) measured in the same run (x_empty_program), and the process CPU spent to the
// hub on a first start (a fresh data folder) and on a second one (cpu_to_hub_ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ContentServerProcess.h"
#include "bench/GameProcess.h"
#include "engine/render/Renderer.h"

namespace {

namespace fs = std::filesystem;

fs::path GameBinary() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR")) return fs::path(dir) / "app" / "lookduel";
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "lookduel";
}

fs::path DataFolder() {
    static const fs::path data = [] {
        std::string templ = (fs::temp_directory_path() / "startup-frames-XXXXXX").string();
        const fs::path dir = ::mkdtemp(templ.data());
        // One first start beforehand, so the runs measure an ordinary start.
        std::system((GameBinary().string() + " --headless --fixed-step --frames 3 --data-dir " + dir.string() +
                     " > /dev/null 2>&1")
                        .c_str());
        return dir;
    }();
    return data;
}

// Times from spawning the game to the line that reports the first frame drawn on
// `scene` (the game prints "[Frames:] frame N done after ... (scene S)" with --verbose).
void RunGame(benchmark::State& state, const std::string& args, const std::string& scene) {
    const std::string cmd = "exec " + GameBinary().string() + " --headless --fixed-step --draw-every-frame --verbose " +
                            args + " --data-dir " + DataFolder().string() + " 2>&1";
    const std::string marker = "(scene " + scene + ")";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* out = ::popen(cmd.c_str(), "r");
        if (!out) {
            state.SkipWithError("cannot start the game");
            break;
        }
        std::optional<std::chrono::steady_clock::time_point> seen;
        char line[4096];
        while (std::fgets(line, sizeof line, out))
            if (!seen && std::strstr(line, "[Frames:] frame ") && std::strstr(line, marker.c_str()))
                seen = std::chrono::steady_clock::now();
        const int rc = ::pclose(out);
        if (rc != 0 || !seen) {
            state.SkipWithError("the game did not draw that scene or did not exit cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*seen - start).count());
    }
}

void BM_ProcessStartToPreloaderFirstFrame(benchmark::State& state) {
    RunGame(state, "--frames 3 --scene Preloader", "Preloader");
}
// The services answer in the preloader's first frame; with a screen asked for by name the
// preloader leaves at once instead of after its 1 s, so this is our own work only.
void BM_ProcessStartToIntroFirstFrame(benchmark::State& state) { RunGame(state, "--frames 6 --scene Intro", "Intro"); }

// The empty SDL program: this binary started again with --empty-sdl-program.
double EmptyProgramSeconds() {
    std::error_code ec;
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const GameProcessRun run = RunProcess({self, "--empty-sdl-program"});
        if (run.status == 0) times.push_back(run.seconds);
    }
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

ContentServerProcess& Server() {
    static ContentServerProcess server;
    return server;
}

// firstStart: every iteration on a fresh data folder; else on one that has seen a start.
void RunToHub(benchmark::State& state, bool firstStart) {
    if (Server().Url().empty()) {
        state.SkipWithError("the local content server did not start");
        return;
    }
    const fs::path seen = Server().Dir() / "seen";
    if (!firstStart)
        RunProcess({GameBinary().string(), "--headless", "--fixed-step", "--frames", "60", "--content-server",
                    Server().Url(), "--scene", "MainMenu", "--data-dir", seen.string()});
    std::vector<double> cpu, wall;
    double empty = 0;
    long n = 0;
    for (auto _ : state) {
        if (n % 5 == 0) empty = EmptyProgramSeconds();
        const fs::path data = firstStart ? Server().Dir() / ("first-" + std::to_string(n)) : seen;
        ++n;
        const GameProcessRun run = RunProcess(
            {GameBinary().string(), "--headless", "--fixed-step", "--draw-every-frame", "--verbose", "--frames", "20",
             "--content-server", Server().Url(), "--scene", "MainMenu", "--data-dir", data.string()},
            "[LevelLoader:] Loaded Scene MainMenu");
        if (run.status != 0 || !run.markerSeconds) {
            state.SkipWithError("the game did not reach the hub or did not exit cleanly");
            return;
        }
        state.SetIterationTime(*run.markerSeconds);
        wall.push_back(*run.markerSeconds);
        cpu.push_back(*run.markerCpuMs);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    state.counters["cpu_to_hub_ms"] = cpu[cpu.size() / 2];
    state.counters["empty_program_ms"] = empty * 1000.0;
    state.counters["x_empty_program"] = empty > 0 ? wall[wall.size() / 2] / empty : 0;
}

void BM_FirstStartToHub(benchmark::State& state) { RunToHub(state, true); }
void BM_SecondStartToHub(benchmark::State& state) { RunToHub(state, false); }
BENCHMARK(BM_FirstStartToHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SecondStartToHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_ProcessStartToPreloaderFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartToIntroFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--empty-sdl-program") == 0) {
        // An empty SDL program: a software renderer over a frame of the game's size, one frame.
        std::string error;
        auto renderer = engine::Renderer::CreateHeadless(1080, 1920, error);
        if (!renderer) return 1;
        renderer->BeginFrame();
        renderer->EndFrame();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
