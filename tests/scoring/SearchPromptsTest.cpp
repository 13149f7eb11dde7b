// The opponent search's prompts: the level prompt chain in its reduced form (its own source,
// no chapter unlock, the special-event check without the unlock-popup guard), the back key
// on its rate-us panel, and what its start reports.
#include <string>

#include "ResultsFixture.h"
#include "engine/ui/Button.h"
#include "events/LevelInfoPopup.h"
#include "content/PNSManager.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;

// Runs the search scene with the special-event queries replaced by fixed answers, so the prompts
// depend only on the counters and flags a test sets.
class SearchPromptsFixture : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        // Copied before anything is replaced, since the queries are shared by the whole process
        // and TearDown has to put them back.
        saved = LevelPromptChain::SpecialEvents();
        auto& se = LevelPromptChain::SpecialEvents();
        // Reads the member at each call, so a test can make the event available while the search
        // is already open.
        se.isSpecialEventAvailable = [this] { return eventAvailable; };
        se.getSpecialEventUnlockLevel = [] { return 4; };
        se.firstEventRunning = [] { return true; };
        se.firstEventEndedNextNotStarted = [] { return false; };
        se.isRewardAvailableToCollect = [] { return false; };
        // The feedback form is held back and push counts as already on, so neither prompt gets in
        // the way unless a test asks for it.
        C::disableAutoFeedbackPopup = true;
        PNSManager::PNSActivated(true);
        LevelInfoPopup::isReplayed = false;
    }
    void TearDown() override {
        // The replaced query holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        LevelPromptChain::SpecialEvents() = saved;
        C::disableAutoFeedbackPopup = true;
        PNSManager::PNSActivated(false);
        LevelInfoPopup::isReplayed = false;
        ResultsFixture::TearDown();
    }
    // Two steps are enough for the scene to start and run its prompt chain, so callers can check
    // the prompts at once. The returned reference is good only until CloseSearch. EXPECT is used
    // because gtest's ASSERT needs a function returning void.
    SearchOpponent& OpenSearch() {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_OPPONENT_SEARCH, "");
        harness.Step(2);
        EXPECT_NE(SearchOpponent::Instance, nullptr);
        return *SearchOpponent::Instance;
    }
    void CloseSearch() {
        LevelLoader::UnloadAdditive(Strings::SCENE_OPPONENT_SEARCH);
        // A prompt may have opened the popup scene on top of the search; left open, it would carry
        // over into the next case.
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(2);
    }
    LevelPromptChain::SpecialEventQueries saved;
    bool eventAvailable = false;
};

// Only the first row switches push on: one level played and push off. With no level played it
// stays off, and where it is already on there is nothing to switch.
TEST_F(SearchPromptsFixture, TheSearchSwitchesPushOnAfterTheFirstLevelWhileItIsOff) {
    struct Case {
        int levelsPlayed;
        bool activeBefore, wantSwitchOn;
    };
    for (const Case c : {Case{1, false, true}, Case{0, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.levelsPlayed);
        C::LevelsPlayed(c.levelsPlayed);
        C::MultiPlayerLevelsPlayed(0);
        // Marks the rating as done, which keeps the rate-us panel out of this test.
        C::InternalAppRaterRateUsDone(true);
        PNSManager::PNSActivated(c.activeBefore);
        OpenSearch();
        EXPECT_FALSE(C::PNSPopupShown) << "cleared as the search starts";
        harness.StepSeconds(0.5f);  // the opt-in runs a moment after the chain
        EXPECT_EQ(C::PNSPopupShown, c.wantSwitchOn);
        // On at the end if it was on before or has just been switched: true for the rows with 1
        // and 2 levels, false for 0.
        EXPECT_EQ(PNSManager::PNSActivated(), c.activeBefore || c.wantSwitchOn);
        CloseSearch();
    }
}

// Each row sets the counters so that at most one prompt is due, then checks all of them, so a
// prompt that should stay away is noticed as well.
TEST_F(SearchPromptsFixture, TheSearchRunsTheReducedChainUnderItsOwnSource) {
    struct Case {
        const char* what;
        int levelsPlayed, mpLevelsPlayed;
        bool feedbackOn, eventAvailable, replayed;
        int spUnlockVia;
        bool wantRater, wantFeedback;
        const char* wantPanel;  // "" for none
    };
    const char* none = "";
    // The totals add both counters: 2 + 1 = 3 brings the rate-us panel and 4 + 2 = 6 the feedback
    // form. The event row has 3 + 1 = 4 levels, the unlock level the fixture answers with.
    const Case cases[] = {
        {"total 3: the rate-us panel", 2, 1, false, false, false, 0, true, false, none},
        {"total 6 with the form on: the feedback form", 4, 2, true, false, false, 0, false, true,
         Strings::POPUP_FEEDBACK},
        {"the style-diary unlock is not part of the search", 0, 2, false, false, false, 2, false, false, none},
        {"a running event past its unlock level: the special-event unlock", 3, 1, false, true, false, 0, false, false,
         Strings::POPUP_UNLOCKED_SPECIAL_EVENT},
        {"a replayed match runs nothing", 2, 1, false, false, true, 0, false, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel name and the marks below outlive a scene. Without resetting them, a prompt
        // shown in one row would affect the next.
        LevelLoader::activePanel.clear();
        C::LevelsPlayed(c.levelsPlayed);
        C::MultiPlayerLevelsPlayed(c.mpLevelsPlayed);
        C::RateUseShownLevel(0);
        C::InternalAppRaterRateUsDone(false);
        C::FeedbackModified("");
        C::FeedbackSource = "";
        C::SinglePlayeUnlockViaLevel(c.spUnlockVia);
        C::SinglePlayerUnlocked(0);
        C::disableAutoFeedbackPopup = !c.feedbackOn;
        C::SpecialEventSetProgression().unlockPopUpShown = false;
        eventAvailable = c.eventAvailable;
        LevelInfoPopup::isReplayed = c.replayed;
        // The counter is not reset between rows, so the check compares against its value just
        // before the search opens.
        const int rateCount = C::RateUs_Count();
        Submit(GameMode::Multiplayer, c.mpLevelsPlayed, 0);
        SearchOpponent& search = OpenSearch();
        EXPECT_FALSE(LevelInfoPopup::isReplayed);  // cleared whether or not it skipped the chain
        EXPECT_EQ(search.RateUsPanelShowing(), c.wantRater);
        EXPECT_EQ(C::RateUs_Count(), rateCount + (c.wantRater ? 1 : 0));
        if (c.wantRater) {
            // The newest event belongs to this row. It is looked up only when the panel is wanted,
            // since back() on an empty list is undefined.
            EXPECT_EQ(Events("display_custom_rateus_popup").back().Param("source"), SearchOpponent::kSource);
        }
        EXPECT_EQ(search.isFeedbackShown, c.wantFeedback);
        if (c.wantFeedback) {
            EXPECT_EQ(C::FeedbackSource, SearchOpponent::kSource);
        }
        EXPECT_EQ(LevelLoader::activePanel, c.wantPanel);
        // Holds for the style-diary row too: its unlock level of 2 is reached, yet the search
        // leaves the unlock untouched.
        EXPECT_EQ(C::SinglePlayerUnlocked(), 0);
        CloseSearch();
    }
}

// The replay flag is set by the result screen and used up by the next search. Opening the search
// twice with the same counters shows that the prompt is put off, not lost.
TEST_F(SearchPromptsFixture, AReplayFromTheResultScreenSkipsTheNextSearchsPromptsOnce) {
    C::LevelsPlayed(2);
    C::MultiPlayerLevelsPlayed(1);
    C::RateUseShownLevel(0);
    C::InternalAppRaterRateUsDone(false);
    Submit(GameMode::Multiplayer, 0, 7, 5);
    Load(Strings::SCENE_SCORE_SCENE);
    ScoreHandlerScript::instance->onClickReplay();
    EXPECT_EQ(levelStarts, 1);
    EXPECT_TRUE(LevelInfoPopup::isReplayed);
    SearchOpponent& search = OpenSearch();
    EXPECT_FALSE(search.RateUsPanelShowing());  // due at total 3, skipped for the replay
    EXPECT_FALSE(LevelInfoPopup::isReplayed);
    CloseSearch();
    SearchOpponent& again = OpenSearch();  // the following search runs them
    EXPECT_TRUE(again.RateUsPanelShowing());
    CloseSearch();
}

TEST_F(SearchPromptsFixture, TheSpecialEventCheckDoesNotWaitForAnUnlockPopup) {
    C::LevelsPlayed(4);
    C::MultiPlayerLevelsPlayed(1);
    C::RateUseShownLevel(5);
    Submit(GameMode::Multiplayer, 1, 0);
    SearchOpponent& search = OpenSearch();
    EXPECT_EQ(LevelLoader::activePanel, "");  // no event yet
    // The full chain would only clear this flag and stop; the search's check goes on.
    eventAvailable = true;
    search.isMultiplayerUnlocked = true;
    // Called directly on the open search, so this check alone runs, with the event now available
    // and the multiplayer unlock flag set.
    search.checkSpecialEventUnlock();
    harness.Step(2);
    EXPECT_EQ(LevelLoader::activePanel, Strings::POPUP_UNLOCKED_SPECIAL_EVENT);
    EXPECT_TRUE(C::SpecialEventSetProgression().unlockPopUpShown);
    CloseSearch();
}

// The same call does two things depending on the panel: the first closes it and stays, the second
// leaves the search.
TEST_F(SearchPromptsFixture, TheBackKeyOnTheRateUsPanelClosesOnlyThePanel) {
    C::LevelsPlayed(2);
    C::MultiPlayerLevelsPlayed(1);
    C::RateUseShownLevel(0);
    C::InternalAppRaterRateUsDone(false);
    Submit(GameMode::Multiplayer, 1, 0);
    SearchOpponent& search = OpenSearch();
    ASSERT_TRUE(search.RateUsPanelShowing());
    search.CancelFindingOpponent();
    harness.Step(2);
    EXPECT_FALSE(search.RateUsPanelShowing());
    // Closing with the key is recorded as "later", and reported as a tap on the close button.
    EXPECT_TRUE(C::IsRateUsLater());
    EXPECT_EQ(Events("tap_custom_rateus_popup").back().Param("button_name"), "close");
    ASSERT_TRUE(IsOpen(Strings::SCENE_OPPONENT_SEARCH));
    // The same object as before, so the search was neither closed nor opened again.
    EXPECT_EQ(SearchOpponent::Instance, &search);
    EXPECT_TRUE(Events("display_level_info_popup").empty());  // the search was not left
    // With the panel gone the key leaves the search for the style-events list.
    search.CancelFindingOpponent();
    harness.Step(3);
    EXPECT_FALSE(IsOpen(Strings::SCENE_OPPONENT_SEARCH));
    EXPECT_TRUE(IsOpen(Strings::SCENE_ONLINE_EVENTS_LISTS));
}

// The unlock source is used by one start only: the first start reports unlock_popup and clears it,
// and the second falls back to LEVELSTARTSOURCE.
TEST_F(SearchPromptsFixture, StartReportsTheUnlockSourceOnceAndTheFirstStartOnce) {
    C::FTUEStartLevel(0);
    QLNFireBaseEvents::unlockTypeEvents("unlock_popup");
    C::LEVELSTARTSOURCE = "level_select";
    Submit(GameMode::Multiplayer, 0, 0);
    SearchOpponent& search = OpenSearch();
    // The start button does not respond at once; the wait lets the search get far enough to enable
    // it.
    harness.StepSeconds(2.6f);
    ASSERT_TRUE(search.ui.btnStart->interactable);
    NetworkStatus::SetForcedOffline(true);  // the search stays, the reports go all the same
    search.CallGameplayScene();
    search.CallGameplayScene();
    harness.Step(2);
    const auto starts = Events("start_level");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].Param("source"), "unlock_popup");
    EXPECT_EQ(starts[1].Param("source"), "level_select");
    EXPECT_EQ(QLNFireBaseEvents::unlockTypeEvents(), "");
    // Two starts but one first-start event: FTUEStartLevel goes from 0 to 1 on the first call and
    // holds back the second report.
    EXPECT_EQ(Events("start_ftue_level").size(), 1u);
    EXPECT_EQ(C::FTUEStartLevel(), 1);
    NetworkStatus::SetForcedOffline(false);
}

}  // namespace
