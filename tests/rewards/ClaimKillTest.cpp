// A daily-reward collect and both gift-box claims, the game killed (SIGKILL) at each of their
// file writes and started again on the same data folder: the reward is paid and its claim
// taken, or neither; never paid twice, never taken without its pay.
//
// The change runs in a child forked from the booted game, the atomic-write hook killing it
// just before the rename of write N; each restart runs in a second child.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "economy/RewardScenes.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "RewardsFixture.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardInterface.h"
#include "support/FakeAdClient.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using C = QLNGameConstants;
using M = DailyRewardsManager;

// What a start shows: the balances and whether the claim can be taken again.
struct Seen {
    int coins = -1, diamonds = -1;
    bool claimOffered = false;
};

class ClaimKill : public RewardsFixture {
public:
    FakeAdClient ads;
    int hubToken = 0;
    testing_support::TempDir snapshot;

    void BeforeFirstBoot() override {
        RewardsFixture::BeforeFirstBoot();
        ads.videoReady = true;
    }
    void AfterLastShutdown() override {
        RewardsFixture::AfterLastShutdown();
        QLNAdHelper::ResetState();
    }
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_DAILY_REWARDS, BuildDailyRewardScene);
        engine::SceneManager::Register(Strings::SCENE_REWARDS, BuildRewardsScene);
        for (const char* name : {Strings::SCENE_STORE, Strings::SCENE_NO_INTERNET, Strings::SCENE_POPUP})
            engine::SceneManager::Register(name, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    }
    void AddServices(const Keep& keep) override {
        keep("RewardSystem").AddComponent<RewardSystem>().useWorldClockApi = false;
    }
    fs::path Data() const { return engine::Paths::PersistentData(); }

    // The chain's manager over the hub; it opens the popup by itself when a set is due.
    void LaunchDailyReward() {
        ScreenPresence::Set(ScreenClass::MainMenuScript, &hubToken, {});
        M::IsNewUser(1);
        EXPECT_TRUE(RemoteConfigManager::ActivateForTests("{}"));
        engine::SceneManager::GetSceneByName("Services")->CreateObject("DailyRewardsManager").AddComponent<M>();
        Step(3);
    }

    void Snap() {
        fs::remove_all(snapshot.Path());
        fs::copy(Data(), snapshot.Path(), fs::copy_options::recursive);
    }
    void Restore() {
        for (const auto& entry : fs::directory_iterator(Data())) fs::remove_all(entry.path());
        fs::copy(snapshot.Path(), Data(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Runs change in a child; killAt > 0 kills it at that write. The writes made (killAt 0).
    int RunChange(const std::function<void()>& change, int killAt) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            static int writes = 0, target = 0;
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

    // Starts again on the data folder in a child; offered tells whether the claim is there.
    Seen SeenAfterRestart(const std::function<bool(ClaimKill&)>& offered) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(fds[0]);
            Shutdown();
            Fresh();
            engine::Prefs::Load(Data() / "prefs.json");
            Boot();
            Seen s;
            s.coins = QLNPlayerState::CoinBalance();
            s.diamonds = QLNPlayerState::DiamondBalance();
            s.claimOffered = offered(*this);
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

    // Kills change at each of its writes; after each restart the pay and the claim agree.
    void AtEveryWrite(const std::function<void()>& change, const std::function<bool(ClaimKill&)>& offered) {
        QLNPlayerState::Save();
        engine::Prefs::Save();
        Snap();
        const Seen before = SeenAfterRestart(offered);
        ASSERT_TRUE(before.claimOffered);
        Restore();
        const int writes = RunChange(change, 0);
        ASSERT_GT(writes, 1);
        const Seen after = SeenAfterRestart(offered);
        ASSERT_FALSE(after.claimOffered);
        ASSERT_TRUE(after.coins != before.coins || after.diamonds != before.diamonds) << "the claim pays";
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
            Restore();
            RunChange(change, n);
            const Seen now = SeenAfterRestart(offered);
            const bool paid = now.coins == after.coins && now.diamonds == after.diamonds;
            const bool unpaid = now.coins == before.coins && now.diamonds == before.diamonds;
            EXPECT_TRUE(paid || unpaid) << now.coins << " coins, " << now.diamonds << " diamonds";
            EXPECT_EQ(now.claimOffered, unpaid)
                << (unpaid ? "lost: paid nothing, claim taken" : "paid and the claim offered again");
            if (HasFailure()) return;
        }
        Restore();
    }
    const std::string kGift = "Rewards/Canvas/";
};

TEST_F(ClaimKill, ADailyCollectIsPaidAndTakenOrNeither) {
    AtEveryWrite(
        [this] {
            LaunchDailyReward();
            ASSERT_TRUE(IsOpen(Strings::SCENE_DAILY_REWARDS));
            StepSeconds(1.5f);
        },
        [](ClaimKill& t) {
            // Due again (the popup itself may wait for the hub's button: it was shown).
            t.LaunchDailyReward();
            return M::IsRewardAvailable;
        });
}

struct BoxCase {
    const char* name;
    const char* button;
};

class GiftBoxKill : public ClaimKill, public testing::WithParamInterface<BoxCase> {};

TEST_P(GiftBoxKill, AGiftBoxClaimIsPaidAndTakenOrNeither) {
    const std::string button = kGift + GetParam().button;
    AtEveryWrite(
        [&] {
            LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
            Step(3);
            ASSERT_TRUE(harness.Tap(button));
            Step(2);
        },
        [](ClaimKill& t) {
            t.Step(3);
            return RewardSystem::GiftAvailable();
        });
}

INSTANTIATE_TEST_SUITE_P(Boxes, GiftBoxKill,
                         testing::Values(BoxCase{"Free", "RewardScreenPanel/BoxesPanel/FreeBox/Button"},
                                         BoxCase{"Vip", "RewardScreenPanel/BoxesPanel/VipBox/Button"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
