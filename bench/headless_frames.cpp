// A headless run of 600 frames of the hub with a popup open over it (its panel pulsing),
// ended by one screenshot as --screenshot does: drawn only when captured, against every
// frame drawn (--draw-every-frame).
#include <benchmark/benchmark.h>

#include <string>

#include "QuietBenchmarkMain.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "ui/LevelLoader.h"
#include "shell/StandInScene.h"
#include "core/Strings.h"

namespace {

constexpr int kFrames = 600;

void RunFrames(benchmark::State& state, bool everyFrame) {
    engine::Harness harness({.drawEveryFrame = everyFrame});
    engine::DisplayOptions o;
    o.headless = true;
    std::string error;
    auto display = engine::Display::Create(o, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    display->Attach(harness.App());
    engine::SceneManager::ClearRegistry();
    for (const char* name : {Strings::SCENE_MAIN_MENU, Strings::SCENE_POPUP})
        engine::SceneManager::Register(name, [name](engine::Scene& s) { StandInScene::Build(s, *StandInScene::Find(name)); });
    engine::SceneManager::LoadSceneNow(Strings::SCENE_MAIN_MENU);
    StandInScene::OpenAsPlayer(Strings::SCENE_POPUP);
    harness.Step();
    engine::GameObject* panel = harness.Find("PopUp/Canvas/Panel");
    if (!panel) {
        state.SkipWithError("no popup panel");
        return;
    }
    engine::RectTransform* rect = &panel->Rect();
    engine::Tweens::DOValue(0.95f, 1.05f, 0.5f, [rect](float s) { rect->localScale = {s, s}; })
        .SetLoops(-1, engine::LoopType::Yoyo);
    display->CaptureFrame();   // warm: textures uploaded, text rendered
    long frames = 0;
    for (auto _ : state) {
        harness.Step(kFrames);
        benchmark::DoNotOptimize(display->CaptureFrame());
        frames += kFrames;
    }
    state.counters["frames_drawn"] = static_cast<double>(display->FramesDrawn()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(frames);
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    LevelLoader::ResetForTests();
}

void BM_HeadlessPopup600FramesDrawnOnDemand(benchmark::State& state) { RunFrames(state, false); }
void BM_HeadlessPopup600FramesDrawnEveryFrame(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_HeadlessPopup600FramesDrawnOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessPopup600FramesDrawnEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
