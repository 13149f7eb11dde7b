// The styling screen on a precached style-diary level (its bundles in the data folder):
//  - a frame with the model wearing a picture on every layer, a thumbnail row of two lines
//    and the side panel, at 1080 x 1920, drawn and shown: in a window (accelerated renderer;
//    under Xvfb when there is no display) and headless (software renderer); and in the window
//    as it stands, where nothing on it changes (an idle screen draws nothing);
//  - applying an item from a thumbnail (look record, redraw of the whole look), with its
//    piece taken from the bundle service as the game does (the level's pieces were decoded
//    into the piece cache when its bundles loaded), and with pieces handed in decoded;
//  - opening the screen: the scene built and started until the first row's thumbnails are ready;
//  - one opaque full-screen picture copied and shown, the floor a drawn frame is set against
//    (the headless drawn frame is meant to stay within 4 of these);
//  - the peak memory with the screen up on level 1 (run it alone: the peak is the process's,
//    e.g. --benchmark_filter=StylingScreenMemory).
// Times are main-thread CPU per iteration; frame benchmarks also count process_cpu_ms, the
// whole process's CPU per frame (in a window the GL driver may work on threads of its own).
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
#include "BenchDisplay.h"
#include "StylingScreenOpen.h"
#include "WindowBenchmarkMain.h"
#include "bench/ProcessCpu.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

using MyGame::Category;
namespace fs = std::filesystem;

namespace {

constexpr int kLevelIndex = 6;  // style diary level 7: dress, shoes, prop, eyes, lips, hair, skin tone, background

bool OpenScreen(engine::Harness& h, std::string& error, int levelIndex = kLevelIndex) {
    return OpenStylingScreen(h, error, levelIndex);
}

// A picture on every layer of the model: each category's first sample item, and the
// layers no category fills take one too (the worst case the model can draw).
void WearEverything(CharacterModel& model) {
    const auto art = engine::Paths::Art() / "items";
    std::shared_ptr<engine::Sprite> any;
    for (int c = 0; c <= static_cast<int>(Category::Skintone); ++c) {
        const auto category = static_cast<Category>(c);
        if (category == Category::BG) continue;
        const std::string name = MyGame::GameVariables::GetCategoryName(category);
        const auto file = art / name / (name + "_1.png");
        if (!fs::exists(file)) continue;
        auto sprite = engine::Sprite::FromFile(file);
        if (!sprite) continue;
        any = sprite;
        OutfitInfo entry(name + "_1", 30, "bundle");
        model.ApplyModelDress(category, name + "_1", sprite, &entry);
    }
    for (ImageLayer* layer : model.AllLayers())
        if (!layer->HasImage() && any) layer->SetImage(any);
}

// drawn: every frame drawn and shown (as if something changed); else frames as they come,
// where nothing on the screen moves (an idle screen).
void RunFrames(benchmark::State& state, bool headless, bool drawn = true) {
    engine::Harness h({.tempDataDir = true, .drawEveryFrame = true});
    auto display = AttachBenchDisplay(h, state, headless, 1080, 1920);
    if (!display) return;
    std::string error;
    if (!OpenScreen(h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    WearEverything(*InGameScript::instance->m_playerCharacter);
    h.Step(3);  // warm: textures uploaded, text rendered
    const long drawnBefore = display->FramesDrawn();
    FrameCpu cpu;
    for (auto _ : state) {
        if (drawn) display->Invalidate();
        h.Step();
    }
    cpu.Report(state);
    state.counters["frames_drawn"] = static_cast<double>(display->FramesDrawn() - drawnBefore);
    state.counters["thumbnails"] =
        static_cast<double>(ThumbnailContentHolderHandler::Instance->ShownRow().thumbnailScriptList.size());
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    // The look (background and model) copied from its kept picture in the last frame drawn.
    state.counters["from_picture"] = display->GetRenderer().GroupsFromPicture();
    state.SetLabel(std::string(headless ? "software, headless" : "accelerated, window") + (drawn ? "" : ", idle"));
    engine::SceneManager::Reset();
}

void BM_StylingScreenFrameWindow(benchmark::State& state) { RunFrames(state, false); }
void BM_StylingScreenFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_StylingScreenIdleFrameWindow(benchmark::State& state) { RunFrames(state, false, false); }

// One opaque 1080 x 1920 picture drawn unscaled over the whole target and shown, every frame.
void BM_OpaqueFullScreenCopyHeadless(benchmark::State& state) {
    engine::Harness h({.drawEveryFrame = true});
    auto display = AttachBenchDisplay(h, state, true, 1080, 1920);
    if (!display) return;
    engine::PixelImage pixels(1080, 1920, 0x405070FF);
    auto sprite =
        std::make_shared<engine::Sprite>(engine::Texture::FromPixels(pixels, "floor"), engine::Rect{0, 0, 1080, 1920});
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Register("Floor", [&](engine::Scene& s) {
        auto& go = s.CreateObject("Picture");
        go.Rect().StretchToParent();
        go.AddComponent<engine::Image>().sprite = sprite;
    });
    engine::SceneManager::LoadSceneNow("Floor");
    h.Step(3);
    FrameCpu cpu;
    for (auto _ : state) {
        display->Invalidate();
        h.Step();
    }
    cpu.Report(state);
    state.counters["draw_calls"] = display->GetRenderer().DrawCalls();
    state.SetLabel("software, headless");
    engine::SceneManager::Reset();
}

// The process's peak resident memory once the screen is up on the first level and has run
// a second of frames (headless, drawn).
void BM_StylingScreenMemoryLevel1(benchmark::State& state) {
    engine::Harness h({.tempDataDir = true, .drawEveryFrame = true});
    auto display = AttachBenchDisplay(h, state, true, 1080, 1920);
    if (!display) return;
    std::string error;
    for (auto _ : state) {
        if (!OpenScreen(h, error, 0)) return state.SkipWithError(error.c_str());
        h.Step(60);
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["pieces_peak_MB"] = static_cast<double>(DecodedPieceCache::PeakBytes()) / (1 << 20);
    state.counters["thumbnails_MB"] = static_cast<double>(DecodedPieceCache::HeldElsewhere()) / (1 << 20);
    state.counters["thumbnails"] =
        static_cast<double>(ThumbnailContentHolderHandler::Instance->ShownRow().thumbnailScriptList.size());
    engine::SceneManager::Reset();
}

// The argument 1: the pieces come already decoded (the screen's own work only); 0: each
// piece is taken from the bundle service as the game does (decoded only on a cache miss;
// the misses are counted).
void BM_ApplyItem(benchmark::State& state) {
    engine::Harness h({.tempDataDir = true});
    std::string error;
    if (!OpenScreen(h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::map<std::string, std::shared_ptr<engine::Sprite>> decoded;
    if (state.range(0) == 1) {
        CharacterModel::pieceSource = [&decoded](CharacterModel& m, Category c, const std::string& id,
                                                 CharacterModel::SpriteCallback done) {
            if (auto it = decoded.find(id); it != decoded.end()) return done(it->second);
            auto* api = AssetBundleAPIBehaviour::instance;
            m.StartRoutine(api->GetContentPiece(
                MyGame::GameVariables::GetCanvasByCategory(c), id,
                [&decoded, id, done](std::shared_ptr<engine::Sprite> s) {
                    decoded[id] = s;
                    done(s);
                },
                true));
        };
    }
    InGameScript& screen = *InGameScript::instance;
    const auto& row = ThumbnailContentHolderHandler::Instance->ShownRow().thumbnailScriptList;
    // The level's pieces finish decoding in the background while the player looks at the screen.
    const auto started = std::chrono::steady_clock::now();
    while (DecodedPieceCache::PendingDecodes() > 0 &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        h.Step();
    size_t i = 0;
    const int decodesBefore = DecodedPieceCache::Stats().decodes;
    const int hitsBefore = DecodedPieceCache::Stats().hits;
    for (auto _ : state) {
        screen.takeActionFromThumbnail(row[i % row.size()]->table);
        ++i;
    }
    state.counters["decodes"] = DecodedPieceCache::Stats().decodes - decodesBefore;
    state.counters["cache_hits"] = DecodedPieceCache::Stats().hits - hitsBefore;
    state.counters["cache_peak_MB"] = static_cast<double>(DecodedPieceCache::PeakBytes()) / (1 << 20);
    state.SetLabel(state.range(0) == 1 ? "pieces decoded" : "pieces from the bundles");
    CharacterModel::pieceSource = nullptr;
    engine::SceneManager::Reset();
}

void BM_OpenScreenOnPrecachedLevel(benchmark::State& state) {
    engine::Harness h({.tempDataDir = true});
    std::string error;
    if (!OpenScreen(h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow(Strings::SCENE_IN_GAME);
        if (!h.StepUntil(StylingRowReady, 600)) {
            state.SkipWithError("the row did not fill");
            break;
        }
    }
    engine::SceneManager::Reset();
}

BENCHMARK(BM_StylingScreenFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingScreenFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingScreenIdleFrameWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyItem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenScreenOnPrecachedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaqueFullScreenCopyHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StylingScreenMemoryLevel1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
