// The game's scene table connects the gameplay screens to the shell's screens they call
// (pause, gameplay loading, sound, back key) before any scene is built.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/Harness.h"
#include "engine/SceneManager.h"
#include "scoring/ScoreHandlerScript.h"
#include "scoring/SearchOpponent.h"
#include "styling/StylingShellCalls.h"

namespace {

TEST(SceneTableHooks, RegisteringTheScenesConnectsEveryGameplayScreenHook) {
    engine::Harness harness{{.tempDataDir = true}};
    StylingShellCalls::buildPauseScreen = nullptr;
    StylingShellCalls::pauseScreenPresent = nullptr;
    StylingShellCalls::showPauseScreen = nullptr;
    StylingShellCalls::loadThroughLoadingScreen = nullptr;
    StylingShellCalls::playCameraSound = nullptr;
    StylingShellCalls::playStylingMusic = nullptr;
    SearchOpponent::loadThroughLoadingScreen = nullptr;
    ScoreHandlerScript::dispatchBackKey = nullptr;

    RegisterScenes(engine::SceneManager::Instance());

    EXPECT_TRUE(StylingShellCalls::buildPauseScreen);
    EXPECT_TRUE(StylingShellCalls::pauseScreenPresent);
    EXPECT_TRUE(StylingShellCalls::showPauseScreen);
    EXPECT_TRUE(StylingShellCalls::loadThroughLoadingScreen);
    EXPECT_TRUE(StylingShellCalls::playCameraSound);
    EXPECT_TRUE(StylingShellCalls::playStylingMusic);
    EXPECT_TRUE(SearchOpponent::loadThroughLoadingScreen);
    EXPECT_TRUE(ScoreHandlerScript::dispatchBackKey);
    // Without a dispatcher the result screen handles its back press itself.
    EXPECT_FALSE(ScoreHandlerScript::dispatchBackKey());
    EXPECT_FALSE(StylingShellCalls::pauseScreenPresent());
    engine::SceneManager::ClearRegistry();
}

}  // namespace
