#pragma once
// Music and sound effects on SDL2_mixer. One music track at a time; sounds mix over it.
// Without a usable device the calls are silent no-ops: never a crash, one log line.
// Volumes and mute flags are kept whether or not a device is open. Main thread only.
#include <filesystem>
#include <string>

namespace engine {

struct AudioConfig {
    bool headless = false;        // use SDL's dummy driver (no sound card needed)
    std::string driver;           // an SDL audio driver to use instead; empty: SDL's choice
    bool fallbackToDummy = true;  // when no device opens, mix into the dummy driver
};

class Audio {
public:
    // Opens the device. If it cannot open, logs one line and (by default) opens the dummy
    // driver; if that fails too, logs one line and stays unavailable. Returns IsAvailable().
    static bool Open(const AudioConfig& config = {});
    // Stops everything, frees the loaded clips and closes the device.
    static void Close();
    static bool IsAvailable();
    // The SDL driver in use ("dummy", "alsa", ...), empty when unavailable.
    static std::string DriverName();

    // Plays a music file (WAV, OGG, MP3, ...), replacing the current track. Relative paths are
    // under the content folder. false (logged) if it cannot be read or there is no device.
    static bool PlayMusic(const std::filesystem::path& path, bool loop);
    // The same from the file's bytes in memory.
    static bool PlayMusicBytes(std::string bytes, bool loop);
    static void StopMusic();
    static bool IsMusicPlaying();
    // Music volume 0..1 (clamped; NaN counts as 0).
    static void SetMusicVolume(float volume);
    static float MusicVolume();
    static void SetMusicMuted(bool muted);
    static bool IsMusicMuted();

    // Keeps a clip under a name for PlaySound; false (logged) if the bytes do not decode.
    static bool AddSound(const std::string& name, std::string_view bytes);
    // Plays a clip added by name, else the file at that path (relative: under the content
    // folder; loaded once, then kept). false when muted, unavailable or unreadable.
    static bool PlaySound(const std::string& nameOrPath);
    // Sound-effect volume 0..1 (clamped; NaN counts as 0).
    static void SetSoundVolume(float volume);
    static float SoundVolume();
    static void SetSoundMuted(bool muted);
    static bool IsSoundMuted();

    // What the mixer is set to right now, 0..1 (0 when muted or unavailable).
    static float MixerMusicVolume();
    static float MixerSoundVolume();
};

}  // namespace engine
