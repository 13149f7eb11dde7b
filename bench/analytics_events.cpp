// Logging analytics events into the local database: one eight-parameter event with its
// share of the frame's batched write, and 10,000 events logged in one frame then written.
#include <benchmark/benchmark.h>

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
    GAHelper::ClearPendingForTests();
    auto store = std::make_shared<platform::AnalyticsStore>();
    store->Open(FreshDb("eight.db"));
    SqliteAnalyticsSink sink(store);
    Analytics::SetSink(&sink);
    int i = 0;
    for (auto _ : state) {
        LogEightParameterEvent(i);
        if (++i % 60 == 0) sink.Flush();
    }
    sink.Flush();
    Analytics::SetSink(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogEventWithEightParameters)->Unit(benchmark::kMicrosecond);

// A whole frame: 10,000 events logged, then the frame's one transaction.
void BM_TenThousandEventsInOneFrame(benchmark::State& state) {
    GAHelper::ClearPendingForTests();
    auto store = std::make_shared<platform::AnalyticsStore>();
    store->Open(FreshDb("frame.db"));
    SqliteAnalyticsSink sink(store);
    Analytics::SetSink(&sink);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) LogEightParameterEvent(i);
        sink.Flush();
    }
    Analytics::SetSink(nullptr);
}
BENCHMARK(BM_TenThousandEventsInOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
