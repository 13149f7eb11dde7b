// The one sound source: the switch, the silencing while a video shows, and which clip
// each sound plays.
#include "SettingsFixture.h"

#include "engine/audio/Audio.h"

namespace {

// Checks the sound manager through its single static source: the volume, the clip, the loop flag
// and a count of plays. Two things are kept apart throughout: the player's saved switch, and a
// local silence that changes the volume but leaves the switch alone. The fixture has already
// started the title music and loaded the main menu, so the tests compare against a source that is
// in use rather than a fresh one.
class SoundManagerTest : public SettingsFixture {};

TEST_F(SoundManagerTest, TheSwitchAndTheLocalSilenceFollowTheStateTable) {
    enum class Op { On, Off, LocalOn, LocalOff };
    // Volume and switch are expected separately because they can disagree: a local silence with
    // sound on gives volume 0 while soundOnAfter stays true.
    struct Row {
        bool soundOnBefore;
        Op op;
        float volume;
        bool soundOnAfter;
    };
    const Row rows[] = {
        {true, Op::Off, 0, false},
        {false, Op::On, 1, true},
        {true, Op::LocalOff, 0, true},
        {false, Op::LocalOff, 0, false},
        {true, Op::LocalOn, 1, true},
        // A player who switched sound off stays silent when a screen gives the sound back.
        {false, Op::LocalOn, 0, false},
    };
    ASSERT_NE(SoundManager::source01, nullptr);
    for (const Row& r : rows) {
        // Puts operation and starting state into one number: LocalOff (3) with sound on traces as
        // 13, LocalOn (2) with sound off as 2.
        SCOPED_TRACE(static_cast<int>(r.op) + 10 * r.soundOnBefore);
        // Brings switch and volume to the row's starting state, so no row depends on the one
        // before it.
        SoundManager::ToggleSound(r.soundOnBefore, true);
        switch (r.op) {
            case Op::On: SoundManager::ToggleSound(true, false); break;
            case Op::Off: SoundManager::ToggleSound(false, true); break;
            case Op::LocalOn: SoundManager::ToggleSoundLocal(true); break;
            case Op::LocalOff: SoundManager::ToggleSoundLocal(false); break;
        }
        EXPECT_FLOAT_EQ(SoundManager::source01->volume, r.volume);
        // The engine's music volume has to follow the source's own volume, so both are checked.
        EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), r.volume);
        EXPECT_EQ(QLNPlayerState::IsSoundOn(), r.soundOnAfter);
    }
}

TEST_F(SoundManagerTest, EachSoundPlaysItsClipFromTheBuiltSoundsAndAnUnknownOnePlaysTheFirstStylingTune) {
    SoundManager& sound = *SoundManager::instance;
    // The last two rows cast numbers that name no sound; they must fall back to the ingame1 clip
    // instead of failing.
    const struct {
        GameSounds id;
        const char* file;
    } cases[] = {
        {GameSounds::title, "title.ogg"},
        {GameSounds::ingame1, "ingame1.ogg"},
        {GameSounds::ingame2, "ingame2.ogg"},
        {GameSounds::camera, "camera.ogg"},
        {GameSounds::claimReward, "claimReward.ogg"},
        {GameSounds::submitLook, "submitLook.ogg"},
        {GameSounds::starsEarned, "starsEarned.ogg"},
        {static_cast<GameSounds>(7), "ingame1.ogg"},
        {static_cast<GameSounds>(-1), "ingame1.ogg"},
    };
    for (const auto& c : cases) {
        // Counted as a difference because the source has already played, at least the title music.
        const int before = SoundManager::source01->plays;
        SoundManager::PlaySound(c.id);
        EXPECT_EQ(SoundManager::source01->plays, before + 1);
        EXPECT_EQ(SoundManager::source01->clip.filename(), c.file);
        // The file name alone would also match a clip of that name in another folder.
        EXPECT_EQ(SoundManager::source01->clip.parent_path(), engine::Paths::Art() / "sound");
    }
    // The built sounds exist and stay small.
    std::uintmax_t total = 0;
    for (GameSounds id : {GameSounds::title, GameSounds::ingame1, GameSounds::ingame2, GameSounds::camera,
                          GameSounds::claimReward, GameSounds::submitLook, GameSounds::starsEarned}) {
        // Fatal because file_size throws for a file that does not exist.
        ASSERT_TRUE(std::filesystem::exists(sound.ClipFor(id))) << sound.ClipFor(id);
        total += std::filesystem::file_size(sound.ClipFor(id));
    }
    // The limit is 2 MiB (2,097,152 bytes) for the seven clips together, not for each.
    EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST_F(SoundManagerTest, TitleMusicLoopsAndStaysSilentForAPlayerWhoSwitchedSoundOff) {
    // Switched off before the music starts, to show that starting a clip does not raise the volume
    // again.
    SoundManager::ToggleSound(false, true);
    SoundManager::PlayTitleMusic();
    EXPECT_TRUE(SoundManager::source01->loop);
    EXPECT_EQ(SoundManager::source01->clip.filename(), "title.ogg");
    EXPECT_FLOAT_EQ(SoundManager::source01->volume, 0);
    // The camera replaces the music on the one source.
    SoundManager::PlaySound(GameSounds::camera);
    EXPECT_EQ(SoundManager::source01->clip.filename(), "camera.ogg");
}

TEST_F(SoundManagerTest, TheMainMenuPlaysTheTitleTuneAgainAfterAnotherTune) {
    SoundManager::PlayInGameMusic();
    // Makes sure the tune really changed; otherwise the title clip found at the end would prove
    // nothing.
    EXPECT_NE(SoundManager::source01->clip.filename(), "title.ogg");
    // Loading builds the menu anew, and that build is what has to bring the title tune back, since
    // the test does not ask for it.
    LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_IN_GAME);
    harness.Step(3);
    EXPECT_EQ(SoundManager::source01->clip.filename(), "title.ogg");
    EXPECT_TRUE(SoundManager::source01->loop);
}

TEST_F(SoundManagerTest, AVideoSilencesTheGameAndGivesBackThePlayersSetting) {
    ads.videoReady = true;
    ads.autoComplete = false;  // the test plays the video's notifications itself
    // Both settings are needed: restoring a fixed volume of 1 after the video would pass with
    // sound on and fail with sound off.
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        SoundManager::ToggleSound(soundOn, true);
        bool paid = false;
        QLNAdHelper::OnRewardedVideoWatched = [&] { paid = true; };
        QLNAdHelper::ShowRewardedVideo("store_video", true);
        // The notifications come in the order opened, rewarded, closed. Silence is checked while
        // the video is up, the reward and the restored volume only after it has closed.
        ads.events.rvOpened();
        EXPECT_FLOAT_EQ(SoundManager::source01->volume, 0);
        ads.events.rvRewarded("store_video");
        ads.events.rvClosed();
        EXPECT_TRUE(paid);
        EXPECT_FLOAT_EQ(SoundManager::source01->volume, soundOn ? 1 : 0);
        // The saved switch must come through the video unchanged, since silencing for a video is
        // not the player's choice.
        EXPECT_EQ(QLNPlayerState::IsSoundOn(), soundOn);
    }
}

}  // namespace
