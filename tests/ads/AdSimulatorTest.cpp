// The local ad simulator on its own: its modes, the countdown, grant before close, a skip,
// the self-closing option, and that every show ends in a show-failed or a closed notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AdSimulator.h"

namespace {

using platform::AdKind;
using platform::AdSimMode;
using platform::AdSimulator;
using platform::AdSimulatorOptions;

// Records every notification as a line, in delivery order.
struct Recorder {
    // Notices are kept in the order they were delivered, so a test can compare positions as well
    // as presence.
    std::vector<std::string> log;
    platform::AdClientEvents Events() {
        platform::AdClientEvents e;
        // The text is copied into the returned callback, but the recorder itself is held by
        // address. It must therefore stay where it is for as long as the simulator may still
        // deliver notices.
        auto note = [this](std::string s) { return [this, s] { log.push_back(s); }; };
        e.initCompleted = note("init");
        e.rvOpened = note("rv opened");
        e.rvClosed = note("rv closed");
        e.rvRewarded = [this](const std::string& p) { log.push_back("rv granted " + p); };
        e.rvShowFailed = [this](const platform::AdError& err) {
            log.push_back("rv show failed " + std::to_string(err.code));
        };
        e.interReady = note("inter ready");
        e.interShowSucceeded = note("inter shown");
        e.interClosed = note("inter closed");
        e.interLoadFailed = [this](const platform::AdError& err) {
            // A failed load is logged by its description, because the not-ready test matches the
            // exact text. Failed shows are logged by code instead.
            log.push_back("inter load failed " + err.description);
        };
        e.interShowFailed = [this](const platform::AdError& err) {
            log.push_back("inter show failed " + std::to_string(err.code));
        };
        e.bannerLoaded = note("banner loaded");
        e.bannerLoadFailed = [this](const platform::AdError& err) {
            log.push_back("banner failed " + std::to_string(err.code));
        };
        e.impression = [this](const platform::AdImpression& i) {
            // Revenue is written in whole thousandths, which keeps floating-point digits out of
            // the compared text: 0.004 becomes "4".
            log.push_back("impression " + i.adUnit + " " + std::to_string(static_cast<int>(*i.revenue * 1000)));
        };
        return e;
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // Gives the position of the first matching line, or -1 when it was not delivered. That lets
    // one number answer both "did it happen" and "did it come earlier".
    int IndexOf(const std::string& line) const {
        auto it = std::find(log.begin(), log.end(), line);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }
};

AdSimulatorOptions Options(AdSimMode mode) {
    AdSimulatorOptions o;
    o.mode = mode;
    o.revenuePerImpression = 0.004;
    return o;
}

// Starts the client and lets its first loads answer.
void Start(AdSimulator& sim) {
    // Init only asks; the answers arrive through Tick. Thirty ticks of 0.1 make three simulated
    // seconds, enough for the init notice and the first video load.
    sim.Init("key", {platform::kAdUnitRewardedVideo, platform::kAdUnitInterstitial, platform::kAdUnitBanner});
    for (int i = 0; i < 30; ++i) sim.Tick(0.1);
}

// Runs the same video twice, differing only in whether time passes before the player closes it. A
// fresh simulator and recorder per run keep the first log out of the second.
TEST(AdSimulator, AVideoWatchedToTheEndIsGrantedBeforeItClosesAndASkipIsNot) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        AdSimulator sim(Options(AdSimMode::Fill));
        Recorder r;
        sim.SetEvents(r.Events());
        Start(sim);
        ASSERT_TRUE(r.Has("init"));
        ASSERT_TRUE(sim.IsRewardedVideoAvailable());
        sim.ShowRewardedVideo("rv_daily_reward_video");
        // A tick of zero delivers waiting notices without moving the clock, so the countdown below
        // can still be compared with its full length.
        sim.Tick(0);
        EXPECT_TRUE(r.Has("rv opened"));
        EXPECT_EQ(sim.ShowingKind(), AdKind::RewardedVideo);
        EXPECT_EQ(sim.CountdownLeft(), sim.Options().videoSeconds);
        EXPECT_FALSE(sim.IsRewardedVideoAvailable());  // shown once
        // Ten ticks of 0.1 per second run the countdown to zero. The skipped run leaves it at the
        // full length.
        if (!skip)
            for (int i = 0; i < sim.Options().videoSeconds * 10; ++i) sim.Tick(0.1);
        EXPECT_EQ(sim.CountdownLeft(), skip ? sim.Options().videoSeconds : 0);
        sim.PlayerClose();
        sim.Tick(0);
        EXPECT_FALSE(sim.FullScreenShowing());
        // Closing must not be the only sign of an ending: the reward has to stand before the close
        // in the log, since a listener may settle up when the close arrives.
        const int granted = r.IndexOf("rv granted rv_daily_reward_video");
        const int closed = r.IndexOf("rv closed");
        ASSERT_GE(closed, 0);
        if (skip) {
            EXPECT_EQ(granted, -1);
        } else {
            EXPECT_TRUE(granted >= 0 && granted < closed);
        }
        // The impression is expected in both runs, so a skipped video earns revenue even though it
        // grants no reward.
        EXPECT_TRUE(r.Has("impression rewarded_video 4"));  // the setting's revenue
        // The next video loads by itself.
        for (int i = 0; i < 20; ++i) sim.Tick(0.1);
        EXPECT_TRUE(sim.IsRewardedVideoAvailable());
    }
}

TEST(AdSimulator, EachModeAnswersLoadsAndShowsAsItSays) {
    // One row per mode: whether loads succeed, and which line must appear in the log after a show.
    // A new mode needs its own row here.
    struct Case {
        AdSimMode mode;
        bool interstitialLoads, videoLoads;
        std::string interstitialShow, videoShow;  // the notice that follows a show
    };
    const Case cases[] = {
        {AdSimMode::Fill, true, true, "inter closed", "rv closed"},
        {AdSimMode::NoFill, false, false, "inter show failed 520", "rv show failed 520"},
        {AdSimMode::FailShow, true, true, "inter show failed 520", "rv show failed 520"},
        {AdSimMode::NotReady, false, false, "inter show failed 520", "rv show failed 520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AdSimulatorOptions o = Options(c.mode);
        // Lets a full-screen ad end without PlayerClose. The twenty ticks after a show cover two
        // seconds, past the one-second limit.
        o.autoCloseSeconds = 1;
        AdSimulator sim(o);
        Recorder r;
        sim.SetEvents(r.Events());
        Start(sim);
        sim.LoadInterstitial();
        for (int i = 0; i < 20; ++i) sim.Tick(0.1);
        EXPECT_EQ(sim.IsInterstitialReady(), c.interstitialLoads);
        EXPECT_EQ(sim.IsRewardedVideoAvailable(), c.videoLoads);
        sim.ShowInterstitial("int_sp_endscrn_sp");
        for (int i = 0; i < 20; ++i) sim.Tick(0.1);
        // The whole log is printed on failure, since the missing line alone would not tell which
        // notice came instead.
        EXPECT_TRUE(r.Has(c.interstitialShow)) << testing::PrintToString(r.log);
        sim.ShowRewardedVideo("rv_rewards_video");
        for (int i = 0; i < 20; ++i) sim.Tick(0.1);
        EXPECT_TRUE(r.Has(c.videoShow)) << testing::PrintToString(r.log);
        // Holds for the failing modes as well: a refused show must not leave the screen marked as
        // occupied.
        EXPECT_FALSE(sim.FullScreenShowing());
        if (c.mode == AdSimMode::Fill) {
            EXPECT_TRUE(r.Has("rv granted rv_rewards_video"));  // closed as watched
        }
    }
}

// Covers the recovery path of the not-ready mode: the first start leaves loads failing, and a
// second Init makes them work.
TEST(AdSimulator, NotReadyLoadsFailWithTheNotInitialisedTextUntilStartedAgain) {
    AdSimulator sim(Options(AdSimMode::NotReady));
    Recorder r;
    sim.SetEvents(r.Events());
    Start(sim);
    sim.LoadInterstitial();
    // The refusal needs no loading time, so a zero tick is enough to deliver it. The successful
    // load further down gets two seconds.
    sim.Tick(0);
    EXPECT_TRUE(r.Has(std::string("inter load failed ") + platform::kInterstitialNotInitialisedText));
    // This second Init names just the interstitial unit, yet the rewarded video is expected to be
    // available afterwards too.
    sim.Init("key", {platform::kAdUnitInterstitial});
    sim.LoadInterstitial();
    for (int i = 0; i < 20; ++i) sim.Tick(0.1);
    EXPECT_TRUE(r.Has("inter ready"));
    EXPECT_TRUE(sim.IsRewardedVideoAvailable());
}

TEST(AdSimulator, AnInterstitialClosesOnlyAfterItsCountdownAndABannerShowsOnceLoaded) {
    AdSimulator sim(Options(AdSimMode::Fill));
    Recorder r;
    sim.SetEvents(r.Events());
    Start(sim);
    sim.LoadBanner();
    sim.DisplayBanner();  // not loaded yet: nothing shows
    EXPECT_FALSE(sim.BannerVisible());
    sim.LoadInterstitial();
    for (int i = 0; i < 20; ++i) sim.Tick(0.1);
    EXPECT_TRUE(r.Has("banner loaded"));
    sim.DisplayBanner();
    EXPECT_TRUE(sim.BannerVisible());
    sim.DestroyBanner();
    EXPECT_FALSE(sim.BannerVisible());
    sim.ShowInterstitial("int_sp_endscrn_sp");
    sim.Tick(1.0);
    // An interstitial ignores a close during its countdown, whereas a rewarded video accepts one
    // at once as a skip.
    sim.PlayerClose();  // the close button is not there yet
    EXPECT_TRUE(sim.FullScreenShowing());
    sim.OnPause(true);  // a paused game stops the countdown
    // A hundred seconds would finish the countdown many times over, so a value above zero
    // afterwards proves that paused time is not counted.
    sim.Tick(100);
    EXPECT_GT(sim.CountdownLeft(), 0);
    sim.OnPause(false);
    // Ticks for the full countdown length on top of the second already spent, which leaves room
    // for rounding in the 0.1 steps.
    for (int i = 0; i < sim.Options().interstitialSeconds * 10; ++i) sim.Tick(0.1);
    sim.PlayerClose();
    sim.Tick(0);
    EXPECT_FALSE(sim.FullScreenShowing());
    EXPECT_TRUE(r.Has("inter closed"));
}

// The names are matched exactly, including case: "fill" is a mode, while "Fill" gives no value
// instead of falling back to a default.
TEST(AdSimulator, ModeNamesOfTheFlag) {
    EXPECT_EQ(platform::ParseAdSimMode("fill"), AdSimMode::Fill);
    EXPECT_EQ(platform::ParseAdSimMode("no-fill"), AdSimMode::NoFill);
    EXPECT_EQ(platform::ParseAdSimMode("fail-show"), AdSimMode::FailShow);
    EXPECT_EQ(platform::ParseAdSimMode("not-ready"), AdSimMode::NotReady);
    EXPECT_EQ(platform::ParseAdSimMode("Fill"), std::nullopt);
}

}  // namespace
