// The rewards' costs on the main thread, headless with the software renderer, over the
// shipped content on a fresh data folder: the daily-reward check at start (the chain read
// from its save, the served chain overlaid and checked, the availability decided), opening
// the daily-reward popup to its first drawn frame, and one frame of the gift box while it
// counts a claim up (/1: the whole screen drawn each frame; /0: the frame's logic only).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HubFirstStart.h"
#include "ProcessCpu.h"
#include "QuietBenchmarkMain.h"
#include "content/RemoteConfigManager.h"
#include "core/Installed.h"
#include "core/Resources.h"
#include "core/Strings.h"
#include "economy/RewardScenes.h"
#include "engine/HarnessDraw.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardInterface.h"
#include "rewards/RewardSystem.h"
#include "shell/ShellScreens.h"
#include "ui/ScreenPresence.h"

namespace {

// draw: every frame drawn by the software renderer (as a window would), else only the logic
// (the headless game draws only the frames it captures).
struct Boot {
    explicit Boot(bool draw = true) : harness({.drawEveryFrame = draw}) {}
    engine::Harness harness;
    std::unique_ptr<engine::Display> display;
    std::filesystem::path data;
    bool Start(benchmark::State& state) {
        engine::DisplayOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        std::string error;
        display = BootHubFirstStart(harness, o, "bench-rewards", data, error);
        if (!display) {
            state.SkipWithError(error.c_str());
            return false;
        }
        engine::SceneManager::Register(Strings::SCENE_DAILY_REWARDS, BuildDailyRewardScene);
        engine::SceneManager::Register(Strings::SCENE_REWARDS, BuildRewardsScene);
        return true;
    }
    ~Boot() {
        engine::SceneManager::Reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

void BM_DailyRewardCheckAtStart(benchmark::State& state) {
    Boot boot;
    if (!boot.Start(state)) return;
    const std::string served = LoadTextResource("DataRoot/daily_rewards_collection").value_or("");
    engine::Scene* scene = &engine::SceneManager::PersistentScene();
    auto& manager = scene->CreateObject("DailyRewardsManager").AddComponent<DailyRewardsManager>();
    manager.Save();
    // The check runs to its opening; the scene itself is not loaded.
    struct SceneNotLoaded : ShellScreens {
        void OpenAdditive(const std::string& scene, const std::string& panel) override {
            if (scene != Strings::SCENE_DAILY_REWARDS) ShellScreens::OpenAdditive(scene, panel);
        }
    } screens;
    Installed<Screens>::Scoped notLoaded(screens);
    int hub = 0;
    ScreenPresence::Set(ScreenClass::MainMenuScript, &hub, {});
    for (auto _ : state) {
        manager.m_rewardCollection = {};
        manager.LoadData();
        DailyRewardsManager::DailyRewardsData = served;
        manager.UpdateDailyRewardSOData();
        manager.CheckForDailyRewards();
        benchmark::DoNotOptimize(DailyRewardsManager::IsRewardAvailable);
    }
    ScreenPresence::Clear(ScreenClass::MainMenuScript, &hub);
}
BENCHMARK(BM_DailyRewardCheckAtStart)->Unit(benchmark::kMicrosecond);

void BM_OpenDailyRewardScene(benchmark::State& state) {
    Boot boot;
    if (!boot.Start(state)) return;
    QLN::DailyRewards::RewardCollection chain;
    chain.FromJson(LoadTextResource("DataRoot/daily_rewards_collection").value_or(""));
    DailyRewardsManager::CurrentRewardSet = *chain.GetCurrentRewardSet();
    FrameCpu cpu;
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow(Strings::SCENE_DAILY_REWARDS, engine::LoadSceneMode::Additive);
        boot.harness.Step(1);
        state.PauseTiming();
        engine::SceneManager::UnloadSceneNow(Strings::SCENE_DAILY_REWARDS);
        boot.harness.Step(1);
        state.ResumeTiming();
    }
    cpu.Report(state);
    DailyRewardsManager::CurrentRewardSet.reset();
}
BENCHMARK(BM_OpenDailyRewardScene)->Unit(benchmark::kMillisecond);

void BM_GiftBoxTallyFrame(benchmark::State& state) {
    Boot boot(state.range(0) != 0);
    state.SetLabel(state.range(0) ? "drawn" : "logic only");
    if (!boot.Start(state)) return;
    engine::Scene* scene = &engine::SceneManager::PersistentScene();
    scene->CreateObject("RewardSystem").AddComponent<RewardSystem>().useWorldClockApi = false;
    boot.harness.Step(2);
    engine::SceneManager::LoadSceneNow(Strings::SCENE_REWARDS, engine::LoadSceneMode::Additive);
    boot.harness.Step(3);
    auto claim = [&] {
        RewardSystem::IsRewardAvailablebyVideo(true);
        RewardInterface::instance->isFreeButtonTapped = false;
        RewardInterface::instance->FreeBoxOpened();
    };
    claim();
    FrameCpu cpu;
    for (auto _ : state) {
        if (!RewardInterface::instance->IsCounting()) {
            state.PauseTiming();
            claim();
            state.ResumeTiming();
        }
        boot.harness.Step(1);
    }
    cpu.Report(state);
}
BENCHMARK(BM_GiftBoxTallyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
