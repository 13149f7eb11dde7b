// The back key as a player presses it, headless against the local content server on a fresh
// data folder: each press acts on what is drawn on top (a screen, a panel, a popup, an ad) and
// on nothing behind it, and never moves the level counters.
#include <gtest/gtest.h>

#include <string>

#include "core/QLNGameConstants.h"
#include "platform/AdSimulatorScene.h"
#include "services/AchievementsScreen.h"
#include "styling/InGameScript.h"
#include "events/LevelInfoPanel.h"
#include "support/PlayThroughSteps.h"
#include "support/TempDir.h"

namespace {
using namespace testing_support;

class BackKeyPlayThrough : public testing::Test {
protected:
    void Play(const std::function<void(PlayerSession&)>& body) {
        InNewProcess([&] {
            LocalContentServer server;
            const std::string url = server.Start();
            ASSERT_FALSE(url.empty());
            PlayerSession game(url);
            body(game);
        });
    }
    // The back key, then a second for whatever it started to finish.
    static void Back(PlayerSession& game) {
        game.Harness().PressBack();
        game.Step(60);
    }
    TempDataDir m_dir;
};

// The served configuration has the first-run tutorial off: the first start's diary goes back
// to the hub, and neither that nor coming back counts a level as played.
TEST_F(BackKeyPlayThrough, OnTheFirstStartsDiaryItLeavesTheLevelCountersAsTheyAre) {
    Play([&](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        game.Step(60);
        const int played = QLNGameConstants::LevelsPlayed();
        const int online = QLNGameConstants::MultiPlayerLevelsPlayed();
        Back(game);
        STEP(SceneStep(game, Strings::SCENE_MAIN_MENU, 10));
        EXPECT_EQ(QLNGameConstants::LevelsPlayed(), played);
        CloseOfferPopupIfShown(game);
        STEP(TapStep(game, "MainMenu/Canvas/MainMenuPanel/Modes/StyleDiary"));
        STEP(SceneStep(game, Strings::SCENE_OFFLINE_EVENTS_LISTS, 10));
        game.Step(60);
        EXPECT_EQ(QLNGameConstants::LevelsPlayed(), played);
        EXPECT_EQ(QLNGameConstants::MultiPlayerLevelsPlayed(), online);
        STEP(StartDiaryLevel(game, 0));
    });
}

TEST_F(BackKeyPlayThrough, ClosesOnlyThePanelOrScreenOnTop) {
    Play([&](PlayerSession& game) {
        STEP(AgreeToConsent(game));
        STEP(StartDiaryLevel(game, 0));
        STEP(DressEveryMandatoryCategory(game));
        STEP(SubmitLook(game));
        STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
        STEP(TapStep(game, "ScoreScene/Canvas/Buttons/Next", 30));
        STEP(StartBriefStep(game, "ScoreScene", 30));
        STEP(SceneStep(game, Strings::SCENE_IN_GAME, 60));
        STEP(DressEveryMandatoryCategory(game));
        // An item of another theme asks whether to keep it.
        if (game.Showing("Ingame/Canvas/OtherCategoryPanel/Keep"))
            STEP(TapStep(game, "Ingame/Canvas/OtherCategoryPanel/Keep"));

        // The styling screen: the level's brief over it closes, and the pause screen stays shut.
        InGameScript& screen = *InGameScript::instance;
        ASSERT_NE(screen.parts.tipButton, nullptr);
        ASSERT_TRUE(game.Tap(screen.parts.tipButton)) << PlayerSession::Describe();
        ASSERT_TRUE(game.WaitFor([&] { return screen.parts.m_levelInfoPanel->IsActive(); }, 5));
        Back(game);
        EXPECT_FALSE(screen.parts.m_levelInfoPanel->IsActive());
        EXPECT_FALSE(QLNGameConstants::isPaused) << "the pause screen opened under the brief";
        // The preview's share panel: the same.
        STEP(TapStep(game, "Ingame/Canvas/UiPanel/PreviewButton"));
        STEP(TapStep(game, "Ingame/Canvas/PreviewPanel/ShareButton"));
        ASSERT_TRUE(
            game.WaitFor([&] { return screen.parts.sharePanel && screen.parts.sharePanel->ActiveInHierarchy(); }, 5))
            << PlayerSession::Describe();
        Back(game);
        EXPECT_FALSE(screen.parts.sharePanel->ActiveInHierarchy());
        EXPECT_FALSE(QLNGameConstants::isPaused) << "the pause screen opened under the share panel";
        // Then the preview closes; with nothing over the screen the key opens the pause
        // screen, and a further press closes it.
        Back(game);
        EXPECT_FALSE(screen.IsPreviewShowing());
        EXPECT_FALSE(QLNGameConstants::isPaused) << "the pause screen opened under the preview";
        Back(game);
        EXPECT_TRUE(QLNGameConstants::isPaused);
        Back(game);
        EXPECT_FALSE(QLNGameConstants::isPaused);
        STEP(SubmitLook(game));
        STEP(SceneStep(game, Strings::SCENE_SCORE_SCENE, 30));
        ASSERT_TRUE(game.WaitFor([&] { return game.Showing("ScoreScene/Canvas/Buttons/Next"); }, 30));
        const int played = QLNGameConstants::LevelsPlayed();

        // Settings, then the achievements over them: the achievements close, the settings stay.
        STEP(TapStep(game, "ScoreScene/Canvas/Settings", 30));
        STEP(SceneStep(game, Strings::SCENE_SETTINGS, 10));
        STEP(TapStep(game, "Settings/Canvas/SettingsPanel/AchievementsButton"));
        ASSERT_TRUE(game.WaitFor([] { return AchievementsScreen::IsOpen(); }, 5)) << PlayerSession::Describe();
        Back(game);
        EXPECT_FALSE(AchievementsScreen::IsOpen());
        EXPECT_TRUE(PlayerSession::IsOpen(Strings::SCENE_SETTINGS)) << "the settings behind closed";
        EXPECT_TRUE(PlayerSession::IsOpen(Strings::SCENE_SCORE_SCENE));
        Back(game);
        EXPECT_FALSE(PlayerSession::IsOpen(Strings::SCENE_SETTINGS));
        EXPECT_TRUE(PlayerSession::IsOpen(Strings::SCENE_SCORE_SCENE));
        EXPECT_EQ(QLNGameConstants::LevelsPlayed(), played);
    });
}

}  // namespace
