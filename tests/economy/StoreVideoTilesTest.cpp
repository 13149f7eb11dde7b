// The store's video tiles: with the timed perks off every video pays the fixed amount; with
// them on a tile needs two videos, counting down on the tile, then pays the drawn perk amount
// and shows the perk's countdown until it comes round again. And the tiles counting down, in
// English, Arabic, Hindi and Thai, against the reference pictures beside this file.
#include <filesystem>

#include "StoreRunFixture.h"
#include "core/GameVariables.h"
#include "economy/HeaderCoinHandler.h"
#include "engine/HarnessDraw.h"
#include "engine/ui/ScrollView.h"
#include "rewards/RewardClock.h"
#include "rewards/TimedRewardedPerks.h"
#include "support/FakeAdClient.h"
#include "support/ReferencePicture.h"

namespace {

using C = QLNGameConstants;
constexpr int64_t kNow = 1'798'192'800'000LL;  // 2026-12-25 10:00:00 UTC

class StoreVideoTiles : public StoreRun {
protected:
    FakeAdClient ads;
    int64_t now = kNow;
    bool perksOn = false;
    void BeforeFirstBoot() override {
        ads.videoReady = true;
        rewards::RewardClock::deviceNow = [this] { return now; };
        rewards::RewardClock::serverNow = [this] { return now; };
        rewards::RewardClock::localOffset = [](int64_t) { return int64_t{0}; };
        C::BridalPerksOn = perksOn ? 1 : 0;
    }
    void AddServices(const Keep& keep) override {
        StoreRun::AddServices(keep);
        keep("TimedRewardedPerks").AddComponent<TimedRewardedPerks>();
    }
    void AfterLastShutdown() override {
        StoreRun::AfterLastShutdown();
        C::BridalPerksOn = 0;
        rewards::RewardClock::ResetForTests();
        QLNAdHelper::ResetState();
    }
    std::string Video(const char* name) { return "Store/Canvas/Viewport/Content/AdsAndVideos/" + std::string(name); }
    void ToVideos() {
        OpenStoreFromHeader();
        StoreScene::Instance->m_scrollRect->SetNormalizedPosition({0, 0});
        harness.Step(5);
    }
    void WatchCoinVideo() {
        ASSERT_TRUE(harness.Tap(Video("WatchVideo_Coin") + "/WatchButton"));
        harness.Step(3);
        LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        harness.Step(2);
    }
};

TEST_F(StoreVideoTiles, PerksOffEveryVideoPaysTheFixedAmount) {
    ToVideos();
    const int coins = QLNPlayerState::CoinBalance();
    WatchCoinVideo();
    WatchCoinVideo();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + 2 * C::StoreWatchVideoRewardCoin());
    EXPECT_FALSE(Showing(Video("WatchVideo_Coin") + "/Counter"));
    EXPECT_TRUE(Showing(Video("WatchVideo_Coin") + "/WatchButton/Text"));
}

class StoreVideoTilesPerks : public StoreVideoTiles {
protected:
    void BeforeFirstBoot() override {
        perksOn = true;
        StoreVideoTiles::BeforeFirstBoot();
    }
};

TEST_F(StoreVideoTilesPerks, TwoVideosPayTheDrawnAmountThenThePerkCountsDown) {
    ToVideos();
    harness.StepSeconds(1.0f);
    const int coins = QLNPlayerState::CoinBalance();
    EXPECT_EQ(TextOf(Video("WatchVideo_Coin") + "/Counter"), "X 2");
    WatchCoinVideo();
    EXPECT_EQ(TextOf(Video("WatchVideo_Coin") + "/Counter"), "X 1");
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins) << "nothing paid after the first video";
    const int drawn = StoreScene::Instance->obtainedRandomCoinsValToClaim;
    EXPECT_GT(drawn, 0);
    WatchCoinVideo();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), coins + drawn);
    now += 1000;
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(TimedRewardedPerks::instance->coinTimedRewardAvail);
    EXPECT_TRUE(Showing(Video("WatchVideo_Coin") + "/WatchButton/TimerPanel"));
    EXPECT_EQ(TextOf(Video("WatchVideo_Coin") + "/WatchButton/TimerPanel/Timer"), "03:59:59");
    EXPECT_FALSE(Showing(Video("WatchVideo_Coin") + "/Counter")) << "no \"X 0\" while the perk waits";
    // A tap while the perk waits starts no video.
    const size_t shown = ads.shownVideos.size();
    harness.Tap(Video("WatchVideo_Coin") + "/WatchButton");
    harness.Step(2);
    EXPECT_EQ(ads.shownVideos.size(), shown);
}

// A timed reward that has just come round: the hub's header shows its claim-now button, and
// that button opens the store scrolled down to its video tiles.
TEST_F(StoreVideoTiles, TheHeadersClaimNowButtonOpensTheStoreAtItsVideoTiles) {
    OpenHub();
    const std::string claim = "MainMenu/Canvas/CurrencyHeader/Coins/ClaimNow";
    EXPECT_FALSE(Showing(claim));
    C::canShowCoinRewardAnim = true;
    EXPECT_TRUE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Coin));
    harness.Step(2);
    ASSERT_TRUE(Showing(claim));
    EXPECT_FALSE(Showing("MainMenu/Canvas/CurrencyHeader/Diamonds/ClaimNow"));
    ASSERT_TRUE(harness.Tap(claim));
    EXPECT_FALSE(Showing(claim)) << "claimed";
    ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
    EXPECT_EQ(C::storeAccessed, "home");
    harness.StepSeconds(2);
    EXPECT_NEAR(StoreScene::Instance->m_scrollRect->VerticalNormalizedPosition(), 0.0f, 0.01f) << "at the bottom";
    EXPECT_FALSE(TimedRewardedPerks::instance->onClickedClaimButton) << "the scroll used the request";
    // Opened from the coin button instead, the store stays at its top.
    LevelLoader::UnloadAdditive(Strings::SCENE_STORE);
    harness.Step(3);
    ASSERT_TRUE(harness.Tap("MainMenu/Canvas/CurrencyHeader/Coins"));
    ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
    harness.StepSeconds(2);
    EXPECT_NEAR(StoreScene::Instance->m_scrollRect->VerticalNormalizedPosition(), 1.0f, 0.01f);
}

class StoreVideoTileShots : public StoreVideoTilesPerks, public testing::WithParamInterface<const char*> {
protected:
    void AfterBoot() override {
        StoreVideoTilesPerks::AfterBoot();
        const std::string language = GetParam();
        QLNPlayerState::CurrentLanguage(MyGame::GameVariables::LanguageFromEnumName(language));
        TextLocalization::SelectLanguage(language);
    }
    engine::HarnessDraw m_draw{harness, 540, 960};
};

TEST_P(StoreVideoTileShots, TheVideoTilesCountingDown) {
    // Both perks claimed a while ago: the coin perk has 1 h 20 min left, the diamond perk 3 h 20.
    engine::Prefs::SetString(TimedRewardedPerks::kCoinStampKey, rewards::RewardClock::FormatO(kNow - 160 * 60'000LL));
    engine::Prefs::SetString(TimedRewardedPerks::kDiamondStampKey,
                             rewards::RewardClock::FormatO(kNow - 160 * 60'000LL));
    ToVideos();
    harness.StepSeconds(1.2f);
    EXPECT_EQ(TextOf(Video("WatchVideo_Coin") + "/WatchButton/TimerPanel/Timer"), "01:20:00");
    harness.Step(2);
    const auto file = std::filesystem::path(__FILE__).parent_path() / "reference" /
                      (std::string("store_videos_waiting_") + GetParam() + ".png");
    testing_support::ExpectMatchesReference(m_draw.CaptureFrame(), file, 40, 1500);
}

// The hub's header with its claim-now button, and the store it opens at its video tiles.
TEST_P(StoreVideoTileShots, TheClaimNowButtonAndTheStoreItOpens) {
    OpenHub();
    C::canShowCoinRewardAnim = true;
    ASSERT_TRUE(HeaderCoinHandler::OnShowClaimNow(CurrencyType::Coin));
    harness.Step(2);
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "reference";
    testing_support::ExpectMatchesReference(m_draw.CaptureFrame(),
                                            dir / (std::string("header_claim_now_") + GetParam() + ".png"), 40, 1500);
    ASSERT_TRUE(harness.Tap("MainMenu/Canvas/CurrencyHeader/Coins/ClaimNow"));
    ASSERT_TRUE(harness.StepUntil([] { return StoreScene::Instance != nullptr; }, 30));
    harness.StepSeconds(2);
    testing_support::ExpectMatchesReference(m_draw.CaptureFrame(),
                                            dir / (std::string("store_claim_now_") + GetParam() + ".png"), 40, 1500);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreVideoTileShots, testing::Values("English", "Arabic", "Hindi", "Thai"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
