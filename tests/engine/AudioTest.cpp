// Audio on the dummy driver (the tests' environment has no sound card).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/audio/Audio.h"

using engine::Audio;
using engine::AudioConfig;

namespace {

// A mono 16-bit WAV file of silence.
std::string SilentWav(int samples = 22050, int rate = 22050) {
    // The header is 44 bytes, followed by two bytes a sample. With the defaults that is one second
    // of sound: 22050 samples, 44100 data bytes, 44144 bytes in all.
    std::string out;
    // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
    // 22050 (0x5622) is written as 22 56 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(char(v & 0xff));
        out.push_back(char(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the
    // data chunk's header, then the samples.
    u32(36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    // The fmt body is 16 bytes: format 1 (plain PCM), one channel, sample rate, bytes a second,
    // bytes a frame and bits a sample. The two derived fields must agree with the others, hence
    // rate * 2 and 2.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    // Zero is the middle level of signed 16-bit samples, so zero bytes are silence.
    out.append(dataBytes, '\0');
    return out;
}

AudioConfig Headless() {
    AudioConfig config;
    config.headless = true;
    return config;
}

AudioConfig Driver(const char* name, bool fallbackToDummy) {
    AudioConfig config;
    config.driver = name;
    config.fallbackToDummy = fallbackToDummy;
    return config;
}

// Volumes and mutes are static settings that outlast a test, so each test starts from full volume,
// unmuted, and closes the device it opened.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::SetMusicVolume(1.0f);
        Audio::SetSoundVolume(1.0f);
        Audio::SetMusicMuted(false);
        Audio::SetSoundMuted(false);
    }
    void TearDown() override { Audio::Close(); }
};

TEST_F(AudioTest, HeadlessPlaysMusicAndSoundsOnTheDummyDriver) {
    ASSERT_TRUE(Audio::Open(Headless()));
    EXPECT_EQ(Audio::DriverName(), "dummy");

    EXPECT_TRUE(Audio::PlayMusicBytes(SilentWav(), true));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    // A second track replaces the first (half a second long: a track of a few milliseconds
    // can be caught between two loops by the mixer's thread).
    EXPECT_TRUE(Audio::PlayMusicBytes(SilentWav(11025), true));
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());

    ASSERT_TRUE(Audio::AddSound("camera", SilentWav(2205)));
    EXPECT_TRUE(Audio::PlaySound("camera"));
    EXPECT_TRUE(Audio::PlaySound("camera")) << "a clip plays again over itself";
    // Replacing a clip while it plays is safe, and the new one plays.
    ASSERT_TRUE(Audio::AddSound("camera", SilentWav(4410)));
    EXPECT_TRUE(Audio::PlaySound("camera"));
}

TEST_F(AudioTest, UnreadableClipsAreRefusedWithAnError) {
    ASSERT_TRUE(Audio::Open(Headless()));
    // Captured from after Open, so the count below holds nothing that opening logged.
    engine::LogCapture log;
    EXPECT_FALSE(Audio::PlayMusicBytes("not a sound file", true));
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_FALSE(Audio::PlayMusic("/nonexistent/title.ogg", true));
    EXPECT_FALSE(Audio::AddSound("broken", "RIFF...."));
    EXPECT_FALSE(Audio::PlaySound("no-such-clip.wav"));
    // One line for each refusal: the music bytes, the music file, the clip and the unknown clip
    // name. Asking IsMusicPlaying adds none.
    EXPECT_EQ(log.Count("QLN_ERROR: [Audio:]"), 4);
}

TEST_F(AudioTest, VolumesClampAndMutingSilencesWithoutLosingTheVolume) {
    ASSERT_TRUE(Audio::Open(Headless()));
    ASSERT_TRUE(Audio::PlayMusicBytes(SilentWav(), true));
    ASSERT_TRUE(Audio::AddSound("tap", SilentWav(100)));
    struct Case {
        float set;
        float expected;
    };
    // NaN fails every comparison, so a plain min and max could let it through; it must come out as
    // 0. The last case leaves both volumes at 0.25, which the checks after unmuting rely on.
    const Case cases[] = {{0.5f, 0.5f}, {1.7f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Audio::SetMusicVolume(c.set);
        Audio::SetSoundVolume(c.set);
        EXPECT_FLOAT_EQ(Audio::MusicVolume(), c.expected);
        EXPECT_FLOAT_EQ(Audio::SoundVolume(), c.expected);
        // The mixer's value may differ from the set one by a 128th: for 0.5, about 0.492 to 0.508
        // passes.
        EXPECT_NEAR(Audio::MixerMusicVolume(), c.expected, 1.0 / 128);
        EXPECT_NEAR(Audio::MixerSoundVolume(), c.expected, 1.0 / 128);
    }
    Audio::SetMusicMuted(true);
    Audio::SetSoundMuted(true);
    EXPECT_EQ(Audio::MixerMusicVolume(), 0.0f);
    EXPECT_EQ(Audio::MixerSoundVolume(), 0.0f);
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "muted music goes on silently";
    // A muted clip is not started at all, unlike music, which keeps its place.
    EXPECT_FALSE(Audio::PlaySound("tap"));
    Audio::SetMusicMuted(false);
    Audio::SetSoundMuted(false);
    EXPECT_NEAR(Audio::MixerMusicVolume(), 0.25f, 1.0 / 128);
    EXPECT_NEAR(Audio::MixerSoundVolume(), 0.25f, 1.0 / 128);
    EXPECT_TRUE(Audio::PlaySound("tap"));
}

TEST_F(AudioTest, NoDeviceLogsOneLineAndEveryCallIsANoOp) {
    // Set before any device opens; it has to survive the failed Open and reach the mixer at the
    // end of the test.
    Audio::SetMusicVolume(0.5f);
    Audio::SetSoundMuted(true);
    engine::LogCapture log;
    EXPECT_FALSE(Audio::Open(Driver("nosuchdriver", false)));
    EXPECT_EQ(log.Count("[Audio:]"), 1);
    EXPECT_FALSE(Audio::IsAvailable());
    EXPECT_EQ(Audio::DriverName(), "");
    EXPECT_FALSE(Audio::PlayMusicBytes(SilentWav(), true));
    EXPECT_FALSE(Audio::IsMusicPlaying());
    Audio::StopMusic();
    EXPECT_FALSE(Audio::AddSound("x", SilentWav(10)));
    EXPECT_FALSE(Audio::PlaySound("x"));
    Audio::SetSoundMuted(false);
    // Without a device the mixer's volume reads 0, although 0.5 is set.
    EXPECT_EQ(Audio::MixerMusicVolume(), 0.0f);
    EXPECT_EQ(log.Count("[Audio:]"), 1) << "no further lines for the silent calls";

    // The settings made meanwhile are kept and apply once a device opens.
    ASSERT_TRUE(Audio::Open(Headless()));
    EXPECT_NEAR(Audio::MixerMusicVolume(), 0.5f, 1.0 / 128);
    EXPECT_FALSE(Audio::IsSoundMuted());
}

TEST_F(AudioTest, NoDeviceFallsBackToTheDummyDriverWithALogLine) {
    engine::LogCapture log;
    EXPECT_TRUE(Audio::Open(Driver("nosuchdriver", true)));
    EXPECT_TRUE(log.Contains("[Audio:] no audio device"));
    EXPECT_EQ(Audio::DriverName(), "dummy");
    EXPECT_TRUE(Audio::PlayMusicBytes(SilentWav(), false));
}

}  // namespace
