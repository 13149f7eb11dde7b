// The drawn frame of every scene of the scene table, as a player reaches it (a popup scene
// over the screen it opens from, drawn whole: what lies under the popup included), beside
// the floor measured in the same run: one opaque full-screen copy and present on SDL's
// software renderer at the same size. Each scene runs in a game process of its own,
// headless (the software renderer) at 1080 x 1920 against the local content server, every
// frame drawn (`--redraw-always`); the game logs the median time of its last drawn frames.
// Counters: drawn_frame_ms, floor_ms (the floor's median before and after the game ran) and
// x_floor (their ratio).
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

#include "bench/ShippedAssets.h"
#include "core/Strings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080, kHeight = 1920;
// Frames a game runs: the start-up and the scene's opening, then enough drawn frames for
// the median of the last ones.
constexpr int kFrames = 420;

fs::path BuildDir() {
    if (const char* dir = std::getenv("GAME_BINARY_DIR")) return dir;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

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

// The local content server, as `./dev run` starts it, for the whole run.
class ContentServerProcess {
public:
    ContentServerProcess() {
        std::string templ = (fs::temp_directory_path() / "scene-frames-XXXXXX").string();
        m_dir = ::mkdtemp(templ.data());
        const fs::path assets = ShippedAssets();
        const fs::path portFile = m_dir / "port";
        m_pid = ::fork();
        if (m_pid == 0) {
            const std::string server = (BuildDir() / "server" / GAME_NAME "-server").string();
            const std::string root = (assets / "server").string(), bundles = (BuildDir() / "bundles").string(),
                              packs = (assets / "AssetPackList.json").string(), port = portFile.string();
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(server.c_str(), server.c_str(), "--root", root.c_str(), "--port", "0", "--port-file", port.c_str(),
                    "--bundles", bundles.c_str(), "--pack-list", packs.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        for (int i = 0; i < 100 && m_url.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::ifstream in(portFile);
            int port = 0;
            if (in >> port && port > 0) m_url = "http://127.0.0.1:" + std::to_string(port);
        }
    }
    ~ContentServerProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    const std::string& Url() const { return m_url; }
    const fs::path& Dir() const { return m_dir; }

private:
    fs::path m_dir;
    pid_t m_pid = -1;
    std::string m_url;
};

ContentServerProcess& Server() {
    static ContentServerProcess server;
    return server;
}

void BM_SceneDrawnFrame(benchmark::State& state, const char* scene) {
    if (Server().Url().empty()) {
        state.SkipWithError("the local content server did not start");
        return;
    }
    double frameMs = 0, floorMs = 0;
    for (auto _ : state) {
        const double before = FloorMs();
        const fs::path data = Server().Dir() / (std::string(scene) + "-" + std::to_string(state.iterations()));
        const std::string cmd = "exec " + (BuildDir() / "app" / GAME_NAME).string() +
                                " --headless --fixed-step --redraw-always --verbose --frames " +
                                std::to_string(kFrames) + " --content-server " + Server().Url() + " --scene " + scene +
                                " --data-dir " + data.string() + " 2>&1";
        FILE* out = ::popen(cmd.c_str(), "r");
        if (!out) {
            state.SkipWithError("cannot start the game");
            return;
        }
        char line[4096];
        double median = -1;
        while (std::fgets(line, sizeof line, out))
            if (const char* at = std::strstr(line, "the last ones drawn took "))
                median = std::atof(at + std::strlen("the last ones drawn took "));
        const int rc = ::pclose(out);
        if (rc != 0 || median <= 0) {
            state.SkipWithError("the game did not exit cleanly or drew no frame");
            return;
        }
        const double after = FloorMs();
        frameMs = median;
        floorMs = (before + after) / 2;
        state.SetIterationTime(median / 1000.0);
    }
    state.counters["drawn_frame_ms"] = frameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = floorMs > 0 ? frameMs / floorMs : 0;
    state.SetLabel(std::string(scene) == Strings::SCENE_PROMOTION_POP_UP ? "the offer popup over the hub" : "");
}

const bool g_registered = [] {
    for (const char* scene : Strings::ALL_SCENES)
        benchmark::RegisterBenchmark((std::string("BM_SceneDrawnFrame/") + scene).c_str(), BM_SceneDrawnFrame, scene)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
