// Opening the event-set screen ("SpecialEvents") with the shipped sample set taken in:
// building the scene with a card per event, and the frame that first shows it (the cards'
// texts laid out and a 540 x 960 frame drawn by the software renderer).
// Times are CPU time of the main thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "QuietBenchmarkMain.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/SpecialEventHandler.h"
#include "events/SpecialEventScreens.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "ui/UpdateManager.h"
#include "ui/TextLocalization.h"
#include "bench/ShippedAssets.h"

namespace {

// Member order matters: draw is built on harness, so harness comes first and is destroyed last.
// The destructor body runs before any member goes, while datas, draw and harness are still alive.
struct SetFixture {
    // With drawEveryFrame on, each Step also draws, which is how drawing gets into the timed
    // steps.
    engine::Harness harness{{.tempDataDir = true, .drawEveryFrame = true}};
    engine::HarnessDraw draw{harness, 540, 960};
    std::unique_ptr<DataObjectHolder> holder;
    std::unique_ptr<GameDatas> datas;
    // Not owned: the component belongs to an object in the persistent scene.
    SpecialEventHandler* handler = nullptr;

    // Call once, before using the rest of the fixture. It returns false as soon as a stage fails;
    // the destructor still runs then and clears up what was set.
    bool Ready() {
        engine::Paths::SetContent(ShippedAssets());
        engine::Paths::SetBundles({});
        DataObjectHolder::ResetForTests();
        holder = std::make_unique<DataObjectHolder>();
        if (!holder->Awake()) return false;
        holder->Start();
        datas = std::make_unique<GameDatas>();
        GameDatas::instance = datas.get();
        TextLocalization::ResetForTests();
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        GameDataManager::Init();
        engine::SceneManager::Register("Services", [](engine::Scene& s) {
            for (const char* name : {"UpdateManager", "LevelLoader"}) {
                auto& go = s.CreateObject(name);
                // LevelLoader is needed after "Services" has been left, since the benchmark
                // changes scene through it; both objects are therefore kept across scene loads.
                engine::GameObject::DontDestroyOnLoad(&go);
                if (std::string(name) == "UpdateManager") go.AddComponent<UpdateManager>();
                else go.AddComponent<LevelLoader>();
            }
        });
        engine::SceneManager::LoadSceneNow("Services");
        handler = &engine::SceneManager::PersistentScene()
                       .CreateObject("SpecialEventHandler")
                       .AddComponent<SpecialEventHandler>();
        harness.Step();
        // With exceptions turned off, malformed text gives a discarded value, and a file that
        // cannot be read becomes an empty object without the key. The next check turns both into a
        // false return.
        const auto remote = nlohmann::json::parse(
            engine::ReadFileBytes(ShippedAssets() / "server" / "remote_config.json").value_or("{}"), nullptr, false);
        if (remote.is_discarded() || !remote.contains(SpecialEventHandler::REMOTE_KEY)) return false;
        handler->initSpecialEvent(remote[SpecialEventHandler::REMOTE_KEY].get<std::string>());
        // Steps until the set is available, for at most 200 steps. Running out is not an error
        // here; the return below tests again and reports it.
        for (int i = 0; i < 200 && !handler->isSpecialEventAvailable(); ++i) harness.Step();
        engine::SceneManager::Register(Strings::SCENE_SPECIAL_EVENTS, BuildSpecialEventsScene);
        return handler->isSpecialEventAvailable();
    }
    ~SetFixture() {
        // The app shuts down first, while the game data and the holder still exist. The static
        // pointer is cleared before datas itself is freed as a member, so it never dangles.
        harness.App().Shutdown();
        GameDatas::instance = nullptr;
        holder.reset();
        DataObjectHolder::ResetForTests();
        EventInfoFile::Unload();
    }
};

// From the load request to the first frame showing the cards.
void BM_OpenEventSetScreen(benchmark::State& state) {
    // Set up before the loop, so loading the set and the services is not timed.
    SetFixture f;
    if (!f.Ready()) {
        state.SkipWithError("the sample set did not load");
        return;
    }
    for (auto _ : state) {
        LevelLoader::LoadLevel(Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_MAIN_MENU);
        // Both steps are timed, along with the load request before them.
        f.harness.Step(2);
        // The count is tied to the shipped sample set: with any number of events other than two,
        // the benchmark stops with this error instead of reporting a time.
        if (!SpecialEventsListUIHandler::instance || SpecialEventsListUIHandler::instance->eventsList.size() != 2) {
            state.SkipWithError("the event-set screen did not show its cards");
            return;
        }
    }
}
BENCHMARK(BM_OpenEventSetScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
