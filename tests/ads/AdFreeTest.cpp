// Ad-free play earned with videos: the panel's count and bar, a paid video counted once and
// saved, the goal making the player ad-free with the "ads removed" popup once per install, and
// the remove-ads message shown by the remote switch and the purchase.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdRemoveOfferMessage.h"
#include "ads/VideoNoAds.h"
#include "core/DataObjectHolder.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"

namespace {

constexpr const char* kPanel = "AdFreeScreen/Canvas/VideoNoAds";

// Opens the panel on a scene of its own and drives it by taps and scripted video events. Popups
// are counted by listening to scene loads, so no real popup screen is needed.
class AdFree : public AdsFixture {
protected:
    void RegisterScenes() override {
        AdsFixture::RegisterScenes();
        engine::SceneManager::Register(Strings::SCENE_POPUP, [](engine::Scene& s) { s.CreateObject("Canvas"); });
        engine::SceneManager::Register("AdFreeScreen", [this](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            // Each load of the scene builds a new panel and replaces this pointer, which keeps it
            // usable when a test restarts and calls Open again.
            panel = &VideoNoAds::Create(canvas, 110, 700);
        });
    }
    void AfterBoot() override {
        AdsFixture::AfterBoot();
        m_loads = LevelLoader::AddOnSceneLoadedAction([this](const std::string& name) {
            // The popup scene serves other panels too, so the scene name alone is not enough;
            // activePanel must also name the ads-removed one.
            if (name == Strings::SCENE_POPUP && LevelLoader::activePanel == Strings::POPUP_AD_REMOVED)
                ++adRemovedPopups;
        });
        ads.videoReady = true;
    }
    // The listener captures this fixture, so it must be removed before the fixture goes away.
    // AfterBoot registers a new one on each boot.
    void BeforeShutdown() override { LevelLoader::RemoveOnSceneLoadedAction(m_loads); }
    void Open() {
        engine::SceneManager::LoadScene("AdFreeScreen", engine::LoadSceneMode::Additive);
        harness.Step(2);
        panel->gameObject().SetActive(true);
        harness.Step(1);
    }
    std::string Count() const { return TextOf(std::string(kPanel) + "/VideoCount"); }
    // The bar holds the raw number of videos, not a fraction: with maxValue 400, one video reads
    // 1.0.
    float Bar() const { return panel->progressBar->Value(); }
    bool Done() const { return Showing(std::string(kPanel) + "/ConsumedPatch"); }
    bool Watch() { return harness.Tap(std::string(kPanel) + "/WatchButton"); }
    VideoNoAds* panel = nullptr;
    int adRemovedPopups = 0;
    int m_loads = -1;
};

// Covers a paid video, a skipped one and a stop without a save, in that order; the count must be 1
// after each.
TEST_F(AdFree, ANewPlayerReads0Of400AndEachPaidVideoCountsOnceAndIsSaved) {
    Open();
    EXPECT_EQ(Count(), "0/400");
    EXPECT_EQ(Bar(), 0.0f);
    EXPECT_EQ(panel->progressBar->maxValue, 400.0f);
    EXPECT_FALSE(Done());
    ASSERT_TRUE(Watch());
    harness.Step(1);
    EXPECT_EQ(ads.shownVideos, std::vector<std::string>{"noads_video_levelend"});
    EXPECT_EQ(Count(), "1/400");
    EXPECT_EQ(Bar(), 1.0f);
    // A skipped video counts nothing.
    ads.autoComplete = false;
    ASSERT_TRUE(Watch());
    // Opened and closed with no rvRewarded between them is what a skipped video looks like to the
    // game.
    ads.events.rvOpened();
    ads.events.rvClosed();
    EXPECT_EQ(Count(), "1/400");
    ads.autoComplete = true;
    const auto taps = Events("endscreen_promotions");
    // Two events for one counted video: the tap is reported when the button is pressed, whether or
    // not the video pays.
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].Param("type"), "no_ads");
    EXPECT_EQ(taps[0].Param("action"), "tap");
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 0);
    // Stopped without the closing save: the count is on disk.
    Shutdown();
    Fresh();
    // The prefs file is read back before booting, so the count checked below comes from disk and
    // not from memory.
    engine::Prefs::Load(engine::Paths::PersistentData() / "prefs.json");
    Boot();
    EXPECT_EQ(QLNPlayerState::WatchedVideCount_NoAds(), 1);
}

TEST_F(AdFree, TheLastVideoMakesThePlayerAdFreeAndTheAdsRemovedPopupShowsOnce) {
    // Stored before Open because the panel reads the count when it is shown; one paid video then
    // takes 399 to 400.
    QLNPlayerState::WatchedVideCount_NoAds(399);
    Open();
    EXPECT_EQ(Count(), "399/400");
    ASSERT_TRUE(Watch());
    harness.Step(2);
    EXPECT_EQ(Count(), "400/400");
    EXPECT_EQ(Bar(), 400.0f);
    EXPECT_TRUE(Done());
    EXPECT_FALSE(Showing(std::string(kPanel) + "/WatchButton"));
    EXPECT_EQ(QLNPlayerState::RemoveAds(), 1);
    EXPECT_EQ(adRemovedPopups, 1);
    // Shown again, at the goal: the popup is not shown twice, and no more videos are asked for.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    // Called directly because the watch button is hidden at the goal. The list of shown videos
    // must still hold just the one from before.
    panel->WatchVideoToGoAdFree();
    harness.Step(2);
    EXPECT_EQ(ads.shownVideos.size(), 1u);
    EXPECT_EQ(adRemovedPopups, 1);
}

// No video is watched here: showing the panel with 400 already stored has to raise the popup by
// itself.
TEST_F(AdFree, AGoalReachedBeforeThePanelShowsShowsThePopupOnceFromTheRefresh) {
    QLNPlayerState::WatchedVideCount_NoAds(400);
    Open();
    harness.Step(2);
    EXPECT_TRUE(Done());
    EXPECT_EQ(QLNPlayerState::AdFreeAlertShown(), 1);
    EXPECT_EQ(adRemovedPopups, 1);
    // adRemovedPopups belongs to the fixture and keeps its value over the restart, so a second
    // popup would make it 2. The saved AdFreeAlertShown flag is what prevents that.
    Restart();
    Open();
    harness.Step(2);
    EXPECT_TRUE(Done());
    EXPECT_EQ(adRemovedPopups, 1);  // not again after a restart
}

TEST_F(AdFree, TheRemoveAdsMessageShowsUnlessSwitchedOffOrBoughtAndReportsOncePerRun) {
    engine::GameObject& screen = engine::SceneManager::GetActiveScene()->CreateObject("Screen");
    // The screen is inactive before the message is created, so the message is first enabled inside
    // the loop and the counter starts from the first case.
    screen.SetActive(false);
    AdRemoveOfferMessage& message = AdRemoveOfferMessage::Create(screen, 0, 0, 600, 80, GameScreen::store);
    AdRemoveOfferMessage::counter = 0;
    auto& record = DataObjectHolder::Current().PlayerStateScriptObj;
    const struct Case {
        const char* name;
        bool remoteOn;
        int bought;
        int removeAds;
        bool shown;
    } cases[] = {
        {"not bought", true, 0, 0, true},
        {"ad-free by videos, not bought", true, 0, 1, true},
        {"bought", true, 1, 1, false},
        {"switched off remotely", false, 0, 0, false},
    };
    // Each case sets its state before activating the screen, since the message decides on enable
    // whether to show. The second case has RemoveAds at 1 and still shows: only a purchase or the
    // remote switch hides the message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C::ShowRemoveAdOfferMessage(c.remoteOn);
        record.RemoveAdsPurchased = c.bought;
        QLNPlayerState::RemoveAds(c.removeAds);
        screen.SetActive(true);
        EXPECT_EQ(message.IsEnabled(), c.shown);
        EXPECT_EQ(message.messageLabel->ActiveSelf(), c.shown);
        screen.SetActive(false);
    }
    // Four enables give 4, including the two cases where the message stayed hidden.
    EXPECT_EQ(AdRemoveOfferMessage::counter, 4);
    // Reported on the first enable of the run only.
    EXPECT_EQ(Events("display_no_ads_text").size(), 1u);
    // The switch and the player record are shared beyond this test, so they are put back for the
    // tests that follow.
    C::ShowRemoveAdOfferMessage(true);
    record.RemoveAdsPurchased = 0;
    QLNPlayerState::RemoveAds(0);
}

}  // namespace
