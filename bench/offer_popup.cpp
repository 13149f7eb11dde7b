// The special-offer popup: opening it (the carousel's cards built from the shipped pack set
// and sequences, its first frame run headless) and one frame of the carousel while its cards
// slide (logic only, and drawn by the software renderer). The data layer starts as the game
// starts it, on the shipped content, in a data folder under $BENCH_DATA_ROOT (default /tmp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "bench/ShippedAssets.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/NetworkStatus.h"
#include "core/Strings.h"
#include "economy/CarouselHandler.h"
#include "economy/IAPManager.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "economy/SpecialOfferUI.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "shell/InstallServices.h"
#include "shell/ShellScreens.h"
#include "ui/TextLocalization.h"

namespace {

std::filesystem::path FreshDataFolder() {
    const char* root = std::getenv("BENCH_DATA_ROOT");
    std::string templ = std::string(root ? root : "/tmp") + "/bench-offers-XXXXXX";
    return ::mkdtemp(templ.data());
}

struct Run {
    engine::Harness harness;
    struct PicturesCached : ShellScreens {
        bool UpsellPicturesCached() override { return true; }
    } screens;
    std::optional<Installed<Screens>::Scoped> cached;
    std::filesystem::path dir = FreshDataFolder();
    engine::Scene* root = nullptr;

    Run() {
        InstallServices();
        engine::Paths::Init(dir / "data");
        engine::Paths::SetState(dir / "state");
        engine::Paths::SetContent(ShippedAssets());
        engine::Prefs::Load(dir / "data" / "prefs.json");
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
        engine::SceneManager::Register("Root", [](engine::Scene&) {});
        engine::SceneManager::Register(Strings::SCENE_PROMOTION_POP_UP, BuildPromotionPopUpScene);
        root = engine::SceneManager::LoadSceneNow("Root");
        auto& datas = root->CreateObject("GameDatas");
        engine::GameObject::DontDestroyOnLoad(&datas);
        datas.AddComponent<GameDatas>();
        root->CreateObject("IAPManager").AddComponent<IAPManager>();
        harness.Step(3);
        // The built-in pack set as the promotion data.
        SpecialOfferHandler::DeserializeSpecialOfferPack(GameDatas::instance->GetSpecialOfferData().text);
        PromotionsManager::IsRemoteDataFetched = true;
        cached.emplace(screens);  // the offer pictures count as cached
    }
    ~Run() { NetworkStatus::SetOverrideForTests(std::nullopt); }

    std::size_t Cards() const {
        engine::GameObject* content = harness.Find("PromotionPopUp/Canvas/OfferPanel/Viewport/Content");
        return content ? content->Children().size() : 0;
    }
    void Open() {
        engine::SceneManager::LoadScene(Strings::SCENE_PROMOTION_POP_UP, engine::LoadSceneMode::Additive);
        harness.Step();
    }
    void Close() {
        engine::SceneManager::UnloadScene(Strings::SCENE_PROMOTION_POP_UP, true);
        harness.Step();
    }
};

void BM_OfferPopupOpen(benchmark::State& state) {
    Run run;
    std::size_t cards = 0;
    for (auto _ : state) {
        run.Open();  // built, started (its cards made and filled), its first frame
        cards = run.Cards();
        if (cards < 3) {
            state.SkipWithError("the popup opened without its cards");
            return;
        }
        state.PauseTiming();
        run.Close();
        state.ResumeTiming();
    }
    state.SetLabel("cards " + std::to_string(cards));
}
BENCHMARK(BM_OfferPopupOpen)->Unit(benchmark::kMillisecond);

// One frame while the cards slide; the carousel is sent back and forth so a move always runs.
void CarouselFrames(benchmark::State& state, bool draw) {
    Run run;
    std::unique_ptr<engine::HarnessDraw> display;
    if (draw) display = std::make_unique<engine::HarnessDraw>(run.harness);
    run.Open();
    run.harness.StepSeconds(1);
    auto* carousel = run.harness.Find("PromotionPopUp/Canvas/OfferPanel")->GetComponent<CarouselHandler>();
    if (!carousel || carousel->m_TotalItems < 2) {
        state.SkipWithError("no carousel to move");
        return;
    }
    bool forward = true;
    long frames = 0;
    for (auto _ : state) {
        if (!engine::Tweens::IsTweening(&carousel->m_Movehandler->gameObject().Rect())) {
            state.PauseTiming();
            if (forward && carousel->m_CurrntItem >= carousel->m_TotalItems) forward = false;
            if (!forward && carousel->m_CurrntItem <= 1) forward = true;
            if (forward) carousel->OnClickRightButton();
            else carousel->OnClickLeftButton();
            state.ResumeTiming();
        }
        run.harness.Step();
        if (display) benchmark::DoNotOptimize(display->CaptureFrame());
        ++frames;
    }
    state.SetLabel("frames " + std::to_string(frames));
}

void BM_CarouselMoveFrame(benchmark::State& state) { CarouselFrames(state, false); }
BENCHMARK(BM_CarouselMoveFrame)->Unit(benchmark::kMillisecond);

void BM_CarouselMoveFrameDrawn(benchmark::State& state) { CarouselFrames(state, true); }
BENCHMARK(BM_CarouselMoveFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
