// The outfit-authoring tool in a window (accelerated renderer; under Xvfb when there is no
// display): frames with the model dressed in a dress and a top, the Top grid and the
// panels open, each drawn afresh (the whole window, as when the author works in it), and
// frames in which nothing changed. And Save All of the thirteen layout files (through
// temporary files, flushed; BENCH_DATA_ROOT=/dev/shm leaves the disk's flush out).
// Counters: main_thread_cpu_ms and process_cpu_ms per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "bench/ShippedAssets.h"
#include "engine/Display.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "tools/outfittool/OutfitToolScreen.h"

namespace {

using namespace QLN::ModelTools;

std::filesystem::path FreshFolder(const char* prefix) {
    const char* root = std::getenv("BENCH_DATA_ROOT");
    std::string templ = std::string(root ? root : "/tmp") + "/" + prefix + "-XXXXXX";
    return ::mkdtemp(templ.data());
}

void RunToolFrames(benchmark::State& state, bool redraw) {
    engine::Harness harness{{.drawEveryFrame = true}};
    const auto data = FreshFolder("outfit-tool-bench");
    engine::Paths::Init(data / "data");
    engine::Paths::SetContent(ShippedAssets());
    engine::DisplayOptions o;
    o.headless = false;
    o.width = kToolWidth;
    o.height = kToolHeight;
    std::string error;
    auto display = engine::Display::Create(o, error);
    if (!display) return state.SkipWithError(error.c_str());
    display->Attach(harness.App());
    {
        OutfitToolOptions options{engine::Paths::Art(), engine::Paths::Art().parent_path() / "authoring",
                                  engine::Paths::PersistentData()};
        OutfitToolScreen screen(*display, harness.App(), options);
        if (!screen.Load("Party", "brd_a") || screen.ui.m_sideCanvasHandlerUI.m_canvasButtonUIList.size() < 2)
            return state.SkipWithError("no sample content to load");
        screen.ui.m_sideCanvasHandlerUI.Select(0);
        screen.ui.m_thumbnailHandlerUI.Choose(0);
        screen.ui.m_sideCanvasHandlerUI.Select(1);
        screen.ui.m_thumbnailHandlerUI.Choose(0);
        harness.Step(30);  // every picture read and uploaded
        const long drawnBefore = display->FramesDrawn();
        FrameCpu cpu;
        for (auto _ : state) {
            if (redraw) display->Invalidate();
            harness.Step(1);
        }
        cpu.Report(state);
        state.counters["frames_drawn"] = static_cast<double>(display->FramesDrawn() - drawnBefore);
    }
    display.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

void BM_ToolFrameDrawn(benchmark::State& state) { RunToolFrames(state, true); }
void BM_ToolFrameUnchanged(benchmark::State& state) { RunToolFrames(state, false); }

void BM_SaveAllThirteenFiles(benchmark::State& state) {
    const auto data = FreshFolder("outfit-save-bench");
    engine::Paths::Init(data / "data");
    engine::Paths::SetContent(ShippedAssets());
    ToolsManager tools;
    ToolsManager::InitOutfitData();
    size_t written = 0;
    for (auto _ : state) {
        const SaveReport report = ToolsManager::SaveAllOutfitDataJSON(data / "data");
        if (!report.Ok()) return state.SkipWithError("a layout file was not written");
        written = report.written.size();
    }
    state.counters["files"] = static_cast<double>(written);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace

BENCHMARK(BM_ToolFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ToolFrameUnchanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveAllThirteenFiles)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
