// Pictures are checked from their header before anything is decoded: a picture beyond
// 4096 x 4096 or 32 MB decoded is refused at once, in every way a picture reaches a screen
// (bytes to a texture or a sprite, a file, a decode for a saved look, a decode on a worker).
// Pictures from outside the shipped art decode on workers while frames keep running.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Harness.h"
#include "engine/render/PictureDecodes.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/HostilePicture.h"
#include "support/TempDir.h"

namespace {

using testing_support::HugePngHeader;

TEST(PictureLimits, TheHeaderGivesTheSizeOfEachKnownKind) {
    const std::string png = engine::EncodePng(engine::PixelImage(3, 2));
    EXPECT_EQ(engine::PictureHeaderSize(png), std::make_pair(3, 2));
    const std::string gif = std::string("GIF89a") + std::string("\x40\x01\xF0\x00", 4) + std::string(6, '\0');
    EXPECT_EQ(engine::PictureHeaderSize(gif), std::make_pair(320, 240));
    // JPEG: start, an APP0 segment, then a baseline frame of 640 x 480.
    const std::string jpeg =
        std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x01\xE0\x02\x80", 17) + std::string(8, '\0');
    EXPECT_EQ(engine::PictureHeaderSize(jpeg), std::make_pair(640, 480));
    // A GIF's frame may be larger than the screen its header names: the frame's size counts.
    const std::string bigFrame = std::string("GIF89a") + std::string("\x10\x00\x10\x00\x00\x00\x00", 7) +
                                 std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8) +
                                 std::string("\x2C\x00\x00\x00\x00\x20\x4E\x20\x4E\x00\x02\x02\x4C\x01\x00", 15) + ";";
    EXPECT_EQ(engine::PictureHeaderSize(bigFrame), std::make_pair(20000, 20000));
    std::string why;
    EXPECT_FALSE(engine::PictureWithinLimits(bigFrame, why));
    for (const std::string& junk : {std::string(), std::string("not a picture"), png.substr(0, 20)})
        EXPECT_FALSE(engine::PictureHeaderSize(junk).has_value()) << junk.size();
}

// A PNG to be passed on as it stands (a look shared) is checked whole without decoding:
// each chunk within the bytes and its check sum right, the header first, picture data, the end.
TEST(PictureLimits, AWholePngIsToldFromADamagedOneWithoutDecoding) {
    const std::string png = engine::EncodePng(testing_support::BusyPicture(64, 48, false));
    ASSERT_GT(png.size(), 100u);
    const auto flipped = [&](size_t at) {
        std::string b = png;
        b[at] = static_cast<char>(b[at] ^ 0x01);
        return b;
    };
    // The chunks after the signature: IHDR (8..32), then the picture data, IEND the last 12.
    const size_t iend = png.size() - 12;
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;  // nullptr: whole
    };
    const Case cases[] = {
        {"as encoded", png, nullptr},
        {"with bytes after its end chunk", png + "trailing", nullptr},
        {"not a PNG", "GIF89a" + std::string(20, '\0'), "not a PNG"},
        {"only its signature", png.substr(0, 8), "no end chunk"},
        {"cut inside its data", png.substr(0, png.size() / 2), "cut short"},
        {"its end chunk gone", png.substr(0, iend), "no end chunk"},
        {"a byte of its data flipped", flipped(png.size() / 2), "check sum"},
        {"a byte of its header flipped", flipped(17), "check sum of its IHDR chunk"},
        {"a chunk length past the end",
         [&] {
             std::string b = png;
             b[33] = '\x7f';  // the first byte of the second chunk's length
             return b;
         }(),
         "cut short"},
        {"no header chunk first", png.substr(0, 8) + png.substr(33), "header chunk is not first"},
        {"no picture data", png.substr(0, 33) + png.substr(iend), "no picture data"},
        {"a 20000x20000 header cut short", HugePngHeader(20000, 20000), "check sum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(engine::PngIntact(c.bytes, why), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(PictureLimits, APictureBeyondTheLimitsIsRefusedFromItsHeaderInEveryPath) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
        bool refused;
    } cases[] = {
        {"20000 x 20000", 20000, 20000, true},
        {"wider than 4096", 4097, 16, true},
        {"4096 x 4096 is 64 MB decoded", 4096, 4096, true},
        {"sides at the limit, 32 MB decoded", 4096, 2048, false},
        {"a side beyond 32 bits of sign", 0xFFFFFFFFu, 1, true},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = HugePngHeader(c.width, c.height);
        std::string why;
        EXPECT_EQ(engine::PictureWithinLimits(bytes, why), !c.refused) << why;
        if (!c.refused) continue;
        const auto file = dir / "offer.png";
        ASSERT_TRUE(engine::WriteFileAtomic(file, bytes));
        engine::LogCapture log;
        const std::size_t pendingBefore = engine::PictureDecodes::Pending();
        const long memoryBefore = testing_support::PeakMemoryMB();
        EXPECT_EQ(engine::Texture::FromPngBytes(bytes, "offer"), nullptr);
        EXPECT_EQ(engine::Sprite::FromPngBytes(bytes, "creative"), nullptr);
        EXPECT_EQ(engine::Sprite::FromFile(file), nullptr);
        EXPECT_FALSE(engine::DecodePng(bytes).has_value());
        EXPECT_FALSE(engine::LoadPng(file).has_value());
        EXPECT_EQ(engine::PictureDecodes::SpriteWhenDecoded(bytes, "avatar"), nullptr);
        EXPECT_EQ(engine::PictureDecodes::Pending(), pendingBefore);  // never handed to a worker
        // Each of the six ways says it refused the picture for its header, and the decoder
        // never saw it: it would have failed on these data ("cannot decode") or made a picture
        // ("decoded larger", "decoded to"), and held gigabytes for it.
        EXPECT_EQ(log.Count("refused: "), 6) << testing::PrintToString(log.Lines());
        EXPECT_LT(testing_support::PeakMemoryMB() - memoryBefore, 300);
        for (const char* decoderLine : {"cannot decode", "cannot convert", "decoded larger", " decoded to "})
            EXPECT_EQ(log.Count(decoderLine), 0) << decoderLine;
    }
}

// A picture file is read at once but decoded only when first drawn or read; one whose data
// are damaged past a sound header is logged then and shows as a clear picture of its size.
TEST(PictureLimits, APictureFileIsDecodedWhenFirstNeeded) {
    engine::PixelImage picture(5, 3, 0x336699FF);
    picture.At(4, 2)[3] = 0;  // one clear pixel: not opaque
    const std::string png = engine::EncodePng(picture);
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"whole", png, false},
        {"cut short after its header", png.substr(0, 40), true},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.damaged ? "cut" : "whole") + ".png");
        ASSERT_TRUE(engine::WriteFileAtomic(file, c.bytes));
        engine::LogCapture log;
        auto texture = engine::Texture::Load(file);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->Decoded());
        EXPECT_EQ(texture->Width(), 5);
        EXPECT_EQ(texture->Height(), 3);
        EXPECT_EQ(log.Count("cannot decode"), 0);
        const engine::PixelImage read = texture->Pixels();
        EXPECT_TRUE(texture->Decoded());
        ASSERT_EQ(read.width, 5);
        ASSERT_EQ(read.height, 3);
        if (c.damaged) {
            EXPECT_EQ(log.Count("cannot decode"), 1);
            EXPECT_EQ(read.At(0, 0)[3], 0);
            EXPECT_FALSE(texture->Opaque());
        } else {
            EXPECT_EQ(log.Count("cannot decode"), 0);
            EXPECT_EQ(read.rgba, picture.rgba);
            EXPECT_FALSE(texture->Opaque());
        }
    }
}

// Frames run as in a window: a decode is waited for by nobody.
class PictureDecodesTest : public testing::Test {
protected:
    void SetUp() override { engine::PictureDecodes::WaitEachFrame(false); }
    void TearDown() override {
        engine::PictureDecodes::Poll(true);
        engine::PictureDecodes::WaitEachFrame(false);
    }
    // Steps frames until no decode is left (giving up after two minutes, however busy the
    // machine); the number of frames it took.
    int StepUntilDecoded() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        int frames = 0;
        while (engine::PictureDecodes::Pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
            harness.Step();
            ++frames;
            EXPECT_LE(engine::PictureDecodes::Running(), engine::PictureDecodes::kDecodesAtOnce);
        }
        return frames;
    }
    engine::Harness harness;
};

TEST_F(PictureDecodesTest, ABigPictureDecodesOnAWorkerWhileFramesKeepRunning) {
    const engine::PixelImage picture = testing_support::BusyPicture(4096, 2048, true);
    const std::string png = engine::EncodePng(picture);
    ASSERT_FALSE(png.empty());
    engine::LogCapture log;
    auto sprite = engine::PictureDecodes::SpriteWhenDecoded(png, "offer");
    ASSERT_NE(sprite, nullptr);
    // Its size is known at once (a screen lays it out), its pixels are not in yet: clear.
    EXPECT_EQ(sprite->Size().x, 4096);
    EXPECT_EQ(sprite->Size().y, 2048);
    EXPECT_TRUE(engine::PictureDecodes::IsDecoding(*sprite));
    EXPECT_FALSE(engine::PictureDecodes::IsShown(*sprite));
    EXPECT_EQ(sprite->GetTexture()->Pixels().At(100, 100)[3], 0);
    const int frames = StepUntilDecoded();
    EXPECT_GT(frames, 1) << "frames stopped while the picture decoded";
    EXPECT_TRUE(engine::PictureDecodes::IsShown(*sprite));
    const engine::ImageDiff diff = engine::CompareImages(sprite->GetTexture()->Pixels(), picture, 0);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differingPixels, 0);
    EXPECT_EQ(log.Lines().size(), 0u) << testing::PrintToString(log.Lines());
}

// More pictures than decode at once: they wait their turn, each shows, damaged data stay
// clear and are logged once.
TEST_F(PictureDecodesTest, PicturesBeyondTheBoundWaitTheirTurnAndDamagedOnesStayClear) {
    const std::string good = engine::EncodePng(testing_support::BusyPicture(300, 200, true));
    const std::string damaged = good.substr(0, good.size() / 2);
    engine::LogCapture log;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 6; ++i)
        sprites.push_back(
            engine::PictureDecodes::SpriteWhenDecoded(i == 3 ? damaged : good, "look" + std::to_string(i)));
    EXPECT_EQ(engine::PictureDecodes::Pending(), 6u);
    EXPECT_EQ(engine::PictureDecodes::Running(), engine::PictureDecodes::kDecodesAtOnce);
    StepUntilDecoded();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(sprites[i], nullptr);
        EXPECT_FALSE(engine::PictureDecodes::IsDecoding(*sprites[i]));
        EXPECT_EQ(engine::PictureDecodes::IsShown(*sprites[i]), i != 3);
        EXPECT_EQ(sprites[i]->GetTexture()->Pixels().At(10, 10)[3], i == 3 ? 0 : 255);
    }
    EXPECT_EQ(log.Count("cannot decode look3"), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A screen closed before its pictures decoded: the decodes end, their results are thrown
// away, and no picture is left alive.
TEST_F(PictureDecodesTest, ASpriteDroppedBeforeItsDecodeEndsLeavesNothingBehind) {
    const int texturesBefore = engine::Texture::LiveCount();
    const std::string png = engine::EncodePng(testing_support::BusyPicture(2048, 2048, true));
    {
        std::vector<std::shared_ptr<engine::Sprite>> screen;
        for (int i = 0; i < 4; ++i) screen.push_back(engine::PictureDecodes::SpriteWhenDecoded(png, "creative"));
        harness.Step();
    }
    engine::LogCapture log;
    StepUntilDecoded();
    EXPECT_EQ(engine::PictureDecodes::Pending(), 0u);
    EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore);
    EXPECT_EQ(log.Lines().size(), 0u) << testing::PrintToString(log.Lines());
}

// Under fixed steps (the game's --fixed-step, the test harness) every frame waits for the
// decodes, so a picture shows on the same frame on any machine: the screenshots stay the same.
TEST_F(PictureDecodesTest, UnderFixedStepsAPictureShowsOnTheNextFrame) {
    engine::PictureDecodes::WaitEachFrame(true);
    auto sprite = engine::PictureDecodes::SpriteWhenDecoded(
        engine::EncodePng(testing_support::BusyPicture(1024, 1024, true)), "look");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(engine::PictureDecodes::IsShown(*sprite));
    harness.Step();
    EXPECT_TRUE(engine::PictureDecodes::IsShown(*sprite));
}

// A picture file drawn wholly under an opaque picture (a screen under the store) is never
// decoded; drawn where it shows, it is.
TEST(PictureLimits, APictureFileDrawnUnderAnOpaquePictureIsNotDecoded) {
    testing_support::TempDir dir;
    const auto file = dir / "banner.png";
    ASSERT_TRUE(engine::SavePng(engine::PixelImage(200, 80, 0x336699FF), file));
    auto cover = engine::Texture::FromPixels(engine::PixelImage(8, 8, 0xFFFFFFFF), "cover");
    std::string error;
    auto renderer = engine::Renderer::CreateHeadless(270, 480, error);
    ASSERT_TRUE(renderer) << error;
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "shown");
        auto banner = engine::Texture::Load(file);
        ASSERT_TRUE(banner);
        ASSERT_FALSE(banner->Decoded());
        renderer->Invalidate();
        renderer->BeginRecording();
        renderer->DrawSprite(engine::Sprite(banner, {0, 0, 200, 80}), {100, 100, 800, 320}, engine::Color::White());
        if (covered)
            renderer->DrawSprite(engine::Sprite(cover, {0, 0, 8, 8}), {0, 0, 1080, 1920}, engine::Color::White());
        ASSERT_TRUE(renderer->EndRecording());
        renderer->DrawRecording();
        renderer->EndFrame();
        EXPECT_EQ(renderer->HiddenCalls(), covered ? 1 : 0);
        EXPECT_EQ(banner->Decoded(), !covered);
    }
}

}  // namespace
