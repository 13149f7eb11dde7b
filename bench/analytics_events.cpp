// Logging analytics events into the local database: one eight-parameter event with its
// share of the frame's batched write, and 10,000 events logged in one frame then written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "QuietBenchmarkMain.h"
#include "analytics/AnalyticsSink.h"
#include "analytics/GAHelper.h"

namespace {

std::filesystem::path FreshDb(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench_analytics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + side);
    return file;
}

// A fresh database with its sink in use while it lives.
struct BenchDatabase {
    explicit BenchDatabase(const char* name) : store(std::make_shared<platform::AnalyticsStore>()), sink(store) {
        GAHelper::ClearPendingForTests();
        store->Open(FreshDb(name));
        Analytics::SetSink(&sink);
    }
    ~BenchDatabase() { Analytics::SetSink(nullptr); }
    std::shared_ptr<platform::AnalyticsStore> store;
    SqliteAnalyticsSink sink;
};

void LogEightParameterEvent(int i) {
    const std::string e = "submit_level";
    GAHelper::LogFireBaseEvent(e, "content_name", "singleplayer", false);
    GAHelper::LogFireBaseEvent(e, "level", i, false);
    GAHelper::LogFireBaseEvent(e, "level_category", "Festive", false);
    GAHelper::LogFireBaseEvent(e, "level_name", "Garden party", false);
    GAHelper::LogFireBaseEvent(e, "count_coins", 250, false);
    GAHelper::LogFireBaseEvent(e, "score", 87, false);
    GAHelper::LogFireBaseEvent(e, "assest_id", "dress_12,top_3,shoes_7", false);
    GAHelper::LogFireBaseEvent(e, "level_time", 42.5f, true);
}

// One event per iteration; the write of each 60-event "frame" is timed with them.
void BM_LogEventWithEightParameters(benchmark::State& state) {
    BenchDatabase db("eight.db");
    SqliteAnalyticsSink& sink = db.sink;
    int i = 0;
    for (auto _ : state) {
        LogEightParameterEvent(i);
        if (++i % 60 == 0) sink.Flush();
    }
    sink.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogEventWithEightParameters)->Unit(benchmark::kMicrosecond);

// A whole frame: 10,000 events logged, then the frame's end (its one transaction, at
// most the frame's write budget). What the budget leaves for the next frames is written
// outside the timing.
void BM_TenThousandEventsInOneFrame(benchmark::State& state) {
    BenchDatabase db("frame.db");
    SqliteAnalyticsSink& sink = db.sink;
    double leftover = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) LogEightParameterEvent(i);
        sink.Flush();
        state.PauseTiming();
        leftover += static_cast<double>(db.store->Pending());
        db.store->Flush();
        state.ResumeTiming();
    }
    state.counters["rows_left_for_next_frames"] = leftover / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenThousandEventsInOneFrame)->Unit(benchmark::kMillisecond);

// The same frame split in its two halves: the calls (rows buffered) and the frame's write.
void BM_TenThousandEventsSplit(benchmark::State& state) {
    BenchDatabase db("split.db");
    SqliteAnalyticsSink& sink = db.sink;
    double logging = 0, writing = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 10000; ++i) LogEightParameterEvent(i);
        const auto t1 = std::chrono::steady_clock::now();
        sink.Flush();
        const auto t2 = std::chrono::steady_clock::now();
        logging += std::chrono::duration<double, std::milli>(t1 - t0).count();
        writing += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        db.store->Flush();
        state.ResumeTiming();
    }
    state.counters["calls_ms"] = logging / static_cast<double>(state.iterations());
    state.counters["write_ms"] = writing / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenThousandEventsSplit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
