#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/QLNAdHelper.h"
#include "support/FakeAdClient.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "events/SpecialEventProgressBar.h"
#include "events/SpecialEventRewardPopups.h"
#include "events/SpecialEventFixture.h"

namespace {

constexpr EventRewardType kCoins = EventRewardType::Coins, kDiamonds = EventRewardType::Dimonds;

// The level list's header with its three reward popups.
class SpecialEventRewards : public SpecialEventFixture {
protected:
    FakeAdClient ads;
    void SetUp() override {
        SpecialEventFixture::SetUp();
        Scenes({Strings::SCENE_SPECIAL_EVENTS, Strings::SCENE_SPECIAL_EVENTS_LISTS});
        ads.videoReady = true;
        SpecialEventProgressHandler::inGameScore = 0;
    }
    void TearDown() override {
        QLNAdHelper::ResetState();
        SpecialEventProgressHandler::inGameScore = 0;
        SpecialEventFixture::TearDown();
    }
    // The header opens over the list, with the player holding these stars.
    SpecialEventProgressHandler& OpenHeader(float stars) {
        Progress().currentStars = {stars};
        engine::SceneManager::Register("SeHeader", [](engine::Scene& s) {
            auto& go = s.CreateObject("Header");
            auto& header = go.AddComponent<SpecialEventProgressHandler>();
            header.milestoneRewardPopup = &go.AddComponent<MileStoneRewardPopUp>();
            header.megaRewardPopup = &go.AddComponent<MegaRewardPopup>();
            header.megaRewardInfoPopup = &go.AddComponent<MegaRewardInfoPopup>();
            header.milestoneRewardPopup->header = header.megaRewardPopup->header = &header;
        });
        engine::SceneManager::LoadSceneNow("SeHeader", engine::LoadSceneMode::Additive);
        harness.Step(2);
        return *SpecialEventProgressHandler::instance;
    }
    int Coins() const { return QLNPlayerState::CoinBalance(); }
    int Diamonds() const { return QLNPlayerState::DiamondBalance(); }
};

// A payout is an earned reward: the earned totals rise with the balance. Nothing is paid
// for 0 or the combined type.
TEST_F(SpecialEventRewards, APayoutRaisesTheBalanceAndTheEarnedTotals) {
    using P = QLNPlayerState;
    const int coins = Coins(), diamonds = Diamonds();
    const int earnedCoins = P::EarnedCoin(), coinsOverall = P::CoinsEarnedOverall();
    const int earnedDiamonds = P::EarnedDiamond(), diamondsOverall = P::DiamondEarnedOverall();
    CreditSpecialEventReward(kCoins, 300);
    CreditSpecialEventReward(kDiamonds, 5);
    CreditSpecialEventReward(kCoins, 0);
    CreditSpecialEventReward(EventRewardType::Coins_Dimonds, 40);
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(P::EarnedCoin(), earnedCoins + 300);
    EXPECT_EQ(P::CoinsEarnedOverall(), coinsOverall + 300);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_EQ(P::EarnedDiamond(), earnedDiamonds + 5);
    EXPECT_EQ(P::DiamondEarnedOverall(), diamondsOverall + 5);
}

// 40 -> 140 stars with milestones at 50 and 100 and the super prize at 150: the bar counts
// up over 2 s, the 100 popup shows first, the 50 popup 1 s after it closes, each pays
// once (and once more with the video), then the end check opens the ended popup.
TEST_F(SpecialEventRewards, TwoReachedMilestonesPayOneAtATimeHighestFirst) {
    m_event->config.milestoneRewards = {Milestone(50, {{kCoins, 300}}), Milestone(100, {{kDiamonds, 5}}),
                                        Milestone(150, {{kCoins, 500}, {kDiamonds, 20}}, true)};
    SpecialEventProgressHandler::inGameScore = 100;
    SpecialEventProgressHandler& header = OpenHeader(140);
    MileStoneRewardPopUp& popup = *header.milestoneRewardPopup;
    EXPECT_TRUE(header.Animating());
    EXPECT_NEAR(header.slider, 40.0f / 150, 0.02f);
    EXPECT_FALSE(popup.shown);
    harness.StepSeconds(1.0f);
    EXPECT_GT(header.slider, 40.0f / 150);
    EXPECT_LT(header.slider, 140.0f / 150);
    harness.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(header.slider, 140.0f / 150);
    EXPECT_EQ(header.totalStarsCollectedText, "140/150");
    EXPECT_EQ(SpecialEventProgressHandler::inGameScore, 0);

    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(popup.rewardIndex, 1);
    const int coins = Coins(), diamonds = Diamonds();
    popup.close();  // not closable before the claim
    EXPECT_TRUE(popup.shown);
    popup.actualClaim(true);
    popup.actualClaim(true);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    EXPECT_TRUE(Progress().isRewardClaimedForIndex(1));
    popup.AdsClaim();
    popup.AdsClaim();
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(popup.rewardTexts, "10");
    EXPECT_FALSE(popup.doubleRewardButton);
    EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);  // detached after paying
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"rv_milestone_reward_double"});
    harness.StepSeconds(1.1f);
    popup.close();
    EXPECT_FALSE(popup.shown);
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(popup.shown);
    harness.StepSeconds(0.6f);
    ASSERT_TRUE(popup.shown);
    EXPECT_EQ(popup.rewardIndex, 0);
    EXPECT_EQ(popup.rewardTexts, "300");
    EXPECT_EQ(popup.rewardTextsAdsMultipier, "600");
    popup.actualClaim(true);
    EXPECT_EQ(Coins(), coins + 300);
    harness.StepSeconds(1.1f);
    popup.close();
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(popup.shown);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(Coins(), coins + 300);
    // Nothing left to claim: the event is over and the next one not started, so the
    // ended popup opens once.
    EXPECT_FALSE(header.megaRewardPopup->shown);
    harness.Step(3);
    EXPECT_TRUE(QLNGameConstants::SpecialEventSetProgression().EndPopupShown());
    EXPECT_TRUE(PopUpOpen());
}

// Payouts are in the balance and on disk from the claim; a pause during the fly-out and
// its end neither lose nor double them.
TEST_F(SpecialEventRewards, PauseDuringTheFlyOutKeepsExactlyOnePayout) {
    m_event->config.milestoneRewards = {Milestone(50, {{kCoins, 25}}),
                                        Milestone(150, {{kCoins, 500}, {kDiamonds, 20}}, true)};
    SpecialEventProgressHandler& header = OpenHeader(60);
    ASSERT_TRUE(header.milestoneRewardPopup->shown);  // reached with nothing pending: at once
    const int coins = Coins();
    header.milestoneRewardPopup->actualClaim(true);
    EXPECT_EQ(Coins(), coins + 25);
    EXPECT_EQ(header.flyingCoins, 25);
    harness.Step(10);
    header.OnApplicationPause(true);
    EXPECT_EQ(Coins(), coins + 25);
    header.OnApplicationPause(false);
    harness.StepSeconds(2.0f);
    EXPECT_EQ(header.flyingCoins, 0);
    EXPECT_EQ(Coins(), coins + 25);
}

// The super prize pays every payout once, doubles once, and its close goes back to the
// event-set screen.
TEST_F(SpecialEventRewards, SuperPrizePaysBothPayoutsAndReturnsToTheEventSet) {
    m_event->config.milestoneRewards = {Milestone(150, {{kCoins, 500}, {kDiamonds, 20}}, true)};
    SpecialEventProgressHandler& header = OpenHeader(150);
    MegaRewardPopup& mega = *header.megaRewardPopup;
    ASSERT_TRUE(mega.shown);
    EXPECT_TRUE(mega.animationPlayed);
    EXPECT_EQ(mega.rewardTexts, (std::vector<std::string>{"500", "20"}));
    EXPECT_EQ(mega.rewardTextsAdsMultipier, (std::vector<std::string>{"1000", "40"}));
    const int coins = Coins(), diamonds = Diamonds();
    mega.claim(true);
    mega.claim(true);
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(Diamonds(), diamonds + 20);
    EXPECT_FALSE(mega.claimButtonInteractable);
    mega.Adsclaim();
    mega.Adsclaim();
    EXPECT_EQ(Coins(), coins + 1000);
    EXPECT_EQ(Diamonds(), diamonds + 40);
    EXPECT_TRUE(mega.isDubleItused);
    EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);
    harness.StepSeconds(1.1f);
    mega.close();
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SPECIAL_EVENTS);
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_SPECIAL_EVENTS_LISTS);
}

// A video that never pays leaves the offer; the popup going away drops its callback.
TEST_F(SpecialEventRewards, UnwatchedVideoPaysNothingAndLeavesNoCallback) {
    m_event->config.milestoneRewards = {Milestone(50, {{kCoins, 300}}), Milestone(150, {{kCoins, 500}}, true)};
    ads.autoComplete = false;  // the video starts and never ends
    SpecialEventProgressHandler& header = OpenHeader(60);
    MileStoneRewardPopUp& popup = *header.milestoneRewardPopup;
    const int coins = Coins();
    popup.actualClaim(true);
    popup.AdsClaim();
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_TRUE(popup.doubleRewardButton);
    ASSERT_TRUE(QLNAdHelper::OnRewardedVideoWatched);
    engine::SceneManager::UnloadScene("SeHeader");
    harness.Step(2);
    EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);
}

TEST_F(SpecialEventRewards, InfoPopupReportsShownOncePerOpening) {
    m_event->config.milestoneRewards = {Milestone(150, {{kCoins, 500}, {kDiamonds, 20}}, true)};
    SpecialEventProgressHandler& header = OpenHeader(10);
    MegaRewardInfoPopup& info = *header.megaRewardInfoPopup;
    EXPECT_EQ(info.rewardTexts, (std::vector<std::string>{"500", "20"}));
    header.onClickOPenMegaPopup();
    header.onClickOPenMegaPopup();
    EXPECT_EQ(info.shownReports, 1);
    info.letsPlay();
    EXPECT_FALSE(info.shown);
    header.onClickOPenMegaPopup();
    EXPECT_EQ(info.shownReports, 2);
    // The super prize not reached: the popup opens without its animation and cannot be claimed.
    header.megaRewardPopup->openMegaPopup();
    EXPECT_FALSE(header.megaRewardPopup->animationPlayed);
    const int coins = Coins();
    header.megaRewardPopup->claim(true);
    EXPECT_EQ(Coins(), coins);
}

// Markers sit at their share of the bar (840 wide as laid out); an event without a super
// prize has an empty bar and markers at its start instead of dividing by zero.
TEST_F(SpecialEventRewards, MarkersAndBarFollowTheSuperPrize) {
    EXPECT_FLOAT_EQ(SpecialEventProgressHandler::Fraction(40, 150), 40.0f / 150);
    EXPECT_FLOAT_EQ(SpecialEventProgressHandler::Fraction(200, 150), 1.0f);
    EXPECT_FLOAT_EQ(SpecialEventProgressHandler::Fraction(40, 0), 0.0f);
    m_event->config.milestoneRewards = {Milestone(50, {{kCoins, 300}}),
                                        Milestone(150, {{kCoins, 500}, {kDiamonds, 20}}, true)};
    SpecialEventProgressHandler& header = OpenHeader(10);
    ASSERT_EQ(header.milestones.size(), 2u);
    EXPECT_FLOAT_EQ(header.milestones[0].x, 270.0f);
    EXPECT_FLOAT_EQ(header.milestones[1].x, 830.0f);
    // The marker's own rule on another bar width: 50 of 150 on 600 at 190.
    MilestoneHandler marker;
    marker.setData(Milestone(50, {{kCoins, 300}}), 150, 600, false);
    EXPECT_FLOAT_EQ(marker.x, 190.0f);
    EXPECT_EQ(header.milestones[0].targetText, "50");
    EXPECT_EQ(header.milestones[0].rewardText, "300");
    EXPECT_EQ(header.totalStarsCollectedText, " 10/150");
    engine::SceneManager::UnloadScene("SeHeader");
    harness.Step(2);

    m_event->config.milestoneRewards = {Milestone(50, {{kCoins, 300}})};
    SpecialEventProgressHandler& bare = OpenHeader(60);
    EXPECT_EQ(bare.totalStars, 0);
    EXPECT_FLOAT_EQ(bare.slider, 0.0f);
    for (const MilestoneHandler& m : bare.milestones) EXPECT_TRUE(std::isfinite(m.x));
}

}  // namespace
