// The level info popup: a tap on a level opens it over the list and its start button loads
// the styling screen once, a quarter of a second later; the prompt chain it runs as it
// opens; the rate-us panel's buttons and the back key.
#include <vector>

#include "ListsFixture.h"
#include "content/AssetBundleAPI.h"
#include "content/AssetBundleLevelInfo.h"
#include "content/BundleFixtures.h"
#include "content/BundleLocations.h"
#include "core/NetworkStatus.h"
#include "content/PreGameScript.h"
#include "engine/Paths.h"
#include "content/PNSManager.h"
#include "support/TempDir.h"

namespace {

// The fixture drives the popup through the harness and reads the results from statics:
// LevelInfoPopup::Instance, LevelLoader::activePanel and the values kept in QLNGameConstants.
// Because the prompt chain runs while the popup opens, a test sets its level counts and switches
// first, calls OpenPopup second and looks at the outcome last. The statics outlive a single popup,
// so SetUp and TearDown both put the prompt switches back and a test that opens twice goes through
// ClosePopup in between.
class LevelInfo : public ListsFixture {
protected:
    void SetUp() override {
        ListsFixture::SetUp();
        // Both values steer the prompt chain. With the opt-in flag false a test can see the chain
        // turn it on, and with automatic feedback disabled no form comes up unless a test enables
        // it.
        PNSManager::PNSActivated(false);
        QLNGameConstants::disableAutoFeedbackPopup = true;
    }
    void TearDown() override {
        if (PreGameScript::instance) engine::GameObject::Destroy(&PreGameScript::instance->gameObject());
        if (AssetBundleAPIBehaviour::instance)
            engine::GameObject::Destroy(&AssetBundleAPIBehaviour::instance->gameObject());
        // Stepping here lets the two Destroy calls take effect before the bundle state is reset
        // and the base fixture goes down.
        harness.Step();
        AssetBundleAPIBehaviour::ResetForTests();
        QLNGameConstants::disableAutoFeedbackPopup = true;
        PNSManager::PNSActivated(false);
        ListsFixture::TearDown();
    }
    // The start action counts into started, which lets a test tell a started level from a popup
    // that was merely closed. The returned reference is to the current Instance, so do not keep it
    // past ClosePopup.
    LevelInfoPopup& OpenPopup() {
        LevelInfoPopup::CreateInfoPopup([this] { ++started; });
        EXPECT_NE(LevelInfoPopup::Instance, nullptr);
        return *LevelInfoPopup::Instance;
    }
    // Does no harm when no popup is open. It also unloads the additive popup scene, since a prompt
    // raised by the chain would otherwise still be there at the next opening.
    void ClosePopup() {
        if (LevelInfoPopup::Instance) LevelInfoPopup::Instance->CloseButtonHandler("test");
        LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    // Reads the panel's own active flag and gives false when there is no popup at all.
    bool RaterShowing() const {
        return LevelInfoPopup::Instance && LevelInfoPopup::Instance->internalAppRater->ActiveSelf();
    }
    int started = 0;
};

TEST_F(LevelInfo, ATapOnALevelOpensThePopupAndStartsTheStylingScreenOnceAfterAQuarterSecond) {
    testing_support::TempDir package;
    AssetBundleAPIBehaviour::ResetForTests();
    // The order counts: the bundle state is reset, the package path is pointed into the temporary
    // folder and the level info is read, and after that the bundles are written to the persistent
    // folder. They have to be in place before the tap, which waits for the level's assets.
    engine::Paths::SetBundles(package / "package");
    QLN::GameManager::Instance().LevelBundleInfo();
    bundle_fixtures::WriteBundles(bundle_locations::PersistentFolder(),
                                  AssetBundleLevelInfo::GetBundleList(1, GameMode::SinglePlayer));
    auto& list = Diary();
    ASSERT_TRUE(harness.Tap(Row(list, 0)));
    // The tap does not open the popup at once. Waiting for isOpen as well as Instance makes sure
    // the checks below see a popup that has finished opening.
    ASSERT_TRUE(harness.StepUntil([] { return LevelInfoPopup::Instance && LevelInfoPopup::Instance->isOpen; }, 6000));
    LevelInfoPopup& popup = *LevelInfoPopup::Instance;
    EXPECT_EQ(popup.gameObject().GetScene()->name(), Strings::SCENE_OFFLINE_EVENTS_LISTS);  // over the list
    EXPECT_EQ(popup.m_EventName->text,
              TextLocalization::GetText("eventname_" + std::to_string(QLNPlayerState::SelectedEventID)));

    // The load counter is static and keeps running, so the test compares it with its value before
    // the taps instead of with zero.
    const int before = GameplayLoading::loadRequests;
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/LevelInfoPopup/Panel/Start"));
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/LevelInfoPopup/Panel/Start"));  // a second tap within 250 ms
    // The delay is 250 ms: at 0.2 s nothing has loaded, and at 0.3 s there is exactly one load.
    // The further half second, up to 0.8 s, would reveal a second load scheduled by the second
    // tap.
    harness.StepSeconds(0.2f);
    EXPECT_EQ(GameplayLoading::loadRequests, before);
    harness.StepSeconds(0.1f);
    EXPECT_EQ(GameplayLoading::loadRequests, before + 1);
    EXPECT_EQ(GameplayLoading::lastScene, Strings::SCENE_IN_GAME);
    EXPECT_EQ(GameplayLoading::lastPreviousScene, Strings::SCENE_OFFLINE_EVENTS_LISTS);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(GameplayLoading::loadRequests, before + 1);
}

// Opened again before it started anything, the popup shows the new tip and keeps only the
// new start action; its start button runs that one once, and the back key none.
TEST_F(LevelInfo, OpeningAgainReplacesTheTipAndTheStartAction) {
    Diary();
    int first = 0, second = 0;
    LevelInfoPopup::CreateInfoPopup("tip", [&] { ++first; });
    // Made while the first popup is still up, so this call has to replace the tip and the action
    // together; first staying at 0 below proves the old action was dropped.
    LevelInfoPopup::CreateInfoPopup(
        "tip 2", [&] { ++second; }, true);
    ASSERT_NE(LevelInfoPopup::Instance, nullptr);
    LevelInfoPopup& popup = *LevelInfoPopup::Instance;
    EXPECT_EQ(popup.shownTip, "tip 2");
    ASSERT_NE(popup.m_Tip, nullptr);
    EXPECT_EQ(popup.m_Tip->text, "tip 2");
    // Two calls stand for a double tap on the start button, yet second ends at 1.
    popup.CloseAfterSomeTime();
    popup.CloseAfterSomeTime();
    harness.StepSeconds(0.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    LevelInfoPopup::CreateInfoPopup(
        "tip 3", [&] { ++first; }, true);
    ASSERT_NE(LevelInfoPopup::Instance, nullptr);
    EXPECT_TRUE(LevelInfoPopup::Instance->handleDevicebackButon());
    harness.Step(2);
    EXPECT_EQ(LevelInfoPopup::Instance, nullptr);
    EXPECT_EQ(first, 0) << "the back key closed it without starting";

    // Its close button does the same.
    LevelInfoPopup::CreateInfoPopup(
        "tip 4", [&] { ++first; }, true);
    harness.Step(2);
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/LevelInfoPopup/Panel/Close"));
    // Half a second is twice the start delay, so an action scheduled by closing would have run by
    // now.
    harness.StepSeconds(0.5f);
    EXPECT_EQ(LevelInfoPopup::Instance, nullptr);
    EXPECT_EQ(first, 0) << "the close button closed it without starting";
}

TEST_F(LevelInfo, ThePromptChainShowsAtMostOneOfFeedbackRateUsOrTheUnlocks) {
    Diary();
    // The first five values are the state before opening and the four flags are what must follow.
    // The total that decides the prompts is sp + mp, so 4 and 2 count as 6.
    struct Case {
        const char* name;
        int sp, mp;          // levels completed in each mode
        bool feedbackOn;     // remote switch
        int rateShownLevel;  // total when the rate-us panel was last decided
        int selectedEvent;
        bool feedback, rateUs, optIn, mpUnlock;
    };
    // In these rows the opt-in is expected whenever the total is above 0 and rate-us does not
    // show, so it may accompany feedback or the unlock. Rate-us depends on the last decision too:
    // at total 5 it shows again after 3 but not after 4. The multiplayer unlock needs selected
    // event 2; with 3 played and event 3 selected, rate-us comes first and holds it back.
    const std::vector<Case> cases = {
        {"total 0: only the unlock checks", 0, 0, true, 0, 0, false, false, false, false},
        {"feedback off by default at 6", 6, 0, false, 0, 0, false, false, true, false},
        {"feedback at 6", 4, 2, true, 0, 0, true, false, true, false},
        {"rate-us at 3", 3, 0, false, 0, 0, false, true, false, false},
        {"rate-us again at 5", 5, 0, false, 3, 0, false, true, false, false},
        {"not again at 5 after 4", 5, 0, false, 4, 0, false, false, true, false},
        {"rated at 3, nothing at 4", 4, 0, false, 3, 0, false, false, true, false},
        {"multiplayer unlock at 2", 2, 0, false, 0, 2, false, false, true, true},
        {"no unlock below the level", 2, 0, false, 0, 1, false, false, true, false},
        {"rate-us wins over the unlock", 3, 0, false, 0, 3, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share static state, so the popup and any prompt of the previous case must go
        // before the new values are set.
        ClosePopup();
        QLNGameConstants::LevelsPlayed(c.sp);
        QLNGameConstants::MultiPlayerLevelsPlayed(c.mp);
        QLNGameConstants::disableAutoFeedbackPopup = !c.feedbackOn;
        // These are values an earlier case may have changed. A leftover count, for example, would
        // break the check for exactly 1 after a rate-us case.
        QLNGameConstants::FeedbackModified("");
        QLNGameConstants::InternalAppRaterRateUsDone(false);
        QLNGameConstants::RateUseShownLevel(c.rateShownLevel);
        QLNGameConstants::RateUs_Count(0);
        QLNGameConstants::MultiPlayerUnlockedShown(0);
        QLNGameConstants::MultiPlayerUnlocked(0);
        QLNPlayerState::SelectedEventID = c.selectedEvent;
        GameDatas::instance->gameMode = GameMode::SinglePlayer;
        PNSManager::PNSActivated(false);
        // The checks compare this name, so one left from the previous case would pass for a prompt
        // shown now.
        LevelLoader::activePanel.clear();

        OpenPopup();
        harness.StepSeconds(0.3f);
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_FEEDBACK, c.feedback);
        EXPECT_EQ(RaterShowing(), c.rateUs);
        EXPECT_EQ(QLNGameConstants::RateUs_Count(), c.rateUs ? 1 : 0);
        EXPECT_EQ(PNSManager::PNSActivated(), c.optIn);
        EXPECT_EQ(QLNGameConstants::MultiPlayerUnlocked() == 1, c.mpUnlock);
        EXPECT_EQ(LevelLoader::activePanel == Strings::POPUP_UNLOCK_STYLE_EVENT, c.mpUnlock);
        // The total is recorded as the level of the decision: the case that starts with 3 recorded
        // and 5 played ends with 5.
        if (c.rateUs) {
            EXPECT_EQ(QLNGameConstants::RateUseShownLevel(), c.sp + c.mp);
        }
    }
}

// The replay flag is used up by one opening. Three levels played would bring up rate-us, so its
// absence the first time is due to the flag, and the second opening with the same counts shows it.
TEST_F(LevelInfo, AReplayShowsTheBriefWithoutPromptsOnceThenTheyRunAgain) {
    Diary();
    QLNGameConstants::LevelsPlayed(3);
    LevelInfoPopup::isReplayed = true;
    OpenPopup();
    EXPECT_FALSE(LevelInfoPopup::isReplayed);
    EXPECT_TRUE(LevelInfoPopup::Instance->isOpen);
    EXPECT_FALSE(RaterShowing());
    ClosePopup();
    OpenPopup();
    EXPECT_TRUE(RaterShowing());
}

TEST_F(LevelInfo, ADecisionForRateUsAfterTheFeedbackFormShowsThePanelAndStillRunsTheRest) {
    Diary();
    QLNGameConstants::LevelsPlayed(6);      // the feedback form's level: no rate-us in the chain itself
    QLNGameConstants::RateUsPopupCount(2);  // this closing of the feedback form reaches APP_RATER_LEVEL
    QLNGameConstants::RateUseShownLevel(0);
    QLNGameConstants::InternalAppRaterRateUsDone(false);
    auto& popup = OpenPopup();
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(RaterShowing());
    // Opening at total 6 already ran the opt-in, so the flag is cleared to show that
    // checkForChapterUnlock turns it on by itself.
    PNSManager::PNSActivated(false);
    popup.checkForChapterUnlock();
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(RaterShowing());
    // The decision uses up the count of closings and records the total, here 6, as the level it
    // was made at.
    EXPECT_EQ(QLNGameConstants::RateUsPopupCount(), 0);
    EXPECT_EQ(QLNGameConstants::RateUseShownLevel(), 6);
    EXPECT_TRUE(PNSManager::PNSActivated());  // the opt-in is not swallowed by the decision
}

TEST_F(LevelInfo, RateUsButtonsAndTheBackKey) {
    Diary();
    QLNGameConstants::LevelsPlayed(3);
    OpenPopup();
    ASSERT_TRUE(RaterShowing());
    // The question dims the brief under it: the brief's own buttons take no tap meanwhile.
    EXPECT_TRUE(harness.Find("OfflineEventsLists/LevelInfoPopup/InternalAppRater/Dimmer")->ActiveInHierarchy());
    // Tap reports false because the dimmer covers the button, and the popup is still there
    // afterwards.
    EXPECT_FALSE(harness.Tap("OfflineEventsLists/LevelInfoPopup/Panel/Start"));
    EXPECT_NE(LevelInfoPopup::Instance, nullptr);
    // The back key on the panel reports "close" and keeps the popup.
    harness.PressBack();
    harness.Step(2);
    EXPECT_FALSE(RaterShowing());
    EXPECT_TRUE(QLNGameConstants::IsRateUsLater());
    ASSERT_NE(LevelInfoPopup::Instance, nullptr);
    // The loop runs through all recorded events and keeps the last match, so the value is that of
    // the most recent tap.
    std::string button;
    for (const AnalyticsEvent& e : sink.events)
        if (e.name == "tap_custom_rateus_popup") button = e.Param("button_name");
    EXPECT_EQ(button, "close");

    // Rate now without a connection: the no-internet notice, the panel stays.
    LevelInfoPopup::Instance->showAppRater();
    NetworkStatus::SetOverrideForTests(0);
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/LevelInfoPopup/InternalAppRater/Panel/RateNow"));
    EXPECT_TRUE(RaterShowing());
    EXPECT_FALSE(QLNGameConstants::InternalAppRaterRateUsDone());
    EXPECT_EQ(LevelLoader::activePanel2, Strings::POPUP_NO_INTERNET_PANEL);
    // With a connection the same button finishes the job: the panel closes and rating is marked as
    // done, which the offline tap must not do.
    NetworkStatus::SetOverrideForTests(2);
    ASSERT_TRUE(harness.Tap("OfflineEventsLists/LevelInfoPopup/InternalAppRater/Panel/RateNow"));
    EXPECT_FALSE(RaterShowing());
    EXPECT_TRUE(QLNGameConstants::InternalAppRaterRateUsDone());

    // With no panel up, the back key closes the popup without starting the level.
    harness.Step(3);
    // The notice from the offline tap is removed first, so that the back key finds the popup
    // alone.
    LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
    harness.Step(2);
    harness.PressBack();
    harness.Step(2);
    EXPECT_EQ(LevelInfoPopup::Instance, nullptr);
    EXPECT_EQ(started, 0);
}

}  // namespace
