// Save and reload of both record files with every field filled (a late-game player).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/DataObjectHolder.h"
#include "core/Wallet.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "shell/InstallServices.h"

namespace {

// progressItems: items with video progress in each category.
void FillLateGamePlayer(DataObjectHolder& holder, int progressItems) {
    // Works on the holder's own record, not a copy. The lists are appended to, so a second call on
    // the same holder would double them; each benchmark fills its holder once.
    PlayerStateScriptObj& p = holder.PlayerStateScriptObj;
    p.CoinBalance = 123456;
    p.DiamondBalance = 789;
    p.LevelsPlayed = 175;
    p.GooglePlayerName = "Player One";
    p.GooglePlayerAvatarUrl = "https://example.invalid/avatar/1234567890.png";
    for (int i = 0; i < 175; ++i) p.levelsStarted.push_back(i);
    // Every third entry is true (0, 3, 6 up to 174), which makes 59 of the 175.
    for (int i = 0; i < 175; ++i) p.bonusStates.push_back(i % 3 == 0);
    for (int i = 0; i < 242; ++i) p.itemsUnlocked.push_back("dress_" + std::to_string(i));
    for (int i = 0; i < 20; ++i) {
        p.WorkGlobalAchievemntList.push_back({"workglobal", "Work event " + std::to_string(i)});
        p.WeddingTenAchievemntList.push_back({"wedding", "Wedding event " + std::to_string(i)});
    }
    // The number of progress entries is kCategoryCount times progressItems. With 3, each category
    // gets items 0, 1 and 2.
    for (int c = 0; c < MyGame::kCategoryCount; ++c)
        for (int item = 0; item < progressItems; ++item)
            p.tableProgression.AddOrUpdateVideoCount(static_cast<MyGame::Category>(c), item, 3, 2, 1);
    p.lastPlayedData = {42, GameMode::SpecialEvents, "Spring"};
    for (int e = 0; e < 5; ++e) {
        SpecialEventProgression event;
        event.eventID = e;
        // The value is far beyond 32 bits, hence the LL suffix. Adding e gives each event its own
        // end time.
        event.eventEndTime = 1'767'000'000'000LL + e;
        event.currentStars = {1.5f, 2.5f, 3.0f, 0.5f};
        event.rewardsClaimed = {1, 2, 3};
        event.dressesUnlocked = {"dress_1", "dress_2"};
        p.specialEventSetProgression.eventSetsProgression.push_back(event);
    }
    p.totalRevenueLTV = 12.3456f;
    // The only field filled in the game data record; its 2000 characters give that file some bulk
    // too.
    holder.GameDataScriptObj.EndScreenAlsoPlay = std::string(2000, 'a');
}

// A fresh data folder under $BENCH_DATA_ROOT (e.g. /dev/shm to leave the disk's flush out).
std::filesystem::path FreshDataFolder(const char* prefix) {
    const char* root = std::getenv("BENCH_DATA_ROOT");
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
    // writable string, not a literal.
    std::string templ = std::string(root ? root : "/tmp") + "/" + prefix + "-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(templ.data());
    // Points the process-wide paths into the new folder, so this must run before a holder is
    // initialised or saved. The parent folder is returned, and removing it clears both data and
    // state.
    engine::Paths::Init(dir / "data");
    engine::Paths::SetState(dir / "state");
    return dir;
}

void BM_SaveAndReloadBothRecords(benchmark::State& state) {
    const std::filesystem::path dir = FreshDataFolder("bench-player-state");
    DataObjectHolder holder;
    holder.Awake();
    holder.Init();
    // Filling comes after Init, so nothing Init sets up can replace the filled values. The
    // argument is the number of progress items per category, 3 or 40.
    FillLateGamePlayer(holder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each round writes both records and then reads them back into the same holder, so what
        // was loaded is what the next round saves.
        holder.SaveSOs();
        holder.LoadPlayerState();
        holder.LoadGameData();
        benchmark::DoNotOptimize(holder.PlayerStateScriptObj.CoinBalance);
    }
    // The size has to be read before the folder is removed. It shows how much the player file
    // grows between the two arguments.
    state.counters["player_bytes"] =
        static_cast<double>(std::filesystem::file_size(dir / "data" / DataObjectHolder::kPlayerStateFile));
    std::filesystem::remove_all(dir);
}
// 3 progress items a category is a typical late game; 40 is every item of every category.
BENCHMARK(BM_SaveAndReloadBothRecords)->Arg(3)->Arg(40)->Unit(benchmark::kMicrosecond);

// One wallet credit of a late-game player: the balance, its totals and the player-state save.
void BM_WalletCreditWithSave(benchmark::State& state) {
    const std::filesystem::path dir = FreshDataFolder("bench-wallet");
    DataObjectHolder holder;
    holder.Awake();
    holder.Init();
    FillLateGamePlayer(holder, 3);
    // Nothing takes the coins back between iterations, so the credits add up over the run.
    for (auto _ : state) benchmark::DoNotOptimize(Wallet::Credit(CurrencyType::Coin, 25, WalletSource::Result));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WalletCreditWithSave)->Unit(benchmark::kMicrosecond);

// The same without touching the disk: JSON text of both records and overlay from it.
void BM_RecordJsonRoundTrip(benchmark::State& state) {
    // Neither Awake nor Init is called and no folder is made, since only the in-memory records are
    // used.
    DataObjectHolder holder;
    FillLateGamePlayer(holder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Both texts are produced before either is read back, and each is laid over the record it
        // came from.
        const std::string player = holder.PlayerStateScriptObj.ToJsonText();
        const std::string game = holder.GameDataScriptObj.ToJsonText();
        holder.PlayerStateScriptObj.LoadFromJsonText(player);
        holder.GameDataScriptObj.LoadFromJsonText(game);
    }
}
BENCHMARK(BM_RecordJsonRoundTrip)->Arg(3)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

// The services are installed before any benchmark can touch the data layer. Initialize takes the
// library's own flags out of argv; whatever is left is reported as unrecognised and ends the
// program with code 1 before anything is measured.
int main(int argc, char** argv) {
    InstallServices();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
