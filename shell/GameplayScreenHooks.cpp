/*
 * Fills the static hook variables of the styling, opponent-search and score classes with lambdas
 * that call the shell. No lambda captures anything; those that need a live object look up its
 * instance pointer when called, so the hooks can be set before any screen exists and keep working
 * as screens come and go.
 */
#include "shell/GameplayScreenHooks.h"

#include <utility>

#include "engine/ui/Button.h"
#include "scoring/ScoreHandlerScript.h"
#include "scoring/SearchOpponent.h"
#include "shell/BackButtonScript.h"
#include "shell/GameplayLoading.h"
#include "shell/PauseScreen.h"
#include "shell/SoundManager.h"
#include "styling/StylingShellCalls.h"

void ConnectGameplayScreens() {
    StylingShellCalls::buildPauseScreen = [](engine::GameObject& canvas) { return BuildPauseScreen(canvas).pauseButton; };
    StylingShellCalls::pauseScreenPresent = [] { return PauseScreen::instance != nullptr; };
    StylingShellCalls::pauseScreenActive = [] { return PauseScreen::instance && PauseScreen::instance->IsActive(); };
    StylingShellCalls::showPauseScreen = [](bool active) {
        if (PauseScreen::instance) PauseScreen::instance->SetActivatePauseScreen(active);
    };
    StylingShellCalls::loadThroughLoadingScreen = [](const std::string& scene, const std::string& prevScene) {
        GameplayLoading::LoadScene(scene, prevScene);
    };
    StylingShellCalls::playCameraSound = [] {
        // Looping is switched off before the sound is requested. With no sound manager only this
        // step is skipped.
        if (SoundManager::instance) SoundManager::instance->SetLoop(false);
        SoundManager::PlaySound(GameSounds::camera);
    };
    StylingShellCalls::playStylingMusic = [] { SoundManager::PlayInGameMusic(); };
    SearchOpponent::loadThroughLoadingScreen = [](const std::string& scene, const std::string& prevScene,
                                                  std::function<void()> done) {
        GameplayLoading::LoadScene(scene, prevScene, std::move(done));
    };
    ScoreHandlerScript::dispatchBackKey = [] {
        // The result tells the caller whether a dispatcher was there to take the key, not what it
        // did with it.
        if (!BackButtonScript::instance) return false;
        BackButtonScript::instance->backButtonPressed();
        return true;
    };
}
