/*
 * Plays one streamed music track and a set of decoded clips through SDL_mixer, with all shared
 * data in a single State reached through S(). Open tries the wanted driver, then perhaps the dummy
 * one, and sets the open flag that playback tests first. Volume setters store their value before
 * pushing it to the mixer, so a level chosen while closed takes effect at the next Open. Music
 * bytes stay in State as long as the track, whereas clips are decoded whole and kept by name until
 * replaced or closed.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

constexpr const char* kTag = "[Audio:] ";
constexpr const char* kDummyDriver = "dummy";
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

struct State {
    bool open = false;
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    bool musicMuted = false;
    bool soundMuted = false;
    Mix_Music* music = nullptr;
    std::string musicBytes;  // the music streams from these while it plays
    std::map<std::string, Mix_Chunk*> sounds;
};

State& S() {
    static State state;
    return state;
}

float Clamp01(float v) {
    // Written as a negated test because v > 0 is false for NaN, which therefore lands here and
    // becomes 0.
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// MIX_MAX_VOLUME is 128, so 0.3 gives 38.4 and rounds to 38; MixerMusicVolume then reports 38 /
// 128 = 0.296875 rather than the stored 0.3.
int ToMixer(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

void ApplyMusicVolume() {
    if (S().open) Mix_VolumeMusic(S().musicMuted ? 0 : ToMixer(S().musicVolume));
}

void ApplySoundVolume() {
    if (S().open) Mix_Volume(-1, S().soundMuted ? 0 : ToMixer(S().soundVolume));
}

// The track is freed before its bytes are cleared, because SDL_mixer reads from that buffer as it
// plays.
void FreeMusic() {
    if (S().music) {
        Mix_HaltMusic();
        Mix_FreeMusic(S().music);
        S().music = nullptr;
    }
    S().musicBytes.clear();
}

// Brings up SDL audio on one driver and opens the mixer; "" on success, else the reason.
std::string TryOpen(const std::string& driver) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        std::string why = Mix_GetError();
        // SDL counts subsystem starts, so without this quit a second TryOpen would stay on the
        // driver already running instead of starting the next one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return {};
}

std::filesystem::path Resolve(const std::filesystem::path& path) {
    return path.is_relative() ? Paths::Content() / path : path;
}

}  // namespace

bool Audio::Open(const AudioConfig& config) {
    // Reopening goes through Close, so clips added earlier are gone and must be added again.
    if (S().open) Close();
    const std::string wanted = config.headless ? std::string(kDummyDriver) : config.driver;
    std::string why = TryOpen(wanted);
    if (!why.empty() && config.fallbackToDummy && wanted != kDummyDriver) {
        Log::Warning(std::string(kTag) + "no audio device (" + why + "); playing silently on the dummy driver");
        why = TryOpen(kDummyDriver);
    }
    if (!why.empty()) {
        Log::Warning(std::string(kTag) + "audio unavailable (" + why + "); music and sounds are off");
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    // Set before the calls below, since ApplyMusicVolume, ApplySoundVolume and DriverName do
    // nothing while it is false.
    S().open = true;
    ApplyMusicVolume();
    ApplySoundVolume();
    Log::Info(std::string(kTag) + "opened on driver " + DriverName());
    return true;
}

// Playback stops and the music and clips are freed while the mixer is still open; the device goes
// last.
void Audio::Close() {
    if (!S().open) return;
    Mix_HaltChannel(-1);
    FreeMusic();
    for (auto& [name, chunk] : S().sounds) Mix_FreeChunk(chunk);
    S().sounds.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().open = false;
}

bool Audio::IsAvailable() { return S().open; }

std::string Audio::DriverName() {
    if (!S().open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

bool Audio::PlayMusic(const std::filesystem::path& path, bool loop) {
    if (!S().open) return false;
    auto bytes = ReadFileBytes(Resolve(path));
    // A missing file returns before FreeMusic, so the current track plays on; bytes that fail to
    // decode have already stopped it.
    if (!bytes) {
        Log::Error(std::string(kTag) + "music file missing: " + path.string());
        return false;
    }
    return PlayMusicBytes(std::move(*bytes), loop);
}

bool Audio::PlayMusicBytes(std::string bytes, bool loop) {
    if (!S().open) return false;
    FreeMusic();
    S().musicBytes = std::move(bytes);
    // The pointer is taken after the move into State, because a short string's characters change
    // address when it is moved.
    SDL_RWops* rw = SDL_RWFromConstMem(S().musicBytes.data(), static_cast<int>(S().musicBytes.size()));
    S().music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!S().music) {
        Log::Error(std::string(kTag) + "music could not be decoded: " + Mix_GetError());
        S().musicBytes.clear();
        return false;
    }
    ApplyMusicVolume();
    if (Mix_PlayMusic(S().music, loop ? -1 : 1) != 0) {
        Log::Error(std::string(kTag) + "music could not play: " + Mix_GetError());
        FreeMusic();
        return false;
    }
    return true;
}

void Audio::StopMusic() {
    if (S().open) FreeMusic();
}

bool Audio::IsMusicPlaying() { return S().open && S().music && Mix_PlayingMusic() != 0; }

void Audio::SetMusicVolume(float volume) {
    S().musicVolume = Clamp01(volume);
    ApplyMusicVolume();
}
float Audio::MusicVolume() { return S().musicVolume; }
void Audio::SetMusicMuted(bool muted) {
    S().musicMuted = muted;
    ApplyMusicVolume();
}
bool Audio::IsMusicMuted() { return S().musicMuted; }

bool Audio::AddSound(const std::string& name, std::string_view bytes) {
    if (!S().open) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error(std::string(kTag) + "sound " + name + " could not be decoded: " + Mix_GetError());
        return false;
    }
    // Reached only with a decoded clip, so a failed replacement leaves the old one in place. A new
    // name starts as a null slot.
    auto& slot = S().sounds[name];
    if (slot) {
        // Channels still playing the clip being replaced stop before it is freed.
        const int channels = Mix_AllocateChannels(-1);
        for (int c = 0; c < channels; ++c) {
            if (Mix_Playing(c) && Mix_GetChunk(c) == slot) Mix_HaltChannel(c);
        }
        Mix_FreeChunk(slot);
    }
    slot = chunk;
    return true;
}

bool Audio::PlaySound(const std::string& nameOrPath) {
    // Muting refuses new sounds here; clips already playing run on at volume 0, set by
    // ApplySoundVolume.
    if (!S().open || S().soundMuted) return false;
    auto it = S().sounds.find(nameOrPath);
    if (it == S().sounds.end()) {
        auto bytes = ReadFileBytes(Resolve(nameOrPath));
        if (!bytes) {
            Log::Error(std::string(kTag) + "sound missing: " + nameOrPath);
            return false;
        }
        // The clip is kept under the path exactly as passed, so two spellings of one file load as
        // two clips.
        if (!AddSound(nameOrPath, *bytes)) return false;
        it = S().sounds.find(nameOrPath);
    }
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel < 0) return false;  // every channel busy: this one is dropped
    Mix_Volume(channel, ToMixer(S().soundVolume));
    return true;
}

void Audio::SetSoundVolume(float volume) {
    S().soundVolume = Clamp01(volume);
    ApplySoundVolume();
}
float Audio::SoundVolume() { return S().soundVolume; }
void Audio::SetSoundMuted(bool muted) {
    S().soundMuted = muted;
    ApplySoundVolume();
}
bool Audio::IsSoundMuted() { return S().soundMuted; }

float Audio::MixerMusicVolume() { return S().open ? static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0.0f; }

// A volume of -1 asks without setting; for channel -1 SDL_mixer answers with the average over its
// channels.
float Audio::MixerSoundVolume() { return S().open ? static_cast<float>(Mix_Volume(-1, -1)) / MIX_MAX_VOLUME : 0.0f; }

}  // namespace engine
