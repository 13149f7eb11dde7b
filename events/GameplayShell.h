#pragma once
// What the gameplay screens (the level screens of events/, the styling screen, the opponent
// search and the result screens) ask of the shell above them: its pause screen, the gameplay
// loading screen, the sound source, the back-key dispatcher and the way back to the hub.
// Implemented once by the shell (shell/ShellGameplay.cpp) and installed at start-up
// (shell/InstallServices.cpp); asked through Installed<GameplayShell>::Get().
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class GameplayShell {
public:
    virtual ~GameplayShell() = default;

    // Adds the pause screen under canvas (hidden) with the button that opens it; returns that
    // button (null when none was made).
    virtual engine::Button* BuildPauseScreen(engine::GameObject& canvas) = 0;
    // True while a pause screen exists.
    virtual bool PauseScreenPresent() = 0;
    // True while the pause screen is showing (false without one).
    virtual bool PauseScreenActive() = 0;
    // Shows or hides the pause screen (an open confirmation of it closes first instead);
    // nothing without one.
    virtual void ShowPauseScreen(bool active) = 0;

    // The gameplay loading screen on the way to scene (prevScene: where it came from); done
    // (may be empty) runs once the scene is up. It must name nothing of the caller's screen,
    // which is gone by then.
    virtual void LoadThroughLoadingScreen(const std::string& scene, const std::string& prevScene,
                                          std::function<void()> done) = 0;

    // The camera's click, played once in place of the music.
    virtual void PlayCameraSound() = 0;
    // One of the styling tunes, looping.
    virtual void PlayStylingMusic() = 0;

    // Hands a back press to the back-key dispatcher; false when there is none (the caller
    // handles the press itself then).
    virtual bool DispatchBackKey() = 0;
    // Back to the hub with the navigation flags cleared.
    virtual void BackToHub() = 0;
};
