// Loading all built-in content: the content tables, both catalogues, the 13 outfit
// layouts, the 13 item tables and the saved looks, for the shipped sample set and for a
// generated set ten times larger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/ItemTables.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "tools/SampleContent.h"

namespace {

std::filesystem::path MakeTempDir(const char* name) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    return ::mkdtemp(templ.data());
}

// Points the data folder at a fresh folder and the content folder at content, and
// seeds the data files once so that each iteration measures loading only.
void Prepare(const std::filesystem::path& content) {
    engine::Paths::Init(MakeTempDir("content-bench-data"));
    engine::Paths::SetContent(content);
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Unload();
    ItemTables::ParseItemJsons();
}

void LoadAll() {
    GameDataManager::Unload();
    ItemTables::Unload();
    EventInfoFile::Unload();
    GameDataManager::Init();
    ItemTables::ParseItemJsons();
    benchmark::DoNotOptimize(GameDataManager::GetLevelOrder(MyGame::GameMode::SinglePlayer, 0));
}

std::filesystem::path ShippedAssets() {
    if (const char* dir = std::getenv("GAME_ASSETS_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

void BM_LoadSampleContent(benchmark::State& state) {
    Prepare(ShippedAssets());
    for (auto _ : state) LoadAll();
}
BENCHMARK(BM_LoadSampleContent)->Unit(benchmark::kMillisecond);

void BM_LoadTenTimesLargerContent(benchmark::State& state) {
    const auto content = MakeTempDir("content-bench-x10");
    WriteSampleContent(GenerateSampleContent(10), content.string());
    Prepare(content);
    for (auto _ : state) LoadAll();
    std::filesystem::remove_all(content);
}
BENCHMARK(BM_LoadTenTimesLargerContent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::LogConfig quiet;
    quiet.toStderr = false;
    engine::Log::Configure(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
