/*
 * Flips the stored sound setting at a tap and redraws the button from that setting, so the button
 * keeps no on/off state of its own. Both tap handlers call Switch, redraw and then save the player
 * data; toggleSound also sends its reports in between.
 */
#include "shell/SoundScript.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/Settings.h"
#include "shell/SoundManager.h"
#include "ui/ScreenKit.h"

namespace {
constexpr const char* kMusicEvent = "music";
}  // namespace

void SoundScript::Start() {
    btn = gameObject().GetComponent<engine::Button>();
    myImg = gameObject().GetComponent<engine::Image>();
    onSettingsClose();
}

void SoundScript::OnEnable() { onSettingsClose(); }

void SoundScript::onSettingsClose() {
    // myImg is null until Start has looked it up; a call before that draws nothing, and Start
    // calls this again.
    if (myImg) myImg->sprite = ui::UiSprite(QLNPlayerState::IsSoundOn() ? soundOn : soundOff);
}

bool SoundScript::Switch() {
    SoundManager::ToggleSound(!QLNPlayerState::IsSoundOn(), true);
    return QLNPlayerState::IsSoundOn();
}

void SoundScript::toggleSound() {
    const bool on = Switch();
    // An open settings popup wins over the pause screen, so one tap is never reported as both;
    // with neither up, nothing is reported.
    if (Settings::instance) {
        Settings::MusicEvent(on);
        GAHelper::LogFireBaseEvent(kMusicEvent, on ? "on" : "off", "1", false);
    } else if (QLNGameConstants::isPaused) {
        QLNFireBaseEvents::pauseEvents("tap", on ? "music_on" : "music_off", "none");
    }
    onSettingsClose();
    GameDataManager::SavePlayerData();
}

void SoundScript::toggleSoundIngame() {
    Switch();
    onSettingsClose();
    GameDataManager::SavePlayerData();
}
