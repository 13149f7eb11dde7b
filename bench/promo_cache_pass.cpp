// The promotion creative cache: one pass over ten also-play creatives served by a local
// content server, stepped frame by frame as the game does; reports the longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Web.h"
#include "engine/render/PixelImage.h"
#include "promo/PromoCaching.h"
#include "server/ContentServer.h"

namespace {

// Sets the number of routes, of JSON entries and of files removed before a pass, and names the
// last file the pass waits for.
constexpr int kCreatives = 10;

std::string Creative(int seed) {
    engine::PixelImage img(1000, 170);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            std::uint8_t* p = img.At(x, y);
            // The casts wrap at 256: with seed 3 and x = 200, 260 is stored as 4. The seed shifts
            // red and blue, so the ten pictures differ.
            p[0] = static_cast<std::uint8_t>(x + seed * 20);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed);
            p[3] = 255;
        }
    return engine::EncodePng(img);
}

void BM_PromoCachePassOverTenCreatives(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "lookduel_bench_promo_cache";
    // The folder name is fixed, so what an earlier run left there is removed before the server is
    // given its www folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "www");
    engine::HarnessOptions options;
    options.tempDataDir = true;
    engine::Harness h(options);
    server::ContentServer server(dir / "www");
    for (int n = 1; n <= kCreatives; ++n) {
        const std::string body = Creative(n);
        // The handler holds its own copy of the PNG, since body ends with this turn of the loop
        // and requests come later. Encoding is thus done before any timing.
        server.AddRoute("GET", "/promo/c" + std::to_string(n) + ".png", [body](const server::Request&) {
            server::Response r;
            r.contentType = "image/png";
            r.body = body;
            return r;
        });
    }
    if (server.Start(0) < 0) {
        state.SkipWithError("the content server did not start");
        return;
    }
    NetworkStatus::SetOverrideForTests(2);
    engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
    h.Step(2);
    // Builds one object keyed by creative number, with a comma before each entry but the first;
    // the closing brace is added in the call below. BaseUrl is read only after the server has
    // started.
    std::string data = "{";
    for (int n = 1; n <= kCreatives; ++n)
        data += (n > 1 ? "," : "") + std::string("\"") + std::to_string(n) + R"(":{"image_url":")" + server.BaseUrl() +
                "/promo/c" + std::to_string(n) + R"(.png","click_url":"https://store.example/","campaign":"c"})";
    QLNGameConstants::EndScreenAlsoPlay(data + "}");
    double longest = 0, total = 0;
    int passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both the cache's state in memory and its files are cleared, so that every pass has to
        // download again.
        PromoCaching::ResetForTests();
        for (int n = 1; n <= kCreatives; ++n) std::filesystem::remove(PromoCaching::AlsoPlayPath(n));
        h.Step();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PromoCaching::LoadAllPromotionData();
        // Bounds a pass that never completes; its time is still added to the total.
        for (int i = 0; i < 20000; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            h.Step();
            // Taken before the completion test, so the file lookup counts towards the pass time
            // but not towards the longest frame.
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest = std::max(longest, ms);
            // No request is active before the first one starts either, so the test is held back
            // until the fifth step (i = 4). After that, idle requests, the loaded flag and the
            // last creative's file must all hold together.
            if (i > 3 && engine::WebRequest::ActiveCount() == 0 && PromoCaching::alsoplayLoaded &&
                std::filesystem::exists(PromoCaching::AlsoPlayPath(kCreatives)))
                break;
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++passes;
    }
    // The maximum over all passes, whereas pass_ms is their mean.
    state.counters["longest_frame_ms"] = longest;
    state.counters["pass_ms"] = passes ? total / passes : 0;
    server.Stop();
    // The cache state and the network override are static, so both are put back for whatever runs
    // next in the process.
    PromoCaching::ResetForTests();
    NetworkStatus::SetOverrideForTests(std::nullopt);
}
BENCHMARK(BM_PromoCachePassOverTenCreatives)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
