// A frame of the result screen while its promotion slot plays the cached video: the payout,
// the header, the buttons and the slot's video decoded as its frames fall due, at
// 1080 x 1920 in a window with the accelerated renderer (run under Xvfb when there is no
// display) and headless with the software renderer. Times are CPU time of the main thread
// (process_cpu_ms: the whole process's per frame), measured once the reveal has ended, every
// frame drawn and shown, the clock stepping 1/60 s so the video moves on as in play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/Strings.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/video/VideoPlayer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "promo/PromoCaching.h"
#include "promo/PromotionSlot.h"
#include "scoring/ResultScenes.h"
#include "scoring/ScoreHandlerScript.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"
#include "bench/BenchDisplay.h"
#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/ServiceObjects.h"
#include "bench/ShippedAssets.h"

namespace {

using namespace engine;

// redrawAlways: every frame drawn and shown (a drawn frame timed); otherwise the screen is
// drawn only when something on it changed, as the game draws it: the video's own frames.
void RunResultWithVideo(benchmark::State& state, bool headless, bool redrawAlways = true) {
    LogConfig quiet;
    quiet.toStderr = false;
    Log::Configure(quiet);
    Harness harness({.tempDataDir = true, .drawEveryFrame = true});
    Paths::SetContent(ShippedAssets());
    auto display = AttachBenchDisplay(harness, state, headless, 1080, 1920);
    if (!display) return;
    // The video as the cache leaves it: the sample, entry 1 of one.
    std::error_code ec;
    std::filesystem::copy_file(Paths::Art() / "promo" / "video_pavu_sample.mp4", PromoCaching::VideoPath(1),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        state.SkipWithError("no sample video (build the game's art first)");
        return;
    }
    PromoCaching::ResetForTests();
    PromoCaching::VideoPavuLoaded = true;
    Prefs::SetInt(PromoCaching::kVideoCountKey, 1);
    NetworkStatus::SetOverrideForTests(2);
    SceneManager::ClearRegistry();
    RegisterServiceObjects();
    SceneManager::Register(Strings::SCENE_SCORE_SCENE, BuildScoreScene);
    SceneManager::LoadSceneNow("Services");
    harness.Step(2);
    SceneManager::LoadSceneNow(Strings::SCENE_SCORE_SCENE);
    harness.StepUntil([] { return ScoreHandlerScript::instance && !ScoreHandlerScript::instance->isAnimationPlaying; },
                      3000);
    harness.Step(30);
    AlsoPlayManager* slot = AlsoPlayManager::instance;
    if (!slot || slot->shownKind != "video") {
        state.SkipWithError("the result screen's slot is not playing the video");
        return;
    }
    display->SetRedrawAlways(redrawAlways);
    const long drawnBefore = display->FramesDrawn();
    FrameCpu cpu;
    // The share of the target redrawn in a drawn frame (a window redraws only what changed).
    double redrawn = 0;
    long drawn = 0;
    const double whole = static_cast<double>(display->GetRenderer().OutputWidth()) *
                         static_cast<double>(display->GetRenderer().OutputHeight());
    for (auto _ : state) {
        const long before = display->FramesDrawn();
        harness.Step();
        if (display->FramesDrawn() > before) {
            redrawn += static_cast<double>(display->GetRenderer().RedrawnPixels()) / whole;
            ++drawn;
        }
    }
    cpu.Report(state);
    state.counters["redrawn_share"] = drawn > 0 ? redrawn / static_cast<double>(drawn) : 0;
    // Frames drawn a second of play (60 frames), beside the video's own rate.
    const double seconds = static_cast<double>(state.iterations()) / 60.0;
    state.counters["drawn_per_second"] = static_cast<double>(display->FramesDrawn() - drawnBefore) / seconds;
    state.counters["video_fps"] =
        VideoPavu::instance && VideoPavu::instance->Player() ? VideoPavu::instance->Player()->FrameRate() : 0;
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    // Rectangles a drawn frame redraws, and whether only they are copied to the window.
    state.counters["redrawn_areas"] = display->GetRenderer().RedrawnAreas();
    state.counters["shows_in_part"] = display->GetRenderer().ShowsInPart() ? 1 : 0;
    state.SetLabel(headless ? "software, headless" : "accelerated, window");
    TearDownBenchScenes(harness);
    PromoCaching::ResetForTests();
    NetworkStatus::SetOverrideForTests(std::nullopt);
}

void BM_ResultVideoFrameWindow(benchmark::State& state) { RunResultWithVideo(state, false); }
void BM_ResultVideoFrameHeadless(benchmark::State& state) { RunResultWithVideo(state, true); }

// The screen as the game shows it: drawn at the video's frame rate, resting between.
void BM_ResultVideoPlayingWindow(benchmark::State& state) { RunResultWithVideo(state, false, false); }
void BM_ResultVideoPlayingHeadless(benchmark::State& state) { RunResultWithVideo(state, true, false); }

BENCHMARK(BM_ResultVideoFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultVideoPlayingWindow)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_ResultVideoPlayingHeadless)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_ResultVideoFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
