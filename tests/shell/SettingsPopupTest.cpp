// The settings popup: its reports, the music switch that outlives a restart, the
// online-only buttons and their links, sign-in, and closing.
#include "SettingsFixture.h"

#include "engine/ui/Image.h"
#include "services/GooglePlus.h"
#include "support/GameServicesStandIn.h"
#include "shell/Settings.h"
#include "ui/ScreenKit.h"

namespace {

// Drives the popup by tapping its buttons by path, then reads the result from player state, the
// analytics sink, the opened links and the set of open scenes. SetUp leaves each test with the
// popup open, signed out and with a known source. Taps and openings need frames stepped before
// their effect on the scenes is checked. Tests that close the popup or restart the game open it
// again themselves.
constexpr const char* kPanel = "Settings/Canvas/SettingsPanel/";

class SettingsPopupTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Sign-in state and source are set before Open, so the popup starts out with the
        // signed-out buttons and its reports carry "home_screen".
        testing_support::SetGameServiceSignedIn(false);
        QLNGameConstants::SettingSource = "home_screen";
        Open(Strings::SCENE_SETTINGS);
        // A fatal failure in SetUp keeps the test body from running without a popup.
        ASSERT_NE(Settings::instance, nullptr);
    }
    bool Tap(const std::string& button) { return harness.Tap(std::string(kPanel) + button); }
    // The tests compare the returned pointer with ui::UiSprite, so they pass only if that call
    // hands out the same sprite object for the same name.
    std::shared_ptr<engine::Sprite> MusicIcon() {
        return Find(std::string(kPanel) + "MusicButton")->GetComponent<engine::Image>()->sprite;
    }
};

TEST_F(SettingsPopupTest, TheMusicSwitchIsSavedAndSurvivesARestart) {
    ASSERT_TRUE(QLNPlayerState::IsSoundOn());
    EXPECT_EQ(MusicIcon(), ui::UiSprite("icon_music_on"));
    ASSERT_TRUE(Tap("MusicButton"));
    harness.Step(2);
    EXPECT_FALSE(QLNPlayerState::IsSoundOn());
    EXPECT_FLOAT_EQ(SoundManager::source01->volume, 0);
    EXPECT_EQ(MusicIcon(), ui::UiSprite("icon_music_off"));
    const auto reports = Events(Settings::kEvent);
    // Guards the back() calls below, which are undefined on an empty list.
    ASSERT_FALSE(reports.empty());
    // The vector comparison checks the order of the parameters as well as their names.
    EXPECT_EQ(ParamNames(reports.back()),
              (std::vector<std::string>{"source", "level", "content_name", "button_name", "action"}));
    EXPECT_EQ(reports.back().Param("button_name"), "music_off");
    EXPECT_EQ(reports.back().Param("source"), "home_screen");

    // The game is killed without the quit-time save: the switch was saved when tapped.
    Shutdown();
    Fresh();
    Boot();
    EXPECT_FALSE(QLNPlayerState::IsSoundOn());
    Open(Strings::SCENE_SETTINGS);
    EXPECT_EQ(MusicIcon(), ui::UiSprite("icon_music_off"));
    EXPECT_FLOAT_EQ(SoundManager::source01->volume, 0);  // the title music stays silent
    ASSERT_TRUE(Tap("MusicButton"));
    harness.Step(2);
    EXPECT_TRUE(QLNPlayerState::IsSoundOn());
    EXPECT_EQ(Events(Settings::kEvent).back().Param("button_name"), "music_on");
    // The second restart proves that switching back on is saved too, not just switching off.
    Shutdown();
    Fresh();
    Boot();
    EXPECT_TRUE(QLNPlayerState::IsSoundOn());
}

TEST_F(SettingsPopupTest, TheFirstOpeningReportsTheWalkthroughOnce) {
    // Already 1 here because SetUp has opened the popup once; the second opening below must not
    // report again.
    EXPECT_EQ(QLNGameConstants::FTUESettings(), 1);
    ASSERT_TRUE(Tap("Close"));
    harness.Step(40);
    EXPECT_FALSE(IsOpen(Strings::SCENE_SETTINGS));
    Open(Strings::SCENE_SETTINGS);
    int walkthroughs = 0;
    for (const auto& e : sink.events) {
        bool names = e.name == "display_ftue_setting";
        // The walkthrough may be named by the event itself or by one of its parameter values.
        // Because the results are or-ed, an event that carries the name in both places still adds
        // 1, not 2.
        for (const auto& p : e.parameters) names = names || p.second == AnalyticsValue("display_ftue_setting");
        walkthroughs += names;
    }
    EXPECT_EQ(walkthroughs, 1);
    // Close reports in its own order.
    ASSERT_TRUE(Tap("Close"));
    harness.Step(40);
    EXPECT_EQ(ParamNames(Events(Settings::kEvent).back()),
              (std::vector<std::string>{"level", "source", "content_name", "button_name", "action"}));
    EXPECT_EQ(Events(Settings::kEvent).back().Param("action"), "close");
}

TEST_F(SettingsPopupTest, OnlineTheLinksOpenAndOfflineTheNoticeOpensInstead) {
    ASSERT_TRUE(Tap("PrivacyButton"));
    ASSERT_TRUE(Tap("MoreGamesButton"));
    harness.Step(2);
    ASSERT_EQ(engine::Links::Opened().size(), 2u);
    for (const std::string& url : engine::Links::Opened()) EXPECT_TRUE(engine::Links::IsOpenable(url)) << url;
    // Here action comes before button_name, while the close report has them the other way round,
    // so one shared parameter list would not fit both.
    EXPECT_EQ(ParamNames(Events(Settings::kEvent).back()),
              (std::vector<std::string>{"level", "source", "content_name", "action", "button_name"}));
    EXPECT_EQ(Events(Settings::kEvent).back().Param("button_name"), "play_more_games");

    // Without this the two links opened online would still be listed and the empty check below
    // would fail.
    engine::Links::ClearOpened();
    // The popup is already open when the network goes, so the button has to look at the connection
    // at the moment of the tap.
    NetworkStatus::SetForcedOffline(true);
    ASSERT_TRUE(Tap("PrivacyButton"));
    harness.Step(40);
    EXPECT_TRUE(engine::Links::Opened().empty());
    EXPECT_TRUE(Showing("NoInternet/Canvas/NoInternetPanel"));
    EXPECT_TRUE(IsOpen(Strings::SCENE_SETTINGS));
    // The notice takes the back key first, then the popup.
    harness.PressBack();
    harness.Step(2);
    // One press of the back key closes one layer: the notice goes and the popup beneath it stays.
    EXPECT_FALSE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_TRUE(IsOpen(Strings::SCENE_SETTINGS));
}

TEST_F(SettingsPopupTest, SignInSwapsTheButtonsAndClosesThePopup) {
    EXPECT_TRUE(Showing(std::string(kPanel) + "SignInButton"));
    EXPECT_FALSE(Showing(std::string(kPanel) + "SignOutButton"));
    EXPECT_FALSE(Showing(std::string(kPanel) + "RateUsButton"));
    ASSERT_TRUE(Tap("SignInButton"));
    harness.Step(2);
    EXPECT_TRUE(GooglePlus::IsSignedIn());
    EXPECT_FALSE(IsOpen(Strings::SCENE_SETTINGS));
    // Signing in closed the popup, so the swapped buttons can only be seen on a new opening.
    Open(Strings::SCENE_SETTINGS);
    EXPECT_FALSE(Showing(std::string(kPanel) + "SignInButton"));
    EXPECT_TRUE(Showing(std::string(kPanel) + "SignOutButton"));
    testing_support::SetGameServiceSignedIn(false);
}

TEST_F(SettingsPopupTest, TheTutorialOpensOverThePopupAndIsNoLongerTheFirstRun) {
    // Forced to true first, so that the false at the end can only come from what happens after
    // this line.
    QLNPlayerState::IsFirstRun(true);
    ASSERT_TRUE(Tap("TutorialButton"));
    harness.Step(2);
    EXPECT_TRUE(IsOpen(Strings::SCENE_TUTORIAL));
    EXPECT_TRUE(GameDatas::isSetting);
    EXPECT_FALSE(QLNPlayerState::IsFirstRun());
}

}  // namespace
