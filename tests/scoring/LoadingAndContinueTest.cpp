// The result screen while a next level is being prepared: the loading cover, the loading
// popup's hook, continuing in another mode from the special-event locked popup, and the
// records cleared at the end of the reveal.
#include <string>

#include "ResultsFixture.h"
#include "analytics/QLNFireBaseEvents.h"
#include "events/SpecialEventPopupPanels.h"

namespace {

using MyGame::GameMode;
using C = QLNGameConstants;

bool Visible(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

TEST_F(ResultsFixture, TheLoadingCoverShowsForAStartingLevelAndGoesWithTheDownloader) {
    struct Case {
        const char* what;
        GameMode mode;
        bool next, offline;
        bool wantCover;
    };
    const Case cases[] = {
        {"diary next", GameMode::SinglePlayer, true, false, true},
        {"diary replay", GameMode::SinglePlayer, false, false, true},
        {"multiplayer next", GameMode::Multiplayer, true, false, true},
        {"multiplayer next offline stops at the network notice", GameMode::Multiplayer, true, true, false},
        {"multiplayer replay offline stops too", GameMode::Multiplayer, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkStatus::SetForcedOffline(false);
        Submit(c.mode, 1, 7, 5);
        Load(Strings::SCENE_SCORE_SCENE);
        auto* screen = ScoreHandlerScript::instance;
        ASSERT_TRUE(screen && screen->ui.loadingPatch);
        EXPECT_FALSE(Visible(screen->ui.loadingPatch));
        NetworkStatus::SetForcedOffline(c.offline);
        c.next ? screen->OnClickNextButton() : screen->onClickReplay();
        harness.Step(1);
        EXPECT_EQ(Visible(screen->ui.loadingPatch), c.wantCover);
        if (c.wantCover) {
            // Another scene loading leaves it; the content downloader's scene hides it.
            LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_FEEDBACK);
            harness.Step(2);
            EXPECT_TRUE(Visible(screen->ui.loadingPatch));
            screen->SceneLoaded(Strings::SCENE_ASSET_DOWNLOADER);
            EXPECT_FALSE(Visible(screen->ui.loadingPatch));
            LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        }
        if (IsOpen(Strings::SCENE_NO_INTERNET)) LevelLoader::UnloadAdditive(Strings::SCENE_NO_INTERNET);
        harness.Step(2);
    }
    NetworkStatus::SetForcedOffline(false);
}

// Next on a result screen opens the next level's opponent search or brief over it: the
// cover goes once that screen is up, so the player can tap its start.
TEST_F(ResultsFixture, TheLoadingCoverGoesOnceTheNextLevelsScreenIsUp) {
    for (const char* next : {Strings::SCENE_OPPONENT_SEARCH, Strings::SCENE_LEVEL_INFO}) {
        SCOPED_TRACE(next);
        NetworkStatus::SetForcedOffline(false);
        Submit(GameMode::Multiplayer, 1, 7, 5);
        Load(Strings::SCENE_SCORE_SCENE);
        auto* screen = ScoreHandlerScript::instance;
        ASSERT_TRUE(screen && screen->ui.loadingPatch);
        screen->OnClickNextButton();
        harness.Step(1);
        ASSERT_TRUE(Visible(screen->ui.loadingPatch));
        screen->SceneLoaded(next);
        EXPECT_FALSE(Visible(screen->ui.loadingPatch));
        harness.Step(2);
    }
}

TEST_F(ResultsFixture, TheLoadingPopupLoadsTheStylingScreenOnceTheContentIsDownloaded) {
    Submit(GameMode::SinglePlayer, 0, 7);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    ASSERT_TRUE(screen && screen->ui.loadingPopup);
    // Hidden: nothing happens, whatever the download state.
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    // Showing while the content is still downloading: the screen waits.
    QLNPlayerState::AssetsDownloaded(false);
    screen->ui.loadingPopup->SetActive(true);
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    // Downloaded: the styling screen loads, returning to the style diary.
    QLNPlayerState::AssetsDownloaded(true);
    harness.Step(3);
    EXPECT_EQ(LevelLoader::CurrentScene, Strings::SCENE_IN_GAME);
    EXPECT_EQ(LevelLoader::PreviousScene, Strings::SCENE_OFFLINE_EVENTS_LISTS);
    EXPECT_EQ(ScoreHandlerScript::instance, nullptr);
}

TEST_F(ResultsFixture, ContinuingInAnotherModeStartsTheLevelAfterItsLastCompletedOne) {
    struct Case {
        const char* what;
        bool styleDiary;
        GameMode shownMode;  // the mode of the level this screen ends
        int played;          // completed levels of the mode continued in
        bool offline;
        int wantContest, wantStarts;
        const char* wantPanel;
    };
    const char* none = "";
    const Case cases[] = {
        {"style diary from a special event", true, GameMode::SpecialEvents, 5, false, 5, 1, none},
        {"style diary offline within the grace levels", true, GameMode::SpecialEvents, 2, true, 2, 1, none},
        {"style diary offline past them", true, GameMode::SpecialEvents, 5, true, 4, 0,
         ScoreHandlerScript::kGracePlayPanel},
        {"style diary at its last level returns to its list", true, GameMode::SpecialEvents, 175, false, 174, 0, none},
        {"multiplayer from the style diary", false, GameMode::SinglePlayer, 4, false, 4, 1, none},
        {"multiplayer offline past the grace levels", false, GameMode::SinglePlayer, 4, true, 3, 0,
         ScoreHandlerScript::kGracePlayPanel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levelStarts = 0;
        LevelLoader::activePanel.clear();
        NetworkStatus::SetForcedOffline(false);
        Submit(c.shownMode, 9, 7);
        Load(Strings::SCENE_SCORE_SCENE);
        auto* screen = ScoreHandlerScript::instance;
        ASSERT_NE(screen, nullptr);
        if (c.styleDiary) C::LevelsPlayed(c.played);
        else C::MultiPlayerLevelsPlayed(c.played);
        Open(Strings::SCENE_POPUP, Strings::POPUP_LOCKED_SPECIAL_EVENT);  // the popup these come from
        NetworkStatus::SetForcedOffline(c.offline);
        c.styleDiary ? screen->LoadStyleDiaryNextLevel() : screen->LoadMPNextLevel();
        harness.Step(2);
        GameDatas* d = GameDatas::instance;
        EXPECT_EQ(d->gameMode, c.styleDiary ? GameMode::SinglePlayer : GameMode::Multiplayer);
        EXPECT_EQ(d->contestId, c.wantContest);
        EXPECT_EQ(levelStarts, c.wantStarts);
        EXPECT_EQ(LevelLoader::activePanel, c.wantPanel);
        if (c.wantStarts == 1) {
            const GameMode mode = c.styleDiary ? GameMode::SinglePlayer : GameMode::Multiplayer;
            EXPECT_EQ(QLNPlayerState::SelectedEventID, GameDataManager::GetLevelOrder(mode, c.wantContest));
            EXPECT_FALSE(IsOpen(Strings::SCENE_POPUP));
            EXPECT_TRUE(Visible(screen->ui.loadingPatch));
            if (!c.styleDiary) {
                // The level number follows the index, whatever the screen showed before.
                EXPECT_EQ(d->EventCount, std::to_string(c.wantContest));
                EXPECT_EQ(d->MultiPlayerEventID, QLNPlayerState::SelectedEventID);
                EXPECT_TRUE(C::clickedOnStyleEvent);
            }
            // A second call starts the same level: the index is set afresh each time.
            screen->ui.loadingPatch->SetActive(false);
            c.styleDiary ? screen->LoadStyleDiaryNextLevel() : screen->LoadMPNextLevel();
            EXPECT_EQ(d->contestId, c.wantContest);
            EXPECT_EQ(levelStarts, 2);
        }
        if (IsOpen(Strings::SCENE_POPUP)) LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
        harness.Step(3);
    }
    NetworkStatus::SetForcedOffline(false);
}

// The locked popup's continue over the result screen plays on through the screen's next
// button, which the screen hands the popup while it is up and takes back when it goes.
TEST_F(ResultsFixture, TheLockedPopupsContinueOverTheResultScreenIsTheNextButton) {
    Submit(GameMode::SinglePlayer, 1, 7);
    Load(Strings::SCENE_SCORE_SCENE);
    ASSERT_NE(ScoreHandlerScript::instance, nullptr);
    ASSERT_EQ(LevelLoader::CurrentScene, Strings::SCENE_SCORE_SCENE);
    ASSERT_TRUE(SpecialEventsLockedHandler::links.resultsNext);
    C::GetLastPlayedData().gameMode = GameMode::SinglePlayer;
    levelStarts = 0;
    SpecialEventsLockedHandler().onClickContinueSpecialEventUnlock();
    harness.Step(2);
    EXPECT_EQ(GameDatas::instance->contestId, 2) << "the next level of the style diary";
    EXPECT_EQ(levelStarts, 1);
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_SCORE_SCENE);
    harness.Step(2);
    EXPECT_EQ(ScoreHandlerScript::instance, nullptr);
    EXPECT_FALSE(SpecialEventsLockedHandler::links.resultsNext);
}

TEST_F(ResultsFixture, TheEndOfTheRevealClearsTheTimeUpRecords) {
    QLNFireBaseEvents::quitTimeUpMp = "quit";
    C::showTimeUpLoseScreen = true;
    Submit(GameMode::Multiplayer, 0, 7, 5);
    Load(Strings::SCENE_SCORE_SCENE);
    auto* screen = ScoreHandlerScript::instance;
    EXPECT_EQ(QLNFireBaseEvents::quitTimeUpMp, "quit");  // kept while the reveal runs
    EXPECT_TRUE(C::showTimeUpLoseScreen);
    screen->skipAnimation = true;
    ASSERT_TRUE(harness.StepUntil([screen] { return !screen->isAnimationPlaying; }, 600));
    harness.Step(2);
    EXPECT_EQ(QLNFireBaseEvents::quitTimeUpMp, "");
    EXPECT_FALSE(C::showTimeUpLoseScreen);
}

}  // namespace
