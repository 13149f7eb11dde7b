// The drawn frame of every scene of the scene table, as a player reaches it (a popup scene
// over the screen it opens from, drawn whole: what lies under the popup included), beside
// the floor measured in the same run: one opaque full-screen copy and present on SDL's
// software renderer at the same size. Each scene runs in a game process of its own,
// headless (the software renderer) at 1080 x 1920 against the local content server, every
// frame drawn (`--redraw-always`); the game logs the median time of its last drawn frames.
// The same scenes are then drawn in a window of that size with the accelerated renderer (run
// under Xvfb when there is no display).
// Counters: drawn_frame_ms, floor_ms (the floor's median before and after the game ran) and
// x_floor (their ratio), each the median of three game processes.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ContentServerProcess.h"
#include "bench/GameProcess.h"
#include "bench/ShippedAssets.h"
#include "bench/WindowBenchmarkMain.h"
#include "core/Strings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080, kHeight = 1920;
// Frames a game runs: the start-up and the scene's opening, then enough drawn frames for
// the median of the last ones.
constexpr int kFrames = 420;

// The median of `frames` frames of the floor: clear, one opaque full-screen copy, present.
double FloorMs(int frames = 120) {
    std::string error;
    auto renderer = engine::Renderer::CreateHeadless(kWidth, kHeight, error);
    if (!renderer) return 0;
    engine::PixelImage picture(kWidth, kHeight, 0x806040FF);
    for (int y = 0; y < kHeight; ++y) picture.At(y % kWidth, y)[0] = static_cast<std::uint8_t>(y);
    auto texture = engine::Texture::FromPixels(picture, "floor");
    engine::Sprite sprite(texture, engine::Rect{0, 0, kWidth, kHeight});
    const engine::Rect whole{0, 0, 1080, 1920};
    std::vector<double> times;
    for (int i = 0; i < frames + 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        renderer->BeginFrame();
        renderer->DrawSprite(sprite, whole, engine::Color::White());
        renderer->EndFrame();
        if (i >= 5)
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

ContentServerProcess& Server() {
    static ContentServerProcess server;
    return server;
}

// The median of a few values.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// One game process drawing the scene; the median of its last drawn frames, or -1 when it did
// not get through (the machine too busy for the server's answer: tried once more on a fresh
// data folder).
double DrawnFrameMs(const char* scene, bool window, int run) {
    double median = -1;
    for (int attempt = 0; attempt < 2 && median <= 0; ++attempt) {
        const fs::path data = Server().Dir() / (std::string(scene) + (window ? "-window-" : "-") + std::to_string(run) +
                                                "-" + std::to_string(attempt));
        std::vector<std::string> args{GameBinaryPath().string(),
                                      "--fixed-step",
                                      "--redraw-always",
                                      "--verbose",
                                      "--frames",
                                      std::to_string(kFrames),
                                      "--content-server",
                                      Server().Url(),
                                      "--scene",
                                      scene,
                                      "--data-dir",
                                      data.string(),
                                      "--screen",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight)};
        if (!window) args.insert(args.begin() + 1, "--headless");
        const GameProcessRun result = RunProcess(args);
        const auto at = result.output.rfind("the last ones drawn took ");
        if (result.status == 0 && at != std::string::npos)
            median = std::atof(result.output.c_str() + at + std::strlen("the last ones drawn took "));
    }
    return median;
}

void RunScene(benchmark::State& state, const char* scene, bool window) {
    if (Server().Url().empty()) {
        state.SkipWithError("the local content server did not start");
        return;
    }
    // On a shared machine one run can land in a busy second: each figure is the median of
    // kRuns game processes, each beside the floor measured just before and after it.
    constexpr int kRuns = 3;
    std::vector<double> frames, floors, ratios;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const double before = FloorMs();
            const double median = DrawnFrameMs(scene, window, run);
            if (median <= 0) {
                state.SkipWithError("the game did not exit cleanly or drew no frame");
                return;
            }
            const double floor = (before + FloorMs()) / 2;
            frames.push_back(median);
            floors.push_back(floor);
            ratios.push_back(floor > 0 ? median / floor : 0);
        }
        state.SetIterationTime(Median(frames) / 1000.0);
    }
    state.counters["drawn_frame_ms"] = Median(frames);
    state.counters["floor_ms"] = Median(floors);
    state.counters["x_floor"] = Median(ratios);
    const std::string what =
        std::string(window ? "accelerated, window" : "software, headless") +
        (std::string(scene) == Strings::SCENE_PROMOTION_POP_UP ? "; the offer popup over the hub" : "");
    state.SetLabel(what);
}

void BM_SceneDrawnFrame(benchmark::State& state, const char* scene) { RunScene(state, scene, false); }
// The same in a window of the same size with the accelerated renderer (under Xvfb when there
// is no display).
void BM_SceneDrawnFrameWindow(benchmark::State& state, const char* scene) { RunScene(state, scene, true); }

const bool g_registered = [] {
    for (const char* scene : Strings::ALL_SCENES)
        benchmark::RegisterBenchmark((std::string("BM_SceneDrawnFrame/") + scene).c_str(), BM_SceneDrawnFrame, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const char* scene : Strings::ALL_SCENES)
        benchmark::RegisterBenchmark((std::string("BM_SceneDrawnFrameWindow/") + scene).c_str(),
                                     BM_SceneDrawnFrameWindow, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
