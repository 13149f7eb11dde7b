// One level played through headless, wall time: a first start on a fresh data folder
// against the local content server (preloader, intro, hub, consent), the style diary's
// first level from its row and the level info popup, every mandatory category dressed
// through its thumbnails, the submission with its look picture, and the result screen
// until its reveal has ended. Fixed 1/60 s steps, no frame drawn on screen. Budget: 5 s.
// The game keeps process-wide state, so each run is a single iteration in a fresh process.
#include <benchmark/benchmark.h>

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

void BM_PlayThroughOfOneLevel(benchmark::State& state) {
    std::string templ = (std::filesystem::temp_directory_path() / "playthrough-bench-XXXXXX").string();
    const std::filesystem::path root = ::mkdtemp(templ.data());
    engine::Paths::Init(root / "data");
    engine::Paths::SetState(root / "state");
    engine::Paths::SetContent(ShippedAssets());
    std::string failed;
    long frames = 0;
    for (auto _ : state) {
        testing_support::LocalContentServer server;
        const std::string url = server.Start();
        if (url.empty()) {
            failed = "the content server did not start";
            break;
        }
        testing_support::PlayerSession game(url);
        failed = testing_support::AgreeToConsent(game);
        if (failed.empty()) failed = testing_support::StartDiaryLevel(game, 0);
        if (failed.empty()) failed = testing_support::DressEveryMandatoryCategory(game);
        if (failed.empty()) failed = testing_support::SubmitLook(game);
        if (failed.empty()) failed = testing_support::SceneStep(game, Strings::SCENE_SCORE_SCENE, 30);
        if (failed.empty() && !game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 30))
            failed = testing_support::Failed("the result screen's reveal did not end");
        frames = game.Frames();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!failed.empty()) return state.SkipWithError(failed.c_str());
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PlayThroughOfOneLevel)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
