// Routine scheduling cost: many routines waiting on timed waits, and process start-up.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn below so that the
// game starts with this process's environment.
extern char** environ;

namespace {

struct Host : engine::Component {};

// Never finishes by itself. The parameter is taken by value, so the coroutine keeps its own copy
// after the call that made it has returned.
engine::Routine WaitLoop(float seconds) {
    for (;;) co_await engine::WaitSeconds(seconds);
}

// Frames in which none of the routines is due: only the queue's head is looked at.
void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    engine::Harness h;
    engine::SceneManager::Register("R", [](engine::Scene&) {});
    auto* s = engine::SceneManager::LoadSceneNow("R");
    auto& host = s->CreateObject("host").AddComponent<Host>();
    // The waits run from 1,000,000 to 1,009,999 seconds. A float holds whole numbers of this size
    // exactly, so all 10,000 differ, and none ends while the benchmark runs.
    for (int i = 0; i < 10000; ++i) host.StartRoutine(WaitLoop(1e6f + static_cast<float>(i)));
    for (auto _ : state) h.Step();
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Every frame all 10,000 routines come due, resume and wait again.
void BM_FrameResuming10kRoutines(benchmark::State& state) {
    engine::Harness h;
    engine::SceneManager::Register("R", [](engine::Scene&) {});
    auto* s = engine::SceneManager::LoadSceneNow("R");
    auto& host = s->CreateObject("host").AddComponent<Host>();
    // The wait must stay shorter than one frame's step; with a longer one, some frames would
    // resume nothing.
    for (int i = 0; i < 10000; ++i) host.StartRoutine(WaitLoop(0.001f));
    h.Step();
    for (auto _ : state) h.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameResuming10kRoutines)->Unit(benchmark::kMicrosecond);

std::filesystem::path GameBinary() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Goes up from the executable's folder to its parent: /build/bench/x leads to /build/app. If
    // the link cannot be read, the error code form returns an empty path instead of throwing, and
    // the result is a relative path.
    return self.parent_path().parent_path() / "app" / GAME_NAME;
}

// Cold start of the game binary headless to its first frame and exit.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    std::string bin = GameBinary().string();
    auto data = std::filesystem::temp_directory_path() / "engine-bench-start";
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {bin, "--headless", "--frames", "1", "--fixed-step", "--data-dir", data.string()};
    std::vector<char*> argv;
    // These pointers refer to the strings inside args, so args must not change or go away before
    // the last spawn. The list must end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game binary");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal counts as failed, as does a non-zero exit code. Both breaks
        // still reach the clean-up below.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game binary failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
// The count is fixed because the library otherwise chooses it from this process's own CPU time,
// which hardly grows while it waits for the child.
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
