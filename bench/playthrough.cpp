// One level played through headless, wall time: a first start on a fresh data folder
// against the local content server (preloader, intro, hub, consent), the style diary's
// first level from its row and the level info popup, every mandatory category dressed
// through its thumbnails, the submission with its look picture, and the result screen
// until its reveal has ended. Fixed 1/60 s steps, no frame drawn on screen. Budget: 5 s.
// The game keeps process-wide state, so each run plays in a process of its own (forked,
// timed inside it); the benchmark runs with repetitions (--benchmark_repetitions=N).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Scenes.cpp"  // the game's own scene table
#include "bench/QuietBenchmarkMain.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "tests/support/PlayThroughSteps.h"
#include "bench/ShippedAssets.h"

namespace {

struct Outcome {
    double seconds = 0;
    long frames = 0;
    char failed[2048] = {};
};

// The play-through in this process (the forked child).
Outcome Play(const std::filesystem::path& root) {
    engine::Paths::Init(root / "data");
    engine::Paths::SetState(root / "state");
    engine::Paths::SetContent(ShippedAssets());
    Outcome out;
    std::string failed;
    const auto started = std::chrono::steady_clock::now();
    {
        testing_support::LocalContentServer server;
        const std::string url = server.Start();
        if (url.empty()) {
            failed = "the content server did not start";
        } else {
            testing_support::PlayerSession game(url);
            failed = testing_support::AgreeToConsent(game);
            if (failed.empty()) failed = testing_support::StartDiaryLevel(game, 0);
            if (failed.empty()) failed = testing_support::DressEveryMandatoryCategory(game);
            if (failed.empty()) failed = testing_support::SubmitLook(game);
            if (failed.empty()) failed = testing_support::SceneStep(game, Strings::SCENE_SCORE_SCENE, 30);
            if (failed.empty() && !game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 30))
                failed = testing_support::Failed("the result screen's reveal did not end");
            out.frames = game.Frames();
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::snprintf(out.failed, sizeof out.failed, "%s", failed.c_str());
    return out;
}

void BM_PlayThroughOfOneLevel(benchmark::State& state) {
    Outcome result;
    std::string failed;
    for (auto _ : state) {
        // A data folder of its own: a first start every run.
        std::string templ = (std::filesystem::temp_directory_path() / "playthrough-bench-XXXXXX").string();
        const std::filesystem::path root = ::mkdtemp(templ.data());
        struct Remove {
            std::filesystem::path dir;
            ~Remove() {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            }
        } remove{root};
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            failed = "no pipe to the play-through's process";
            break;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            const Outcome out = Play(root);
            const ssize_t written = write(pipeFds[1], &out, sizeof out);
            _exit(written == static_cast<ssize_t>(sizeof out) ? 0 : 1);
        }
        close(pipeFds[1]);
        if (pid < 0) {
            close(pipeFds[0]);
            failed = "cannot start the play-through's process";
            break;
        }
        const ssize_t got = read(pipeFds[0], &result, sizeof result);
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != static_cast<ssize_t>(sizeof result) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed = "the play-through's process died";
            break;
        }
        failed = result.failed;
        if (!failed.empty()) break;
        state.SetIterationTime(result.seconds);
    }
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
    state.counters["frames"] = static_cast<double>(result.frames);
}
BENCHMARK(BM_PlayThroughOfOneLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
