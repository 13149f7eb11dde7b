// A frame of the special-event star header while its stars count up (the bar filling, the
// count and the knob moving, the star punching) at 1080 x 1920: in a window with the
// accelerated renderer (run under Xvfb when there is no display) and headless with the
// software renderer. Times are CPU time of the main thread. The count-up starts again from
// 40 stars whenever it ends, so every timed frame is one of the animation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/ServerTimeManager.h"
#include "core/QLNGameConstants.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventProgressBar.h"
#include "core/SpecialEventProgression.h"
#include "events/SpecialEventSet.h"
#include "ui/ScreenKit.h"
#include "bench/BenchDisplay.h"
#include "WindowBenchmarkMain.h"
#include "bench/ShippedAssets.h"

namespace {

using namespace engine;

constexpr float kFrom = 40, kTo = 140, kSuper = 150;

EventMilestoneRewards Milestone(int stars, std::vector<EventReward> pays, bool mega = false) {
    EventMilestoneRewards m;
    m.starsRequired = stars;
    m.isMegaReward = mega;
    m.milestoneRewards = std::move(pays);
    return m;
}

// One event with milestones at 50 and 100 (both paid already, so the count-up ends without
// a popup) and the super prize at 150; the player at 140 stars.
void SetUpEvent(SpecialEventHandler& handler) {
    auto set = std::make_shared<SpecialEventSet>();
    SpecialEvent& event = set->specialEvents.emplace_back();
    event.config.eventId = 1;
    event.config.milestoneRewards = {
        Milestone(50, {{EventRewardType::Coins, 300}}), Milestone(100, {{EventRewardType::Dimonds, 5}}),
        Milestone(static_cast<int>(kSuper), {{EventRewardType::Coins, 500}, {EventRewardType::Dimonds, 20}}, true)};
    handler.SetEventSet(set);
    SpecialEventHandler::instance = &handler;
    auto& progress = QLNGameConstants::SpecialEventSetProgression();
    progress.eventSetsProgression.clear();
    SpecialEventProgression p;
    p.eventID = 1;
    p.eventEndTime = ServerTimeManager::NOW() + 24LL * 3600 * 1000;
    p.currentStars = {kTo};
    p.claimReward(0);
    p.claimReward(1);
    progress.eventSetsProgression.push_back(p);
}

void RunStarAnimation(benchmark::State& state, bool headless) {
    LogConfig quiet;
    quiet.toStderr = false;
    Log::Configure(quiet);
    Harness harness({.tempDataDir = true, .drawEveryFrame = true});
    Paths::SetContent(ShippedAssets());
    auto display = AttachBenchDisplay(harness, state, headless, 1080, 1920);
    if (!display) return;
    SpecialEventHandler handler;
    SetUpEvent(handler);
    SceneManager::ClearRegistry();
    SceneManager::Register("StarHeader", [](Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.Rect().StretchToParent();
        ui::Fill(canvas, "Backdrop").AddComponent<Image>().color = ui::colors::kBackdrop;
        SpecialEventProgressHandler::Create(canvas);
    });
    SpecialEventProgressHandler::inGameScore = static_cast<int>(kTo - kFrom);
    SceneManager::LoadSceneNow("StarHeader");
    harness.Step(3);
    SpecialEventProgressHandler* header = SpecialEventProgressHandler::instance;
    long restarts = 0;
    for (auto _ : state) {
        if (!header->Animating()) {
            header->slider = kFrom / kSuper;
            header->animateTotalStars(static_cast<int>(kTo - kFrom));
            ++restarts;
        }
        harness.Step();
    }
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    state.counters["restarts"] = static_cast<double>(restarts);
    state.SetLabel(headless ? "software, headless" : "accelerated, window");
    for (Scene* s : SceneManager::LoadedScenes()) SceneManager::UnloadScene(s->name());
    harness.Step(2);
    SceneManager::Reset();
    SpecialEventHandler::instance = nullptr;
}

void BM_StarAnimationFrameWindow(benchmark::State& state) { RunStarAnimation(state, false); }
void BM_StarAnimationFrameHeadless(benchmark::State& state) { RunStarAnimation(state, true); }

BENCHMARK(BM_StarAnimationFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarAnimationFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
