// Precaching the first single-player sample level from the built bundles (every canvas
// loaded, every thumbnail and piece decoded), looking a thumbnail up afterwards, and the file
// cache and the decoded-piece cache holding to their bounds while pictures stream through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "QuietBenchmarkMain.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "core/ByteBuffer.h"
#include "content/DecodedPieceCache.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;
using MyGame::ItemCanvas;

namespace {

// One bit set shared by both precache runs. It must keep Hair, BG and Shoes, because the
// thumbnails looked up further down belong to those three.
constexpr ItemCanvas kCanvases = ItemCanvas::Dress | ItemCanvas::Shoes | ItemCanvas::Bag | ItemCanvas::Jewellery |
                                 ItemCanvas::Hair | ItemCanvas::BG | ItemCanvas::Skintone;

// A data folder holding the level's built bundles, and the service on a harness.
struct Level {
    // The harness member is constructed before this body runs, though it is declared further down.
    // The folder and content paths are set first, since the bundle folders used for the copy come
    // from them. A level without a record returns early and leaves api null, which each benchmark
    // tests before using it.
    Level() {
        const fs::path data = fs::temp_directory_path() / "lookduel-bench-precache";
        fs::remove_all(data);
        engine::Paths::Init(data);
        engine::Paths::SetContent(fs::path(__FILE__).parent_path().parent_path() / "assets");
        AssetBundleLevelInfo info;
        const auto* record = AssetBundleLevelInfo::GetLevelInfoData(1, MyGame::GameMode::SinglePlayer);
        if (!record) return;
        fs::create_directories(bundle_locations::PersistentFolder());
        // This overload of copy_file throws when a source bundle is missing, so an unbuilt bundle
        // stops the run here. With overwrite_existing, a name listed twice is copied again instead
        // of throwing.
        for (const auto& name : record->assetBundleList)
            fs::copy_file(engine::Paths::Bundles() / name, bundle_locations::PersistentFolder() / name,
                          fs::copy_options::overwrite_existing);
        AssetBundleAPI::Initialise();
        api = AssetBundleAPIBehaviour::instance;
        h.Step();
    }
    // Turns a routine into a blocking call: it is started on the service, then frames are stepped
    // until its handle stops running or the limit of 100000 is reached. The outcome of the wait is
    // not passed on, so the precache benchmark checks IsPreCachingDone itself.
    void Run(engine::Routine r) {
        auto handle = api->StartRoutine(std::move(r));
        h.StepUntil([&] { return !handle.IsRunning(); }, 100000);
    }
    engine::Harness h;
    AssetBundleAPIBehaviour* api = nullptr;
};

// Built on the first call and kept for the whole process, so the bundles are copied once and both
// benchmarks work on the same service. Each of them therefore ends by running the unload routine.
Level& TheLevel() {
    static Level level;
    return level;
}

void BM_PrecacheSampleLevel(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.api) return state.SkipWithError("no level bundle list or service");
    size_t pieces = 0, piecesBytes = 0;
    double readyMs = 0;
    for (auto _ : state) {
        level.Run(level.api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases,
                                                     MyGame::GameMode::SinglePlayer));
        // Only the precache routine is timed. The check, the wait for background decoding and the
        // unload all fall inside the pause.
        state.PauseTiming();
        if (!level.api->IsPreCachingDone || !level.api->GetThumb(ItemCanvas::Hair, "hair_thumb_8"))
            state.SkipWithError("the precache did not register the hair thumbnails");
        // The pieces go on decoding in the background: how long until every one is kept.
        const auto started = std::chrono::steady_clock::now();
        // Stepping frames goes on until no decode is pending, for at most ten seconds, so a stuck
        // decode cannot hang the run. The wait has its own clock because the benchmark's timer is
        // stopped.
        while (DecodedPieceCache::PendingDecodes() > 0 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
            level.h.Step();
        readyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // Read before the unload below. These two values are overwritten each time, so the
        // counters show the last iteration, while readyMs is summed and averaged.
        pieces = DecodedPieceCache::Count();
        piecesBytes = DecodedPieceCache::UsedBytes();
        level.Run(level.api->DelayedUnloadBundles());
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["pieces_MB"] = static_cast<double>(piecesBytes) / (1 << 20);
    // The lower limit of 1 keeps the division valid when no iteration was counted.
    state.counters["pieces_ready_after_ms"] = readyMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["pieces_peak_MB"] = static_cast<double>(DecodedPieceCache::PeakBytes()) / (1 << 20);
    state.counters["bound_MB"] = static_cast<double>(DecodedPieceCache::CapacityBytes()) / (1 << 20);
}
BENCHMARK(BM_PrecacheSampleLevel)->Unit(benchmark::kMillisecond);

void BM_ThumbnailLookupAfterPrecache(benchmark::State& state) {
    Level& level = TheLevel();
    if (!level.api) return state.SkipWithError("no level bundle list or service");
    // Done once, outside the loop, so the timing covers lookups alone.
    level.Run(
        level.api->PreCacheBundlesForLevel(1, MyGame::SubCategory::Festive, kCanvases, MyGame::GameMode::SinglePlayer));
    const std::string ids[] = {"hair_thumb_8", "hair_thumb_14", "bg_thumb_3", "shoes_thumb_9"};
    size_t i = 0;
    for (auto _ : state) {
        const std::string& id = ids[i++ % 4];
        // The first letter picks the canvas: "hair_thumb_14" gives Hair, "bg_thumb_3" gives BG,
        // and everything else falls to Shoes. An id for another canvas added to the list would
        // need a case here.
        const ItemCanvas canvas = id[0] == 'h' ? ItemCanvas::Hair : id[0] == 'b' ? ItemCanvas::BG : ItemCanvas::Shoes;
        benchmark::DoNotOptimize(level.api->GetThumb(canvas, id));
    }
    level.Run(level.api->DelayedUnloadBundles());
}
BENCHMARK(BM_ThumbnailLookupAfterPrecache)->Unit(benchmark::kNanosecond);

// 400 distinct 64 KiB files through an 8 MB cache: the highest fill is reported.
void BM_FileCacheStaysWithinBound(benchmark::State& state) {
    ByteBuffer::ResetForTests();
    ByteBuffer::SetSize(8);
    ByteBuffer::Initialize();
    const std::string bytes(64 * 1024, 'p');
    size_t peak = 0;
    int n = 0;
    for (auto _ : state) {
        // The names wrap after 400 files: n = 399 adds p399 and n = 400 adds p0 again. One full
        // round is 400 x 64 KiB = 25 MiB, about three times the cache's size, so old entries have
        // to give way.
        ByteBuffer::AddBytes("pictures/p" + std::to_string(n++ % 400) + ".png", bytes);
        benchmark::DoNotOptimize(ByteBuffer::GetBytes("pictures/p0.png", false));
        // Sampled after each add and lookup, so the peak is the highest fill seen between calls.
        peak = std::max(peak, ByteBuffer::UsedBytes());
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["bound_MB"] = static_cast<double>(ByteBuffer::CapacityBytes()) / (1 << 20);
    if (peak > ByteBuffer::CapacityBytes()) state.SkipWithError("the cache grew past its bound");
    // The cache is static, so it is reset here as well as at the start, and nothing of this run is
    // left for other code in the process.
    ByteBuffer::ResetForTests();
}
BENCHMARK(BM_FileCacheStaysWithinBound)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
