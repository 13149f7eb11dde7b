// Cost of web requests per frame: PollAll with nothing or many requests in flight, and
// whole GETs against the in-process content server on 127.0.0.1.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Web.h"
#include "server/ContentServer.h"

using engine::WebRequest;
namespace fs = std::filesystem;

namespace {

// Serves twice: the length of big.bin and the byte count per iteration in the download throughput,
// so the two cannot drift apart.
constexpr std::size_t kBigBytes = 8 * 1024 * 1024;

struct Fixture {
    fs::path root;
    std::unique_ptr<server::ContentServer> server;
    // A second server whose every answer waits, so its worker threads never hold up the first.
    std::unique_ptr<server::ContentServer> slowServer;

    // The files are written and closed before either server starts, and the slow route and its
    // fault are set before slowServer starts, so no request can meet a half-made setup.
    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "bench-web-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::ofstream(root / "small.json") << R"({"ok":true})";
        std::ofstream(root / "big.bin", std::ios::binary) << std::string(kBigBytes, 'b');
        server = std::make_unique<server::ContentServer>(root);
        server->Start();
        slowServer = std::make_unique<server::ContentServer>(root);
        slowServer->AddJsonRoute("/slow", [] { return std::string("{}"); });
        slowServer->SetFaultForTests("/slow", server::RouteFault{server::ContentServer::kMaxFaultDelay, {}, -1});
        slowServer->Start();
    }
    // Both servers stop before the folder they serve is removed. The error_code form keeps a
    // failed removal from throwing out of the destructor.
    ~Fixture() {
        slowServer->Stop();
        server->Stop();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Built on the first call and kept until the process exits, so the benchmarks share one pair
    // of servers and their start-up stays out of the timed loops.
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }
};

// Polls without sleeping, so no sleep interval is added to the measured time. It returns when no
// request is active, whether they succeeded or failed, so callers check Succeeded themselves.
void DriveUntilIdle() {
    while (WebRequest::ActiveCount() > 0) WebRequest::PollAll();
}

void BM_PollAllIdle(benchmark::State& state) {
    for (auto _ : state) WebRequest::PollAll();
}
BENCHMARK(BM_PollAllIdle);

void BM_GetSmallJson(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const std::string url = fixture.server->BaseUrl() + "/small.json";
    for (auto _ : state) {
        auto request = WebRequest::Get(url);
        request->Send();
        DriveUntilIdle();
        if (!request->Succeeded()) state.SkipWithError(request->Error().c_str());
    }
}
BENCHMARK(BM_GetSmallJson)->Unit(benchmark::kMicrosecond);

void BM_Download8MiB(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    const std::string url = fixture.server->BaseUrl() + "/big.bin";
    // Argument 0 leaves the download file unset; argument 1 names download.bin, the same target in
    // each iteration.
    const bool toFile = state.range(0) != 0;
    const fs::path target = fixture.root / "download.bin";
    for (auto _ : state) {
        auto request = WebRequest::Get(url);
        if (toFile) request->SetDownloadFile(target);
        request->Send();
        DriveUntilIdle();
        if (!request->Succeeded()) state.SkipWithError(request->Error().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBigBytes));
}
BENCHMARK(BM_Download8MiB)->Arg(0)->Arg(1)->ArgName("toFile")->Unit(benchmark::kMillisecond);

// Requests waiting on a slow server: what each frame pays while they are open.
void BM_PollAllWithRequestsWaiting(benchmark::State& state) {
    Fixture& fixture = Fixture::Get();
    // Holds the requests so they can be aborted after the timed loop.
    std::vector<std::shared_ptr<WebRequest>> waiting;
    for (int i = 0; i < state.range(0); ++i) {
        auto request = WebRequest::Get(fixture.slowServer->BaseUrl() + "/slow");
        request->Send();
        waiting.push_back(request);
    }
    for (int i = 0; i < 50; ++i) WebRequest::PollAll();  // let them connect
    for (auto _ : state) WebRequest::PollAll();
    // Aborted and drained here because the active count is shared: requests left open would add to
    // the next benchmark's polling and hold up its DriveUntilIdle.
    for (auto& request : waiting) request->Abort();
    DriveUntilIdle();
}
BENCHMARK(BM_PollAllWithRequestsWaiting)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
