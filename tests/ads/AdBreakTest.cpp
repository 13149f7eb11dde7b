// The styling screen's ad break through the scripted ad client: the countdown badge, the
// interstitial at 0, the three authored rewards given in order across sessions, each credited
// and saved as the ad closes; the breaks that never start and the ones that end at 0 without
// an ad; and the remove-ads badge that starts (or does not start) a purchase.
#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"
#include "support/FakeGameplayShell.h"
#include "ads/InterstitialAdRewardHandler.h"
#include "content/RemoteConfigManager.h"
#include "economy/IAPManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/ui/Label.h"
#include "styling/AdPanelUIHandler.h"
#include "ui/ScreenPresence.h"

namespace {

constexpr const char* kScene = "AdBreakScreen";
constexpr const char* kBadge = "AdBreakScreen/Canvas/AdPanel/ADCommingBadge";

class AdBreak : public AdsFixture {
protected:
    void ForgetRunFlags() override {
        AdsFixture::ForgetRunFlags();
        InterstialAdConstant::ResetForTests();
        InterstitialAdRewardHandler::isLoadedConfigration = false;
    }
    void AddServices(const Keep& keep) override {
        AdsFixture::AddServices(keep);
        keep("InterstitialAdRewardHandler").AddComponent<InterstitialAdRewardHandler>();
        keep("IAPManager").AddComponent<IAPManager>();
    }
    void RegisterScenes() override {
        AdsFixture::RegisterScenes();
        engine::SceneManager::Register(kScene,
                                       [](engine::Scene& s) { AdPanelUIHandler::Create(s.CreateObject("Canvas")); });
    }
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        m_shellInstalled.emplace(m_shell);
        AdPanelUIHandler::productExists = nullptr;
        C::IngameInterstitial(1);
        ads.autoComplete = false;
        OpenSession();
    }
    void BeforeShutdown() override {
        m_shellInstalled.reset();
        AdPanelUIHandler::productExists = nullptr;
    }
    void OpenSession() {
        engine::SceneManager::LoadScene(kScene, engine::LoadSceneMode::Additive);
        harness.Step(2);
        panel = AdPanelUIHandler::Instance;
        ASSERT_NE(panel, nullptr);
    }
    void CloseSession() {
        engine::SceneManager::UnloadScene(kScene);
        harness.Step(2);
    }
    // The in-game threshold passed and an interstitial loaded.
    void AdDue() {
        QLNAdHelper::interstitialTimer = 95;
        ads.interstitialReady = true;
        ads.events.interReady();
    }
    std::string Count() const { return TextOf(std::string(kBadge) + "/Count"); }
    std::string Reward() const { return TextOf(std::string(kBadge) + "/RewardLayout/Value"); }
    bool DiamondShown() const { return Showing(std::string(kBadge) + "/RewardLayout/DaimondIcon"); }
    // Steps until the badge reached 0 and asked for its ad (at most seconds).
    bool CountedDown(float seconds = 6) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Count() == "0" && Showing(kBadge)) return true;
            harness.Step(1);
        }
        return false;
    }
    void CloseAd() {
        ads.events.interShowSucceeded();
        ads.events.interClosed();
    }
    // One whole break: due, counted down, the ad shown and closed, the offer gone.
    struct Paid {
        int coins, diamonds;
        std::string shownReward;
        bool diamondIcon;
    };
    Paid RunBreak() {
        const int coins = QLNPlayerState::CoinBalance(), diamonds = QLNPlayerState::DiamondBalance();
        AdDue();
        EXPECT_TRUE(CountedDown());
        const std::string shown = Reward();
        const bool diamondIcon = DiamondShown();
        CloseAd();
        harness.StepSeconds(11);
        EXPECT_TRUE(panel->CheckAds);
        EXPECT_FALSE(AdPanelUIHandler::AdIntimateButtonAnimating);
        return {QLNPlayerState::CoinBalance() - coins, QLNPlayerState::DiamondBalance() - diamonds, shown, diamondIcon};
    }
    AdPanelUIHandler* panel = nullptr;
    // The shell's pause screen as the badge sees it.
    FakeGameplayShell m_shell;
    bool& paused = m_shell.pauseScreenActive;
    std::optional<Installed<GameplayShell>::Scoped> m_shellInstalled;
};

TEST_F(AdBreak, TheBadgeCountsDownShowsTheAdAndItsRewardIsCreditedWhenItClosesThenFlies) {
    AdDue();
    harness.StepSeconds(1.1f);
    ASSERT_TRUE(Showing(kBadge));
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(Reward(), "+50");
    EXPECT_FALSE(DiamondShown());
    harness.StepSeconds(1.6f);
    EXPECT_EQ(Count(), "2");
    harness.StepSeconds(1.0f);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(ads.shownInterstitials.empty());
    ASSERT_TRUE(CountedDown());
    ASSERT_EQ(ads.shownInterstitials, std::vector<std::string>{"int_ingame_ad_badge_sp"});
    // The badge waits at 0 while the ad is up.
    harness.StepSeconds(3);
    EXPECT_TRUE(Showing(kBadge));

    const int coins = QLNPlayerState::CoinBalance();
    CloseAd();
    // Credited at the close, before a single coin has flown; the counters show the old balance.
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 50);
    EXPECT_TRUE(Showing("AdBreakScreen/Canvas/AdPanel/RewardHud"));
    EXPECT_EQ(TextOf("AdBreakScreen/Canvas/AdPanel/RewardHud/Coins/Amount"), std::to_string(coins));
    harness.StepSeconds(1.5f);
    EXPECT_EQ(TextOf("AdBreakScreen/Canvas/AdPanel/RewardHud/Coins/Amount"), std::to_string(coins + 50));
    EXPECT_FALSE(Showing("AdBreakScreen/Canvas/AdPanel/RewardHud"));
    // Then the remove-ads offer for a few seconds, and the panel is idle again.
    harness.StepSeconds(1);
    EXPECT_TRUE(panel->NoAdsShowing());
    harness.StepSeconds(6);
    EXPECT_TRUE(panel->NoAdsShowing());
    harness.StepSeconds(2);
    EXPECT_FALSE(panel->NoAdsShowing());
    EXPECT_FALSE(Showing(kBadge));
    EXPECT_TRUE(panel->CheckAds);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 50);  // paid once

    // Stopped without the closing save: the reward is on disk.
    const int saved = QLNPlayerState::CoinBalance();
    Shutdown();
    Fresh();
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
    Boot();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), saved);
}

TEST_F(AdBreak, TheThreeAuthoredRewardsArePaidInOrderAndTheCycleGoesOnInTheNextSession) {
    const Paid first = RunBreak();
    EXPECT_EQ(first.coins, 50);
    EXPECT_EQ(first.diamonds, 0);
    EXPECT_EQ(first.shownReward, "+50");
    const Paid second = RunBreak();
    EXPECT_EQ(second.coins, 0);
    EXPECT_EQ(second.diamonds, 2);
    EXPECT_EQ(second.shownReward, "+2");
    EXPECT_TRUE(second.diamondIcon);
    CloseSession();
    OpenSession();
    const Paid third = RunBreak();
    EXPECT_EQ(third.coins, 100);
    const Paid fourth = RunBreak();
    EXPECT_EQ(fourth.coins, 50);
    EXPECT_EQ(ads.shownInterstitials.size(), 4u);
}

TEST_F(AdBreak, ARandomCycleGivesEveryRewardOnceBeforeAnyRepeats) {
    for (int run = 0; run < 4; ++run) {
        std::vector<int> drawn;
        for (int i = 0; i < 3; ++i) drawn.push_back(InterstialAdConstant::DrawReward(3, true));
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    }
    // A configuration that shrank in between keeps only the rewards that still exist.
    InterstialAdConstant::ResetForTests();
    InterstialAdConstant::DrawReward(3, false);
    EXPECT_EQ(InterstialAdConstant::DrawReward(1, false), 0);
    EXPECT_EQ(InterstialAdConstant::DrawReward(0, false), -1);
}

TEST_F(AdBreak, NoBreakStartsWhileItMayNot) {
    auto& config = InterstitialAdRewardHandler::instance->config;
    const struct Case {
        const char* name;
        std::function<void(bool on)> set;
    } cases[] = {
        {"in-game interstitials off", [](bool on) { C::IngameInterstitial(on ? 0 : 1); }},
        {"ad-free", [](bool on) { QLNPlayerState::RemoveAds(on ? 1 : 0); }},
        {"offline", [](bool on) { Online(!on); }},
        {"pause screen up", [this](bool on) { paused = on; }},
        {"unlock video on screen", [](bool on) { C::isWatchingVideo = on; }},
        {"no reward configured",
         [&config](bool on) {
             config = on ? InsterstitialAdRewardScriptable{} : InsterstitialAdRewardScriptable::Authored();
         }},
        {"timer not yet due", [](bool on) { QLNAdHelper::interstitialTimer = on ? 89 : 95; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdDue();
        c.set(true);
        harness.StepSeconds(2.5f);
        EXPECT_FALSE(Showing(kBadge));
        EXPECT_TRUE(panel->CheckAds);
        c.set(false);
    }
    EXPECT_TRUE(ads.shownInterstitials.empty());
    // Due but nothing loaded: a load is asked for, and the break waits for it.
    QLNAdHelper::interstitialTimer = 95;
    C::isInterstitialLoaded = C::isInterstitialRequested = false;
    const int loads = ads.Count("LoadInterstitial");
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), loads + 1);
    EXPECT_FALSE(Showing(kBadge));
}

TEST_F(AdBreak, ABreakWhoseConditionsTurnDuringTheCountdownEndsAtZeroWithoutAnAdOrAReward) {
    const struct Case {
        const char* name;
        std::function<void(bool on)> set;
    } cases[] = {
        {"pause screen opened", [this](bool on) { paused = on; }},
        {"became ad-free", [](bool on) { QLNPlayerState::RemoveAds(on ? 1 : 0); }},
        {"went offline", [](bool on) { Online(!on); }},
    };
    const int coins = QLNPlayerState::CoinBalance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdDue();
        harness.StepSeconds(1.2f);
        ASSERT_TRUE(Showing(kBadge));
        c.set(true);
        harness.StepSeconds(4);
        EXPECT_FALSE(Showing(kBadge));
        EXPECT_TRUE(panel->CheckAds);
        EXPECT_FALSE(AdPanelUIHandler::AdIntimateButtonAnimating);
        c.set(false);
    }
    EXPECT_TRUE(ads.shownInterstitials.empty());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
}

// Another screen's interstitial around a break (the end-screen threshold is lower than the
// in-game one, so a check of the styling session's own start-up or a retry may show one): the
// break never promises a reward that nothing pays, pays its own once, and comes again.
TEST_F(AdBreak, AnotherInterstitialAroundTheBreakNeitherTakesItsRewardNorLeavesTheBadgeAtZero) {
    const struct Case {
        const char* name;
        std::function<void()> play;  // from the break due; the coins it pays
        int paid;
    } cases[] = {
        {"another ad already up when the break is due: no break over it",
         [this] {
             QLNAdHelper::CheckForInterstitial("", "", -1, nullptr);
             harness.StepSeconds(2.5f);
             EXPECT_FALSE(Showing(kBadge));
             CloseAd();
             harness.StepSeconds(2.5f);
             EXPECT_FALSE(Showing(kBadge));  // the ad timer starts again from 0
         },
         0},
        {"another ad shown and closed during the countdown: the break ends at 0",
         [this] {
             harness.StepSeconds(1.2f);
             ASSERT_TRUE(Showing(kBadge));
             QLNAdHelper::CheckForInterstitial("", "", -1, nullptr);
             CloseAd();
             harness.StepSeconds(4);
             EXPECT_FALSE(Showing(kBadge));
         },
         0},
        {"another screen asks for an ad while the break's is up: the break's close pays",
         [this] {
             ASSERT_TRUE(CountedDown());
             QLNAdHelper::CheckForInterstitial("int_sp_endscrn_sp", "endscreen", -1, nullptr);
             CloseAd();
             harness.StepSeconds(11);
         },
         50},
        {"the break's ad fails to show: the badge goes",
         [this] {
             ASSERT_TRUE(CountedDown());
             ads.events.interShowFailed({520, "Show failed"});
             harness.Step(2);
             EXPECT_FALSE(Showing(kBadge));
             ads.events.interClosed();   // a stray close later pays nothing either
             harness.StepSeconds(2.5f);  // the wrapper's retry asks for a new load
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterstialAdConstant::ResetForTests();  // each break offers the first reward, 50 coins
        const int coins = QLNPlayerState::CoinBalance();
        AdDue();
        c.play();
        EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + c.paid);
        EXPECT_TRUE(panel->CheckAds);
        EXPECT_FALSE(AdPanelUIHandler::AdIntimateButtonAnimating);
        // The next break is whole and pays once.
        InterstialAdConstant::ResetForTests();
        EXPECT_EQ(RunBreak().coins, 50);
    }
}

TEST_F(AdBreak, ARewardedVideoStartedDuringTheBreakResetsTheBadgeAndCancelsItsReward) {
    ScreenPresence::Registration styling;
    styling.Set(ScreenClass::InGameScript, this, {});
    AdDue();
    harness.StepSeconds(1.2f);
    ASSERT_TRUE(Showing(kBadge));
    ads.videoReady = true;
    int paid = 0;
    AskForVideo("rv_assets_ingame_sp_coins", paid);
    EXPECT_FALSE(Showing(kBadge));
    EXPECT_TRUE(panel->CheckAds);
    ads.events.rvOpened();
    ads.events.rvRewarded("rv_assets_ingame_sp_coins");
    ads.events.rvClosed();
    EXPECT_EQ(paid, 1);
    // The break that was reset shows no ad of its own later.
    const int coins = QLNPlayerState::CoinBalance();
    harness.StepSeconds(4);
    EXPECT_TRUE(ads.shownInterstitials.empty());
    // An interstitial closing now pays no break reward.
    ads.events.interClosed();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins);
}

TEST_F(AdBreak, TheRemoveAdsBadgeBuysOnlyAProductTheCatalogueHasAndHearsTheStoreLater) {
    engine::LogCapture log;
    // A catalogue without the remove-ads product: nothing is bought.
    std::vector<std::string> asked;
    AdPanelUIHandler::productExists = [&asked](const std::string& sku) {
        asked.push_back(sku);
        return false;
    };
    panel->OnClickNoAds();
    harness.Step(2);
    EXPECT_EQ(asked, std::vector<std::string>{"com.quilloran.pmk.removeads"});
    EXPECT_TRUE(log.Contains("no remove-ads product"));
    EXPECT_FALSE(log.Contains("purchase of com.quilloran.pmk.removeads"));
    // The shipped catalogue sells it: the panel's purchase starts, and with no store in this
    // fixture its refusal arrives on a later frame, never inside the tap.
    AdPanelUIHandler::productExists = nullptr;
    log.Clear();
    panel->OnClickNoAds();
    EXPECT_TRUE(log.Contains("com.quilloran.pmk.removeads from ad_panel refused"));
    EXPECT_FALSE(log.Contains("no remove-ads product"));
    EXPECT_FALSE(log.Contains("purchase of com.quilloran.pmk.removeads failed"));
    harness.Step(2);
    EXPECT_EQ(log.Count("purchase of com.quilloran.pmk.removeads failed"), 1);
}

TEST_F(AdBreak, AHolderStartedAfterTheFetchTakesTheServedRewardsOnce) {
    engine::GameObject::Destroy(&InterstitialAdRewardHandler::instance->gameObject());
    harness.Step(2);
    ASSERT_EQ(InterstitialAdRewardHandler::instance, nullptr);
    InterstitialAdRewardHandler::isLoadedConfigration = false;
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests(
        R"({"InterstitialAdReward_Config": "{\"isRandom\": false, \"interstitialRewards\": [{\"rewardType\": 1, \"rewardValue\": 9}]}"})"));
    auto& holder =
        engine::SceneManager::GetActiveScene()->CreateObject("Holder").AddComponent<InterstitialAdRewardHandler>();
    harness.Step(2);
    ASSERT_EQ(holder.GetRewards().size(), 1u);
    EXPECT_EQ(holder.GetRewardType(0), InterstitialRewardType::Dimonds);
    EXPECT_EQ(holder.GetRewardValue(0), 9);
    // The break pays the served reward.
    const int diamonds = QLNPlayerState::DiamondBalance();
    AdDue();
    ASSERT_TRUE(CountedDown());
    CloseAd();
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), diamonds + 9);
    // A later load changes nothing.
    holder.config = InsterstitialAdRewardScriptable::Authored();
    ASSERT_TRUE(RemoteConfigManager::ActivateForTests(R"({"InterstitialAdReward_Config": ""})"));
    engine::SceneManager::GetActiveScene()->CreateObject("Second").AddComponent<InterstitialAdRewardHandler>();
    harness.Step(2);
    EXPECT_EQ(InterstitialAdRewardHandler::instance, &holder);
    EXPECT_EQ(holder.GetRewards().size(), 3u);
}

TEST(AdBreakConfig, TheRemoteTextReplacesTheRewardsAndABadOneKeepsWhatWasReadBeforeIt) {
    InsterstitialAdRewardScriptable c = InsterstitialAdRewardScriptable::Authored();
    EXPECT_EQ(c.getJson(), R"({"isRandom":false,"interstitialRewards":[{"rewardType":0,"rewardValue":50},)"
                           R"({"rewardType":1,"rewardValue":2},{"rewardType":0,"rewardValue":100}]})");
    c.setJson("");
    EXPECT_EQ(c.interstitialRewards.size(), 3u);
    c.setJson(R"({"isRandom":true,"interstitialRewards":[{"rewardType":1,"rewardValue":5},{}]})");
    EXPECT_TRUE(c.isRandom);
    ASSERT_EQ(c.interstitialRewards.size(), 2u);
    EXPECT_EQ(c.interstitialRewards[0].rewardType, InterstitialRewardType::Dimonds);
    EXPECT_EQ(c.interstitialRewards[0].rewardValue, 5);
    EXPECT_EQ(c.interstitialRewards[1].rewardValue, 0);
    // An element that is not a record ends the read: the rewards before it stay.
    c.setJson(R"({"interstitialRewards":[{"rewardType":0,"rewardValue":7},3]})");
    EXPECT_FALSE(c.isRandom);
    ASSERT_EQ(c.interstitialRewards.size(), 1u);
    EXPECT_EQ(c.interstitialRewards[0].rewardValue, 7);
    c.setJson("{not json");
    EXPECT_EQ(c.interstitialRewards.size(), 1u);
}

}  // namespace
