// The local ad simulator over the styling screen:
//  - a drawn frame with a full-screen sample ad (countdown running) drawn over the styling screen
//    of a precached style-diary level, at 1080 x 1920, in a window (accelerated renderer;
//    under Xvfb when there is no display) and headless (software renderer);
//  - from the player's close of a granted video to its reward credited and saved: the
//    simulator's notifications delivered, the wrapper's close, the caller's callback and
//    the wallet's credit with its save.
// Times are main-thread CPU per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleLocations.h"
#include "content/DecodedPieceCache.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/OutfitDatas.h"
#include "core/QLNGameConstants.h"
#include "core/Table.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "shell/LoadingScenes.h"
#include "core/Strings.h"
#include "styling/CharacterModel.h"
#include "styling/InGameScript.h"
#include "styling/IngameScene.h"
#include "styling/ThumbnailContentHolderHandler.h"
#include "styling/ThumbnailScript.h"
#include "bench/BenchDisplay.h"
#include "StylingScreenOpen.h"
#include "WindowBenchmarkMain.h"

#include "ads/QLNAdHelper.h"
#include "core/NetworkStatus.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "platform/AdSimulatorScene.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevelIndex = 6;

bool OpenScreen(engine::Harness& h, std::string& error) { return OpenStylingScreen(h, error, kLevelIndex); }

void RunFrames(benchmark::State& state, bool headless) {
    engine::Harness h({.tempDataDir = true, .drawEveryFrame = true});
    auto display = AttachBenchDisplay(h, state, headless, 1080, 1920);
    if (!display) return;
    std::string error;
    if (!OpenScreen(h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::AdSimulatorOptions options;
    options.interstitialSeconds = 1000000;  // the countdown runs for the whole measurement
    platform::AdSimulator simulator(options);
    platform::AdSimulatorScreen screen(simulator);
    screen.Attach();
    simulator.Init("key", {platform::kAdUnitInterstitial});
    simulator.LoadInterstitial();
    h.StepSeconds(2);
    simulator.ShowInterstitial("int_sp_endscrn_sp");
    h.Step(5);  // the ad scene loaded, textures uploaded, text rendered
    if (!simulator.FullScreenShowing()) {
        state.SkipWithError("the ad did not show");
        return;
    }
    // Every frame drawn and shown, so the frame timed is a drawn one.
    display->SetRedrawAlways(true);
    const long drawnBefore = display->FramesDrawn();
    for (auto _ : state) h.Step();
    state.counters["frames_drawn_share"] =
        static_cast<double>(display->FramesDrawn() - drawnBefore) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    state.SetLabel(headless ? "software, headless" : "accelerated, window");
    engine::SceneManager::Reset();
}

void BM_AdOverStylingScreenFrameWindow(benchmark::State& state) { RunFrames(state, false); }
void BM_AdOverStylingScreenFrameHeadless(benchmark::State& state) { RunFrames(state, true); }

void BM_PaidCloseToRewardSaved(benchmark::State& state) {
    engine::Harness h({.tempDataDir = true});
    if (const char* dir = std::getenv("GAME_ASSETS_DIR")) engine::Paths::SetContent(dir);
    else engine::Paths::SetContent(fs::path(__FILE__).parent_path().parent_path() / "assets");
    engine::SceneManager::PersistentScene().CreateObject("DataRoot").AddComponent<GameDatas>();
    h.Step(3);
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    platform::AdSimulatorOptions options;
    options.loadSeconds = 0;
    options.videoSeconds = 1;
    platform::AdSimulator simulator(options);
    QLNAdHelper::UseClient(&simulator);
    simulator.Init("key", {platform::kAdUnitRewardedVideo, platform::kAdUnitInterstitial});
    simulator.Tick(1);
    simulator.Tick(0);
    int paid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QLNAdHelper::OnRewardedVideoWatched = [&paid] {
            Wallet::Credit(MyGame::CurrencyType::Coin, 100, WalletSource::Video);
            ++paid;
        };
        QLNAdHelper::ShowRewardedVideo("rv_rewards_video", false);
        simulator.Tick(0);
        simulator.Tick(1.5);  // watched to the end: granted
        state.ResumeTiming();
        simulator.PlayerClose();
        simulator.Tick(0);  // closed: the reward is paid and saved
        state.PauseTiming();
        simulator.Tick(0.1);  // the next video loads
        state.ResumeTiming();
    }
    if (paid != static_cast<int>(state.iterations())) state.SkipWithError("a close did not pay exactly once");
    QLNAdHelper::UseClient(nullptr);
    NetworkStatus::SetOverrideForTests(std::nullopt);
    engine::SceneManager::Reset();
}

BENCHMARK(BM_AdOverStylingScreenFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdOverStylingScreenFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaidCloseToRewardSaved)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
