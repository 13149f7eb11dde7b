// The promotion video: decoding the next frame of the sample MP4 and putting it on its
// texture, as the result screen's slot does once a frame falls due (main-thread CPU).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Paths.h"
#include "engine/video/VideoPlayer.h"

namespace {

void BM_VideoFrameDecodeAndUpload(benchmark::State& state) {
    engine::VideoPlayer player;
    const auto sample = engine::Paths::Art() / "promo" / "video_pavu_sample.mp4";
    if (!player.Open(sample)) {
        state.SkipWithError("the sample video did not open");
        return;
    }
    player.Play();
    const double frame = player.FrameRate() > 0 ? 1.0 / player.FrameRate() : 1.0 / 12;
    long frames = 0;
    for (auto _ : state) {
        frames += player.Advance(frame) ? 1 : 0;  // exactly one frame falls due each time
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["width"] = player.Width();
    state.counters["height"] = player.Height();
}
BENCHMARK(BM_VideoFrameDecodeAndUpload)->Unit(benchmark::kMillisecond);

void BM_VideoOpenWithPoster(benchmark::State& state) {
    const auto sample = engine::Paths::Art() / "promo" / "video_pavu_sample.mp4";
    for (auto _ : state) {
        engine::VideoPlayer player;
        benchmark::DoNotOptimize(player.Open(sample));
    }
}
BENCHMARK(BM_VideoOpenWithPoster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
