// A headless run of 600 frames of a screen with a popup open over it (its panel pulsing),
// ended by one screenshot as --screenshot does: drawn only when captured, against every
// frame drawn (--draw-every-frame).
#include <benchmark/benchmark.h>

#include <string>

#include "QuietBenchmarkMain.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "core/Strings.h"
#include "engine/ui/Image.h"
#include "ui/LevelLoader.h"
#include "ui/ScreenKit.h"

namespace {

constexpr int kFrames = 600;

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 560, 900, 800};
constexpr ui::Rect kPanelTitle{60, 300, 780, 200};
constexpr ui::Rect kPanelClose{770, 670, 110, 110};
constexpr ui::Rect kTitle{60, 880, 960, 200};
constexpr ui::Rect kClose{930, 1770, 120, 120};

// A full screen: a backdrop, its title and a close button.
void BuildScreen(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Fill(canvas, "Background").AddComponent<engine::Image>().color = ui::colors::kBackdrop;
    ui::Text(canvas, "Title", kTitle, "MainMenu", {.size = 80});
    ui::IconButton(canvas, "Close", kClose, "icon_close");
}

// A popup over it: a dimmer, and a panel with its title and a close button.
void BuildPopup(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    engine::GameObject& panel = ui::SlicedPanel(canvas, "Panel", kPanel, "panel_rounded");
    ui::Text(panel, "Title", kPanelTitle, "PopUp", {.size = 80});
    ui::IconButton(panel, "Close", kPanelClose, "icon_close");
}

void RunFrames(benchmark::State& state, bool everyFrame) {
    engine::Harness harness({.drawEveryFrame = everyFrame});
    engine::DisplayOptions o;
    o.headless = true;
    std::string error;
    auto display = engine::Display::Create(o, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    display->Attach(harness.App());
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register(Strings::SCENE_MAIN_MENU, BuildScreen);
    engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopup);
    engine::SceneManager::LoadSceneNow(Strings::SCENE_MAIN_MENU);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, "");
    harness.Step();
    engine::GameObject* panel = harness.Find("PopUp/Canvas/Panel");
    if (!panel) {
        state.SkipWithError("no popup panel");
        return;
    }
    engine::RectTransform* rect = &panel->Rect();
    engine::Tweens::DOValue(0.95f, 1.05f, 0.5f, [rect](float s) {
        rect->localScale = {s, s};
    }).SetLoops(-1, engine::LoopType::Yoyo);
    display->CaptureFrame();  // warm: textures uploaded, text rendered
    long frames = 0;
    for (auto _ : state) {
        harness.Step(kFrames);
        benchmark::DoNotOptimize(display->CaptureFrame());
        frames += kFrames;
    }
    state.counters["frames_drawn"] =
        static_cast<double>(display->FramesDrawn()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(frames);
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    LevelLoader::ResetForTests();
}

void BM_HeadlessPopup600FramesDrawnOnDemand(benchmark::State& state) { RunFrames(state, false); }
void BM_HeadlessPopup600FramesDrawnEveryFrame(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_HeadlessPopup600FramesDrawnOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessPopup600FramesDrawnEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
