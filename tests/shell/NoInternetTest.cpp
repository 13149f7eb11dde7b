// The no-internet scene: the notice each name shows, the search for a video with its
// countdown on the engine's clock, the retry question, and the back key.
#include "SettingsFixture.h"

#include "ads/TimerUpdate.h"
#include "core/GameDatas.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "economy/IngameVideo.h"
#include "economy/StoreScene.h"
#include "rewards/RewardClock.h"
#include "rewards/TimedRewardedPerks.h"
#include "shell/NoInternetAlert.h"
#include "shell/ShellScreens.h"
#include "engine/ui/Image.h"
#include "ui/ScreenKit.h"

namespace {

constexpr const char* kCanvas = "NoInternet/Canvas/";

class NoInternetTest : public SettingsFixture {
protected:
    NoInternetAlert& Alert() { return *NoInternetAlert::Instance; }
    std::string Countdown() { return TextOf(std::string(kCanvas) + "NoVideoAvailable/SpinPanel/Countdown"); }
    bool Tap(const std::string& path) { return harness.Tap(std::string(kCanvas) + path); }
};

TEST_F(NoInternetTest, EachNameShowsItsOwnPanelWithItsTextsAndOkCloses) {
    QLNGameConstants::LevelsPlayed(1);
    QLNGameConstants::MultiplayerUnlockViaLevel(3);
    struct Case {
        const char* name;
        const char* panel;
        const char* textPath;  // a text the panel shows, and what it says
        std::string text;
    };
    const Case cases[] = {
        {Strings::POPUP_NO_INTERNET_PANEL, "NoInternetPanel", "NoInternetPanel/Message", "No internet connection"},
        {Strings::POPUP_FEATURE_UNAVAILABLE, "FeatureUnavailable", "FeatureUnavailable/Message",
         "This feature is not available yet"},
        {"MPPromotion", "MPPromotion", "MPPromotion/LevelCount", "1/3"},
        {Strings::POPUP_ITEM_ADDED, "ItemAdded", "ItemAdded/ClosetText", "The item is now in your closet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Strings::SCENE_NO_INTERNET, c.name);
        ASSERT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
        EXPECT_TRUE(Showing(std::string(kCanvas) + c.panel));
        EXPECT_EQ(TextOf(std::string(kCanvas) + c.textPath), c.text);
        for (const char* other : {"NoInternetPanel", "FeatureUnavailable", "MPPromotion", "ItemAdded", "CoinAdded",
                                  "NoVideoAvailable", "NoInternetPanelWithCallback"}) {
            if (std::string(other) != c.panel) {
                EXPECT_FALSE(Showing(std::string(kCanvas) + other)) << other;
            }
        }
        ASSERT_TRUE(Tap(std::string(c.panel) + "/OkButton"));
        harness.Step(2);
        EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    }
    // The item notice names the make-up or the backgrounds for those categories.
    GameDatas::SideCanvas side{11};
    GameDatas::instance->sideCanvasSelected = &side;
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_ITEM_ADDED);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "ItemAdded/MakeupText"));
    EXPECT_FALSE(Showing(std::string(kCanvas) + "ItemAdded/ClosetText"));
    GameDatas::instance->sideCanvasSelected = nullptr;
}

TEST_F(NoInternetTest, CoinsAndDiamondsNoticesShowTheAmountAndReportShownAndClose) {
    QLNGameConstants::BridalPerksOn = 0;
    struct Case {
        const char* name;
        int diamonds;
        std::string text;
        const char* icon;  // the picture of what was granted
        const char* type;
    };
    QLNGameConstants::StoreWatchVideoRewardCoin(50);
    const Case cases[] = {
        {Strings::POPUP_DIAMOND_ADDED, 1, "You earned 1 diamond", "icon_diamond", "get_free_diamonds_video_store"},
        {Strings::POPUP_DIAMOND_ADDED, 3, "You earned 3 diamonds", "icon_diamond", "get_free_diamonds_video_store"},
        {Strings::POPUP_COIN_ADDED, 3, "", "icon_coin", "get_free_coins_video_store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        sink.Clear();
        QLNGameConstants::StoreWatchVideoRewardDiamond(c.diamonds);
        Open(Strings::SCENE_NO_INTERNET, c.name);
        EXPECT_TRUE(Showing(std::string(kCanvas) + "CoinAdded"));  // the diamonds use the coins' panel
        if (!c.text.empty()) {
            EXPECT_EQ(TextOf(std::string(kCanvas) + "CoinAdded/Message"), c.text);
        }
        engine::GameObject* icon = harness.Find(std::string(kCanvas) + "CoinAdded/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, ui::UiSprite(c.icon));
        ASSERT_TRUE(Tap("CoinAdded/OkButton"));
        harness.Step(2);
        EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
        const auto events = Events("display_rewards_claimed_popUp");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].Param("action"), "shown");
        EXPECT_EQ(events[1].Param("action"), "close");
        EXPECT_EQ(events[1].Param("type"), c.type);
    }
}

TEST_F(NoInternetTest, TimedRewardNoticesTickOncePerSecondAndCloseOnceTheTimeIsPast) {
    QLNGameConstants::BridalPerksOn = 1;
    StoreScene store;
    store.obtainedRandomCoinsValToClaim = 250;
    StoreScene::Instance = &store;
    // The coin perk claimed so that secondsLeft remain of its interval, on a fixed clock (the
    // perks count by the trusted clock, which the world clock sets).
    constexpr int64_t kNow = 1'798'192'800'000LL;
    rewards::RewardClock::deviceNow = [] { return kNow; };
    rewards::RewardClock::serverNow = [] { return kNow; };
    auto leaveSeconds = [](int64_t secondsLeft) {
        const auto interval = static_cast<int64_t>(QLNGameConstants::BridalPerksCoinsIntervalTime()) * 1000;
        engine::Prefs::SetString(TimedRewardedPerks::kCoinStampKey,
                                 rewards::RewardClock::FormatO(kNow - interval + secondsLeft * 1000));
    };
    leaveSeconds(3725);
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_COIN_ADDED);
    const std::string message = Alert().mainMessageText;
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(TextOf(std::string(kCanvas) + "CoinAdded/Message"), message + "\n01:02:05");
    leaveSeconds(0);
    harness.StepSeconds(1.0f);
    EXPECT_EQ(TextOf(std::string(kCanvas) + "CoinAdded/Message"), message + "\n00:00:00");
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
    leaveSeconds(-1);
    harness.StepSeconds(1.0f);
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    StoreScene::Instance = nullptr;
    QLNGameConstants::BridalPerksOn = 0;
    rewards::RewardClock::ResetForTests();
}

TEST_F(NoInternetTest, TheVideoSearchCountsDownOnTheEngineClockThenAsksToTryAgain) {
    QLNGameConstants::LookingForAdTime(30.0f);
    QLNFireBaseEvents::AD_PLACEMENT = "store_video";
    LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
    harness.Step(2);
    ASSERT_NE(NoInternetAlert::Instance, nullptr);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoVideoAvailable/SpinPanel"));
    EXPECT_FALSE(Showing(std::string(kCanvas) + "NoVideoAvailable/TryAgainPanel"));
    // The first tick runs at once: a 30 s search shows 29 and is up after 29 s.
    EXPECT_EQ(Countdown(), "29");
    EXPECT_TRUE(Alert().lookingForAd);
    EXPECT_EQ(NoInternetAlert::adsEventIngameScource, "searchingAdsPopup");

    harness.StepSeconds(10.1f);
    EXPECT_EQ(Countdown(), "19");
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoVideoAvailable/SpinPanel"));
    harness.StepSeconds(18.6f);  // 28.7 s: not yet
    EXPECT_EQ(Countdown(), "1");
    EXPECT_FALSE(Showing(std::string(kCanvas) + "NoVideoAvailable/TryAgainPanel"));
    harness.StepSeconds(0.5f);  // the tick at 29 s
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoVideoAvailable/TryAgainPanel"));
    EXPECT_FALSE(Showing(std::string(kCanvas) + "NoVideoAvailable/SpinPanel"));
    EXPECT_EQ(Alert().TryCount, 1);
    ASSERT_EQ(Events("display_no_video_available").size(), 1u);
    EXPECT_EQ(Events("display_no_video_available")[0].Param("count"), "1");

    // Yes searches again from a fresh start; the failed searches keep counting.
    ASSERT_TRUE(Tap("NoVideoAvailable/TryAgainPanel/YesButton"));
    harness.Step(1);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoVideoAvailable/SpinPanel"));
    EXPECT_EQ(Countdown(), "29");
    EXPECT_EQ(NoInternetAlert::adsEventIngameScource, "retry_yes");
    harness.StepSeconds(29.5f);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoVideoAvailable/TryAgainPanel"));
    EXPECT_EQ(Alert().TryCount, 2);

    // Yes again, then cancel while searching: the scene closes and the search stops.
    ASSERT_TRUE(Tap("NoVideoAvailable/TryAgainPanel/YesButton"));
    harness.Step(1);
    ASSERT_TRUE(Tap("NoVideoAvailable/SpinPanel/CancelButton"));
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_TRUE(ads.shownVideos.empty());
}

TEST_F(NoInternetTest, AVideoFoundDuringTheSearchClosesTheNoticeAndShowsIt) {
    QLNGameConstants::LookingForAdTime(30.0f);
    QLNFireBaseEvents::AD_PLACEMENT = "unlock_item";
    IngameVideo offer;
    IngameVideo::instance = &offer;
    offer.isOnceTimeBuyOn = true;  // a use-once video was asked for
    bool rewarded = false;
    GameDatas::instance->OnRewardVideoWatched = [&rewarded] { rewarded = true; };
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
    ads.videoReady = true;
    harness.StepSeconds(1.1f);
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"unlock_item"});
    EXPECT_TRUE(rewarded);
    EXPECT_FALSE(offer.isOnceTimeBuyOn);  // the search was left: the use-once offer is usable again
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    IngameVideo::instance = nullptr;
    GameDatas::instance->OnRewardVideoWatched = nullptr;
}

// The countdown runs the one search of the panel: a video that fills shows once and pays the
// caller's reward once; a hidden panel stops both; while it shows, the compare timer waits.
TEST_F(NoInternetTest, TheCountdownRunsTheOneSearchAndAVideoFoundPaysTheCallersRewardOnce) {
    QLNGameConstants::LookingForAdTime(30.0f);
    QLNFireBaseEvents::AD_PLACEMENT = "rv_rewards_video";
    struct WatchedCompareTimer : ShellScreens {
        std::vector<bool> paused;
        void PauseCompareTimer(bool p) override { paused.push_back(p); }
    } screens;
    Installed<Screens>::Scoped watched(screens);
    const std::vector<bool>& compareTimerPaused = screens.paused;
    int paid = 0;
    GameDatas::instance->OnRewardVideoWatched = [&paid] { ++paid; };
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
    EXPECT_EQ(compareTimerPaused, std::vector<bool>{true});
    harness.StepSeconds(3.05f);
    EXPECT_EQ(Countdown(), "26");  // one tick a second
    // Hidden, the panel's countdown and search stop; shown again, one chain starts afresh.
    Find(std::string(kCanvas) + "NoVideoAvailable")->SetActive(false);
    EXPECT_EQ(compareTimerPaused, (std::vector<bool>{true, false}));
    ads.videoReady = true;
    harness.StepSeconds(3);
    EXPECT_TRUE(ads.shownVideos.empty());
    EXPECT_EQ(Countdown(), "26");
    ads.videoReady = false;
    Find(std::string(kCanvas) + "NoVideoAvailable")->SetActive(true);
    EXPECT_EQ(Countdown(), "29");
    harness.StepSeconds(2.05f);
    EXPECT_EQ(Countdown(), "27");
    // A video fills: shown once, with the caller's reward paid once.
    ads.videoReady = true;
    harness.StepSeconds(1.0f);
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"rv_rewards_video"});
    EXPECT_EQ(paid, 1);
    harness.StepSeconds(3);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_EQ(compareTimerPaused.back(), false);
    GameDatas::instance->OnRewardVideoWatched = nullptr;
}

TEST_F(NoInternetTest, TheRetryPanelAnswersItsCallbackOnceAndCancelAsksFirst) {
    std::vector<bool> answers;
    NoInternetAlert::OpenNoInternetWithCallback([&answers](bool retry) { answers.push_back(retry); });
    harness.Step(40);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoInternetPanelWithCallback/RetryPanel"));
    EXPECT_TRUE(Alert().IsNoInternetWithCallback());
    ASSERT_TRUE(Tap("NoInternetPanelWithCallback/RetryPanel/CancelButton"));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoInternetPanelWithCallback/ConfirmPanel"));
    ASSERT_TRUE(Tap("NoInternetPanelWithCallback/ConfirmPanel/YesButton"));
    harness.Step(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_FALSE(NoInternetAlert::AnswerAwaited());  // cleared with the scene
}

TEST_F(NoInternetTest, TheBackKeyClosesOnlyAShownNotice) {
    Open(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_VIDEO);
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_TRUE(IsOpen(Strings::SCENE_MAIN_MENU));  // only the notice went

    // A name without a panel shows nothing, and the back key leaves it to the screen below.
    Open(Strings::SCENE_NO_INTERNET, "NoSuchPanel");
    ASSERT_NE(NoInternetAlert::Instance, nullptr);
    NoInternetAlert::Instance->OnBackButtonHandler();
    harness.Step(2);
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
}

TEST_F(NoInternetTest, OfflineTheNetworkCheckOpensTheNoInternetNotice) {
    NetworkStatus::SetForcedOffline(true);
    EXPECT_FALSE(QLNGameConstants::NetworkAvailable(true));
    harness.Step(40);
    EXPECT_TRUE(Showing(std::string(kCanvas) + "NoInternetPanel"));
    ASSERT_EQ(Events("display_no_internet").size(), 1u);
}

}  // namespace
