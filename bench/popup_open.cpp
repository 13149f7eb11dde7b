// Opening the information popup (build, first frame drawn, fonts already loaded) and one
// frame of a popup's transition, in a window with the accelerated renderer (run under Xvfb
// when there is no display) and headless with the software renderer. Times are CPU time of
// the main thread. /texts: 0 = the texts seen before (their pictures cached), 1 = a new
// description each time (laid out and rendered afresh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "ui/Infopopup.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"
#include "WindowBenchmarkMain.h"
#include "bench/ShippedAssets.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;

// A screen under the popup, as a player would have one.
void BuildScreen(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = ui::colors::kBackdrop;
    ui::Label(canvas, "Title", {60, 1700, 960, 140}, "stylediary_ingame", {80, ui::colors::kRose});
    ui::CurrencyAmount(canvas, "Coins", {80, 1540, 400, 100}, CurrencyType::Coin, 2500);
    ui::TextButton(canvas, "Play", {290, 200, 500, 160}, "okaybutton", "button_green");
}

struct Fixture {
    Harness harness{{.drawEveryFrame = true}};  // headless too: the software renderer's frame is measured
    std::unique_ptr<Display> display;

    bool Open(benchmark::State& state, bool headless) {
        LogConfig quiet;
        quiet.toStderr = false;
        Log::Configure(quiet);
        Paths::SetContent(ShippedAssets());
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        DisplayOptions o;
        o.headless = headless;
        o.width = kWidth;
        o.height = kWidth * 16 / 9;
        std::string error;
        display = Display::Create(o, error);
        if (!display) {
            state.SkipWithError(error.c_str());
            return false;
        }
        display->Attach(harness.App());
        SceneManager::ClearRegistry();
        SceneManager::Register("Screen", BuildScreen);
        SceneManager::LoadSceneNow("Screen");
        harness.Step(2);
        state.SetLabel(headless ? "software, headless" : "accelerated, window");
        return true;
    }
    ~Fixture() {
        SceneManager::Reset();
        TextLocalization::ResetForTests();
    }
};

// The popup as a screen opens it: built, its panel growing in.
PopupTransaction& OpenPopup(const std::string& descriptionKey) {
    Infopopup::CreateInfoPopup("whoops_text", descriptionKey, "coolbutton", nullptr);
    GameObject& root = Infopopup::Instance()->gameObject();
    root.SetActive(false);
    auto& transition = root.AddComponent<PopupTransaction>();
    transition.m_mainPanel = root.Find("Panel");
    root.SetActive(true);  // opens on enable
    return transition;
}

void RunOpen(benchmark::State& state, bool headless) {
    Fixture f;
    if (!f.Open(state, headless)) return;
    const bool freshTexts = state.range(0) != 0;
    OpenPopup("better_internet");  // fonts loaded, art decoded
    f.harness.Step(3);
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (Infopopup* live = Infopopup::Instance()) live->DestroyPopup();
        f.harness.Step();  // the old popup goes
        const std::string fresh = "Please check your internet connection " + std::to_string(++n);
        state.ResumeTiming();
        OpenPopup("better_internet");
        // A description never drawn before is laid out and rendered in the first frame.
        if (freshTexts) Infopopup::Instance()->m_DescriptionText->text = fresh;
        f.harness.Step();  // its first frame, drawn
    }
}

void RunTransitionFrame(benchmark::State& state, bool headless) {
    Fixture f;
    if (!f.Open(state, headless)) return;
    PopupTransaction& transition = OpenPopup("better_internet");
    // Opens and closes for ever: every frame is a frame of a transition (the next one is
    // asked for after the callback, since requests during an animation are dropped).
    int ended = -1;  // 1 opened, 0 closed
    auto note = [&ended](bool opened) { ended = opened ? 1 : 0; };
    transition.m_callback = note;
    f.harness.Step(3);
    for (auto _ : state) {
        f.harness.Step();
        if (ended == 1) transition.DisablePanel(note);
        else if (ended == 0) transition.EnablePanel(note);
        ended = -1;
    }
    state.counters["draw_calls"] = f.display->GetRenderer().DrawCalls();
}

void BM_PopupOpenWindow(benchmark::State& state) { RunOpen(state, false); }
void BM_PopupOpenHeadless(benchmark::State& state) { RunOpen(state, true); }
void BM_PopupTransitionFrameWindow(benchmark::State& state) { RunTransitionFrame(state, false); }
void BM_PopupTransitionFrameHeadless(benchmark::State& state) { RunTransitionFrame(state, true); }

BENCHMARK(BM_PopupOpenWindow)->ArgName("texts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupOpenHeadless)->ArgName("texts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupTransitionFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupTransitionFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
