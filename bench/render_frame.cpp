// A frame of a styling-like screen: 1080 x 1920, 300 sprites, 100 labels, one scroll view.
// In a window the accelerated renderer is used (run under Xvfb when there is no display:
// the binary re-runs itself through xvfb-run); headless uses the software renderer.
// Counters: process_cpu_ms and main_thread_cpu_ms per frame (in a window without a GPU the
// GL driver works on threads of its own); labels_rerendered = label textures rebuilt during the timed frames (should be
// 0).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "bench/BenchDisplay.h"
#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"

using namespace engine;

namespace {

constexpr int kThumbs = 240;       // in the scroll view
constexpr int kOtherSprites = 60;  // header, tabs, model layers
constexpr int kLabels = 100;

std::shared_ptr<Sprite> MakeSprite(std::uint32_t rgba, const char* name) {
    PixelImage img(128, 128, rgba);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if ((x / 16 + y / 16) % 2) img.At(x, y)[3] = 200;
    return std::make_shared<Sprite>(Texture::FromPixels(img, name), Rect{0, 0, 128, 128});
}

GameObject& Place(GameObject& parent, const std::string& name, Rect r) {
    GameObject& go = parent.CreateChild(name);
    go.Rect().SetAnchor({0, 0});
    go.Rect().pivot = {0, 0};
    go.Rect().anchoredPosition = {r.x, r.y};
    go.Rect().sizeDelta = {r.w, r.h};
    return go;
}

void BuildStylingScreen(Scene& s) {
    auto thumb = MakeSprite(0xE0A0C0FF, "thumb");
    auto panel = MakeSprite(0x303048FF, "panel");
    panel->SetBorder({20, 20, 20, 20});
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.AddComponent<Image>().color = {0.1f, 0.1f, 0.14f, 1};
    int labels = 0;
    // Header, category tabs and model layers.
    for (int i = 0; i < kOtherSprites; ++i) {
        GameObject& go =
            Place(canvas, "Layer" + std::to_string(i), {40.0f + (i % 10) * 100, 1000.0f + (i / 10) * 140, 96, 128});
        auto& img = go.AddComponent<Image>();
        img.sprite = (i % 3) ? thumb : panel;
        img.type = (i % 3) ? Image::Type::Simple : Image::Type::Sliced;
        if (i < 20 && labels < kLabels) {
            GameObject& t = go.CreateChild("Text");
            t.Rect().StretchToParent();
            auto& l = t.AddComponent<Label>();
            l.text = "Tab " + std::to_string(i);
            l.fontSize = 28;
            l.alignment = TextStyle::MiddleCenter;
            ++labels;
        }
    }
    // The wardrobe: a scroll view of thumbnails with price labels.
    GameObject& list = Place(canvas, "Wardrobe", {40, 40, 1000, 900});
    list.AddComponent<Image>().sprite = panel;
    GameObject& content = list.CreateChild("Content");
    content.Rect().SetAnchor({0, 1});
    content.Rect().pivot = {0, 1};
    content.Rect().sizeDelta = {1000, 0};
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {180, 220};
    grid.spacing = {16, 16};
    grid.padding = {20, 20, 20, 20};
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < kThumbs; ++i) {
        GameObject& cell = content.CreateChild("Item" + std::to_string(i));
        auto& img = cell.AddComponent<Image>();
        img.sprite = thumb;
        cell.AddComponent<Button>();
        if (labels < kLabels) {
            GameObject& price = cell.CreateChild("Price");
            price.Rect().anchorMin = {0, 0};
            price.Rect().anchorMax = {1, 0};
            price.Rect().pivot = {0.5f, 0};
            price.Rect().sizeDelta = {0, 50};
            auto& l = price.AddComponent<Label>();
            l.text = std::to_string(100 + i * 5) + " coins";
            l.fontSize = 30;
            l.alignment = TextStyle::MiddleCenter;
            ++labels;
        }
    }
    list.AddComponent<ScrollView>().content = &content;
}

void BuildEmpty(Scene&) {}

// Every frame is drawn and shown (as if something changed each frame).
void RunFrames(benchmark::State& state, bool headless, int width, bool empty = false) {
    Harness harness({.drawEveryFrame = true});
    auto display = AttachBenchDisplay(harness, state, headless, width, width * 16 / 9);
    if (!display) return;
    SceneManager::ClearRegistry();
    SceneManager::Register("Styling", empty ? BuildEmpty : BuildStylingScreen);
    SceneManager::LoadSceneNow("Styling");
    harness.Step(3);  // warm: textures uploaded, text rendered
    long buildsBefore = Label::TextureBuilds();
    auto missesBefore = TextRenderer::Instance().GetStats().misses;
    FrameCpu cpu;
    for (auto _ : state) {
        display->Invalidate();
        harness.Step();
    }
    cpu.Report(state);
    state.counters["labels_rerendered"] = static_cast<double>(Label::TextureBuilds() - buildsBefore);
    state.counters["text_cache_misses"] =
        static_cast<double>(TextRenderer::Instance().GetStats().misses - missesBefore);
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    state.SetLabel(headless ? "software, headless" : "accelerated, window");
    SceneManager::Reset();
}

// The argument is the target width in pixels (height 16:9 of it).
void BM_StylingFrameWindow(benchmark::State& state) { RunFrames(state, false, static_cast<int>(state.range(0))); }
void BM_StylingFrameHeadless(benchmark::State& state) { RunFrames(state, true, static_cast<int>(state.range(0))); }

// The bare frame (clear and present) in the same window, for comparison.
void BM_EmptyFrameWindow(benchmark::State& state) { RunFrames(state, false, static_cast<int>(state.range(0)), true); }

BENCHMARK(BM_EmptyFrameWindow)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingFrameWindow)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingFrameHeadless)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
