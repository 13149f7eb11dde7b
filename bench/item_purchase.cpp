// An item bought on the styling screen's lock panel, from the tap on its buy button to every
// file it changes flushed to disk: the player state (coins taken, item owned), the saved
// look wearing it and its item table. The data layer is started as the game starts it, on
// the shipped content, in a data folder under $BENCH_DATA_ROOT (default /tmp; /dev/shm
// leaves the disk's flush out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/QuietBenchmarkMain.h"
#include "bench/ShippedAssets.h"
#include "core/DataObjectHolder.h"
#include "core/EventInfoFile.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/ItemTables.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "styling/LockedItemPanel.h"

namespace {

using MyGame::Category;
using MyGame::CurrencyType;

constexpr const char* kItem = "dress_9";
constexpr int kItemNumber = 9;

std::filesystem::path FreshDataFolder() {
    const char* root = std::getenv("BENCH_DATA_ROOT");
    std::string templ = std::string(root ? root : "/tmp") + "/bench-purchase-XXXXXX";
    return ::mkdtemp(templ.data());
}

// The item locked again and its price back in the wallet, so the next tap buys it anew.
void Rearm(int price) {
    if (Table* record = ItemTables::GetTable(Category::Dress, kItem)) record->lockState = kItemLocked;
    if (ProgressionData* p = QLNPlayerState::tableProgression().GetData(Category::Dress, kItemNumber, true))
        p->isUnlocked = false;
    std::erase(DataObjectHolder::instance->PlayerStateScriptObj.itemsUnlocked, std::string(kItem));
    Wallet::Credit(CurrencyType::Coin, price, WalletSource::Offer);
    EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 0).SetCatValue(Category::Dress, -1);
    QLNPlayerState::Save();
}

void BM_ItemPurchaseTapToDurable(benchmark::State& state) {
    engine::Harness harness;
    const std::filesystem::path dir = FreshDataFolder();
    engine::Paths::Init(dir / "data");
    engine::Paths::SetState(dir / "state");
    engine::Paths::SetContent(ShippedAssets());
    engine::Prefs::Load(dir / "data" / "prefs.json");
    engine::SceneManager::Register("Root", [](engine::Scene&) {});
    engine::Scene* scene = engine::SceneManager::LoadSceneNow("Root");
    scene->CreateObject("GameDatas").AddComponent<GameDatas>();
    harness.Step();
    ItemTables::ParseItemJsons();
    QLNPlayerState::Save();  // every file written once, as the first save of a run does

    const auto price = GameDataManager::GetItemCost(Category::Dress, kItem);
    if (!price || price->currencyType != CurrencyType::Coin) {
        state.SkipWithError("the shipped price list has no coin price for the item");
        return;
    }
    LockedItemPanel& panel = LockedItemPanel::Create(scene->CreateObject("Canvas"));
    harness.Step();
    panel.category = Category::Dress;
    engine::GameObject* buy = panel.gameObject().Find("Panel/BuyNow");
    int writes = 0;
    int purchases = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        Rearm(price->currencyValue);
        panel.Open(LockedItemCategory(kItem, CurrencyType::Coin, price->currencyValue), "locked");
        engine::SetAtomicWriteHookForTests([&writes](const std::filesystem::path&) { ++writes; });
        state.ResumeTiming();

        // Tried on, then bought.
        EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 0).SetCatValue(Category::Dress, kItemNumber);
        ok = ok && harness.Tap(buy) && panel.lastBuyResult == BuyResult::Bought;

        state.PauseTiming();
        engine::SetAtomicWriteHookForTests(nullptr);
        ++purchases;
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("a tap did not buy the item");
    state.counters["files_written"] = purchases ? static_cast<double>(writes) / purchases : 0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ItemPurchaseTapToDurable)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) { return RunQuietBenchmarks(argc, argv); }
