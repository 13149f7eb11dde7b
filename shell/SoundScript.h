#pragma once
// The music button: shows the on or off picture for the sound setting and switches it.
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class SoundScript : public engine::Behaviour {
public:
    // The object name the pause screen gives its music button.
    static constexpr const char* kMusicButtonName = "musicButton";

    std::string soundOn = "icon_music_on", soundOff = "icon_music_off";  // UI art names
    engine::Button* btn = nullptr;
    engine::Image* myImg = nullptr;

    // Switches sound, reports it (settings popup or pause screen) and saves the player data.
    void toggleSound();
    // The same switch and save, without reports.
    void toggleSoundIngame();
    // Shows the picture of the current setting.
    void onSettingsClose();

    void Start() override;
    void OnEnable() override;

private:
    bool Switch();
};
