#pragma once
// The game's one sound source: it plays either a music track or a sound effect, one at a
// time, at volume 1 while sound is on and 0 while it is off. The object carrying it lives
// for the whole run; the first one made is the instance, a later copy stays idle.
// The clips are the OGG files made at build time under the art folder's "sound".
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Component.h"

enum class GameSounds : int32_t {
    title = 0,
    ingame1 = 1,
    ingame2 = 2,
    camera = 3,
    claimReward = 4,
    submitLook = 5,
    starsEarned = 6,
};

// The one audio source: what it plays and how, mirrored onto the engine's music channel.
struct AudioSource {
    std::filesystem::path clip;  // empty until something played
    bool loop = false;
    float volume = 1.0f;
    int plays = 0;  // how many times a clip was started on it
};

class SoundManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "SoundManager";
    static constexpr const char* kTag = "[SoundManager:] ";

    static inline SoundManager* instance = nullptr;
    static inline AudioSource* source01 = nullptr;

    // The clips of the scene (file paths); set before it wakes, else the built sounds.
    std::filesystem::path title, ingame1, ingame2, cameraAudioClip, claimReward, submitLook, starsEarned;

    // The built sound of that name under the art folder ("title" -> .../sound/title.ogg).
    static std::filesystem::path BuiltClip(const std::string& name);

    // Switches all sound on (volume 1, IsSoundOn true) or off (0, false); saveState only
    // shows in the log line. Without an instance only IsSoundOn changes.
    static void ToggleSound(bool turnOn, bool saveState);
    // Silences the source (false) or gives it back the player's setting (true): volume 1
    // only when IsSoundOn; IsSoundOn is never changed.
    static void ToggleSoundLocal(bool turnOn);
    // Puts that sound's clip on the source and plays it from the start, replacing whatever
    // played; a value outside the enumeration plays ingame1. Nothing without an instance.
    static void PlaySound(GameSounds sound);
    // Looping of the source (when it exists).
    void SetLoop(bool loop);

    // The screens' music: the title tune looping (muted when sound is off), or one of the
    // two styling tunes looping, chosen with equal chance.
    static void PlayTitleMusic();
    static void PlayInGameMusic();

    // The clip a sound plays.
    const std::filesystem::path& ClipFor(GameSounds sound) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static void ApplyVolume(float volume);
    AudioSource m_source;
};
