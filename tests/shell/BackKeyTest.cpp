// The back-key dispatcher: one press reaches exactly the screen its priority table names.
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "platform/AdSimulatorScene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "ShellFixture.h"
#include "analytics/AnalyticsSink.h"
#include "core/DataObjectHolder.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "engine/Log.h"
#include "events/GameplayShell.h"
#include "events/WinnerDetail.h"
#include "shell/BackButtonScript.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"

namespace {

using SC = ScreenClass;
using Strs = std::vector<std::string>;

// Checks that one back press runs one handler, without building the real screens. Present fills
// ScreenPresence with hooks that append "Name.back" or "Name.hide" to m_calls; the dispatcher
// chooses among them, and the tests compare m_calls, the loader's scene or the navigation flags.
// The short names in labels and expected strings come from this table. BackKeyTest calls the
// dispatcher directly, while BackKeyOnDevice can load it from a scene, so that key reading,
// routines and the static instance take part too.
const std::map<SC, std::string>& Names() {
    static const std::map<SC, std::string> names = {
        {SC::PrivacyPolicyScript, "Consent"},
        {SC::LevelInfoPopup, "LevelInfo"},
        {SC::SearchOpponent, "OpponentSearch"},
        {SC::AssetBundleDownloadHelper, "Downloader"},
        {SC::AssetBundleDownloadHelperV2, "Downloader2"},
        {SC::PopUp, "PopUp"},
        {SC::DailyRewardsScene, "DailyReward"},
        {SC::NoInternetAlert, "NoInternet"},
        {SC::RewardInterface, "GiftBox"},
        {SC::StoreScene, "Store"},
        {SC::AssetPurchase, "BuyItems"},
        {SC::CompareScreen, "Compare"},
        {SC::ProfileScreen, "Profile"},
        {SC::LoadingScript, "Loading"},
        {SC::TutorialHandler, "Tutorial"},
        {SC::Settings, "Settings"},
        {SC::SpecialEventsListUIHandler, "SpecialEvents"},
        {SC::OnlineEventsListsManager, "StyleEvents"},
        {SC::OfflineEventsListsManager, "StyleDiary"},
        {SC::SpecialEventsListManager, "SpecialLevels"},
        {SC::PromotionsManager, "Promotion"},
        {SC::MainMenuScript, "Hub"},
        {SC::InGameScript, "Styling"},
        {SC::ScoreHandlerScript, "Results"},
        {SC::AchievementsScreen, "Achievements"},
        {SC::MoreDesigns, "MoreDesigns"},
    };
    return names;
}

// Adds a data holder to the shell fixture, along with the means to fake which screens are up.
class BackKeyTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        DataObjectHolder::ResetForTests();
        m_holder = std::make_unique<DataObjectHolder>();
        // The static pointer does not own the holder; m_holder does. TearDown therefore resets the
        // static side first and frees the object after it.
        DataObjectHolder::instance = m_holder.get();
    }
    void TearDown() override {
        DataObjectHolder::ResetForTests();
        m_holder.reset();
        ShellFixture::TearDown();
    }
    std::unique_ptr<DataObjectHolder> m_holder;
    // Marks these screens present; each records its back and hide calls in m_calls.
    void Present(const std::vector<SC>& screens, const std::vector<SC>& panelsShowing) {
        // Each call replaces the whole set of screens rather than adding to it, so a test can call
        // Present again to move to another situation. m_calls is left alone and keeps growing
        // until a test clears it.
        ScreenPresence::Reset();
        for (SC s : screens) {
            const std::string name = Names().at(s);
            // Fixed at this moment and copied into the hook. A screen listed only in panelsShowing
            // is never registered, so it has no effect.
            const bool panel = std::count(panelsShowing.begin(), panelsShowing.end(), s) > 0;
            // The address of the map entry stands in for the screen object: it is not null,
            // differs for each screen and stays valid because the map is static and const. The
            // hooks copy name, since the loop variable is gone by the time they run.
            ScreenPresence::Set(s, &Names().at(s),
                                {.back = [this, name] { m_calls.push_back(name + ".back"); },
                                 .panelShowing = [panel] { return panel; },
                                 .hidePanel = [this, name] { m_calls.push_back(name + ".hide"); }});
        }
    }
    Strs m_calls;
};

// A full-screen ad lies over every screen: the key reaches none of them while it shows.
TEST_F(BackKeyTest, APressDuringAFullScreenAdReachesNoScreenBehindIt) {
    // An empty scene is enough: the dispatcher holds the key back because a scene of this name is
    // loaded, whatever is in it.
    engine::SceneManager::Register(platform::kAdSimulatorSceneName, [](engine::Scene&) {});
    BackButtonScript dispatcher;
    Present({SC::InGameScript, SC::PopUp}, {});
    QLNGameConstants::FTUE(4);
    ASSERT_NE(engine::SceneManager::LoadSceneNow(platform::kAdSimulatorSceneName, engine::LoadSceneMode::Additive),
              nullptr);
    dispatcher.backButtonPressed();
    EXPECT_EQ(m_calls, Strs{});
    EXPECT_EQ(BackButtonScript::lastAction, "ad on screen: ignored");
    ASSERT_TRUE(engine::SceneManager::UnloadSceneNow(platform::kAdSimulatorSceneName));
    dispatcher.backButtonPressed();
    // One entry, not two: the press made during the ad was dropped, not kept for later.
    EXPECT_EQ(m_calls, Strs{"PopUp.back"});
}

TEST_F(BackKeyTest, OnePressRunsTheFirstMatchingRowOnly) {
    // One situation and the single outcome a press must have in it.
    struct Case {
        std::vector<SC> present;
        std::vector<SC> panels;  // screens whose asked-about panel is showing
        int ftue;
        const char* expected;  // "Screen.back", "Screen.hide", "hub" (back to the hub) or "none"
    };
    // Most rows put two or more screens up together and expect the one with priority, which pins
    // the order of the table. Store beats BuyItems in one row and BuyItems beats Compare in
    // another, so the order of all three is fixed. Moving a row in the dispatcher should break one
    // of these pairs. Other rows change only ftue or the panel: the diary alone gives "none" at
    // ftue 3, "hub" at 4, and "StyleDiary.hide" at 4 with its panel showing. "none" covers both a
    // screen that swallows the key and no screen at all.
    const std::vector<Case> cases = {
        {{SC::PrivacyPolicyScript, SC::MainMenuScript}, {SC::PrivacyPolicyScript}, 4, "none"},
        {{SC::PrivacyPolicyScript, SC::MainMenuScript}, {}, 4, "Hub.back"},
        {{SC::LevelInfoPopup, SC::PopUp, SC::OfflineEventsListsManager}, {}, 4, "LevelInfo.back"},
        {{SC::SearchOpponent, SC::OnlineEventsListsManager}, {}, 4, "OpponentSearch.back"},
        {{SC::AssetBundleDownloadHelper, SC::AssetBundleDownloadHelperV2}, {}, 4, "Downloader.back"},
        {{SC::AssetBundleDownloadHelperV2, SC::PopUp}, {}, 4, "Downloader2.back"},
        {{SC::PopUp, SC::MainMenuScript}, {}, 4, "PopUp.back"},
        {{SC::DailyRewardsScene, SC::MainMenuScript}, {}, 4, "DailyReward.back"},
        {{SC::NoInternetAlert, SC::StoreScene}, {}, 4, "NoInternet.back"},
        // The store opened from the gift box's bag lies over it.
        {{SC::RewardInterface, SC::StoreScene}, {SC::RewardInterface}, 4, "Store.back"},
        {{SC::RewardInterface, SC::MainMenuScript}, {SC::RewardInterface}, 4, "GiftBox.back"},
        // The achievements lie over every screen; the best designs over the profile.
        {{SC::AchievementsScreen, SC::Settings, SC::ScoreHandlerScript}, {}, 4, "Achievements.back"},
        {{SC::AchievementsScreen, SC::PopUp, SC::MainMenuScript}, {}, 4, "Achievements.back"},
        {{SC::MoreDesigns, SC::ProfileScreen, SC::MainMenuScript}, {}, 4, "MoreDesigns.back"},
        {{SC::AssetPurchase, SC::MoreDesigns, SC::ProfileScreen}, {}, 4, "BuyItems.back"},
        // The first-run diary and styling screen keep the key from the screens behind them.
        {{SC::OfflineEventsListsManager, SC::MainMenuScript}, {}, 3, "none"},
        {{SC::InGameScript, SC::ScoreHandlerScript}, {}, 3, "none"},
        {{SC::RewardInterface, SC::MainMenuScript}, {}, 4, "Hub.back"},
        {{SC::StoreScene, SC::AssetPurchase}, {}, 4, "Store.back"},
        {{SC::AssetPurchase, SC::CompareScreen}, {}, 4, "BuyItems.back"},
        {{SC::CompareScreen}, {}, 4, "Compare.back"},
        {{SC::ProfileScreen, SC::LoadingScript, SC::MainMenuScript}, {}, 4, "Profile.back"},
        {{SC::LoadingScript, SC::MainMenuScript}, {}, 4, "Loading.back"},
        {{SC::TutorialHandler, SC::Settings}, {}, 4, "Tutorial.back"},
        {{SC::Settings, SC::MainMenuScript}, {}, 4, "Settings.back"},
        {{SC::SpecialEventsListUIHandler, SC::MainMenuScript}, {}, 4, "SpecialEvents.back"},
        {{SC::OnlineEventsListsManager}, {}, 4, "hub"},
        {{SC::OnlineEventsListsManager}, {SC::OnlineEventsListsManager}, 4, "StyleEvents.hide"},
        {{SC::OfflineEventsListsManager}, {}, 3, "none"},
        {{SC::OfflineEventsListsManager}, {}, 4, "hub"},
        {{SC::OfflineEventsListsManager}, {SC::OfflineEventsListsManager}, 4, "StyleDiary.hide"},
        {{SC::SpecialEventsListManager}, {}, 4, "SpecialLevels.back"},
        {{SC::SpecialEventsListManager}, {SC::SpecialEventsListManager}, 4, "SpecialLevels.hide"},
        {{SC::PromotionsManager, SC::MainMenuScript}, {}, 4, "Promotion.back"},
        {{SC::MainMenuScript, SC::ScoreHandlerScript}, {}, 4, "Hub.back"},
        {{SC::InGameScript}, {}, 3, "none"},
        {{SC::InGameScript, SC::ScoreHandlerScript}, {}, 4, "Styling.back"},
        {{SC::ScoreHandlerScript}, {}, 4, "Results.back"},
        {{}, {}, 4, "none"},
    };
    // The "hub" rows really load the main menu, so its scene has to be available before the loop.
    Scenes({Strings::SCENE_MAIN_MENU});
    BackButtonScript dispatcher;  // not on an object: only its dispatch is used here
    for (const auto& c : cases) {
        std::string label;
        for (SC s : c.present) label += Names().at(s) + " ";
        label += "ftue " + std::to_string(c.ftue);
        QLNGameConstants::FTUE(c.ftue);
        // A "hub" row leaves "MainMenu" here. Uncleared, it would fail the next row that expects
        // no load and let a later "hub" row pass without one.
        LevelLoader::CurrentScene.clear();
        m_calls.clear();
        Present(c.present, c.panels);
        dispatcher.backButtonPressed();
        Strs want;
        // want stays empty for "hub" and "none" alike: going to the hub is the dispatcher's own
        // work through LevelLoader, so no screen's hook may run.
        if (std::string(c.expected) == "hub") {
            EXPECT_EQ(LevelLoader::CurrentScene, "MainMenu") << label;
            EXPECT_EQ(LevelLoader::PreviousScene, "Intro") << label;
        } else if (std::string(c.expected) != "none") {
            want.push_back(c.expected);
        }
        // Compares the whole list, so a second handler run after the right one fails as well.
        EXPECT_EQ(m_calls, want) << label;
        if (std::string(c.expected) != "hub") {
            EXPECT_EQ(LevelLoader::CurrentScene, "") << label;
        }
        // Gives a load asked for by this row a frame to run before the next row sets up its
        // screens.
        harness.Step();
    }
}

TEST_F(BackKeyTest, LeavingTheDiaryForTheHubClearsNavigationAndMarksTheHint) {
    auto& gm = QLN::GameManager::Instance();
    // Every flag starts set, so finding it false later proves that the press cleared it and not
    // that it was false by default.
    gm.doOpenWinner = gm.doOpenVoting = gm.doOpenStyleEvent = gm.doOpenStyleDiary = gm.fromIngame = true;
    QLNGameConstants::clickedOnStyleEvent = QLNGameConstants::clickedOnStyleDiary = true;
    // With the flow off and the hint not yet marked, the press has to mark it. The second half of
    // the test turns the flow on and expects the opposite.
    QLNGameConstants::IsFtueGameFlowOn(false);
    QLNGameConstants::IsGameFlowFtueShow(false);
    QLNGameConstants::FTUE(4);
    Scenes({Strings::SCENE_MAIN_MENU});
    Present({SC::OfflineEventsListsManager}, {});
    MemoryAnalyticsSink sink;
    Analytics::SetSink(&sink);
    BackButtonScript().backButtonPressed();
    // The sink is local to this test, so it is detached before it goes out of scope. The later
    // presses are not recorded.
    Analytics::SetSink(nullptr);
    int backs = 0;
    // Matching with rfind at position 0 accepts only names that begin with the prefix, so an
    // on-screen back button reported under the same event name is not counted.
    for (const auto& e : sink.events)
        if (e.name == "tap_levelselect_back_button" && e.Param("button_name").rfind("device_back_button_", 0) == 0)
            ++backs;
    EXPECT_EQ(backs, 1) << "the device back key to the hub is reported once";
    EXPECT_FALSE(gm.doOpenWinner || gm.doOpenVoting || gm.doOpenStyleEvent || gm.doOpenStyleDiary || gm.fromIngame);
    EXPECT_FALSE(QLNGameConstants::clickedOnStyleEvent || QLNGameConstants::clickedOnStyleDiary);
    EXPECT_EQ(gm.MainMenuScreenNum, 1);
    EXPECT_TRUE(QLNGameConstants::IsGameFlowFtueShow());
    // With the first-time game flow on, the hint is left for that flow.
    QLNGameConstants::IsFtueGameFlowOn(true);
    // The first press left this true; it has to be lowered again or the check below would read the
    // old result. The diary is still the screen present, as Present was not called in between.
    QLNGameConstants::IsGameFlowFtueShow(false);
    BackButtonScript().backButtonPressed();
    EXPECT_FALSE(QLNGameConstants::IsGameFlowFtueShow());
    // The promotion popup's row also clears the floating flag.
    QLNGameConstants::isFloating = true;
    // Takes the diary away, so the press lands on the promotion row.
    Present({SC::PromotionsManager}, {});
    BackButtonScript().backButtonPressed();
    EXPECT_FALSE(QLNGameConstants::isFloating);
}

// The hub as the dispatcher sees it, recording its mode entries.
class FakeHub : public MainMenuScript {
public:
    // Static because the scene builder creates the hub and the test never holds it. The list also
    // outlives a hub that is replaced, which is why SetUp clears it.
    static inline Strs entries;
    // Records the entry and its source instead of opening the mode, so a test can tell both which
    // mode was entered and from where.
    void onClickOnlineEvents(const std::string& source) override { entries.push_back("styleEvents " + source); }
    void onClickStyleDiary(const std::string& source) override { entries.push_back("styleDiary " + source); }
};

// Makes a dispatcher available as a component in a scene of its own, for what a bare object cannot
// show: reading the key, running routines and filling BackButtonScript::instance.
class BackKeyOnDevice : public BackKeyTest {
protected:
    void SetUp() override {
        BackKeyTest::SetUp();
        FakeHub::entries.clear();
        // Only registered here. Each test loads it when needed, so one can first check what
        // happens with no dispatcher up.
        engine::SceneManager::Register("Dispatcher", [](engine::Scene& s) {
            s.CreateObject("BackButtonScript").AddComponent<BackButtonScript>();
        });
        // Re-entry to the hub puts the loading overlay up while it waits, and the popup is what it
        // has to clear away, so both scenes must exist.
        Scenes({Strings::SCENE_LOADING, Strings::SCENE_POPUP});
    }
};

TEST_F(BackKeyOnDevice, TheKeyIsReadOncePerFrameByTheFirstDispatcherOnly) {
    engine::SceneManager::LoadScene("Dispatcher", engine::LoadSceneMode::Additive);
    engine::SceneManager::LoadScene("Dispatcher", engine::LoadSceneMode::Additive);  // a second copy goes
    harness.Step();
    ASSERT_NE(BackButtonScript::instance, nullptr);
    Present({SC::PopUp, SC::MainMenuScript}, {});
    // If the second copy were still alive, this one press would be recorded twice.
    harness.PressBack();
    EXPECT_EQ(m_calls, Strs{"PopUp.back"});
    harness.Step(3);
    EXPECT_EQ(m_calls, Strs{"PopUp.back"}) << "a held key is one press";
    // A handler that throws is logged and the press is over.
    engine::LogCapture log;
    // Replaces the pop-up's hooks with a back call that throws, while the hub stays present with
    // its recording hook. If dispatch went on to the next row after the exception, "Hub.back"
    // would appear in m_calls.
    ScreenPresence::Set(SC::PopUp, this, {.back = [] { throw std::runtime_error("panel broke"); }});
    harness.PressBack();
    EXPECT_EQ(log.Count("QLN_ERROR: EXCEPTION: panel broke"), 1);
    EXPECT_EQ(m_calls, Strs{"PopUp.back"}) << "the hub below is not reached";
}

// The gameplay screens' back press goes to the dispatcher while one is up; without one the
// shell says no and runs nothing (the screen handles the press itself).
TEST_F(BackKeyOnDevice, TheGameplayShellHandsABackPressToTheDispatcherOnlyWhileOneIsUp) {
    GameplayShell& shell = Installed<GameplayShell>::Get();
    Present({SC::ScoreHandlerScript}, {});
    ASSERT_EQ(BackButtonScript::instance, nullptr);
    // The results screen is present and could take the press, so the empty list shows that the
    // shell itself calls no hook.
    EXPECT_FALSE(shell.DispatchBackKey());
    EXPECT_TRUE(m_calls.empty());
    // Loads at once, so instance is set without stepping a frame.
    engine::SceneManager::LoadSceneNow("Dispatcher", engine::LoadSceneMode::Additive);
    ASSERT_NE(BackButtonScript::instance, nullptr);
    EXPECT_TRUE(shell.DispatchBackKey());
    EXPECT_EQ(m_calls, Strs{"Results.back"});
}

// The past-winners page goes back to the hub the dispatcher's way: flags cleared, hub loaded.
TEST_F(BackKeyOnDevice, TheWinnersPageGoesBackToTheHubThroughTheDispatcher) {
    Scenes({Strings::SCENE_MAIN_MENU});
    engine::SceneManager::LoadSceneNow("Dispatcher", engine::LoadSceneMode::Additive);
    auto& gm = QLN::GameManager::Instance();
    // These values and the screen number 3 differ from what is expected after the return, so each
    // check below needs the reset to have happened.
    gm.doOpenWinner = gm.doOpenStyleDiary = true;
    gm.MainMenuScreenNum = 3;
    // A bare page is enough, since the way back runs through the loaded dispatcher and not through
    // the page's own scene.
    WinnerDetail().goBack();
    EXPECT_FALSE(gm.doOpenWinner || gm.doOpenStyleDiary);
    EXPECT_EQ(gm.MainMenuScreenNum, 1);
    harness.Step(2);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_MAIN_MENU);
}

TEST_F(BackKeyOnDevice, ReEntryWaitsForTheNewHubThenEntersStyleEvents) {
    // Each load of the main menu now builds a FakeHub, so both the hub on screen and the one that
    // replaces it would record an entry.
    engine::SceneManager::Register(Strings::SCENE_MAIN_MENU,
                                   [](engine::Scene& s) { s.CreateObject("Hub").AddComponent<FakeHub>(); });
    engine::SceneManager::LoadSceneNow("Dispatcher", engine::LoadSceneMode::Additive);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO);
    harness.Step();
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_UNLOCK_STYLE_EVENT);
    harness.Step();
    // The announcement panel's play-now button, over the hub that is about to be replaced.
    BackButtonScript::instance->showStyleEvents();
    // The old hub could have recorded an entry straight away. An empty list here means the call
    // only started the wait; entering the old hub would lose the mode when that hub is replaced.
    EXPECT_TRUE(FakeHub::entries.empty()) << "the hub on screen now is not the one entered";
    harness.Step(5);
    // Exactly one entry after the reload: the new hub was entered once, with the home screen as
    // its source.
    EXPECT_EQ(FakeHub::entries, Strs{"styleEvents home_screen"});
    // 2 goes with entering style events, whereas a plain return to the hub leaves 1.
    EXPECT_EQ(QLN::GameManager::Instance().MainMenuScreenNum, 2);
    EXPECT_EQ(Loaded(), Strs{"MainMenu"}) << "the popup and the loading overlay are gone";
}

TEST_F(BackKeyOnDevice, ReEntryGivesUpWithALogLineWhenTheHubNeverOpens) {
    Scenes({Strings::SCENE_MAIN_MENU});  // a hub scene without the hub
    engine::SceneManager::LoadSceneNow("Dispatcher", engine::LoadSceneMode::Additive);
    engine::LogCapture log;
    // The routine is started directly on the dispatcher, which skips the button and tests only the
    // wait and its end.
    BackButtonScript::instance->StartRoutine(BackButtonScript::instance->enumClickStyleDiary());
    // Stops one second short of the limit, when the overlay must still be up. The two seconds that
    // follow carry the clock one second past it: with a limit of 10, the checks fall at 9 and 11.
    harness.StepSeconds(BackButtonScript::kHubWaitSeconds - 1);
    EXPECT_NE(engine::SceneManager::GetSceneByName(Strings::SCENE_LOADING), nullptr) << "still waiting";
    harness.StepSeconds(2);
    EXPECT_EQ(log.Count("[BackButtonScript:] the main menu did not open within 10 s"), 1);
    // Giving up must also take the overlay down, or the player would be left on the loading
    // screen.
    EXPECT_EQ(engine::SceneManager::GetSceneByName(Strings::SCENE_LOADING), nullptr);
    EXPECT_TRUE(FakeHub::entries.empty());
}

}  // namespace
