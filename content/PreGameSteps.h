#pragma once
// The steps of a level start that belong to the screens above the content layer. The shell
// implements it (shell/LevelStartSteps.cpp); the start-up installs it
// (shell/InstallServices.cpp) and PreGameScript asks it through Installed<PreGameSteps>.
#include <functional>
#include <string>

class PreGameSteps {
public:
    virtual ~PreGameSteps() = default;

    // Stops the promotion-creative downloads in progress (none running: nothing happens).
    virtual void StopPromotionDownloads() = 0;
    // Opens the level-info popup, which runs onClose when it closes.
    virtual void OpenLevelInfoPopup(std::function<void()> onClose) = 0;
    // Opens a scene through the gameplay loading screen.
    virtual void LoadGameplay(const std::string& scene, const std::string& previousScene) = 0;
};
