/*
 * Forwards the GameplayShell calls to the shell's pause screen, loading screen, sound and back-key
 * script. The adapter keeps no state of its own: it looks up the current instances at the time of
 * a call, and InstallGameplayShell registers the single object.
 */
#include "shell/ShellGameplay.h"

#include <utility>

#include "core/Installed.h"
#include "engine/ui/Button.h"
#include "events/GameplayShell.h"
#include "shell/BackButtonScript.h"
#include "shell/GameplayLoading.h"
#include "shell/PauseScreen.h"
#include "shell/SoundManager.h"

namespace {

class ShellGameplay final : public GameplayShell {
public:
    engine::Button* BuildPauseScreen(engine::GameObject& canvas) override {
        // The leading :: picks the free function; the bare name would find this member itself.
        return ::BuildPauseScreen(canvas).pauseButton;
    }
    bool PauseScreenPresent() override { return PauseScreen::instance != nullptr; }
    bool PauseScreenActive() override { return PauseScreen::instance && PauseScreen::instance->IsActive(); }
    void ShowPauseScreen(bool active) override {
        if (PauseScreen::instance) PauseScreen::instance->SetActivatePauseScreen(active);
    }

    void LoadThroughLoadingScreen(const std::string& scene, const std::string& prevScene,
                                  std::function<void()> done) override {
        GameplayLoading::LoadScene(scene, prevScene, std::move(done));
    }

    void PlayCameraSound() override {
        // Looping is turned off first so that the camera sound does not repeat.
        if (SoundManager::instance) SoundManager::instance->SetLoop(false);
        SoundManager::PlaySound(GameSounds::camera);
    }
    void PlayStylingMusic() override { SoundManager::PlayInGameMusic(); }

    bool DispatchBackKey() override {
        // False tells the caller that no back-key script is there and the key was not handled.
        if (!BackButtonScript::instance) return false;
        BackButtonScript::instance->backButtonPressed();
        return true;
    }
    void BackToHub() override { BackButtonScript::GoBackToHub(); }
};

ShellGameplay g_gameplayShell;

}  // namespace

void InstallGameplayShell() { Installed<GameplayShell>::Install(&g_gameplayShell); }
