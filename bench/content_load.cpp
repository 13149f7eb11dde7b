// Loading all built-in content: the content tables, both catalogues, the 13 outfit
// layouts, the 13 item tables and the saved looks, for the shipped sample set and for a
// generated set ten times larger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "tools/SampleContent.h"
#include "bench/ShippedAssets.h"

namespace {

std::filesystem::path MakeTempDir(const char* name) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(templ.data());
}

// The player's records, as on any start after the first: the item tables were last
// merged for the running version, so a load reads and writes nothing else.
DataObjectHolder& Records() {
    static DataObjectHolder holder;
    holder.Awake();
    QLNGameConstants::INSTALLED_VERSION(QLNGameConstants::APPLICATION_VERSION());
    return holder;
}

// Points the data folder at a fresh folder and the content folder at content, and
// seeds the data files once so that each iteration measures loading only.
std::filesystem::path Prepare(const std::filesystem::path& content) {
    const auto data = MakeTempDir("content-bench-data");
    engine::Paths::Init(data);
    engine::Paths::SetContent(content);
    Records();
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Unload();
    ItemTables::ParseItemJsons();
    return data;
}

void LoadAll() {
    GameDataManager::Unload();
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Init();
    ItemTables::ParseItemJsons();
    benchmark::DoNotOptimize(GameDataManager::GetLevelOrder(MyGame::GameMode::SinglePlayer, 0));
}

void BM_LoadSampleContent(benchmark::State& state) {
    const auto data = Prepare(ShippedAssets());
    for (auto _ : state) LoadAll();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LoadSampleContent)->Unit(benchmark::kMillisecond);

void BM_LoadTenTimesLargerContent(benchmark::State& state) {
    const auto content = MakeTempDir("content-bench-x10");
    WriteSampleContent(GenerateSampleContent(10), content.string());
    const auto data = Prepare(content);
    for (auto _ : state) LoadAll();
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LoadTenTimesLargerContent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
