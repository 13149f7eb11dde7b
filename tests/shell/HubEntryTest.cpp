// Entering a mode from the hub: unlocked, locked and affordable, locked and short, offline.
#include "HubFixture.h"

#include <functional>

#include "engine/Log.h"
#include "events/OnlineEventsListsManager.h"

namespace {

using MyGame::GameMode;

// Presses the hub's buttons and checks where the player ends up. Opening the hub in SetUp gives a
// live MainMenuScript; a test then sets unlock flags, prices, balance and connection, calls a
// click handler, and steps the harness so that the requested scene load can finish. The evidence
// is the fixture's list of finished loads, the active popup panel, static request fields, log
// lines and analytics counts. Unlock flags and the connection override are shared static state, so
// they are set after the hub has opened and before the click.
class HubEntry : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        OpenHub();
        // Drops the hub's own load, so the list holds just what a test's clicks bring about.
        loads.clear();
    }
};

// Price and balance meet at the boundary: 300 coins against a price of 300 offers the unlock, 299
// shows the not-enough panel. Style events are the exception, because their lock is not for sale
// here and even 99999 coins lead to the not-enough panel.
TEST_F(HubEntry, EachModeEntersOrExplainsItsLockByStateAndBalance) {
    enum class Mode { Diary, Events, Winners };
    struct Case {
        const char* name;
        Mode mode;
        bool unlocked;
        int balance;
        bool online;
        const char* scene;  // the scene asked for
        const char* panel;  // the popup panel it shows ("" none)
    };
    const Case cases[] = {
        {"diary open", Mode::Diary, true, 0, true, Strings::SCENE_OFFLINE_EVENTS_LISTS, ""},
        {"diary open offline", Mode::Diary, true, 0, false, Strings::SCENE_OFFLINE_EVENTS_LISTS, ""},
        {"diary affordable", Mode::Diary, false, 300, true, Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_DIARY},
        {"diary one coin short", Mode::Diary, false, 299, true, Strings::SCENE_POPUP, Strings::POPUP_NOT_ENOUGH_COIN},
        {"events open", Mode::Events, true, 0, true, Strings::SCENE_LOADING, ""},
        {"events offline", Mode::Events, true, 0, false, Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL},
        {"events locked, rich: never sold", Mode::Events, false, 99999, true, Strings::SCENE_POPUP,
         Strings::POPUP_NOT_ENOUGH_COIN},
        {"winners open", Mode::Winners, true, 0, true, Strings::SCENE_LOADING, ""},
        {"winners affordable", Mode::Winners, false, 300, true, Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_WINNER},
        {"winners short", Mode::Winners, false, 299, true, Strings::SCENE_POPUP, Strings::POPUP_NOT_ENOUGH_COIN},
        {"winners offline", Mode::Winners, true, 0, false, Strings::SCENE_NO_INTERNET,
         Strings::POPUP_NO_INTERNET_PANEL},
    };
    auto& gm = QLN::GameManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes what the previous case opened, so that a leftover popup cannot be taken for this
        // one's.
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        // Comes before the unlock flags are set, because arriving at the hub can itself unlock
        // modes and would overwrite the state this case asks for.
        OpenHub();
        gm.styleDiaryClicked = gm.styleEventClicked = false;
        C::SinglePlayeUnlockCost(300);
        C::WinnerUnlock(300);
        // Unlocks at most the mode under test; the other two stay locked, so a handler that reads
        // the wrong mode's flag shows up as a wrong scene.
        C::SinglePlayerUnlocked(c.mode == Mode::Diary && c.unlocked ? 1 : 0);
        C::MultiPlayerUnlocked(c.mode == Mode::Events && c.unlocked ? 1 : 0);
        C::WinnerUnlocked(c.mode == Mode::Winners && c.unlocked);
        QLNPlayerState::CoinBalance(c.balance);
        NetworkStatus::SetForcedOffline(!c.online);
        // The panel names are static and would otherwise still hold the previous case's panel,
        // which could make a missing popup look right.
        LevelLoader::activePanel.clear();
        LevelLoader::activePanel2.clear();
        loads.clear();
        if (c.mode == Mode::Diary) Hub().onClickStyleDiary("home");
        else if (c.mode == Mode::Events) Hub().onClickOnlineEvents("home");
        else Hub().onClickWin();
        harness.Step(3);
        EXPECT_TRUE(Loaded(c.scene)) << "loads: " << testing::PrintToString(loads);
        // The no-internet popup reports its panel in the second field, the other popups in the
        // first.
        const std::string panel =
            std::string(c.scene) == Strings::SCENE_NO_INTERNET ? LevelLoader::activePanel2 : LevelLoader::activePanel;
        // An empty panel name means that nothing is checked here, not that the panel must be
        // empty.
        if (*c.panel) {
            EXPECT_EQ(panel, c.panel);
        }
        EXPECT_EQ(QLNPlayerState::CoinBalance(), c.balance);  // entering never spends
        // The not-enough popup is shared, so these two flags tell which mode the player wanted.
        // Winners set neither: both must still be false as reset above.
        if (std::string(c.panel) == Strings::POPUP_NOT_ENOUGH_COIN) {
            EXPECT_EQ(gm.styleDiaryClicked, c.mode == Mode::Diary);
            EXPECT_EQ(gm.styleEventClicked, c.mode == Mode::Events);
        }
        // The override is static and would keep the next case offline while its hub opens.
        NetworkStatus::SetForcedOffline(false);
    }
}

// A winners price of 0 means free: the list opens, no popup offers it "for 0 coins".
TEST_F(HubEntry, FreeWinnersOpenAtOnceWithoutAnUnlockOffer) {
    // Set after the hub has opened, so the unlock checked below has to come from the click and not
    // from the arrival.
    C::WinnerUnlock(0);
    C::WinnerUnlocked(false);
    QLNPlayerState::CoinBalance(50);
    loads.clear();
    Hub().onClickWin();
    harness.Step(3);
    EXPECT_TRUE(Loaded(Strings::SCENE_LOADING)) << "loads: " << testing::PrintToString(loads);
    EXPECT_FALSE(Loaded(Strings::SCENE_POPUP));
    EXPECT_TRUE(C::WinnerUnlocked());
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 50);
}

// The winners button asks the style-events scene for its winners list; style events for the levels.
TEST_F(HubEntry, TheWinnersButtonAsksForTheWinnersListAndStyleEventsForTheLevels) {
    // Both modes are open, so neither click is diverted to a lock popup.
    C::MultiPlayerUnlocked(1);
    C::WinnerUnlocked(true);
    Hub().onClickWin();
    // Read without a step in between: the click sets the requested list at once, before any scene
    // has loaded. The second click replaces the request in the same way.
    EXPECT_EQ(OnlineEventsListsManager::screenNumber, OnlineEventsListsManager::kWinnersScreen);
    EXPECT_EQ(QLN::GameManager::Instance().MainMenuScreenNum, 4);
    Hub().onClickOnlineEvents("home");
    EXPECT_EQ(OnlineEventsListsManager::screenNumber, OnlineEventsListsManager::kLevelScreen);
    harness.Step(3);
}

// The hub's handlers of features this game does not have each write one error line.
TEST_F(HubEntry, HandlersOfFeaturesNotInTheGameWriteTheirErrorLine) {
    const std::pair<const char*, std::function<void(MainMenuScript&)>> handlers[] = {
        {"showVoteEventList", [](MainMenuScript& h) { h.showVoteEventList(); }},
        {"showVotingScene", [](MainMenuScript& h) { h.showVotingScene(); }},
        {"addVoteEvents", [](MainMenuScript& h) { h.addVoteEvents(); }},
        {"showPastEventList", [](MainMenuScript& h) { h.showPastEventList(); }},
        {"addPastEvents", [](MainMenuScript& h) { h.addPastEvents(); }},
        {"makeResultXml", [](MainMenuScript& h) { h.makeResultXml("result.xml"); }},
        {"makeOnlineXml", [](MainMenuScript& h) { h.makeOnlineXml("online.xml"); }},
        {"ShowWonEventList", [](MainMenuScript& h) { h.ShowWonEventList(); }},
    };
    for (const auto& [name, call] : handlers) {
        // A new capture for each handler, so that one writing two lines cannot make up for another
        // writing none.
        engine::LogCapture log;
        call(Hub());
        EXPECT_EQ(log.Count(MainMenuScript::kNotInGame), 1) << name;
    }
    engine::LogCapture log;
    Hub().getWinners();
    Hub().showLeaderBoard();
    Hub().changePageStyleDiary(true);
    EXPECT_EQ(log.Count(MainMenuScript::kNotInGame), 0) << "the no-op buttons write nothing";
}

// The daily-reward button's two looks, and the style-events badge of its promotion.
TEST_F(HubEntry, TheDailyRewardButtonShowsItsCountdownOrItsBlipAndTheStyleEventsBadgeShowsOnAsk) {
    const std::string daily = "MainMenu/Canvas/MainMenuPanel/NavigationBar/DailyRewardButton/";
    // Neither look shows until one is asked for; from then on the two exclude each other.
    EXPECT_FALSE(Showing(daily + "Blip"));
    EXPECT_FALSE(Showing(daily + "TimerPanel"));
    Hub().UpdateRewardTime("01:02:03");
    EXPECT_TRUE(Showing(daily + "TimerPanel"));
    EXPECT_EQ(TextOf(daily + "TimerPanel/Timer"), "01:02:03");
    EXPECT_FALSE(Showing(daily + "Blip"));
    Hub().DailyRewardAvailabl();
    EXPECT_TRUE(Showing(daily + "Blip"));
    EXPECT_FALSE(Showing(daily + "TimerPanel"));
    // Hiding the panel is not enough, the old countdown text must be emptied too.
    EXPECT_EQ(Hub().m_rewardTimerText->text, "");
    ASSERT_NE(MultiplayerPromotion::instance, nullptr);
    const std::string badge = "MainMenu/Canvas/MainMenuPanel/Modes/StyleEvents/MultiplayerPatch";
    EXPECT_FALSE(Showing(badge));
    MultiplayerPromotion::instance->HandleMPPatch();
    EXPECT_TRUE(Showing(badge));
}

// Both per-mode flags end up set, but the event is logged once for the first entry of either mode.
// Entering the second mode, or the first one again, adds nothing to the count.
TEST_F(HubEntry, TheFirstModeEverEnteredLogsTheChapterEventOnce) {
    C::SinglePlayerUnlocked(1);
    C::MultiPlayerUnlocked(1);
    Hub().onClickOnlineEvents("home");
    Hub().onClickStyleDiary("home");
    Hub().onClickOnlineEvents("home");
    harness.Step(2);
    EXPECT_EQ(C::FTUEChapterNameSD(), 1);
    EXPECT_EQ(C::FTUEChapterNameSE(), 1);
    EXPECT_EQ(sink.Count("ftue_content_name"), 1);
}

TEST_F(HubEntry, WithDontTriggerEventStyleEventsLogNoSelectionOnceThenAgain) {
    C::MultiPlayerUnlocked(1);
    // The flag suppresses a single entry: the first click uses it up and sets it back to false, so
    // the second click logs as usual.
    C::DontTriggerEvent = true;
    // Counts are compared with this baseline, so selections logged before the clicks do not
    // matter.
    const int before = sink.Count("select_content");
    Hub().onClickOnlineEvents("home");
    harness.Step(2);
    EXPECT_EQ(sink.Count("select_content"), before);
    EXPECT_FALSE(C::DontTriggerEvent);
    Hub().onClickOnlineEvents("home");
    harness.Step(2);
    EXPECT_EQ(sink.Count("select_content"), before + 1);
}

// Four buttons are pressed while offline. No link may open and the no-internet scene must appear,
// while the daily-reward button must not log its tap.
TEST_F(HubEntry, LinksOpenOnlyOnlineAndTheDailyRewardButtonIsSilentOffline) {
    NetworkStatus::SetForcedOffline(true);
    Hub().openPrivacy();
    Hub().onMoreGamesClick();
    Hub().onRateUsClick();
    Hub().OnClickDailyRewards();
    harness.Step(2);
    EXPECT_TRUE(engine::Links::Opened().empty());
    EXPECT_TRUE(Loaded(Strings::SCENE_NO_INTERNET));
    EXPECT_EQ(sink.Count("tap_screen_button"), 0);
}

}  // namespace
