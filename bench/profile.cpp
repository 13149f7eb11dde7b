// The profile screen: opening it with 40 saved looks (built, statistics read, the first
// page of four 800 x 1420 pictures decoded and placed), the slowest frame while a page of
// four is shown (every frame drawn headless at 1080 x 1920), and a closet batch of twelve
// thumbnails from the shipped bundles (from the batch's start to its last thumbnail placed).
// The data layer runs on the shipped content in a temporary data folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "bench/ServiceObjects.h"
#include "bench/ShippedAssets.h"
#include "content/AssetBundleAPI.h"
#include "core/DataObjectHolder.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Table.h"
#include "engine/Display.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Toggle.h"
#include "profile/ProfileCloset.h"
#include "profile/ProfileData.h"
#include "profile/ProfileLooks.h"
#include "profile/ProfileScene.h"
#include "profile/ProfileScreen.h"
#include "ui/LevelLoader.h"
#include "ui/TextLocalization.h"
#include "ui/UpdateManager.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Keeps fractions of a millisecond, so a frame of 0.4 ms does not become 0. Callers divide by 1000
// because SetIterationTime takes seconds.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A look picture as the styling screen saves it: 800 x 1420, opaque, with some shapes.
std::string LookPng() {
    PixelImage img(800, 1420, 0xf3e6eeffu);
    // The shape widens downward: its half-width is 80 at y = 400 and 80 + 899 / 3 = 379 at y =
    // 1299, so it covers x = 22 to 778 on its last row and stays clear of the picture's sides.
    for (int y = 400; y < 1300; ++y)
        for (int x = 0; x < 800; ++x)
            if (std::abs(x - 400) < 80 + (y - 400) / 3) {
                std::uint8_t* p = img.At(x, y);
                // The sums stay within a byte: red runs from 120 to 219 and blue from 160 to 219.
                // The fourth byte is left as the fill set it.
                p[0] = static_cast<std::uint8_t>(120 + (x * 7) % 100), p[1] = 80,
                p[2] = static_cast<std::uint8_t>(160 + y % 60);
            }
    return EncodePngRgb(img);
}

// One booted game for one benchmark. The constructor brings up content, text and the service
// scene; SaveLooks must come before Open for the screen to have pictures to show. Members are
// destroyed in reverse order, so the display attached to the harness goes before the harness
// itself.
struct Run {
    Harness harness;
    // Null when the Run was made with draw false or when no display could be created.
    std::unique_ptr<Display> display;

    explicit Run(bool draw) : harness({.tempDataDir = true, .drawEveryFrame = draw}) {
        Paths::SetContent(ShippedAssets());
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        if (draw) {
            DisplayOptions o;
            o.headless = true;
            o.width = 1080;
            o.height = 1920;
            std::string error;
            display = Display::Create(o, error);
            // A failed Create does not stop the constructor, so a benchmark that draws has to test
            // display before it measures.
            if (display) display->Attach(harness.App());
        }
        // The scene registry is static and outlives a Run. Clearing it first means each benchmark
        // registers its builders into an empty one.
        SceneManager::ClearRegistry();
        RegisterServiceObjects();
        SceneManager::Register(Strings::SCENE_PROFILE, BuildProfileScene);
        // An empty builder: if a load passes through this scene, it adds no objects of its own to
        // the measured time.
        SceneManager::Register(Strings::SCENE_LOADING, [](Scene&) {});
        SceneManager::LoadSceneNow("Services");
        harness.Step(2);
    }
    // A destructor's body runs before its members are destroyed, so the scenes are torn down while
    // the harness and display still exist.
    ~Run() { TearDownBenchScenes(harness); }
    // Encodes the picture once and writes the same bytes under each name; a count of 40 gives
    // ZELM_0_7_SC.png.bytes to ZELM_39_7_SC.png.bytes.
    void SaveLooks(int count) {
        const std::string png = LookPng();
        for (int level = 0; level < count; ++level)
            WriteFileAtomic(profile_data::LooksFolder(MyGame::GameMode::SinglePlayer) /
                                ("ZELM_" + std::to_string(level) + "_7_SC.png.bytes"),
                            png);
    }
    // Null until the screen's Instance exists, which Open reads as not ready yet.
    static StylePanelBase* Diary() {
        return ProfileScreen::Instance ? ProfileScreen::Instance->m_myLooksPanelUI->m_styleDiaryPanel : nullptr;
    }
    // Opens the profile; the wall time until its first page is placed (the fixed clock steps
    // through the half-second pause before a page: 30 frames that do little).
    double Open() {
        const auto start = Clock::now();
        LevelLoader::LoadLevelAdditive(Strings::SCENE_PROFILE, "");
        harness.Step(2);
        // The null test has to stay first, as the other two dereference the panel. Loading alone
        // is not enough: the page counts as shown once four entries are in the list.
        while (!Diary() || Diary()->Loading() || Diary()->m_myLooksStylePrefabList.size() < 4) {
            harness.Step();
            // Gives up after ten seconds of wall time. The time is returned all the same, so the
            // caller must check the list to know whether the page came.
            if (Ms(Clock::now() - start) > 10000) break;
        }
        return Ms(Clock::now() - start);
    }
    void Close() {
        LevelLoader::UnloadAdditive(Strings::SCENE_PROFILE);
        harness.Step(2);
    }
};

void BM_ProfileOpenWith40Looks(benchmark::State& state) {
    Run run(false);
    run.SaveLooks(40);
    for (auto _ : state) {
        const double ms = run.Open();
        state.SetIterationTime(ms / 1000.0);
        // Catches both an Open that timed out with fewer than four entries and a first page of
        // another size, whose time would not be comparable.
        if (!Run::Diary() || Run::Diary()->m_myLooksStylePrefabList.size() != 4) {
            state.SkipWithError("the first page did not show");
            return;
        }
        // The reported time is the manual one set above; the pause keeps the closing out of the
        // CPU time.
        state.PauseTiming();
        run.Close();
        state.ResumeTiming();
    }
    state.SetLabel("includes 30 fixed-step frames of the page's half-second pause");
}
BENCHMARK(BM_ProfileOpenWith40Looks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Each iteration reports its single worst frame, not the time of the whole page. With worst frames
// of 9, 12 and 10 ms the benchmark's mean is 10.3 ms, while the counter slowest_frame_ms holds 12.
void BM_LooksPageSlowestFrame(benchmark::State& state) {
    Run run(true);
    if (!run.display) {
        state.SkipWithError("no headless display");
        return;
    }
    run.SaveLooks(40);
    run.Open();
    double slowest = 0;
    for (auto _ : state) {
        StylePanelBase* diary = Run::Diary();
        // Pages are appended to the list, so the end of this one is recognised by four entries
        // more than before the click.
        const size_t before = diary->m_myLooksStylePrefabList.size();
        diary->OnClickShowModeButton();
        double worst = 0;
        while (diary->Loading() || diary->m_myLooksStylePrefabList.size() < before + 4) {
            const auto f = Clock::now();
            run.harness.Step();
            worst = std::max(worst, Ms(Clock::now() - f));
        }
        const auto f = Clock::now();
        run.harness.Step();  // the first frame with the page on screen
        worst = std::max(worst, Ms(Clock::now() - f));
        slowest = std::max(slowest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["slowest_frame_ms"] = slowest;
}
// The count depends on the 40 looks: Open places 4 and eight iterations add 32, which makes 36. A
// ninth would use up the last 4; with a tenth the wait for four more entries would not end.
BENCHMARK(BM_LooksPageSlowestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_ClosetBatchOfTwelve(benchmark::State& state) {
    Run run(false);
    int bought = 0;
    for (auto c : {MyGame::Category::Dress, MyGame::Category::Top, MyGame::Category::Bottom, MyGame::Category::Shoes})
        for (const auto& info : GameDataManager::GetOutfitData(c).outfitLayerDatas) {
            // Leaves only the inner loop. The remaining categories are still entered, and each
            // stops at its first item.
            if (bought == 12) break;
            Table* t = ItemTables::GetTable(c, info.id);
            // Skips items with no table row or no local bundle, so fewer than twelve may be
            // bought. The check after the batch therefore compares with bought, not with 12.
            if (!t || !AssetBundleAPIBehaviour::IsBundleAvailableLocally(info.assetBundleName)) continue;
            // The unlock goes into the player state and into the table row in memory, so the two
            // agree.
            QLNPlayerState::SetItemUnlockedByCoin(info.id);
            t->lockState = kItemUnlocked;
            ++bought;
        }
    for (auto _ : state) {
        state.PauseTiming();
        run.Open();
        GameObject* toggle = run.harness.Find("Profile/Canvas/Tabs/MainBar/MyCloset_Toggle");
        if (toggle) toggle->GetComponent<Toggle>()->SetIsOn(true);
        auto* closet = ProfileScreen::Instance->m_myClosetsPanelUI;
        // One frame for the tab change to take effect. The loop after it runs untimed up to the
        // moment a batch is pending, and also ends if loading finishes without one.
        run.harness.Step();
        while (closet->Loading() && !closet->BatchPending()) run.harness.Step();
        state.ResumeTiming();
        const auto start = Clock::now();
        while (closet->BatchPending()) run.harness.Step();
        state.SetIterationTime(Ms(Clock::now() - start) / 1000.0);
        if (closet->Placed() != bought) {
            const std::string why =
                "the batch placed " + std::to_string(closet->Placed()) + " of " + std::to_string(bought);
            state.SkipWithError(why.c_str());
            return;
        }
        state.PauseTiming();
        run.Close();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(bought) + " thumbnails, one a frame");
}
BENCHMARK(BM_ClosetBatchOfTwelve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
