// Whole-process start-up, as a player launches the game (release binary, headless):
// - from process start to the preloader's first drawn frame: a run that draws frame 1 and
//   exits (so the figure includes the exit too: an upper bound);
// - from process start to the intro's first drawn frame with the preloader's own 1 s wait
//   left out (`--scene Intro` leaves as soon as the services answered).
// Each iteration is a fresh process on a data folder that has seen one first start.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

void RunGame(benchmark::State& state, const std::string& args) {
    const std::string cmd = "exec " + GameBinary().string() + " --headless " + args + " --data-dir " +
                            DataFolder().string() + " --screenshot " + (DataFolder() / "shot.png").string() +
                            " > /dev/null 2>&1";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int rc = std::system(cmd.c_str());
        const auto end = std::chrono::steady_clock::now();
        if (rc != 0) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_ProcessStartToPreloaderFirstFrame(benchmark::State& state) { RunGame(state, "--frames 1"); }
// Frame 1 is the preloader's; the services answer in it, the intro loads for frame 2.
void BM_ProcessStartToIntroFirstFrame(benchmark::State& state) { RunGame(state, "--scene Intro --frames 3"); }

BENCHMARK(BM_ProcessStartToPreloaderFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ProcessStartToIntroFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
