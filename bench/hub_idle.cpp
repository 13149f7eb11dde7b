// The hub in a window (accelerated renderer; under Xvfb when there is no display), once it
// has opened and settled: frames in which nothing on it moves, and frames with one tween
// running (a button pulsing). Counters: process_cpu_ms, the whole process's CPU per frame
// (without a GPU the GL driver works on threads of its own), beside main_thread_cpu_ms,
// and frames_drawn (frames actually drawn and shown while timed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/HubFirstStart.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Strings.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "shell/MainMenuScene.h"
#include "shell/MainMenuScript.h"
#include "ui/LevelLoader.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"

namespace {

void RunHub(benchmark::State& state, bool tween) {
    engine::Harness harness{{.drawEveryFrame = true}};
    engine::DisplayOptions o;
    o.headless = false;
    std::string error;
    std::filesystem::path data;
    auto display = BootHubFirstStart(harness, o, "hub-idle-bench", data, error);
    if (!display) return state.SkipWithError(error.c_str());
    LevelLoader::LoadLevel(Strings::SCENE_INTRO, "");
    harness.Step(1);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
    harness.Step(600);  // opened, its entrance over
    if (!MainMenuScript::instance) return state.SkipWithError("the hub did not open");
    if (tween) {
        engine::GameObject* pulse = engine::GameObject::FindByName("PlayNow");
        if (!pulse)
            pulse = MainMenuScript::instance->gameObject().Children().empty()
                        ? &MainMenuScript::instance->gameObject()
                        : MainMenuScript::instance->gameObject().Children().front();
        engine::DOScale(pulse->Rect(), 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    harness.Step(2);
    const long drawnBefore = display->FramesDrawn();
    FrameCpu cpu;
    for (auto _ : state) harness.Step();
    cpu.Report(state);
    state.counters["frames_drawn"] = static_cast<double>(display->FramesDrawn() - drawnBefore);
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.SetLabel(tween ? "a tween running" : "idle");
    engine::Tweens::KillAll();
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
    for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
    harness.Step(2);
    DataObjectHolder::ResetForTests();
    engine::SceneManager::ClearRegistry();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void BM_HubIdleFrameWindow(benchmark::State& state) { RunHub(state, false); }
void BM_HubTweenFrameWindow(benchmark::State& state) { RunHub(state, true); }

BENCHMARK(BM_HubIdleFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HubTweenFrameWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
