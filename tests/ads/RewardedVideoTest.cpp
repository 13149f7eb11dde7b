// Rewarded videos through the ad wrapper: which branch a request takes, the watching set,
// and that a reward is paid exactly once, only for its own granted close.
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/Installed.h"
#include "shell/ShellScreens.h"

namespace {

class RewardedVideo : public AdsFixture {};

TEST_F(RewardedVideo, ARequestTakesTheVideoTheRewardedInterstitialOrAPanel) {
    struct Case {
        const char* name;
        bool online, video, interstitial;
        int rewardedInterstitialSwitch;
        const char* shown;  // "video", "interstitial" or ""
        const char* panel;  // the no-internet scene's panel opened, or ""
    };
    const Case cases[] = {
        {"video ready", true, true, true, 1, "video", ""},
        {"interstitial stands in", true, false, true, 1, "interstitial", ""},
        {"switch off: no stand-in", true, false, true, 0, "", Strings::POPUP_NO_VIDEO},
        {"nothing loaded", true, false, false, 1, "", Strings::POPUP_NO_VIDEO},
        {"no network", false, true, true, 1, "", Strings::POPUP_NO_INTERNET_PANEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLNAdHelper::ResetState();
        LevelLoader::activePanel2.clear();
        ads.shownVideos.clear();
        ads.shownInterstitials.clear();
        Online(c.online);
        ads.videoReady = c.video;
        ads.interstitialReady = c.interstitial;
        C::RewardedInterstitial(c.rewardedInterstitialSwitch);
        // The ad-free state and the timer do not hold back a rewarded interstitial.
        QLNPlayerState::RemoveAds(1);
        int paid = 0;
        AskForVideo("rv_daily_reward_video", paid);
        const std::string shown = !ads.shownVideos.empty()          ? "video"
                                  : !ads.shownInterstitials.empty() ? "interstitial"
                                                                    : "";
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(LevelLoader::activePanel2, c.panel);
        EXPECT_EQ(paid, shown.empty() ? 0 : 1);
        if (shown.empty()) {
            EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);  // dropped; the stored copy retries
            EXPECT_TRUE(GameDatas::instance->OnRewardVideoWatched);
            EXPECT_EQ(QLNFireBaseEvents::AD_PLACEMENT, "rv_daily_reward_video");
        }
    }
    QLNPlayerState::RemoveAds(0);
    Online(true);
}

TEST_F(RewardedVideo, TheWatchingSetMarksUnlockVideosOnScreen) {
    ads.autoComplete = false;
    struct Case {
        const char* placement;
        bool asVideo, asInterstitial;
    };
    const Case cases[] = {
        {"rv_assets_ingame_sp_coins", true, true},
        {"rv_rent_video_no_diamonds_se", true, true},
        {"rv_unlock_buy_time_video", true, true},
        {"rv_assets_ingame_se_coins", true, false},  // not while an interstitial stands in
        {"rv_daily_reward_video", false, false},
        {"noads_video_levelend", false, false},
    };
    int inSet = 0;
    for (const char* p : {"rv_assets_ingame_sp_coins", "rv_mega_reward_double", "rv_freegift_rewards_video"})
        inSet += QLNAdHelper::InWatchingSet(p, false);
    EXPECT_EQ(inSet, 2);
    for (const Case& c : cases) {
        for (bool video : {true, false}) {
            SCOPED_TRACE(std::string(c.placement) + (video ? " video" : " interstitial"));
            QLNAdHelper::ResetState();
            C::isWatchingVideo = false;
            ads.videoReady = video;
            ads.interstitialReady = !video;
            int paid = 0;
            AskForVideo(c.placement, paid);
            EXPECT_EQ(C::isWatchingVideo, video ? c.asVideo : c.asInterstitial);
        }
    }
}

TEST_F(RewardedVideo, OnlyAGrantedCloseOfItsOwnShowPaysAndOnlyOnce) {
    ads.autoComplete = false;
    ads.videoReady = true;
    // Counts the unpaid closes the item video panel is told about.
    struct CountingScreens : ShellScreens {
        int unpaid = 0;
        void UnpaidVideoClosed() override { ++unpaid; }
    } screens;
    Installed<Screens>::Scoped counting(screens);
    const int& unpaid = screens.unpaid;
    auto& e = ads.events;

    // Granted then closed: paid once; a second close pays nothing more.
    int paid = 0;
    AskForVideo("rv_rewards_video", paid);
    e.rvOpened();
    e.rvRewarded("rv_rewards_video");
    e.rvClosed();
    e.rvClosed();
    EXPECT_EQ(paid, 1);

    // Closed before the end (a skip): nothing, and the unlock panel forgets its use-once video.
    paid = 0;
    AskForVideo("rv_rewards_video", paid);
    e.rvOpened();
    e.rvClosed();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(unpaid, 1);

    // A grant that comes after its close pays nothing, now or with the next close.
    e.rvRewarded("rv_rewards_video");
    int next = 0;
    AskForVideo("rv_daily_reward_video", next);
    e.rvOpened();
    e.rvClosed();
    EXPECT_EQ(paid + next, 0);

    // A failed show leaves no callback and no unlock video marked on screen; the next
    // granted video pays its own reward alone.
    paid = 0;
    AskForVideo("rv_assets_ingame_sp_coins", paid);
    EXPECT_TRUE(C::isWatchingVideo);
    e.rvShowFailed({520, "Show failed"});
    EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);
    EXPECT_FALSE(C::isWatchingVideo);
    int second = 0;
    AskForVideo("rv_daily_reward_video", second);
    e.rvOpened();
    e.rvRewarded("rv_daily_reward_video");
    e.rvClosed();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(second, 1);

    // A show that never opens gives up after its time-out: a late close pays nothing.
    paid = 0;
    AskForVideo("rv_daily_reward_video", paid);
    harness.StepSeconds(QLNAdHelper::kShowTimeoutSeconds + 1);
    EXPECT_FALSE(QLNAdHelper::OnRewardedVideoWatched);
    e.rvRewarded("rv_daily_reward_video");
    e.rvClosed();
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardedVideo, ARewardedInterstitialPaysOnItsCloseAndAFailedOnePaysNothing) {
    ads.autoComplete = false;
    ads.interstitialReady = true;
    int paid = 0;
    AskForVideo("rv_get_free_coins_video_store", paid);
    ASSERT_EQ(ads.shownInterstitials.size(), 1u);
    EXPECT_EQ(QLNAdHelper::RewardedInterstitialPlacement, "rv_get_free_coins_video_store");
    QLNAdHelper::interstitialTimer = 500;
    ads.events.interShowSucceeded();
    // Another screen asking for an interstitial meanwhile neither shows one nor takes the reward.
    C::isInterstitialLoaded = true;
    QLNAdHelper::CheckForInterstitial("int_sp_endscrn_sp", "endscreen", -1);
    EXPECT_EQ(ads.shownInterstitials.size(), 1u);
    ads.events.interClosed();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(QLNAdHelper::interstitialTimer, 0);
    EXPECT_EQ(QLNAdHelper::RewardedInterstitialPlacement, "");

    ads.interstitialReady = true;
    paid = 0;
    AskForVideo("rv_get_free_coins_video_store", paid);
    ads.events.interShowFailed({520, "Show failed"});
    ads.events.interClosed();
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardedVideo, APaidVideoRestartsTheInterstitialTimerAndASkipDoesNot) {
    ads.autoComplete = false;
    ads.videoReady = true;
    for (bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        QLNAdHelper::interstitialTimer = 70;
        int paid = 0;
        AskForVideo("rv_rewards_video", paid);
        ads.events.rvOpened();
        if (granted) ads.events.rvRewarded("rv_rewards_video");
        ads.events.rvClosed();
        EXPECT_EQ(QLNAdHelper::interstitialTimer, granted ? 0 : 70);
    }
}

}  // namespace
