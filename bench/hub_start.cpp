// The hub on a second start: from asking for the "MainMenu" scene until the hub has run
// its creation and start and a frame is drawn (headless, software renderer) — our own
// work, the Parts' own delays aside. The data root is booted once beforehand over a
// profile that has been through a first start. The counter peak_rss_mb is the process's
// peak resident memory with the hub up.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "core/DataObjectHolder.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScene.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/Yielder.h"
#include "ui/TextLocalization.h"
#include "bench/HubFirstStart.h"

namespace {

void BM_HubInteractiveOnSecondStart(benchmark::State& state) {
    engine::Harness harness{{.drawEveryFrame = true}};
    engine::DisplayOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    std::string error;
    std::filesystem::path data;
    // The first start: balances given, first-run flags cleared.
    auto display = BootHubFirstStart(harness, o, "hub-bench", data, error);
    if (!display) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        LevelLoader::LoadLevel(Strings::SCENE_INTRO, "");
        harness.Step(1);
        state.ResumeTiming();
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
        harness.Step(2);  // the load at the next frame, creation, start and a drawn frame
    }
    if (!MainMenuScript::instance) return state.SkipWithError("the hub did not open");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) engine::SceneManager::UnloadScene(s->name());
    for (engine::GameObject* go : engine::SceneManager::PersistentScene().Roots()) engine::GameObject::Destroy(go);
    harness.Step(2);
    DataObjectHolder::ResetForTests();
    engine::SceneManager::ClearRegistry();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_HubInteractiveOnSecondStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
