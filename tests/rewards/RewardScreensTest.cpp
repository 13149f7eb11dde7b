// The daily-reward popup and the gift box on their real scenes, on a fixed clock: what each
// collect, claim and doubling credits, and that a back key or a close loses nothing and pays
// nothing twice.
#include <gtest/gtest.h>

#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "economy/RewardScenes.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "RewardsFixture.h"
#include "rewards/DailyRewardsScene.h"
#include "rewards/RewardInterface.h"
#include "support/FakeAdClient.h"

namespace {

using C = QLNGameConstants;
using M = DailyRewardsManager;

// Here the popup and the gift box really load, so the tests read labels, tap buttons and compare
// them with the stored balances.
class RewardScreens : public RewardsFixture {
public:
    FakeAdClient ads;
    int hubToken = 0;

    void BeforeFirstBoot() override {
        RewardsFixture::BeforeFirstBoot();
        // The doubling, the VIP box and the early unlock each go through a video, so one is ready
        // from the first boot on.
        ads.videoReady = true;
    }
    void AfterLastShutdown() override {
        RewardsFixture::AfterLastShutdown();
        // The ad helper's state is static and would otherwise reach the next test; it is reset
        // only once the game using it is down.
        QLNAdHelper::ResetState();
    }
    void RegisterScenes() override {
        engine::SceneManager::Register(Strings::SCENE_DAILY_REWARDS, BuildDailyRewardScene);
        engine::SceneManager::Register(Strings::SCENE_REWARDS, BuildRewardsScene);
        // These scenes may be asked for but are not under test, so a bare canvas is enough for
        // them to load.
        for (const char* name : {Strings::SCENE_STORE, Strings::SCENE_NO_INTERNET, Strings::SCENE_POPUP})
            engine::SceneManager::Register(name, [](engine::Scene& s) { s.CreateObject("Canvas"); });
    }
    void AddServices(const Keep& keep) override {
        // Keeps the reward time on the test's own clock instead of a network answer.
        keep("RewardSystem").AddComponent<RewardSystem>().useWorldClockApi = false;
    }
    // Reads the stored balance, not the header label, which lags behind while the count runs.
    static int Coins() { return QLNPlayerState::CoinBalance(); }
    static int Diamonds() { return QLNPlayerState::DiamondBalance(); }

    // The chain's manager on a second launch, over the hub: it opens the popup by itself.
    M& OpenDailyReward() {
        // Presence, user flag and remote document all come before the manager, because its first
        // frames decide on the opening from them.
        ScreenPresence::Set(ScreenClass::MainMenuScript, &hubToken, {});
        M::IsNewUser(1);
        EXPECT_TRUE(RemoteConfigManager::ActivateForTests("{}"));
        auto* scene = engine::SceneManager::GetSceneByName("Services");
        M& m = scene->CreateObject("DailyRewardsManager").AddComponent<M>();
        Step(3);
        EXPECT_TRUE(IsOpen(Strings::SCENE_DAILY_REWARDS));
        return m;
    }
    const std::string kDaily = "DailyReward/Canvas/Panel/";
    const std::string kGift = "Rewards/Canvas/";
};

TEST_F(RewardScreens, ACollectCreditsTheFirstRewardOnceAndCountsTheHeaderUp) {
    // Balances are compared as differences from here, so the tests do not depend on what a new
    // player starts with.
    const int coins = Coins(), diamonds = Diamonds();
    M& m = OpenDailyReward();
    ASSERT_NE(DailyRewardsScene::Instance, nullptr);
    auto& scene = *DailyRewardsScene::Instance;
    ASSERT_EQ(scene.claimRewardCurrencyPrefabList.size(), 2u);
    EXPECT_EQ(TextOf(kDaily + "CollectPanel/ClaimList/Reward0/Value"), "100");
    EXPECT_EQ(TextOf(kDaily + "CollectPanel/ClaimList/Reward1/Value"), "5");
    // The doubling panel shows the doubled totals, 2 x 100 and 2 x 5, not the extra amount a video
    // adds.
    EXPECT_EQ(TextOf(kDaily + "DoublePanel/DoubleList/Reward0/Value"), "200");
    EXPECT_EQ(TextOf(kDaily + "DoublePanel/DoubleList/Reward1/Value"), "10");
    // Nothing is tapped: the popup collects by itself after about a second. This stops just after
    // the run has started, before the flies land.
    StepSeconds(1.05f);
    // Credited, saved and reported when the run starts, before anything lands.
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_EQ(m.m_rewardCollection.ClaimTimeStamp, nowMs);
    EXPECT_FALSE(scene.closeButton->interactable) << "closed only once the flies have landed";
    // The label still trails the balance at this point, which shows that the credit does not wait
    // for the animation.
    EXPECT_NE(TextOf("DailyReward/Canvas/CurrencyHeader/Coins/Amount"), std::to_string(coins + 100));
    StepSeconds(4.0f);
    EXPECT_TRUE(scene.closeButton->interactable);
    EXPECT_EQ(TextOf("DailyReward/Canvas/CurrencyHeader/Coins/Amount"), std::to_string(coins + 100));
    EXPECT_EQ(TextOf("DailyReward/Canvas/CurrencyHeader/Diamonds/Amount"), std::to_string(diamonds + 5));
    EXPECT_EQ(Coins(), coins + 100) << "the flies only show it";
    // The doubling: one more credit per granted video, never a third.
    ASSERT_TRUE(harness.Tap(kDaily + "DoublePanel/DoubleButton"));
    Step(2);
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"rv_daily_reward_video"});
    // The video adds the single amount once more: 100 + 100 coins and 5 + 5 diamonds over the
    // starting balance.
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(TextOf(kDaily + "CollectedPanel/Labels/CoinClaimed/Amount/Amount"), "200");
    // Calls the grant directly, as a second video answer would. The doubling is already used up,
    // so the balances must not move.
    scene.GiveDoubleCoins();
    StepSeconds(4.0f);
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    // The repeated grant must not be reported either, so exactly one event is expected. It carries
    // the multiplier and the undoubled 100 apart, not 200.
    int doubled = 0;
    for (const auto& e : Events("unlock_item_attempt"))
        if (e.Param("type") == "rv_daily_reward_video") {
            ++doubled;
            EXPECT_EQ(e.Param("multiplier"), "2");
            EXPECT_EQ(e.Param("count_coins"), "100") << "the single amounts";
        }
    EXPECT_EQ(doubled, 1);
}

TEST_F(RewardScreens, TheCollectedAmountsKeepTheRowsOrderAndTheDayIsShown) {
    OpenDailyReward();
    // A missing object fails the test here and yields 0 instead of being dereferenced. The y
    // helper below only sees paths that this one has already checked.
    auto x = [this](const std::string& path) {
        engine::GameObject* go = harness.Find(kDaily + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->Rect().WorldRect().x : 0.0f;
    };
    auto y = [this](const std::string& path) {
        engine::GameObject* go = harness.Find(kDaily + path);
        return go ? go->Rect().WorldRect().y : 0.0f;
    };
    EXPECT_EQ(TextOf(kDaily + "Day"), "Day 1 of 7");
    EXPECT_LT(x("CollectPanel/ClaimList/Reward0"), x("CollectPanel/ClaimList/Reward1")) << "coins, then diamonds";
    EXPECT_LT(x("DoublePanel/DoubleList/Reward0"), x("DoublePanel/DoubleList/Reward1"));
    StepSeconds(1.05f);
    // The collected amounts read in the same order, on one line.
    EXPECT_LT(x("CollectedPanel/Labels/CoinClaimed"), x("CollectedPanel/Labels/DiamondClaimed"));
    EXPECT_FLOAT_EQ(y("CollectedPanel/Labels/CoinClaimed"), y("CollectedPanel/Labels/DiamondClaimed"));
    EXPECT_NE(harness.Find(kDaily + "DoublePanel/DoubleButton/Video"), nullptr) << "the doubling costs a video";
}

TEST(DailyRewardDay, TheDayIsTheSetsPlaceOnTheChain) {
    QLN::DailyRewards::RewardCollection chain;
    for (const char* key : {"rewardSet1", "rewardSet2", "rewardSet3"}) chain.RewardSets.emplace_back().Key = key;
    const struct {
        const char* key;
        std::pair<int, int> want;
    } cases[] = {{"rewardSet1", {1, 3}}, {"rewardSet3", {3, 3}}, {"elsewhere", {0, 3}}, {"", {0, 3}}};
    // The pair is the set's place, counted from 1, and the length of the chain. A key that is not
    // on the chain gives place 0 but keeps the length; an empty chain gives 0 for both.
    for (const auto& c : cases) EXPECT_EQ(DailyRewardsScene::DayOnChain(chain, c.key), c.want) << c.key;
    EXPECT_EQ(DailyRewardsScene::DayOnChain({}, "rewardSet1"), (std::pair<int, int>{0, 0}));
}

TEST_F(RewardScreens, BackDuringTheRunLosesNothingAndTheSetIsNotPaidAgain) {
    const int coins = Coins(), diamonds = Diamonds();
    M& m = OpenDailyReward();
    StepSeconds(1.05f);
    // Pressed after the credit but while the flies are still under way, when the close button
    // itself does not respond yet.
    harness.PressBack();
    StepSeconds(2.0f);
    EXPECT_FALSE(IsOpen(Strings::SCENE_DAILY_REWARDS));
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_EQ(m.m_rewardCollection.GetCurrentRewardSet()->Key, "rewardSet2");
    // Forces a check on the unchanged clock: the chain has moved on to rewardSet2, which is not
    // due yet.
    m.CheckForDailyRewards();
    Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_DAILY_REWARDS)) << "the collected set is not offered again";
}

TEST_F(RewardScreens, BackBeforeTheCollectPaysNothingAndKeepsTheSet) {
    const int coins = Coins();
    M& m = OpenDailyReward();
    // Well before the automatic collect at about one second, so the back key arrives while nothing
    // has been paid.
    StepSeconds(0.3f);
    harness.PressBack();
    StepSeconds(2.0f);
    EXPECT_FALSE(IsOpen(Strings::SCENE_DAILY_REWARDS));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(m.m_rewardCollection.GetCurrentRewardSet()->Key, "rewardSet1");
    // The popup counts as shown although nothing was collected, so it will not open by itself
    // again at once, while the set stays on offer.
    EXPECT_EQ(M::IsDailyRewardShown(), 1);
}

// ---------------------------------------------------------------- the gift box

TEST_F(RewardScreens, TheFreeBoxOf200ClaimedAndDoubledGives400AndMovesBothIndices) {
    // Coin index 2 selects the 200 shown on the box. Diamond index 4 is the last of its list, so
    // the claim takes it round to 0 while the coin index just moves to 3.
    C::EndScreenCoinIndex(2);
    C::EndScreenDiamondIndex(4);
    const int coins = Coins();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
    Step(3);
    ASSERT_NE(RewardInterface::instance, nullptr);
    EXPECT_EQ(TextOf(kGift + "RewardScreenPanel/BoxesPanel/FreeBox/Value/Amount"), "200");
    ASSERT_TRUE(harness.Tap(kGift + "RewardScreenPanel/BoxesPanel/FreeBox/Button"));
    Step(1);
    // A single frame after the tap the money is already there; the count that follows only
    // displays it.
    EXPECT_EQ(Coins(), coins + 200) << "credited and saved before the count";
    EXPECT_EQ(C::EndScreenCoinIndex(), 3);
    EXPECT_EQ(C::EndScreenDiamondIndex(), 0) << "wraps within its list";
    EXPECT_FALSE(RewardSystem::GiftAvailable());
    StepSeconds(3.5f);
    EXPECT_EQ(TextOf(kGift + "CoinsWonPanel/Totals/Coins/Amount"), std::to_string(coins + 200));
    EXPECT_TRUE(RewardInterface::instance->closeButton2->interactable);
    ASSERT_TRUE(harness.Tap(kGift + "CoinsWonPanel/DoubleCoins"));
    Step(1);
    EXPECT_EQ(Coins(), coins + 400);
    EXPECT_EQ(C::EndScreenCoinIndex(), 3) << "the doubling moves no index";
    // A further opening after claim and doubling finds nothing left to pay.
    RewardInterface::instance->FreeBoxOpened();
    EXPECT_EQ(Coins(), coins + 400) << "one doubling per claim";
}

TEST_F(RewardScreens, TheVipBoxOpensByVideoAndItsDoublingPaysTwice) {
    // Two different amounts tell a true doubling from a second claim: 3 + 3 gives the expected 6,
    // while moving on to the next entry would give 7.
    C::VIPRewardDiamonds = {3, 4};
    const int diamonds = Diamonds();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
    Step(3);
    ASSERT_TRUE(harness.Tap(kGift + "RewardScreenPanel/BoxesPanel/VipBox/Button"));
    Step(1);
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"rv_vipgift_diamonds"});
    EXPECT_EQ(Diamonds(), diamonds + 3);
    ASSERT_TRUE(harness.Tap(kGift + "CoinsWonPanel/DoubleDiamonds"));
    Step(1);
    // The doubling asks for its own placement, so the two videos are told apart in the ad calls.
    EXPECT_EQ(ads.shownVideos.back(), "rv_double_vipgift_diamonds");
    EXPECT_EQ(Diamonds(), diamonds + 6);
    // The list is static, so it is set again for the tests that follow.
    C::VIPRewardDiamonds = {1, 1, 1, 1, 1};
}

TEST_F(RewardScreens, AWaitingBoxCountsDownAndAVideoUnlocksItAtOnce) {
    // A gift taken now with a 30 hour interval, looked at five hours later, leaves 25 hours. The
    // timer has no field for days and shows the one hour that remains.
    engine::Prefs::SetString(RewardSystem::LAST_REWARD_TIME, rewards::RewardClock::FormatO(nowMs));
    C::RewardIntervalTime(30.0f);
    Advance(5 * kHourMs);
    // The reward system holds its own copy of the time, which has to catch up with the moved clock
    // before the scene reads it.
    RewardSystem::instance->UpdateNowTime();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_REWARDS, "");
    Step(3);
    EXPECT_TRUE(Showing(kGift + "RewardScreenPanel/TimeRemainingPanel"));
    EXPECT_FALSE(Showing(kGift + "RewardScreenPanel/BoxesPanel"));
    EXPECT_TRUE(Showing(kGift + "RewardScreenPanel/Title2"));
    EXPECT_EQ(TextOf(kGift + "RewardScreenPanel/TimeRemainingPanel/TimerBox/Timer"), "01:00:00")
        << "25 h left: the day is dropped";
    const int coins = Coins();
    // Goes past the hidden panel straight to the claim, which must check for itself that a gift is
    // due.
    RewardInterface::instance->FreeBoxOpened();
    EXPECT_EQ(Coins(), coins) << "a waiting box pays nothing";
    ASSERT_TRUE(harness.Tap(kGift + "RewardScreenPanel/CollectNowButton"));
    Step(2);
    EXPECT_TRUE(Showing(kGift + "RewardScreenPanel/BoxesPanel"));
    // The unlock has been spent, so a second video cannot be used on top of it.
    EXPECT_FALSE(RewardSystem::IsRewardsUnlockablebyVideo());
    ASSERT_TRUE(harness.Tap(kGift + "RewardScreenPanel/BoxesPanel/FreeBox/Button"));
    EXPECT_GT(Coins(), coins);
    EXPECT_FALSE(RewardSystem::IsRewardAvailablebyVideo()) << "a claim uses up the video's unlock";
    // The next gift waits again with no video unlock left: the panel keeps its title.
    RewardInterface::instance->ShowRewardScreen();
    EXPECT_TRUE(Showing(kGift + "RewardScreenPanel/TimeRemainingPanel"));
    EXPECT_FALSE(Showing(kGift + "RewardScreenPanel/CollectNowButton"));
    EXPECT_TRUE(Showing(kGift + "RewardScreenPanel/Title2"));
    // The interval is shared by all tests in the process; the 30 hours must not carry over.
    C::RewardIntervalTime(0.117f);
}

TEST_F(RewardScreens, TheGiftButtonShowsTheCountdownWhileNoGiftIsAvailable) {
    // Four hours of interval less the one hour advanced below gives the 03:00:00 expected on the
    // button.
    engine::Prefs::SetString(RewardSystem::LAST_REWARD_TIME, rewards::RewardClock::FormatO(nowMs));
    C::RewardIntervalTime(4.0f);
    Advance(kHourMs);
    RewardSystem::instance->UpdateNowTime();
    auto* scene = engine::SceneManager::GetSceneByName("Services");
    // The button is built on a bare holder without the gift box scene, so its countdown has to run
    // on its own.
    RewardButton& button = BuildRewardButton(scene->CreateObject("Holder"), "Gift", 130);
    StepSeconds(0.7f);
    EXPECT_EQ(button.timer->text, "03:00:00");
    EXPECT_TRUE(button.timer->gameObject().ActiveInHierarchy());
    // Uses up the remaining three hours exactly. The next refresh must hide the timer and show the
    // gift animation in its place.
    Advance(3 * kHourMs);
    StepSeconds(1.2f);
    EXPECT_FALSE(button.timer->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(button.m_giftBoxAnimation->ActiveInHierarchy());
    C::RewardIntervalTime(0.117f);
}

}  // namespace

namespace {

// Each countdown refreshes under an id of its own owner and outlives scene loads.
TEST_F(RewardScreens, DisablingOneGiftButtonStopsNoOtherAndTheTimerOutlivesSceneLoads) {
    engine::Prefs::SetString(RewardSystem::LAST_REWARD_TIME, rewards::RewardClock::FormatO(nowMs));
    C::RewardIntervalTime(4.0f);
    RewardSystem::instance->UpdateNowTime();
    auto* scene = engine::SceneManager::GetSceneByName("Services");
    RewardButton& first = BuildRewardButton(scene->CreateObject("First"), "Gift", 130);
    RewardButton& second = BuildRewardButton(scene->CreateObject("Second"), "Gift", 130);
    StepSeconds(0.7f);
    // The refresh is stopped by id. If both buttons shared one, disabling the first would silence
    // the second as well.
    EXPECT_NE(first.TimerId(), second.TimerId());
    first.gameObject().SetActive(false);
    // A scene load sweeps the common delayed calls; the gift box's own ticks go on.
    LevelLoader::LoadLevelAdditive(Strings::SCENE_STORE, "");
    Step(3);
    // The clock moves only after the load, so stale values show: without the per-second update,
    // now would be an hour behind and the second button would still read four hours.
    Advance(kHourMs);
    StepSeconds(1.5f);
    EXPECT_EQ(RewardSystem::instance->now, nowMs) << "the per-second update survived the load";
    EXPECT_EQ(second.timer->text, "03:00:00") << "the other button still refreshes";
    C::RewardIntervalTime(0.117f);
}

}  // namespace
