// Data-layer start-up to ready, as the data root runs it on its first frame: the
// services configuration, all built-in content (tables, catalogues, outfit layouts,
// item tables), the two saved records and the 27-column localisation table with the
// language choice. Each iteration starts from a process-fresh state over seeded files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "content/RemoteConfigManager.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/TextLocalization.h"
#include "bench/ShippedAssets.h"

namespace {

void ForgetEverything() {
    DataObjectHolder::ResetForTests();
    RemoteConfigManager::ResetForTests();
    TextLocalization::ResetForTests();
    GameDataManager::Unload();
    ItemTables::Unload();
    EventInfoFile::Unload();
}

void BM_DataLayerStartUp(benchmark::State& state) {
    engine::Harness harness;
    std::string templ = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX").string();
    const std::filesystem::path data = ::mkdtemp(templ.data());
    engine::Paths::Init(data);
    engine::Paths::SetContent(ShippedAssets());
    engine::Prefs::Load(data / "prefs.json");
    engine::SceneManager::Register("Root", [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("Root");
    {
        // One first start beforehand: files seeded, installed version recorded, so the
        // iterations measure an ordinary start of an installed game.
        auto& first = scene->CreateObject("GameDatas").AddComponent<GameDatas>();
        harness.Step();
        ItemTables::ParseItemJsons();
        first.HandleUpdateScenario();
        DataObjectHolder::instance->SaveSOs();
        engine::Prefs::Save();
        engine::GameObject::Destroy(&first.gameObject());
        harness.Step();
        ForgetEverything();
    }
    bool ok = true;
    for (auto _ : state) {
        auto& root = scene->CreateObject("GameDatas").AddComponent<GameDatas>();  // services configuration
        harness.Step();                                                           // first frame: the rest
        ItemTables::ParseItemJsons();                                             // item tables (first use)
        ok = ok && !root.StartUpFailed() && TextLocalization::AvailableLanguages().size() == 27;
        state.PauseTiming();
        engine::GameObject::Destroy(&root.gameObject());
        harness.Step();
        ForgetEverything();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("start-up failed");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DataLayerStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
