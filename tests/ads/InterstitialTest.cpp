// Interstitials under their timer, the banner rules, the consent-gated start-up and the
// ad revenue thresholds, through the ad wrapper and a scripted client on the fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "AdsFixture.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/DataObjectHolder.h"
#include "core/Installed.h"
#include "engine/Prefs.h"
#include "shell/ShellScreens.h"

namespace {

class Interstitials : public AdsFixture {};

constexpr const char* kEndScreen = "int_sp_endscrn_sp";
constexpr const char* kBreak = "int_ingame_ad_badge_sp";
constexpr const char* kBreakButton = "auto_ingame_int_ads_badge";

// Walks through the timer's life: standing still before a styling session, counting during one,
// gating two kinds of caller with different limits, and restarting on a close.
TEST_F(Interstitials, TheTimerRunsFromTheFirstStylingSessionAndGatesEachCaller) {
    // The scripted client no longer answers by itself, so the test raises the events by hand and
    // decides when an ad is ready or closed.
    ads.autoComplete = false;
    harness.StepSeconds(2);
    EXPECT_EQ(QLNAdHelper::interstitialTimer, 0);  // no styling session yet
    QLNAdHelper::isIngameTimeStarted = true;
    harness.StepSeconds(2);
    // The timer adds up frame times, so it is compared with a small tolerance.
    EXPECT_NEAR(QLNAdHelper::interstitialTimer, 2.0f, 0.05f);

    // First call: a load is requested and counted, nothing shows.
    const int loads = C::InterstitialCounter();
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 1);
    EXPECT_EQ(C::InterstitialCounter(), loads + 1);
    ads.events.interReady();
    ASSERT_TRUE(C::isInterstitialLoaded);

    // The inputs that decide a show, with the expected result. The timer is written directly,
    // which avoids waiting for real steps.
    struct Case {
        const char* name;
        float timer;
        const char* button;
        bool adFree, optInPopup, shows;
    };
    // The limits are inclusive: 59.9 seconds is too early for the end screen and 60 is enough,
    // while the ad break still refuses at 60 and accepts at 90. The last two rows use 200 seconds,
    // so time cannot be the reason for their refusal.
    const Case cases[] = {
        {"end screen before 60 s", 59.9f, "endscreen", false, false, false},
        {"end screen at 60 s", 60, "endscreen", false, false, true},
        {"ad break at 60 s", 60, kBreakButton, false, false, false},
        {"ad break at 90 s", 90, kBreakButton, false, false, true},
        {"ad-free player", 200, "endscreen", true, false, false},
        {"opt-in popup up", 200, "endscreen", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so that an ad shown for an earlier row is not taken for this one.
        ads.shownInterstitials.clear();
        QLNAdHelper::interstitialTimer = c.timer;
        QLNPlayerState::RemoveAds(c.adFree ? 1 : 0);
        C::PNSPopupShown = c.optInPopup;
        QLNAdHelper::CheckForInterstitial(c.button == kBreakButton ? kBreak : kEndScreen, c.button, -1);
        EXPECT_EQ(!ads.shownInterstitials.empty(), c.shows);
        EXPECT_EQ(QLNAdHelper::IsInterstitialShowing, c.shows);
        // No close event is raised inside the loop, so the flag is cleared by hand; otherwise a
        // case that shows would leave it set for the next.
        QLNAdHelper::IsInterstitialShowing = false;
    }
    QLNPlayerState::RemoveAds(0);
    C::PNSPopupShown = false;

    // A close restarts the timer and asks for the next load at once.
    QLNAdHelper::interstitialTimer = 75;
    // The timer stands at 75, enough for the end screen's 60 seconds though short of the ad
    // break's 90.
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    ASSERT_TRUE(QLNAdHelper::IsInterstitialShowing);
    const int before = ads.Count("LoadInterstitial");
    ads.events.interShowSucceeded();
    ads.events.interClosed();
    EXPECT_FALSE(QLNAdHelper::IsInterstitialShowing);
    EXPECT_LT(QLNAdHelper::interstitialTimer, 0.1f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), before + 1);
}

// Ads are suppressed at the point of showing, not of loading. The load is requested once and is
// not repeated when the ad is ready.
TEST_F(Interstitials, AnAdFreePlayerStillLoadsButNeverSees) {
    QLNPlayerState::RemoveAds(1);
    // Far beyond both limits, so only the ad-free state can hold the ad back.
    QLNAdHelper::interstitialTimer = 500;
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    ads.events.interReady();
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 1);
    EXPECT_TRUE(ads.shownInterstitials.empty());
    // An unlock-all flag counts as ad-free too.
    QLNPlayerState::RemoveAds(0);
    DataObjectHolder::Current().PlayerStateScriptObj.UnlockAllOutfits = true;
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    EXPECT_TRUE(ads.shownInterstitials.empty());
    DataObjectHolder::Current().PlayerStateScriptObj.UnlockAllOutfits = false;
}

TEST_F(Interstitials, FailuresRetryAfterTwoSecondsAndTheNotInitialisedTextStartsTheClientAgain) {
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    ASSERT_EQ(ads.Count("LoadInterstitial"), 1);
    const int inits = ads.Count("Init");
    // This exact text is treated as a client that was not started: it triggers a new Init for the
    // interstitial unit alone, in addition to the usual delayed retry.
    ads.events.interLoadFailed({510, platform::kInterstitialNotInitialisedText});
    EXPECT_EQ(ads.Count("Init"), inits + 1);
    EXPECT_EQ(ads.inits.back(), std::vector<std::string>{platform::kAdUnitInterstitial});
    EXPECT_FALSE(C::isInterstitialRequested);
    // Checks both sides of the two-second wait: nothing at 1.9 seconds, one new load by 2.1.
    harness.StepSeconds(1.9f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 1);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 2);
    // Another failure waits its own two seconds; the ordinary one does not start the client again.
    ads.events.interLoadFailed({509, "No ads to show"});
    EXPECT_EQ(ads.Count("Init"), inits + 1);
    harness.StepSeconds(2.1f);
    EXPECT_EQ(ads.Count("LoadInterstitial"), 3);
}

TEST_F(Interstitials, TheAdBreakCallbackIsPaidOnItsCloseAndReplacedByTheNextCall) {
    ads.autoComplete = false;
    // An ad-break panel is on screen (its reward has somewhere to go).
    struct PanelUp : ShellAdBreakPanel {
        bool Exists() override { return true; }
    } panel;
    Installed<AdBreakPanel>::Scoped up(panel);
    // Nothing is loaded yet, so this call just requests the ad. The reward is handed over with the
    // second call, the one that shows it.
    QLNAdHelper::CheckForInterstitial(kBreak, kBreakButton, 0);
    ads.events.interReady();
    // Past the ad break's limit of 90 seconds, so the next call may show.
    QLNAdHelper::interstitialTimer = 95;
    int paid = 0;
    QLNAdHelper::CheckForInterstitial(kBreak, kBreakButton, 0, [&paid] { ++paid; });
    ads.events.interShowSucceeded();
    ads.events.interClosed();
    EXPECT_EQ(paid, 1);
    // Another screen's call in between drops the break's reward.
    QLNAdHelper::CheckForInterstitial(kBreak, kBreakButton, 1, [&paid] { ++paid; });
    // This call brings no callback of its own and so clears the one just stored. The close raised
    // next finds nothing to pay, and the count stays at 1.
    QLNAdHelper::CheckForInterstitial(kEndScreen, "endscreen", -1);
    ads.events.interClosed();
    EXPECT_EQ(paid, 1);
}

// Follows the consent value from 0 (no start) to 1 (accepted, start still pending) to 2 (passed
// on, client started).
TEST_F(Interstitials, ConsentGatesTheStartAndAnOfflineAcceptStartsOnceTheNetworkIsBack) {
    const int inits = ads.Count("Init");
    C::QLNConsentShown(0);
    QLNAdHelper::instance->InitializeIronSource();
    EXPECT_EQ(ads.Count("Init"), inits);
    C::QLNConsentShown(1);  // accepted while offline
    Online(false);
    QLNAdHelper::instance->InitializeIronSource();
    // Three seconds offline give the retry several chances. The value must stay at 1, since moving
    // on would lose the pending start.
    harness.StepSeconds(3);
    EXPECT_EQ(C::QLNConsentShown(), 1);
    EXPECT_EQ(ads.Count("Init"), inits);
    Online(true);
    // No one calls the start again here: the waiting retry sees the network within about a second
    // and completes it.
    harness.StepSeconds(1.1f);
    EXPECT_EQ(C::QLNConsentShown(), 2);
    EXPECT_EQ(ads.Count("Init"), inits + 1);
    EXPECT_TRUE(ads.consent);
    // The advertising id is random, kept in the preference and given to the client only.
    EXPECT_EQ(QLNAdHelper::advertisingID.size(), 36u);
    // The stored value, the one in memory and the one given to the client must agree, so that a
    // later run can reuse the same id.
    EXPECT_EQ(engine::Prefs::GetString(QLNAdHelper::kAdIdPref, ""), QLNAdHelper::advertisingID);
    EXPECT_EQ(ads.userId, QLNAdHelper::advertisingID);
    harness.StepSeconds(2);
    EXPECT_EQ(ads.Count("Init"), inits + 1);  // no more retries
}

TEST_F(Interstitials, TheBannerLoadsOnceStartedAndNeverShowsOnceAdFree) {
    // The finished start is what requests the banner; the test makes no load call itself.
    ads.events.initCompleted();
    EXPECT_TRUE(QLNAdHelper::isIronSourceInitilized);
    EXPECT_EQ(ads.Count("LoadBanner"), 1);
    // A loaded banner is displayed straight away, without a separate request.
    ads.events.bannerLoaded();
    EXPECT_TRUE(ads.bannerDisplayed);
    QLNAdHelper::ToggleBanner(false);
    EXPECT_FALSE(ads.bannerDisplayed);
    QLNPlayerState::RemoveAds(1);
    QLNAdHelper::instance->DestroyBanners();
    EXPECT_FALSE(QLNAdHelper::isBannerCreated);
    // Two ways a banner could return, an explicit request and a scene change, are both tried for
    // an ad-free player. Neither may show it or load another.
    QLNAdHelper::ToggleBanner(true);
    engine::SceneManager::LoadScene(Strings::SCENE_MAIN_MENU);
    harness.Step(2);
    EXPECT_FALSE(ads.bannerDisplayed);
    EXPECT_EQ(ads.Count("LoadBanner"), 1);
    QLNPlayerState::RemoveAds(0);
}

TEST_F(Interstitials, RevenueCrossesEachThresholdOnceInOrder) {
    // Records one impression, with revenue in whole currency units; the running total is kept in
    // hundredths of that.
    auto impression = [](double revenue) {
        QLNAdHelper::RecordLTVEvent({"interstitial", revenue, "estimated", kEndScreen});
    };
    impression(0.02);  // two hundredths on a fresh install: thresholds 1 and 2
    ASSERT_EQ(Events("ad_ltv_1").size(), 1u);
    ASSERT_EQ(Events("ad_ltv_2").size(), 1u);
    EXPECT_TRUE(Events("ad_ltv_3").empty());
    // The index is the zero-based position of the last threshold reached, so two crossed
    // thresholds leave it at 1.
    EXPECT_EQ(C::LtvEventIndex(), 1);
    impression(0);  // no revenue: nothing recorded
    EXPECT_NEAR(C::TotalRevenueLTV(), 2.0f, 1e-4f);
    // Adds 500 hundredths to the 2 already counted. One impression can pass many thresholds, and
    // those reported before must not be sent again.
    impression(5.0);  // 502 hundredths: every threshold up to 500, each once
    EXPECT_EQ(Events("ad_ltv_500").size(), 1u);
    EXPECT_EQ(Events("ad_ltv_2").size(), 1u);
    EXPECT_EQ(C::LtvEventIndex(), static_cast<int>(QLNAdHelper::CohortEventValues.size()) - 1);
    // Counts the events sent so far, because the next impression crosses no threshold and its
    // report can only be seen as growth of this number.
    const size_t values = sink.events.size();
    impression(1.0);  // past the last one: the value is still reported
    EXPECT_EQ(Events("ad_ltv_500").size(), 1u);
    EXPECT_GT(sink.events.size(), values);
}

}  // namespace
