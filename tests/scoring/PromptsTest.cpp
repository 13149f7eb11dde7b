// The result screen once its reveal is over: which prompt opens, the claim tag, the side
// screens and the promotion button, and the level's duration in the level report.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/QLNFireBaseEvents.h"
#include "support/GameServicesStandIn.h"
#include "ResultsFixture.h"
#include "engine/ui/Button.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "rewards/RewardSystem.h"
#include "content/PNSManager.h"
#include "core/ServiceConfigs.h"
#include "engine/Links.h"
#include "services/RateUsPopup.h"
#include "services/AppRaterHelper.h"
#include "services/Feedback.h"
#include "shell/PopUpScene.h"
#include "server/ContentServer.h"
#include "server/FeedbackRoute.h"
#include "engine/Web.h"
#include "support/TempDir.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;

// Adds to the base fixture the state that decides which prompt opens. All of it is static and
// outlives a test, so SetUp and TearDown both put it back: without that, a notification opt-in or
// a ready reward left by one test would change the prompts of the next.
class ResultPromptsFixture : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        for (const char* s : {Strings::SCENE_STORE, Strings::SCENE_LOADING})
            engine::SceneManager::Register(s, [](engine::Scene& sc) { sc.CreateObject("Canvas"); });
        PNSManager::PNSActivated(false);
        testing_support::SetGameServiceSignedIn(false);
        GooglePlus::reportedAchievements.clear();
        GooglePlus::silentSignInRequests = 0;
        RewardSystem::rewardAvailable = false;
        QLNFireBaseEvents::InterestatialId.clear();
        // A start time of -1 means that no styling screen has started; the level report then
        // carries 0 seconds.
        C::levelStartTime = -1;
    }
    // Own state first, base last: the reverse of SetUp, so the base fixture is still whole while
    // these values are put back.
    void TearDown() override {
        PNSManager::PNSActivated(false);
        testing_support::SetGameServiceSignedIn(false);
        RewardSystem::rewardAvailable = false;
        C::levelStartTime = -1;
        ResultsFixture::TearDown();
    }
    // Opens the result screen and lets its reveal run to the end.
    ScoreHandlerScript& Revealed() {
        Load(Strings::SCENE_SCORE_SCENE);
        ScoreHandlerScript* screen = ScoreHandlerScript::instance;
        // The skip flag is set after the load, since the instance exists only then. The wait is
        // bounded at 600 frames, and it uses EXPECT because ASSERT cannot stand in a function that
        // returns a value.
        screen->skipAnimation = true;
        EXPECT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 600));
        // Two more frames let whatever the end of the reveal opened become visible to the checks.
        harness.Step(2);
        return *screen;
    }
    // Asks the current instance each time, so it answers false once the screen is gone.
    // ActiveInHierarchy also counts the parents: a panel under a hidden parent is not showing.
    bool RaterShowing() const {
        auto* s = ScoreHandlerScript::instance;
        return s && s->ui.internalAppRater && s->ui.internalAppRater->ActiveInHierarchy();
    }
};

// Every row writes all the counters the prompts depend on, then plays one level through Submit and
// Revealed. The rows share one fixture, so a counter left out of the setup would carry its value
// from the row before.
TEST_F(ResultPromptsFixture, ThePromptThatOpensAfterTheRevealFollowsTheCountersInOrder) {
    struct Case {
        const char* what;
        GameMode mode;
        int levelsPlayed, mpLevelsPlayed;
        // The level total at which the rate-us panel was last decided. At five levels, a value of
        // 3 lies two levels back and the panel shows; a value of 4 lies one level back and it does
        // not.
        int rateShownLevel;
        bool ratedBefore, notificationsOn, mpUnlocked;
        // The number of multiplayer levels that unlocks the style diary. The last row has 2 played
        // and 2 here, so the unlock opens; the rows with 0 expect no diary unlock.
        int spUnlockVia;
        bool wantRater, wantNotifications;
        const char* wantPanel;  // "" for none
    };
    const char* none = "";
    const char* mpUnlock = Strings::POPUP_UNLOCK_STYLE_EVENT;
    const char* sdUnlock = Strings::POPUP_UNLOCK_STYLE_DIARY;
    const Case cases[] = {
        {"first level: multiplayer still locked below its level", GameMode::SinglePlayer, 1, 0, 0, false, false, false,
         0, false, false, none},
        {"second level unlocks multiplayer", GameMode::SinglePlayer, 2, 0, 0, false, false, false, 0, false, false,
         mpUnlock},
        {"third level: the rate-us panel and nothing else", GameMode::SinglePlayer, 3, 0, 0, false, false, false, 0,
         true, false, none},
        {"fourth level: the notification opt-in and the unlock", GameMode::SinglePlayer, 4, 0, 0, false, false, false,
         0, false, true, mpUnlock},
        {"fifth level: the rate-us panel again, two levels after it was decided", GameMode::SinglePlayer, 5, 0, 3,
         false, false, true, 0, true, false, none},
        {"fifth level, decided at four: no rate-us", GameMode::SinglePlayer, 5, 0, 4, false, false, true, 0, false,
         true, none},
        {"rated from the panel before: never again", GameMode::SinglePlayer, 3, 0, 0, true, false, true, 0, false,
         false, none},
        {"notifications already on: no opt-in", GameMode::SinglePlayer, 6, 0, 3, false, true, true, 0, false, false,
         none},
        {"multiplayer: no multiplayer unlock", GameMode::Multiplayer, 1, 1, 0, false, false, false, 0, false, false,
         none},
        {"multiplayer levels unlock the style diary when configured", GameMode::Multiplayer, 0, 2, 0, false, false,
         true, 2, false, false, sdUnlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name of the last opened panel stays set after its popup is unloaded. Without
        // clearing it, a row that expects no panel would see the one of an earlier row.
        LevelLoader::activePanel.clear();
        C::LevelsPlayed(c.levelsPlayed);
        C::MultiPlayerLevelsPlayed(c.mpLevelsPlayed);
        C::RateUseShownLevel(c.rateShownLevel);
        C::InternalAppRaterRateUsDone(c.ratedBefore);
        // Unlocked and shown are set together: a mode that is unlocked but not yet shown would be
        // a different state, which no row describes.
        C::MultiPlayerUnlocked(c.mpUnlocked ? 1 : 0);
        C::MultiPlayerUnlockedShown(c.mpUnlocked ? 1 : 0);
        C::SinglePlayeUnlockViaLevel(c.spUnlockVia);
        C::SinglePlayerUnlocked(0);
        PNSManager::PNSActivated(c.notificationsOn);
        // This flag is static and is checked below, so an opt-in shown in one row must not count
        // for the next.
        C::PNSPopupShown = false;
        // The count keeps growing over the rows, so the check compares the increase and not the
        // total.
        const int rateCount = C::RateUs_Count();
        // The level index starts at 0 while the counters already include the level just finished:
        // three diary levels submit index 2, two multiplayer levels submit index 1. The max keeps
        // a count of 0 from giving -1.
        Submit(c.mode, std::max(0, (c.mode == GameMode::Multiplayer ? c.mpLevelsPlayed : c.levelsPlayed) - 1), 7, 5);
        Revealed();
        EXPECT_EQ(RaterShowing(), c.wantRater);
        EXPECT_EQ(C::RateUs_Count(), rateCount + (c.wantRater ? 1 : 0));
        if (c.wantRater) {
            // Showing the panel stores the sum of both modes' levels, here 3 + 0 or 5 + 0. That
            // stored value is what a later level is measured against.
            EXPECT_EQ(C::RateUseShownLevel(), c.levelsPlayed + c.mpLevelsPlayed);
            EXPECT_EQ(Events("display_custom_rateus_popup").back().Param("source"), "levelEnd");
        }
        EXPECT_EQ(C::PNSPopupShown, c.wantNotifications);
        EXPECT_EQ(LevelLoader::activePanel, c.wantPanel);
        // The popup lies on top of the result screen as an additive scene. It is closed only if
        // the row opened one, so that the next row starts without it.
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
}

// The custom rate panel and the in-app review exclude each other. The last row meets the day rule
// as well, yet expects no request because the panel shows.
TEST_F(ResultPromptsFixture, AfterTheRevealTheInAppReviewIsAskedOnItsDayRuleUnlessTheRatePanelShows) {
    struct Case {
        const char* what;
        int levelsPlayed, dayPlaysBefore;
        bool wantRater;
        int wantRequests;
    };
    // The rows are written relative to the configured level, so they hold when that setting
    // changes.
    const int at = C::APP_RATER_LEVEL();
    const Case cases[] = {
        {"the day's plays reach the level: one request", 1, at - 1, false, 1},
        {"fewer plays that day: none", 1, at - 3, false, 0},
        {"the custom rate panel shows instead", at, at - 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pins the day to 2, which makes the day 2 counters below the ones in use whatever the
        // real date is.
        AppRaterHelper::dayForTests = 2;
        AppRaterHelper::reviewRequests = 0;
        // The level being finished adds one play: at - 1 becomes at and reaches the rule, at - 3
        // becomes at - 2 and does not.
        C::RateUs_CountDay_2(c.dayPlaysBefore);
        C::RateUs_PopupShownDay_2(false);
        C::RateUsPopupCount(0);
        C::RateUsDone(false);
        C::LevelsPlayed(c.levelsPlayed);
        C::MultiPlayerLevelsPlayed(0);
        C::RateUseShownLevel(0);
        C::InternalAppRaterRateUsDone(false);
        // With notifications already on, the opt-in cannot open and take part in the result.
        PNSManager::PNSActivated(true);
        Submit(GameMode::SinglePlayer, std::max(0, c.levelsPlayed - 1), 7, 5);
        Revealed();
        EXPECT_EQ(RaterShowing(), c.wantRater);
        EXPECT_EQ(AppRaterHelper::reviewRequests, c.wantRequests);
        // The day is marked as asked only if a request was really made, so a day on which the
        // custom panel took the turn stays unmarked.
        EXPECT_EQ(C::RateUs_PopupShownDay_2(), c.wantRequests > 0);
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    // The pinned day is static and would otherwise hold for every later test in the process.
    AppRaterHelper::dayForTests.reset();
    AppRaterHelper::reviewRequests = 0;
}

// Follows one unlock through all its traces: the popup, the two flags, the achievement, the
// analytics event and the saved state. The shown flag is set together with the unlock, which is
// what keeps the level popup from announcing it a second time.
TEST_F(ResultPromptsFixture, TheMultiplayerUnlockIsReportedSavedAndNotAnnouncedAgainByTheLevelPopup) {
    // Signed in before the level ends, because the achievement is expected to be reported during
    // the reveal.
    testing_support::SetGameServiceSignedIn(true);
    C::LevelsPlayed(2);
    Submit(GameMode::SinglePlayer, 1, 7);
    Revealed();
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_UNLOCK_STYLE_EVENT);
    EXPECT_EQ(C::MultiPlayerUnlocked(), 1);
    EXPECT_EQ(C::MultiPlayerUnlockedShown(), 1);
    EXPECT_TRUE(C::WinnerUnlocked());
    EXPECT_EQ(GooglePlus::reportedAchievements.back(), C::PMK_MULTI_UNLOCK);
    EXPECT_TRUE(C::AchievementMultiUnlock());
    EXPECT_EQ(Events("unlock_chapter_MP").size(), 1u);
    // Saved with the unlock: a restart keeps it.
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
    harness.Step(2);
    Restart();
    EXPECT_EQ(C::MultiPlayerUnlocked(), 1);
    EXPECT_EQ(C::MultiPlayerUnlockedShown(), 1);
}

TEST_F(ResultPromptsFixture, TheRateUsPanelButtonsAndTheBackKey) {
    C::LevelsPlayed(3);
    Submit(GameMode::SinglePlayer, 2, 7);
    auto& screen = Revealed();
    ASSERT_TRUE(RaterShowing());
    // A marker value, so that the check below proves a new interstitial request and not an
    // identifier left from earlier.
    QLNFireBaseEvents::InterestatialId = "none asked";

    // The back key closes the panel as "device_back", asks for an interstitial and stays on the screen.
    screen.HandleBackButton();
    EXPECT_FALSE(RaterShowing());
    EXPECT_TRUE(C::IsRateUsLater());
    EXPECT_EQ(Events("tap_custom_rateus_popup").back().Param("button_name"), "device_back");
    EXPECT_EQ(QLNFireBaseEvents::InterestatialId, "int_sp_endscrn_sp");
    EXPECT_EQ(ScoreHandlerScript::instance, &screen);

    // Offline, rate now keeps the panel and shows the no-internet notice.
    screen.showAppRater();
    NetworkStatus::SetForcedOffline(true);
    screen.OnPressRateNow();
    harness.Step(2);
    EXPECT_TRUE(RaterShowing());
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
    // The done flag ends the panel for good, so it must not be set while the store cannot be
    // reached; the player can then still tap again once online.
    EXPECT_FALSE(C::InternalAppRaterRateUsDone());
    NetworkStatus::SetForcedOffline(false);
    screen.OnPressRateNow();
    EXPECT_FALSE(RaterShowing());
    EXPECT_TRUE(C::InternalAppRaterRateUsDone());
    EXPECT_EQ(Events("tap_custom_rateus_popup").back().Param("button_name"), "rate_now");

    // The back key with the panel gone leaves for the level list.
    screen.HandleBackButton();
    harness.Step(3);
    EXPECT_TRUE(IsOpen(Strings::SCENE_OFFLINE_EVENTS_LISTS));
}

TEST_F(ResultPromptsFixture, RemindLaterOpensTheFeedbackFormWhenOnlineAndGivesBackTheMainPanel) {
    Submit(GameMode::SinglePlayer, 0, 7);
    auto& screen = Revealed();
    ASSERT_TRUE(screen.ui.appRater && screen.ui.mainPanel);
    auto storePopupUp = [&] { return screen.ui.appRater->IsShowing(); };
    // Offline has to come first. The online pass sets RateUsDone and leaves the feedback panel as
    // the active one, and neither is reset in the loop, so the offline checks would fail after it.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        screen.ui.appRater->SetActive(true);
        EXPECT_TRUE(storePopupUp());
        EXPECT_FALSE(screen.ui.mainPanel->ActiveSelf());  // covered while the popup is up
        NetworkStatus::SetForcedOffline(offline);
        EXPECT_TRUE(harness.Tap(screen.ui.appRater->gameObject().Find("Panel/RemindLater")));
        harness.Step(2);
        EXPECT_FALSE(storePopupUp());
        EXPECT_TRUE(screen.ui.mainPanel->ActiveSelf());
        EXPECT_EQ(C::FeedbackSource, "rateus_popup");
        EXPECT_EQ(C::RateUsDone(), !offline);
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_FEEDBACK, !offline);
        EXPECT_EQ(IsOpen(Strings::SCENE_NO_INTERNET), offline);
        if (offline) LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        harness.Step(2);
    }
    NetworkStatus::SetForcedOffline(false);
}

TEST_F(ResultPromptsFixture, TheClaimTagFollowsTheRewardStateEveryHalfSecondWhileTheScreenIsEnabled) {
    Submit(GameMode::SinglePlayer, 0, 7);
    // Loads and steps a single frame instead of using Revealed, because the first check is due 0.1
    // s after the start and the tag must be seen before it.
    LevelLoader::LoadLevel(Strings::SCENE_SCORE_SCENE, Strings::SCENE_MAIN_MENU);
    harness.Step(1);
    auto* screen = ScoreHandlerScript::instance;
    ASSERT_TRUE(screen && screen->ui.claimTag);
    engine::GameObject* tag = screen->ui.claimTag;
    EXPECT_FALSE(tag->ActiveSelf());  // not before the first check at 0.1 s
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(tag->ActiveSelf());  // nothing ready, rewards unlockable by video
    RewardSystem::rewardAvailable = true;
    // The checks fall at about 0.1 s, 0.6 s, 1.1 s and so on. This step ends near 0.4 s, before
    // the second check, and the next one near 0.65 s, just after it.
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(tag->ActiveSelf());  // the next check is 0.5 s after the first
    harness.StepSeconds(0.25f);
    EXPECT_FALSE(tag->ActiveSelf());
    RewardSystem::rewardAvailable = false;
    // From here each flag is changed on its own and given one full interval. The tag needs all
    // three conditions: no reward ready, none available by video, and rewards that a video can
    // unlock.
    QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardAvailablebyVideo = true;
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(tag->ActiveSelf());
    QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardAvailablebyVideo = false;
    QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardsUnlockablebyVideo = false;
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(tag->ActiveSelf());
    QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardsUnlockablebyVideo = true;
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(tag->ActiveSelf());
    // Disabled, the screen stops checking.
    screen->SetEnabled(false);
    harness.Step(1);
    RewardSystem::rewardAvailable = true;
    // One second covers two intervals. A screen that still checked would have hidden the tag for
    // the ready reward.
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(tag->ActiveSelf());
}

TEST_F(ResultPromptsFixture, EachSideButtonOpensItsScreen) {
    Submit(GameMode::Multiplayer, 4, 8, 6);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    // Not tappable until the navigation buttons have turned in.
    EXPECT_FALSE(screen->ui.profileButton->interactable);
    EXPECT_FALSE(screen->ui.coinsHudButton->interactable);
    // Set only now, because the checks above need the buttons as they are before the reveal has
    // run.
    screen->skipAnimation = true;
    ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 600));
    for (engine::Button* b :
         {screen->ui.profileButton, screen->ui.settingsButton, screen->ui.coinsHudButton, screen->ui.diamondsHudButton})
        EXPECT_TRUE(b->interactable);

    // One side button: how it is tapped, the scene and panel that must open, and a check of what
    // else the tap recorded. The checks that read events capture the fixture.
    struct Case {
        const char* what;
        std::function<void()> tap;
        const char* scene;
        std::string panel;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"coins open the store", [&] { screen->ui.coinsHudButton->onClick.Invoke(); }, Strings::SCENE_STORE, "",
         [] { EXPECT_EQ(C::storeAccessed, "End Screen"); }},
        {"diamonds open the store", [&] { screen->ui.diamondsHudButton->onClick.Invoke(); }, Strings::SCENE_STORE, "",
         [] { EXPECT_EQ(C::storeAccessed, "End Screen"); }},
        {"profile goes through the loading overlay", [&] { screen->ui.profileButton->onClick.Invoke(); },
         Strings::SCENE_LOADING, "",
         [this] {
             EXPECT_TRUE(C::openProfile);
             EXPECT_EQ(QLNFireBaseEvents::SourceOpenProfile, "levelend");
             EXPECT_EQ(Events("open_profile").back().Param("source"), "levelend");
         }},
        {"settings", [&] { screen->ui.settingsButton->onClick.Invoke(); }, Strings::SCENE_SETTINGS, "",
         [this] {
             EXPECT_TRUE(ScoreHandlerScript::isSetting);
             EXPECT_EQ(C::SettingSource, "levelend");
             EXPECT_EQ(C::FeedbackSource, "settings_levelend");
             EXPECT_EQ(Events("open_setting").back().Param("button_name"), "tap");
         }},
        {"feedback", [&] { screen->openFeedBack(); }, Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK,
         [] { EXPECT_EQ(C::FeedbackSource, "levelend"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows that open a plain scene expect an empty panel name, so none may remain from
        // before.
        LevelLoader::activePanel.clear();
        c.tap();
        harness.Step(3);
        EXPECT_TRUE(IsOpen(c.scene));
        EXPECT_EQ(LevelLoader::activePanel, c.panel);
        c.check();
        // Each scene opens on top of the result screen, which stays loaded. Closing it keeps the
        // screen pointer usable for the next row and lets a scene shared by two rows, such as the
        // store, be seen opening again.
        LevelLoader::UnloadAdditive(c.scene);
        harness.Step(3);
    }
    // Offline, feedback shows the no-internet notice instead.
    NetworkStatus::SetForcedOffline(true);
    screen->openFeedBack();
    harness.Step(3);
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_FALSE(IsOpen(Strings::SCENE_POPUP));
}

TEST_F(ResultPromptsFixture, ThePromotionFadesInLastAndOpensTheSisterGameOnlyOnline) {
    // Index 4 is the fifth level, which is why the promotion event below reports "5".
    Submit(GameMode::Multiplayer, 4, 8, 6);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    EXPECT_FALSE(screen->ui.promoPanel->ActiveSelf());
    // The back key stays inert until the promotion has faded in.
    ASSERT_TRUE(harness.StepUntil([screen] { return screen->ui.promoPanel->ActiveSelf(); }, 2400));
    // The panel is already active while it fades in, but the reveal still counts as playing. The
    // back key is pressed in exactly this gap.
    EXPECT_TRUE(screen->isAnimationPlaying);
    screen->HandleBackButton();
    harness.Step(2);
    EXPECT_FALSE(IsOpen(Strings::SCENE_ONLINE_EVENTS_LISTS));
    ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 600));

    NetworkStatus::SetForcedOffline(true);
    screen->Pavu();
    harness.Step(2);
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_TRUE(engine::Links::Opened().empty());
    EXPECT_TRUE(Events("promo_clicked").empty());
    NetworkStatus::SetForcedOffline(false);
    screen->Pavu();
    ASSERT_EQ(engine::Links::Opened().size(), 1u);
    EXPECT_EQ(engine::Links::Opened().back(), ScoreHandlerScript::kPavuClickURL);
    const auto clicked = Events("promo_clicked");
    ASSERT_EQ(clicked.size(), 1u);
    // Comparing the vectors checks the order of the parameters as well as their names.
    EXPECT_EQ(ParamNames(clicked[0]), (std::vector<std::string>{"image_url", "session", "days_since_install",
                                                                "last_played_chapter", "last_played_level"}));
    EXPECT_EQ(clicked[0].Param("last_played_chapter"), "multiplayer");
    EXPECT_EQ(clicked[0].Param("last_played_level"), "5");
}

TEST_F(ResultPromptsFixture, TheLevelReportCarriesTheSecondsSinceTheStylingScreenStarted) {
    struct Case {
        const char* what;
        bool started;
        float styled;
        float want;
    };
    const Case cases[] = {
        {"no styling screen started: 0", false, 0, 0},
        {"styled for 42 seconds", true, 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The events gathered so far are dropped, so that exactly one submit_level can be expected
        // in each row.
        sink.events.clear();
        // The stamp is taken from the engine's clock, and stepping 42 seconds then moves that same
        // clock on. The report is the difference between the two.
        C::levelStartTime = c.started ? engine::Time::realtimeSinceStartup() : -1;
        harness.StepSeconds(c.styled);
        Submit(GameMode::SinglePlayer, 0, 7);
        LevelLoader::LoadLevel(Strings::SCENE_SCORE_SCENE, Strings::SCENE_MAIN_MENU);
        harness.Step(1);
        const auto submitted = Events("submit_level");
        ASSERT_EQ(submitted.size(), 1u);
        // The scene load and its frame add a little time to the 42 seconds, hence the tolerance of
        // 0.1.
        EXPECT_NEAR(std::stof(submitted[0].Param("level_time")), c.want, 0.1f);
        // Leaves the result screen, so that the next row loads a new one which sends its own
        // report.
        LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
        harness.Step(2);
    }
}

// The quiet sign-in needs both a recorded sign-out and no remaining authentication. Being offline
// holds back only the promotion refresh: the last row still expects one sign-in request.
TEST_F(ResultPromptsFixture, TheEndOfTheRevealSignsAReturningPlayerInQuietlyAndRefreshesPromotions) {
    struct Case {
        const char* what;
        int signedOut, authSignedIn;
        bool offline;
        int wantSignIns, wantPromoLoads;
    };
    const Case cases[] = {
        {"signed out by the service: quiet sign-in", 1, 0, false, 1, 1},
        {"never signed out: none", 0, 0, false, 0, 1},
        {"still authenticated: none", 1, 1, false, 0, 1},
        {"offline: no promotion refresh", 1, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::SetGameServiceSignedIn(false);
        // Both request counters are static and only grow, so they are set to 0 for each row.
        GooglePlus::silentSignInRequests = 0;
        PromoCaching::loadAllRequests = 0;
        engine::Prefs::SetInt("googlesingout", c.signedOut);
        engine::Prefs::SetInt("GoogleAuthentication_SignedIn", c.authSignedIn);
        NetworkStatus::SetForcedOffline(c.offline);
        Submit(GameMode::SinglePlayer, 0, 7);
        Revealed();
        EXPECT_EQ(GooglePlus::silentSignInRequests, c.wantSignIns);
        EXPECT_EQ(PromoCaching::loadAllRequests, c.wantPromoLoads);
        NetworkStatus::SetForcedOffline(false);
    }
}

}  // namespace

namespace {

// The store-style popup's own buttons: rate now, give feedback, close.
TEST_F(ResultPromptsFixture, TheRatePopupRatesNowOnlineOpensFeedbackAndCloses) {
    Submit(GameMode::SinglePlayer, 0, 7);
    auto& screen = Revealed();
    ASSERT_TRUE(screen.ui.appRater && screen.ui.mainPanel);
    RateUsPopup& popup = *screen.ui.appRater;
    const std::string panel = "Panel/";
    auto tap = [&](const char* button) {
        EXPECT_TRUE(harness.Tap(popup.gameObject().Find(panel + button)));
        harness.Step(2);
    };
    ASSERT_TRUE(C::RATE_US_CONFIG && C::RATE_US_CONFIG->Android);
    // The expected link is read from the configuration that the popup uses, so the test does not
    // repeat it.
    const std::string link = *C::RATE_US_CONFIG->Android;

    // Rate now offline: the notice over the popup, which stays; nothing marked, nothing opened.
    popup.SetActive(true);
    NetworkStatus::SetForcedOffline(true);
    tap("RateNow");
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_TRUE(IsOpen(Strings::SCENE_NO_INTERNET));
    EXPECT_FALSE(C::RateUsDone());
    EXPECT_TRUE(engine::Links::Opened().empty());
    LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    NetworkStatus::SetForcedOffline(false);
    harness.Step(2);
    // Online: marked done, the store page opened, the popup gone and the main panel back.
    const size_t before = Events("display_rateus").size();
    tap("RateNow");
    EXPECT_TRUE(C::RateUsDone());
    EXPECT_EQ(engine::Links::Opened(), std::vector<std::string>{link});
    EXPECT_FALSE(popup.IsShowing());
    EXPECT_TRUE(screen.ui.mainPanel->ActiveSelf());
    EXPECT_EQ(Events("display_rateus").size(), before + 2);  // the tap and the hiding

    // Close only hides.
    popup.SetActive(true);
    tap("Close");
    EXPECT_FALSE(popup.IsShowing());
    // Still the one link from rate now: closing opened nothing.
    EXPECT_EQ(engine::Links::Opened().size(), 1u);

    // Feedback: the form online; offline the notice, and the popup closes either way.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        // Cleared in each pass, so the check proves that this press set the source again.
        C::FeedbackSource.clear();
        popup.SetActive(true);
        NetworkStatus::SetForcedOffline(offline);
        popup.OnClickFeedbackButton();
        harness.Step(2);
        EXPECT_FALSE(popup.IsShowing());
        EXPECT_EQ(C::FeedbackSource, "levelend");
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_FEEDBACK, !offline);
        EXPECT_EQ(IsOpen(Strings::SCENE_NO_INTERNET), offline);
        if (offline) LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        harness.Step(2);
    }
    NetworkStatus::SetForcedOffline(false);
    EXPECT_FALSE(Events("display_feedback").empty());
}

}  // namespace

// End to end: the rate popup's "remind me later" on the result screen opens the feedback form,
// and what the player writes there lands in the local content server's outbox.
namespace {

// Runs the result screen against a real local server. The popup scene is the full one, and the
// form's posts go over HTTP into a file that the test reads back.
class ResultFeedbackToServer : public ResultPromptsFixture {
protected:
    void SetUp() override {
        ResultPromptsFixture::SetUp();
        engine::SceneManager::Register(Strings::SCENE_POPUP, BuildPopUpScene);  // the real popups
        // The route is added before the server starts, so it is there for the first request.
        server::AddFeedbackRoute(server, outbox);
        // Port 0 lets the system pick a free one, so parallel runs do not collide. A failure here
        // ends SetUp, and the test body is then not run.
        ASSERT_GT(server.Start(0), 0);
        engine::WebRequest::SetPollWaitMs(5);
        // What --content-server sets up for the feedback form.
        Feedback::endpointOverride = server.BaseUrl() + "/feedback";
    }
    void TearDown() override {
        // The override goes first, so that no form can still be pointed at the server once it has
        // stopped. It and the poll wait are static and would otherwise reach into later tests.
        Feedback::endpointOverride.reset();
        engine::WebRequest::SetPollWaitMs(0);
        server.Stop();
        ResultPromptsFixture::TearDown();
    }
    // The order of these members matters: the outbox path and the server are built from the
    // directory. Destruction runs the other way, so the server is gone before its directory.
    testing_support::TempDir dir;
    std::filesystem::path outbox = dir / "outbox.jsonl";
    server::ContentServer server{dir.Path()};
};

TEST_F(ResultFeedbackToServer, TheFormOpenedFromTheResultScreenPostsToTheOutbox) {
    Submit(GameMode::SinglePlayer, 0, 7);
    auto& screen = Revealed();
    ASSERT_TRUE(screen.ui.appRater);
    screen.ui.appRater->SetActive(true);
    ASSERT_TRUE(harness.Tap(screen.ui.appRater->gameObject().Find("Panel/RemindLater")));
    harness.Step(3);
    ASSERT_EQ(LevelLoader::activePanel, Strings::POPUP_FEEDBACK);
    const std::string form = std::string(Strings::SCENE_POPUP) + "/Canvas/FeedBack";
    engine::GameObject* panel = harness.Find(form);
    ASSERT_NE(panel, nullptr);
    auto* feedback = panel->GetComponent<Feedback>();
    ASSERT_NE(feedback, nullptr);
    ASSERT_TRUE(harness.Tap(harness.Find(form + "/LevelRating/Star4")));
    harness.StepSeconds(1.0f);
    feedback->Type("More summer dresses, please");
    harness.Step(2);
    ASSERT_TRUE(harness.Tap(harness.Find(form + "/Submit")));
    // Steps frames until the request is finished, but at most 600. A server that never answers
    // then ends in a failed check below and not in an endless loop.
    for (int i = 0; i < 600 && feedback->Sending(); ++i) harness.Step();
    harness.Step(2);

    std::ifstream in(outbox);
    // The outbox holds one JSON object per line. If the file was never written the loop reads
    // nothing, and the size check stops the test before posts[0] is touched.
    std::vector<nlohmann::ordered_json> posts;
    for (std::string line; std::getline(in, line);) posts.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["feedback"], "More summer dresses, please");
    EXPECT_EQ(posts[0]["v"], GAME_VERSION);
    // The source is the one set by the remind-later button, and opening the form and sending it
    // have not replaced it. The popup's own feedback button would have given "levelend".
    EXPECT_EQ(C::FeedbackSource, "rateus_popup");
    EXPECT_EQ(C::FeedbackModified(), Feedback::kModified);
}

}  // namespace
