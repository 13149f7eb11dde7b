// Loading a bundle of 50 PNG thumbnails (256 x 256) into sprites, their pixels decoded on the
// picture workers (each pass waits for them).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleBuilder.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

namespace {

// Times the stages of getting thumbnails out of a bundle, so that a slow full load can be traced
// to a stage. Synthetic pictures are encoded to PNG and packed once into bytes that the bundle
// benchmarks share. Two benchmarks run the full load, from a file and from memory; the others time
// opening with listing, reading the stored bytes, and making one sprite from a PNG.
constexpr int kThumbs = 50;
constexpr int kSide = 256;

// A thumbnail with some detail, so its PNG is not trivially small.
std::string Thumbnail(int seed) {
    engine::PixelImage img(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = img.At(x, y);
            // The casts keep the low eight bits, so colours wrap instead of clamping: with seed 49
            // and x 0, 637 becomes 125.
            p[0] = static_cast<uint8_t>(x + seed * 13);
            p[1] = static_cast<uint8_t>(y * 3 + seed);
            p[2] = static_cast<uint8_t>((x * y) >> 6);
            // Opaque strictly inside radius 120 around (128, 128), clear elsewhere: at x 128, y 9
            // gives 14161 < 14400 and alpha 255, while y 8 gives 14400 and alpha 0.
            p[3] = static_cast<uint8_t>(((x - 128) * (x - 128) + (y - 128) * (y - 128)) < 120 * 120 ? 255 : 0);
        }
    }
    return engine::EncodePng(img);
}

const std::string& BundleBytes() {
    // Built on the first call and kept until exit; callers get a reference to the same string.
    static const std::string bytes = [] {
        std::vector<engine::BundleSource> sources;
        for (int i = 0; i < kThumbs; ++i) {
            sources.push_back({"thumbs/item_thumb_" + std::to_string(i + 1), Thumbnail(i)});
        }
        return engine::AssetBundleBuilder::BuildBytes("bench_thumbs", 1, sources).value();
    }();
    return bytes;
}

void BM_LoadBundleFromFileAndAllSprites(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "bench_thumbs.bundle";
    engine::WriteFileAtomic(path, BundleBytes());
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        auto sprites = bundle->LoadAllAssets();
        // SkipWithError does not leave the loop body, so the wait and the unload below still run
        // on a mismatch.
        if (sprites.size() != kThumbs) state.SkipWithError("not every thumbnail loaded");
        engine::PictureDecodes::Poll(true);
        benchmark::DoNotOptimize(sprites.data());
        bundle->Unload(true);
    }
    state.counters["bundle_MB"] = static_cast<double>(BundleBytes().size()) / (1 << 20);
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadBundleFromFileAndAllSprites)->Unit(benchmark::kMillisecond);

void BM_LoadBundleFromMemoryAndAllSprites(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromMemory(BundleBytes());
        auto sprites = bundle->LoadAllAssets();
        engine::PictureDecodes::Poll(true);
        benchmark::DoNotOptimize(sprites.data());
        bundle->Unload(true);
    }
}
BENCHMARK(BM_LoadBundleFromMemoryAndAllSprites)->Unit(benchmark::kMillisecond);

void BM_OpenAndListOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromMemory(BundleBytes());
        benchmark::DoNotOptimize(bundle->GetAllAssetNames());
    }
}
BENCHMARK(BM_OpenAndListOnly)->Unit(benchmark::kMillisecond);

void BM_ReadAllBytesOnly(benchmark::State& state) {
    // Opened before the loop, so the timing covers only the reads.
    auto bundle = engine::AssetBundle::LoadFromMemory(BundleBytes());
    for (auto _ : state) {
        for (const auto& a : bundle->Assets()) benchmark::DoNotOptimize(bundle->LoadAssetBytes(a.file));
    }
}
BENCHMARK(BM_ReadAllBytesOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeOnePng(benchmark::State& state) {
    const std::string png = Thumbnail(3);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Sprite::FromPngBytes(png, "x"));
}
BENCHMARK(BM_DecodeOnePng)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
