#pragma once
// What the styling screen asks of the shell's screens (the pause screen, the gameplay
// loading screen, the sound source), which sit above it in the layer order. The shell fills
// these at start-up (ConnectGameplayScreens, shell/GameplayScreenHooks.h). Unset, a call
// does nothing; the screen's builder and its leaving say so in the log.
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

struct StylingShellCalls {
    // Adds the pause screen under canvas (hidden) with the button that opens it; returns
    // that button.
    static inline std::function<engine::Button*(engine::GameObject& canvas)> buildPauseScreen;
    // True while a pause screen exists.
    static inline std::function<bool()> pauseScreenPresent;
    // True while the pause screen is showing.
    static inline std::function<bool()> pauseScreenActive;
    // Shows or hides the pause screen (an open confirmation of it closes first instead).
    static inline std::function<void(bool active)> showPauseScreen;
    // The loading screen on the way to scene (prevScene: where it came from).
    static inline std::function<void(const std::string& scene, const std::string& prevScene)> loadThroughLoadingScreen;
    // The camera's click, played once in place of the music.
    static inline std::function<void()> playCameraSound;
    // One of the styling tunes, looping.
    static inline std::function<void()> playStylingMusic;
};
