// Whole-process start-up, as a player launches the game (release binary, headless, every
// frame drawn): from spawning the process to the preloader's first drawn frame, and to the
// intro's first drawn frame with the preloader's own 1 s wait left out (`--scene Intro`
// leaves as soon as the services answered).
// Each iteration is a fresh process on a data folder that has seen one first start.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>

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

BENCHMARK(BM_ProcessStartToPreloaderFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartToIntroFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
