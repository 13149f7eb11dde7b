// The game killed (SIGKILL) at every file write of a change that spans several files, then
// started again on the same data folder: an item bought on the lock panel, an item unlocked
// by videos and a level's payout. After each restart the balances, the owned items and the
// saved look agree: the item owned and paid, or neither; a payout paid whole once, or not.
//
// Each run of the change happens in a child process forked from the booted game, with the
// atomic-write hook counting writes and killing the child just before the rename of write N
// (the same as a kill just after write N - 1). Each restart happens in a second child, so
// the test process itself never leaves the state before the change.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ResultsFixture.h"
#include "core/EventInfoFile.h"
#include "core/ItemTables.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "engine/Files.h"
#include "styling/LockedItemPanel.h"

namespace {

namespace fs = std::filesystem;
using MyGame::Category;
using MyGame::CurrencyType;
using MyGame::GameMode;

// What a player sees after a start: balances, totals, the two items' state, the look.
struct Seen {
    int coins = -1, diamonds = -1, coinsSpent = -1, earnedCoins = -1, totalScore = -1;
    bool boughtOwned = false, boughtInFile = false;
    int lookDress = 0;
    bool videoOwned = false, videoOwnedInProgression = false;
    int videoCount = -1, videoCountInProgression = -1;
};

constexpr const char* kBought = "dress_9";  // 2250 coins in the shipped price list
constexpr int kBoughtNumber = 9;
constexpr const char* kByVideo = "dress_12";
constexpr int kByVideoNumber = 12;
constexpr int kVideosNeeded = 2;

class KillAtEveryWrite : public ResultsFixture {
protected:
    fs::path Data() const { return engine::Paths::PersistentData(); }

    void Snapshot() {
        fs::remove_all(m_snapshot.Path());
        fs::copy(Data(), m_snapshot.Path(), fs::copy_options::recursive);
    }
    void RestoreSnapshot() {
        for (const auto& entry : fs::directory_iterator(Data())) fs::remove_all(entry.path());
        fs::copy(m_snapshot.Path(), Data(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Runs change in a child. killAt > 0: the child dies at that write's rename. Returns the
    // number of writes the change made (killAt == 0) or 0.
    int RunChange(const std::function<void()>& change, int killAt) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            static int writes = 0;
            static int target = 0;
            writes = 0;
            target = killAt;
            engine::SetAtomicWriteHookForTests([](const fs::path&) {
                if (++writes == target) ::kill(::getpid(), SIGKILL);
            });
            change();
            engine::SetAtomicWriteHookForTests(nullptr);
            std::fflush(nullptr);
            _exit(testing::Test::HasFailure() ? 255 : killAt == 0 ? std::min(writes, 250) : 0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        if (killAt > 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "no write " << killAt;
            return 0;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 255) << "the change failed (see above)";
        return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : 0;
    }

    // Starts the game again on the data folder (in a child) and reads what the player sees.
    Seen SeenAfterRestart() {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            // Nothing may be written between the stop and the load: that would be this process's
            // memory, not what the kill left.
            engine::SetAtomicWriteHookForTests([](const fs::path& temp) {
                std::fprintf(stderr, "written before the restart loaded: %s\n", temp.c_str());
                _exit(3);
            });
            Shutdown();
            Fresh();
            // A new process starts with none of the content model in memory.
            ItemTables::Unload();
            EventInfoFile::Unload();
            GameDataManager::Unload();
            engine::SetAtomicWriteHookForTests(nullptr);
            engine::Prefs::Load(Data() / "prefs.json");
            Boot();
            Seen s;
            s.coins = QLNPlayerState::CoinBalance();
            s.diamonds = QLNPlayerState::DiamondBalance();
            s.coinsSpent = QLNGameConstants::TotalCoinSpent();
            s.earnedCoins = QLNPlayerState::EarnedCoin();
            s.totalScore = QLNGameConstants::TotalScore();
            const Table* bought = ItemTables::GetTable(Category::Dress, kBought);
            s.boughtOwned = bought && bought->IsUnlocked();
            const auto file = engine::ReadFileBytes(Data() / "Dresses.json").value_or("");
            const auto saved = nlohmann::json::parse(file, nullptr, false);
            if (saved.is_object())
                for (const auto& [key, item] : saved.items())
                    if (item.value("Label", "") == kBought) s.boughtInFile = item.value("Status", "") == "unlocked";
            s.lookDress = EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 0).getDressIndex(Category::Dress);
            const Table* video = ItemTables::GetTable(Category::Dress, kByVideo);
            s.videoOwned = video && video->IsUnlocked();
            s.videoCount = video ? video->videoCount : -1;
            const ProgressionData* p =
                QLNPlayerState::tableProgression().GetData(Category::Dress, kByVideoNumber, true);
            s.videoOwnedInProgression = p && p->isUnlocked;
            s.videoCountInProgression = p ? p->totalVideo : 0;
            const bool sent = ::write(fds[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
            std::fflush(nullptr);
            _exit(sent && !testing::Test::HasFailure() ? 0 : 1);
        }
        ::close(fds[1]);
        Seen s;
        const ssize_t got = ::read(fds[0], &s, sizeof s);
        ::close(fds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restart failed (see above)";
        EXPECT_EQ(got, static_cast<ssize_t>(sizeof s));
        return s;
    }

    // Kills the change at each of its writes and restarts; check gets the state before the
    // change, the state after the whole change and the state one kill left.
    void AtEveryWrite(const std::function<void()>& change,
                      const std::function<void(const Seen& before, const Seen& after, const Seen& now)>& check) {
        Snapshot();
        const Seen before = SeenAfterRestart();
        RestoreSnapshot();
        const int writes = RunChange(change, 0);
        ASSERT_GT(writes, 1) << "the change writes several files";
        const Seen after = SeenAfterRestart();
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
            RestoreSnapshot();
            RunChange(change, n);
            check(before, after, SeenAfterRestart());
            if (HasFailure()) return;
        }
        RestoreSnapshot();
    }

    // The lock panel of the styling screen, opened on an item, in the running scene.
    LockedItemPanel& OpenPanel(const char* item, CurrencyType currency, int price) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        auto& panel = LockedItemPanel::Create(scene->CreateObject("LockCanvas"));
        harness.Step(1);
        panel.category = Category::Dress;
        panel.Open(LockedItemCategory(item, currency, price), "locked");
        return panel;
    }

    testing_support::TempDir m_snapshot;
};

TEST_F(KillAtEveryWrite, ABuyOnTheLockPanelIsOwnedAndPaidOrNeither) {
    const auto price = GameDataManager::GetItemCost(Category::Dress, kBought);
    ASSERT_TRUE(price && price->currencyType == CurrencyType::Coin);
    if (QLNPlayerState::CoinBalance() < price->currencyValue) {
        ASSERT_TRUE(Wallet::Credit(CurrencyType::Coin, price->currencyValue, WalletSource::Offer));
    }
    ASSERT_FALSE(ItemTables::GetTable(Category::Dress, kBought)->IsUnlocked());
    QLNPlayerState::Save();
    const int cost = price->currencyValue;
    AtEveryWrite(
        [&] {
            // Tried on, then bought: the look wears it from the try-on.
            EventInfoFile::GetEventInfo(EventCategory::StyleDiary, 0).SetCatValue(Category::Dress, kBoughtNumber);
            LockedItemPanel& panel = OpenPanel(kBought, CurrencyType::Coin, cost);
            ASSERT_TRUE(harness.Tap(panel.gameObject().Find("Panel/BuyNow")));
            ASSERT_EQ(panel.lastBuyResult, BuyResult::Bought);
        },
        [&](const Seen& before, const Seen& after, const Seen& now) {
            ASSERT_FALSE(before.boughtOwned);
            ASSERT_TRUE(after.boughtOwned);
            ASSERT_EQ(after.coins, before.coins - cost);
            EXPECT_EQ(now.coins, now.boughtOwned ? before.coins - cost : before.coins);
            EXPECT_EQ(now.coinsSpent, now.boughtOwned ? before.coinsSpent + cost : before.coinsSpent);
            EXPECT_EQ(now.boughtInFile, now.boughtOwned);  // the table file agrees once started
            if (now.lookDress == kBoughtNumber) {
                EXPECT_TRUE(now.boughtOwned) << "a saved look wears an unpaid item";
            }
        });
}

TEST_F(KillAtEveryWrite, AnUnlockByVideosIsOwnedOnlyWithItsVideosCounted) {
    ASSERT_FALSE(ItemTables::GetTable(Category::Dress, kByVideo)->IsUnlocked());
    AtEveryWrite(
        [&] {
            LockedItemPanel& panel = OpenPanel(kByVideo, CurrencyType::Coin, 3000);
            // Each rewarded video counts; the last one unlocks, then the panel treats it as owned.
            for (int v = 0; v < kVideosNeeded; ++v)
                ASSERT_TRUE(ItemTables::UpdateVideoCountInTable(Category::Dress, kByVideo, kVideosNeeded, false));
            panel.HandleUI();
        },
        [&](const Seen& before, const Seen& after, const Seen& now) {
            ASSERT_FALSE(before.videoOwned);
            ASSERT_TRUE(after.videoOwned);
            EXPECT_EQ(now.videoOwned, now.videoOwnedInProgression);
            EXPECT_EQ(now.videoCount, now.videoCountInProgression);
            if (now.videoOwned) {
                EXPECT_EQ(now.videoCount, kVideosNeeded);
            }
            EXPECT_EQ(now.coins, before.coins);
            EXPECT_EQ(now.diamonds, before.diamonds);
        });
}

TEST_F(KillAtEveryWrite, ALevelsPayoutIsPaidWholeOnceOrNotAtAll) {
    AtEveryWrite(
        [&] {
            Submit(GameMode::SinglePlayer, 0, 9.5f);
            Load(Strings::SCENE_SCORE_SCENE);
            harness.Step(900);  // the reveal to its end and its records
        },
        [&](const Seen& before, const Seen& after, const Seen& now) {
            ASSERT_GT(after.coins, before.coins);
            ASSERT_GT(after.diamonds, before.diamonds);
            const bool paid = now.coins != before.coins;
            const Seen& expected = paid ? after : before;
            EXPECT_EQ(now.coins, expected.coins);
            EXPECT_EQ(now.diamonds, expected.diamonds);
            EXPECT_EQ(now.earnedCoins, expected.earnedCoins);
            EXPECT_EQ(now.totalScore, expected.totalScore) << "the level's records go with its payout";
        });
}

}  // namespace
