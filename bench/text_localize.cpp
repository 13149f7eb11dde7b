// Localised labels: building a screen's four kit labels (localised, laid out and drawn
// into their pictures, fonts already open) per language, and relabelling 50 labels on
// a language change (their texts and styles; drawing comes with the next frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "QuietBenchmarkMain.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {

const char* const kLanguages[] = {"English", "Arabic", "Hindi", "Thai"};

void SetUpTable(const char* language) {
    static bool ready = false;
    if (!ready) {
        const auto assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
        engine::Paths::Init(std::filesystem::temp_directory_path() / "bench_text_localize");
        engine::Paths::SetContent(assets);
        TextLocalization::Init();
        ready = true;
    }
    TextLocalization::SelectLanguage(language);
}

void BuildLabels(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    ui::Label(canvas, "Title", {60, 1300, 780, 120}, "text_sample_title", {72});
    ui::Label(canvas, "Body", {80, 880, 740, 380}, "text_sample_wrap", {52});
    ui::Label(canvas, "Notice", {60, 730, 780, 100}, "nointernetpopuptext", {44});
    ui::Label(canvas, "Caption", {260, 550, 380, 150}, "text_sample_button", {56});
}

void DrawAll(engine::Scene& scene) {
    for (auto* label : scene.Roots().front()->GetComponentsInChildren<engine::Label>())
        benchmark::DoNotOptimize(label->FinalText());
}

// The scene is built and its labels laid out and drawn into their pictures (the text
// cache is cleared each time, as for a screen not seen before).
void BM_OpenFourLabels(benchmark::State& state) {
    engine::Harness h;
    SetUpTable(kLanguages[state.range(0)]);
    engine::SceneManager::Register("Labels", BuildLabels);
    DrawAll(*engine::SceneManager::LoadSceneNow("Labels"));  // fonts opened once
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::UnloadSceneNow("Labels");
        h.Step();  // the unloaded objects are freed
        engine::TextRenderer::Instance().ClearCache();
        state.ResumeTiming();
        DrawAll(*engine::SceneManager::LoadSceneNow("Labels"));
    }
    state.SetLabel(kLanguages[state.range(0)]);
}
BENCHMARK(BM_OpenFourLabels)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// 50 localised labels; each iteration switches the language and back (100 relabels).
void BM_Relabel50(benchmark::State& state) {
    engine::Harness h;
    SetUpTable("English");
    const char* other = kLanguages[state.range(0)];
    engine::SceneManager::Register("Many", [](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        for (int i = 0; i < 50; ++i) {
            std::string name = std::to_string(i);
            name.insert(0, 1, 'L');
            ui::Label(canvas, std::move(name), {0, 30.0f * i, 700, 100},
                      i % 2 ? "text_sample_wrap" : "text_sample_title");
        }
    });
    engine::SceneManager::LoadSceneNow("Many");
    for (auto _ : state) {
        TextLocalization::SelectLanguage(other);
        TextLocalization::SelectLanguage("French");
    }
    std::string label = other;
    label += " and French";
    state.SetLabel(label);
}
BENCHMARK(BM_Relabel50)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
