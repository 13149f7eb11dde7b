// A frame of the compare screen: both models fully dressed on their theme backgrounds, the
// bars, names and buttons, at 1080 x 1920 in a window with the accelerated renderer (run
// under Xvfb when there is no display) and headless with the software renderer. Times are
// CPU time of the main thread (process_cpu_ms: the whole process's per frame); the screen is
// measured once its reveal has settled, every frame drawn and shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "scoring/CompareScreen.h"
#include "scoring/ResultScenes.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "bench/BenchDisplay.h"
#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/ServiceObjects.h"
#include "bench/ShippedAssets.h"

namespace {

using namespace engine;

void RunCompare(benchmark::State& state, bool headless) {
    LogConfig quiet;
    quiet.toStderr = false;
    Log::Configure(quiet);
    Harness harness({.tempDataDir = true, .drawEveryFrame = true});
    Paths::SetContent(ShippedAssets());
    const int width = static_cast<int>(state.range(0));
    auto display = AttachBenchDisplay(harness, state, headless, width, width * 16 / 9);
    if (!display) return;
    SceneManager::ClearRegistry();
    RegisterServiceObjects();
    SceneManager::Register(Strings::SCENE_COMPARE_SCREEN, BuildCompareScreenScene);
    SceneManager::LoadSceneNow("Services");
    harness.Step(2);
    SceneManager::LoadSceneNow(Strings::SCENE_COMPARE_SCREEN);
    harness.StepUntil([] { return CompareScreen::instance && CompareScreen::instance->NextButtonEnabled; }, 2000);
    harness.Step(3);
    FrameCpu cpu;
    for (auto _ : state) {
        display->Invalidate();  // a drawn frame, whether or not the screen moved
        harness.Step();
    }
    cpu.Report(state);
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    state.SetLabel(headless ? "software, headless" : "accelerated, window");
    TearDownBenchScenes(harness);
}

void BM_CompareFrameWindow(benchmark::State& state) { RunCompare(state, false); }
void BM_CompareFrameHeadless(benchmark::State& state) { RunCompare(state, true); }

BENCHMARK(BM_CompareFrameWindow)->Arg(1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareFrameHeadless)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
