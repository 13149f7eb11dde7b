/*
 * Plays one clip at a time and keeps the source's volume equal to that of the engine's music and
 * sound. Awake claims the static instance and points source01 at its own m_source; the static
 * methods work through those two pointers until OnDestroy clears them. ToggleSound changes the
 * stored setting and the volume, ToggleSoundLocal just the volume, and both set it through
 * ApplyVolume. Tracks and effects alike go through PlaySound to the engine's music channel.
 */
#include "shell/SoundManager.h"

#include <random>

#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

std::filesystem::path SoundManager::BuiltClip(const std::string& name) {
    return engine::Paths::Art() / "sound" / (name + ".ogg");
}

void SoundManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    if (instance) return;  // a second copy stays idle
    instance = this;
    source01 = &m_source;
    for (auto [clip, name] : {std::pair{&title, "title"},
                              {&ingame1, "ingame1"},
                              {&ingame2, "ingame2"},
                              {&cameraAudioClip, "camera"},
                              {&claimReward, "claimReward"},
                              {&submitLook, "submitLook"},
                              {&starsEarned, "starsEarned"}}) {
        if (clip->empty()) *clip = BuiltClip(name);
    }
    // Hands the source's starting volume to the engine. The stored setting is not read here;
    // PlayTitleMusic applies the mute when sound is off.
    ApplyVolume(m_source.volume);
}

void SoundManager::OnDestroy() {
    // An idle second copy goes away without touching the live instance, its source or the music.
    if (instance != this) return;
    instance = nullptr;
    source01 = nullptr;
    engine::Audio::StopMusic();
}

void SoundManager::ApplyVolume(float volume) {
    if (source01) source01->volume = volume;
    engine::Audio::SetMusicVolume(volume);
    engine::Audio::SetSoundVolume(volume);
}

void SoundManager::ToggleSound(bool turnOn, bool saveState) {
    engine::Log::Info(std::string("ToggleSound===> TurnOn: ") + TrueFalse(turnOn) +
                      " SaveState: " + TrueFalse(saveState));
    QLNPlayerState::IsSoundOn(turnOn);
    if (instance) ApplyVolume(turnOn ? 1.0f : 0.0f);
}

void SoundManager::ToggleSoundLocal(bool turnOn) {
    if (!instance) return;
    ApplyVolume(turnOn && QLNPlayerState::IsSoundOn() ? 1.0f : 0.0f);
}

const std::filesystem::path& SoundManager::ClipFor(GameSounds sound) const {
    switch (sound) {
        case GameSounds::title: return title;
        case GameSounds::ingame1: return ingame1;
        case GameSounds::ingame2: return ingame2;
        case GameSounds::camera: return cameraAudioClip;
        case GameSounds::claimReward: return claimReward;
        case GameSounds::submitLook: return submitLook;
        case GameSounds::starsEarned: return starsEarned;
    }
    return ingame1;
}

void SoundManager::PlaySound(GameSounds sound) {
    if (!instance || !source01) return;
    AudioSource& source = *source01;
    source.clip = instance->ClipFor(sound);
    ++source.plays;
    engine::Log::Info(std::string(kTag) + "playing " + source.clip.filename().string() +
                      (source.loop ? " (looping)" : ""));
    // The loop flag is read at this moment, so SetLoop has to come before PlaySound. The flag
    // stays as last set: an effect played after the title tune loops too unless SetLoop(false)
    // came first.
    engine::Audio::PlayMusic(source.clip, source.loop);  // logs when it cannot play
}

void SoundManager::SetLoop(bool loop) {
    if (source01) source01->loop = loop;
}

void SoundManager::PlayTitleMusic() {
    if (!instance) return;
    instance->SetLoop(true);
    PlaySound(GameSounds::title);
    // The tune is started even when sound is off, then set to volume 0, so that switching sound on
    // later just raises the volume.
    if (!QLNPlayerState::IsSoundOn()) ToggleSound(false, true);
}

void SoundManager::PlayInGameMusic() {
    if (!instance) return;
    instance->SetLoop(true);
    // The volume is left as last applied, so a tune started after ToggleSound(false) is silent.
    PlaySound(std::bernoulli_distribution(0.5)(engine::Random::Generator()) ? GameSounds::ingame2
                                                                            : GameSounds::ingame1);
}
