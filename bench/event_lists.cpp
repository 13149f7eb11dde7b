// The style diary's costs: one frame while the list coasts after a fling (logic and the
// software renderer's drawing of a 540 x 960 frame) and binding a new window of ten rows,
// alone and with the frame that first shows it.
// Times are CPU time of the main thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "QuietBenchmarkMain.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/ScrollView.h"
#include "events/EventListScenes.h"
#include "events/OfflineEventsListsManager.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/TextLocalization.h"
#include "bench/ShippedAssets.h"

namespace {

// Opens the diary over the shipped content and owns what it runs on. Members are destroyed in
// reverse order, so the harness, declared first, outlives the drawing that refers to it and both
// data objects. Each benchmark makes its own fixture and calls Open once before timing.
struct DiaryFixture {
    engine::Harness harness{{.tempDataDir = true, .drawEveryFrame = true}};
    engine::HarnessDraw draw{harness, 540, 960};
    std::unique_ptr<DataObjectHolder> holder;
    std::unique_ptr<GameDatas> datas;

    // Returns null when the data holder fails to wake or when no list manager exists after the
    // frames below; callers must check before using the list. The data is set up before the scene
    // is loaded, since the scene is built over it.
    OfflineEventsListsManager* Open() {
        engine::Paths::SetContent(ShippedAssets());
        DataObjectHolder::ResetForTests();
        holder = std::make_unique<DataObjectHolder>();
        if (!holder->Awake()) return nullptr;
        holder->Start();
        datas = std::make_unique<GameDatas>();
        // The object is made directly, not added to a game object, so the shared pointer is set by
        // hand here and cleared by hand in the destructor.
        GameDatas::instance = datas.get();
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        GameDataManager::Init();
        QLNPlayerState::IsFirstStyleDiary(false);
        // Keep this above 170, the window end at which the two binding benchmarks go back to the
        // start.
        QLNGameConstants::LevelsPlayed(174);
        engine::SceneManager::Register("Services", [](engine::Scene& s) {
            for (const char* name : {"UpdateManager", "LevelLoader"}) {
                auto& go = s.CreateObject(name);
                // Marked to survive scene loads, because the diary scene is loaded after this one.
                engine::GameObject::DontDestroyOnLoad(&go);
                // The conversion to std::string compares the text; comparing the two char pointers
                // would compare addresses.
                if (std::string(name) == "UpdateManager") go.AddComponent<UpdateManager>();
                else go.AddComponent<LevelLoader>();
            }
        });
        engine::SceneManager::LoadSceneNow("Services");
        engine::SceneManager::Register(Strings::SCENE_OFFLINE_EVENTS_LISTS, BuildOfflineEventsListsScene);
        LevelLoader::LoadLevel(Strings::SCENE_OFFLINE_EVENTS_LISTS, Strings::SCENE_MAIN_MENU);
        harness.Step(3);
        return OfflineEventsListsManager::instance;
    }
    ~DiaryFixture() {
        // The app shuts down first, while the data its objects may use still exists. The shared
        // pointer is then cleared before the member it points to is destroyed, so it never
        // dangles.
        harness.App().Shutdown();
        GameDatas::instance = nullptr;
        holder.reset();
        DataObjectHolder::ResetForTests();
        EventInfoFile::Unload();
    }
};

void BM_DiaryFrameDuringFling(benchmark::State& state) {
    DiaryFixture f;
    OfflineEventsListsManager* list = f.Open();
    if (!list) {
        state.SkipWithError("the style diary did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Looks at speed in either direction: at 499 or -499 the list is flung again, at 500 it is
        // left to coast. Without this the list would come to rest and later iterations would time
        // a still screen. The restart puts it 60 rows of 710 down, at offset 42,600.
        if (std::abs(list->scrollView->Velocity().y) < 500) {
            // A fresh fling from the middle of the list, moving on towards later levels.
            list->SetScrollOffsetY(60 * 710);
            list->scrollView->SetVelocity({0, 6000});
        }
        state.ResumeTiming();
        f.harness.Step();
    }
}
BENCHMARK(BM_DiaryFrameDuringFling)->Unit(benchmark::kMillisecond);

void BM_BindNextWindow(benchmark::State& state) {
    DiaryFixture f;
    OfflineEventsListsManager* list = f.Open();
    if (!list) {
        state.SkipWithError("the style diary did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the window back to 0 and 5 once its end reaches 170, so the loop can run for any
        // number of iterations. Only the two bounds change here; rows are bound by the timed call.
        if (list->endVal >= 170) {
            list->startVal = 0;
            list->endVal = 5;
        }
        state.ResumeTiming();
        list->LoadEventDetails(1);
    }
}
BENCHMARK(BM_BindNextWindow)->Unit(benchmark::kMillisecond);

// The same, then the frame that first shows the new window (its texts laid out and drawn).
void BM_BindNextWindowAndShowIt(benchmark::State& state) {
    DiaryFixture f;
    OfflineEventsListsManager* list = f.Open();
    if (!list) {
        state.SkipWithError("the style diary did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (list->endVal >= 170) {
            list->startVal = 0;
            list->endVal = 5;
        }
        // Scrolls, untimed, to the place of the row numbered endVal, at 710 units a row: an end of
        // 5 gives 3,550. The bounds must be settled first, as the offset is taken from them.
        list->SetScrollOffsetY(static_cast<float>(list->endVal) * 710);
        state.ResumeTiming();
        list->LoadEventDetails(1);
        // Timed together with the binding, so the result less that of BM_BindNextWindow is roughly
        // the cost of the first frame.
        f.harness.Step();
    }
}
BENCHMARK(BM_BindNextWindowAndShowIt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
