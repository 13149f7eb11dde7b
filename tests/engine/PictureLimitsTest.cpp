// Pictures are checked from their header before anything is decoded: a picture beyond
// 4096 x 4096 or 32 MB decoded is refused at once, in every way a picture reaches a screen
// (bytes to a texture or a sprite, a file, a decode for a saved look).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

namespace {

void PutBig(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A PNG whose header names width x height, followed by a first piece of picture data: what a
// hostile server or file sends (1 MB of compressed zeros would decode to gigabytes).
std::string HugePngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutBig(png, 13);
    png += "IHDR";
    PutBig(png, width);
    PutBig(png, height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    PutBig(png, 0);  // the check sum: never reached
    PutBig(png, 4096);
    png += "IDAT";
    png += std::string(4096, '\0');
    PutBig(png, 0);
    return png;
}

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
        EXPECT_EQ(engine::Texture::FromPngBytes(bytes, "offer"), nullptr);
        EXPECT_EQ(engine::Sprite::FromPngBytes(bytes, "creative"), nullptr);
        EXPECT_EQ(engine::Sprite::FromFile(file), nullptr);
        EXPECT_FALSE(engine::DecodePng(bytes).has_value());
        EXPECT_FALSE(engine::LoadPng(file).has_value());
        // Each of the five ways says it refused the picture for its header, and the decoder
        // never saw it: it would have failed on these data ("cannot decode") or made a picture
        // ("decoded larger", "decoded to").
        EXPECT_EQ(log.Count("refused: "), 5) << testing::PrintToString(log.Lines());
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
