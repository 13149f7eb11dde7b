// The video player: the sample promotion video opens with its first frame on the texture,
// frames follow the playback clock, the end loops back to the start, and a file that is no
// video is refused so its caller can show a poster instead.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "support/TempDir.h"

namespace {

std::filesystem::path Sample() { return engine::Paths::Art() / "promo" / "video_pavu_sample.mp4"; }

bool AnyColour(const engine::PixelImage& p) {
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        if (p.rgba[i] > 16 || p.rgba[i + 1] > 16 || p.rgba[i + 2] > 16) return true;
    return false;
}

TEST(VideoPlayer, TheSampleOpensWithItsFirstFrameAndFramesFollowTheClock) {
    engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(Sample())) << Sample();
    EXPECT_TRUE(player.IsPrepared());
    EXPECT_EQ(player.Width(), 600);
    EXPECT_EQ(player.Height(), 102);
    ASSERT_NE(player.OutputTexture(), nullptr);
    const engine::PixelImage first = player.OutputTexture()->Pixels();
    EXPECT_TRUE(AnyColour(first)) << "the poster is a decoded picture";
    // Not playing: the clock stands.
    EXPECT_FALSE(player.Advance(1.0));
    player.Play();
    EXPECT_FALSE(player.Advance(0.0)) << "no frame falls due without time";
    bool changed = false;
    for (int i = 0; i < 12 && !changed; ++i) changed = player.Advance(1.0 / 30);
    EXPECT_TRUE(changed);
    EXPECT_GT(player.CurrentTime(), 0.0);
    EXPECT_NE(player.OutputTexture()->Pixels().rgba, first.rgba) << "the figure moves across the frames";
}

TEST(VideoPlayer, TheEndLoopsBackAndPlaysOnWhenLooping) {
    engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(Sample()));
    player.Play();
    double last = 0;
    bool wrapped = false;
    for (int i = 0; i < 60 * 8; ++i) {  // eight seconds of frames at 60 a second
        player.Advance(1.0 / 60);
        if (player.CurrentTime() + 1e-6 < last) wrapped = true;
        last = player.CurrentTime();
    }
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(player.IsPlaying());

    engine::VideoPlayer once;
    ASSERT_TRUE(once.Open(Sample()));
    once.isLooping = false;
    once.Play();
    for (int i = 0; i < 60 * 8; ++i) once.Advance(1.0 / 60);
    EXPECT_FALSE(once.IsPlaying()) << "without looping it stops at the end";
}

TEST(VideoPlayer, AFileThatIsNoVideoIsRefused) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {{"page.mp4", "<html>503</html>"},
                 {"picture.mp4", engine::EncodePng(engine::PixelImage(4, 4, 0xff00ffffu))},
                 {"empty.mp4", ""}};
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::WriteFileAtomic(dir / c.name, c.bytes));
        engine::VideoPlayer player;
        EXPECT_FALSE(player.Open(dir / c.name)) << c.name;
        EXPECT_FALSE(player.IsPrepared()) << c.name;
        EXPECT_EQ(player.OutputTexture(), nullptr) << c.name;
    }
    engine::VideoPlayer missing;
    EXPECT_FALSE(missing.Open(dir / "none.mp4"));
}

}  // namespace
