// The store: opening it (every section built, its first frame run headless) and a completed
// purchase from the store's outcome to the credit saved and the receipt acknowledged (the
// local store's receipts file written). The data layer is started as the game starts it, on
// the shipped content, in a data folder under $BENCH_DATA_ROOT (default /tmp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "bench/ShippedAssets.h"
#include "core/GameDatas.h"
#include "core/NetworkStatus.h"
#include "core/QLNPlayerState.h"
#include "economy/IAPManager.h"
#include "economy/StoreScene.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "platform/LocalStore.h"
#include "ui/TextLocalization.h"

namespace {

// mkdtemp overwrites the six X's in place and creates the directory, so each call gives a new,
// empty folder: with BENCH_DATA_ROOT=/mnt/x, something like /mnt/x/bench-store-a1B2c3. The
// returned pointer is into templ, and the path copies it before templ goes away.
std::filesystem::path FreshDataFolder() {
    const char* root = std::getenv("BENCH_DATA_ROOT");
    std::string templ = std::string(root ? root : "/tmp") + "/bench-store-XXXXXX";
    return ::mkdtemp(templ.data());
}

struct Run {
    engine::Harness harness;
    std::filesystem::path dir = FreshDataFolder();
    std::unique_ptr<platform::LocalStore> store;
    engine::Scene* root = nullptr;

    Run() {
        engine::Paths::Init(dir / "data");
        engine::Paths::SetState(dir / "state");
        engine::Paths::SetContent(ShippedAssets());
        engine::Prefs::Load(dir / "data" / "prefs.json");
        TextLocalization::Init();
        TextLocalization::SelectLanguage("English");
        platform::LocalStoreOptions o;
        o.mode = platform::StoreMode::Approve;
        // With no delay to wait out, the Tick(0) in the purchase benchmark can deliver the outcome
        // without any time passing.
        o.resolveSeconds = 0;
        o.productsFile = ShippedAssets() / "Store/store_products.json";
        o.receiptsFile = dir / "data" / "Store/receipts.json";
        store = std::make_unique<platform::LocalStore>(o);
        // A raw pointer is handed over, while Run keeps ownership. It is set before the IAPManager
        // component is added below.
        IAPManager::UseStore(store.get());
        engine::SceneManager::Register("Root", [](engine::Scene&) {});
        engine::SceneManager::Register("Store", BuildStoreScene);
        root = engine::SceneManager::LoadSceneNow("Root");
        auto& datas = root->CreateObject("GameDatas");
        engine::GameObject::DontDestroyOnLoad(&datas);
        datas.AddComponent<GameDatas>();
        auto& iap = root->CreateObject("IAPManager");
        iap.AddComponent<IAPManager>();
        harness.Step(3);
    }
    // The body runs before the members are destroyed, so the manager's pointer is cleared while
    // the store still exists.
    ~Run() { IAPManager::UseStore(nullptr); }
};

void BM_StoreOpen(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        // Additive keeps Root loaded beside the store, so one Run serves every iteration.
        engine::SceneManager::LoadScene("Store", engine::LoadSceneMode::Additive);
        run.harness.Step();  // built, started, its first frame
        // Instance is tested first because the pack count is read through it. A store with zero
        // packs also ends the run, as its time would say nothing about a filled one.
        if (!StoreScene::Instance || StoreScene::Instance->m_coinPackCount == 0) {
            state.SkipWithError("the store did not open with its packs");
            return;
        }
        // Closing is left out of the time, but has to happen so that the next iteration builds the
        // scene again.
        state.PauseTiming();
        engine::SceneManager::UnloadScene("Store", true);
        run.harness.Step();
        state.ResumeTiming();
    }
}
// With no fixed iteration count the library may call the function several times while it settles
// on one, each call with its own Run and data folder.
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond);

void BM_PurchaseCreditedSavedAcknowledged(benchmark::State& state) {
    Run run;
    // The override outlasts this Run, so it is lifted again after the loop.
    NetworkStatus::SetOverrideForTests(NetworkStatus::ReachableViaLocalAreaNetwork);
    const std::string sku = "com.quilloran.pmk.coinpack4";
    int credited = 0, expected = 0;
    std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseBuilder(sku)
            .Rewards({{CurrencyType::Coin, 100}})
            .OnSuccess([&credited](bool) { ++credited; })
            .OnFailure([&failure](std::string e) { failure = std::move(e); })
            .Start();
        state.ResumeTiming();
        // The store's outcome: its receipt kept, then credited, saved and acknowledged.
        run.store->Tick(0);
        // Exactly one success per iteration: after the third, credited must be 3, so a missing or
        // a repeated callback stops the run.
        if (credited != ++expected) {
            const std::string why = "the purchase was not credited: " + failure;
            state.SkipWithError(why.c_str());
            return;
        }
    }
    NetworkStatus::SetOverrideForTests(std::nullopt);
    // The coins are the whole balance, not only what these purchases added.
    state.SetLabel("purchases " + std::to_string(credited) + ", coins " +
                   std::to_string(QLNPlayerState::CoinBalance()));
}
BENCHMARK(BM_PurchaseCreditedSavedAcknowledged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
