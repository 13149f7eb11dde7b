// Pictures are checked from their header before anything is decoded: a picture beyond
// 4096 x 4096 or 32 MB decoded is refused at once, in every way a picture reaches a screen
// (bytes to a texture or a sprite, a file, a decode for a saved look, a decode on a worker).
// Pictures from outside the shipped art decode on workers while frames keep running.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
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
    harness.Step();  // the first frame's set-up is over before the decode starts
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

// Each decoding picture is held whole until it is drawn: pictures decode two at a time only
// while their decoded pixels stay within the bound together, larger ones one after the
// other, and one beyond the bound on its own still decodes.
TEST_F(PictureDecodesTest, LargePicturesDecodeOneAfterTheOther) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::size_t mostAtOnce;
    };
    const std::vector<Case> cases = {
        {"two small ones together", {{300, 200}, {300, 200}}, 2},
        {"two that together pass the bound", {{600, 460}, {740, 440}}, 1},
        {"a small one beside a large one", {{740, 440}, {200, 200}, {780, 560}}, 2},
        {"one beyond the bound on its own", {{1100, 1000}}, 1},
    };
    ASSERT_GT(600u * 460 * 4 + 740u * 440 * 4, engine::PictureDecodes::kDecodedBytesAtOnce);
    ASSERT_LE(740u * 440 * 4 + 200u * 200 * 4, engine::PictureDecodes::kDecodedBytesAtOnce);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        std::vector<engine::PixelImage> pictures;
        for (const auto& [w, h] : c.sizes) {
            pictures.push_back(testing_support::BusyPicture(w, h, true));
            sprites.push_back(engine::PictureDecodes::SpriteWhenDecoded(engine::EncodePng(pictures.back()), c.what));
            ASSERT_NE(sprites.back(), nullptr);
        }
        EXPECT_EQ(engine::PictureDecodes::Running(), std::min(c.mostAtOnce, c.sizes.size()));
        std::size_t most = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (engine::PictureDecodes::Pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
            most = std::max(most, engine::PictureDecodes::Running());
            engine::PictureDecodes::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(most, c.mostAtOnce);
        engine::PictureDecodes::Poll(true);
        for (std::size_t i = 0; i < sprites.size(); ++i)
            EXPECT_EQ(engine::CompareImages(sprites[i]->GetTexture()->Pixels(), pictures[i], 0).differingPixels, 0)
                << i;
    }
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

// A picture waiting for its decode holds no pixels of its size (a screen may wait for many);
// once decoded it holds them once, as they came, opaque or not as they are.
TEST_F(PictureDecodesTest, AWaitingPictureHoldsNoPixelsUntilTheyComeAndThenTheyAreKeptAsTheyCame) {
    struct Case {
        const char* what;
        engine::PixelImage picture;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {"an opaque picture", testing_support::BusyPicture(640, 360, true), true},
        {"a see-through picture", testing_support::BusyPicture(300, 500, false), false},
        {"a one-colour swatch", engine::PixelImage(8, 8, 0x1A0F15FF), true},
    };
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const Case& c : cases)
        sprites.push_back(engine::PictureDecodes::SpriteWhenDecoded(engine::EncodePng(c.picture), c.what));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_NE(sprites[i], nullptr);
        const auto& texture = sprites[i]->GetTexture();
        EXPECT_FALSE(texture->PixelsInMemory());
        EXPECT_FALSE(texture->Opaque()) << "nothing shows until the pixels come";
        EXPECT_FALSE(texture->PixelsInMemory()) << "asking whether it hides what lies under it made its pixels";
    }
    // Read while it waits, a picture is clear, and still holds no pixels.
    EXPECT_EQ(sprites[1]->GetTexture()->Pixels().At(150, 250)[3], 0);
    EXPECT_FALSE(sprites[1]->GetTexture()->PixelsInMemory());
    StepUntilDecoded();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto& texture = sprites[i]->GetTexture();
        EXPECT_TRUE(engine::PictureDecodes::IsShown(*sprites[i]));
        EXPECT_EQ(texture->Opaque(), cases[i].opaque);
        const engine::ImageDiff diff = engine::CompareImages(texture->Pixels(), cases[i].picture, 0);
        EXPECT_TRUE(diff.sameSize);
        EXPECT_EQ(diff.differingPixels, 0);
    }
}

// A picture file shown in several places (two store tiles with the same creative) is decoded
// and kept once while any of them holds it; the file written again with other bytes is a new
// picture, and the ones already shown keep theirs. A file that is missing, or whose bytes are
// no picture, gives none.
TEST_F(PictureDecodesTest, AFileShownInSeveralPlacesIsDecodedOnceUntilItIsWrittenAgain) {
    testing_support::TempDir dir;
    const auto file = dir / "creative.upsell";
    const engine::PixelImage first = testing_support::BusyPicture(120, 80, true);
    engine::PixelImage second = first;  // the same size: one pixel differs
    second.At(7, 5)[0] ^= 0xFF;
    ASSERT_TRUE(engine::WriteFileAtomic(file, engine::EncodePng(first)));
    const int texturesBefore = engine::Texture::LiveCount();
    auto tile = engine::PictureDecodes::FileWhenDecoded(file, "tile");
    auto chest = engine::PictureDecodes::FileWhenDecoded(dir.Path() / "." / "creative.upsell", "chest");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(chest, tile);
    EXPECT_EQ(engine::PictureDecodes::Pending(), 1u);
    EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore + 1);
    StepUntilDecoded();
    EXPECT_EQ(engine::CompareImages(tile->GetTexture()->Pixels(), first, 0).differingPixels, 0);

    ASSERT_TRUE(engine::WriteFileAtomic(file, engine::EncodePng(second)));
    auto later = engine::PictureDecodes::FileWhenDecoded(file, "tile");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later, tile);
    StepUntilDecoded();
    EXPECT_EQ(engine::CompareImages(later->GetTexture()->Pixels(), second, 0).differingPixels, 0);
    EXPECT_EQ(engine::CompareImages(tile->GetTexture()->Pixels(), first, 0).differingPixels, 0);

    // Once nobody holds it, the picture goes; shown again, it is decoded again.
    tile.reset();
    chest.reset();
    later.reset();
    EXPECT_EQ(engine::Texture::LiveCount(), texturesBefore);
    auto again = engine::PictureDecodes::FileWhenDecoded(file, "tile");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(engine::PictureDecodes::IsDecoding(*again));
    StepUntilDecoded();
    EXPECT_EQ(engine::CompareImages(again->GetTexture()->Pixels(), second, 0).differingPixels, 0);

    ASSERT_TRUE(engine::WriteFileAtomic(dir / "junk.upsell", "not a picture"));
    engine::LogCapture log;
    EXPECT_EQ(engine::PictureDecodes::FileWhenDecoded(dir / "missing.upsell", "gone"), nullptr);
    EXPECT_EQ(engine::PictureDecodes::FileWhenDecoded(dir / "junk.upsell", "junk"), nullptr);
    EXPECT_EQ(log.Count("cannot read"), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count("junk refused"), 1) << testing::PrintToString(log.Lines());
}

// A clear stand-in: nothing for an empty size or one beyond the limits; pixels taken over only
// when they are of its size, and then without a copy.
TEST(PictureLimits, AClearStandInTakesOverPixelsOfItsOwnSizeWithoutACopy) {
    EXPECT_EQ(engine::Texture::Clear(0, 20, "empty"), nullptr);
    EXPECT_EQ(engine::Texture::Clear(20, -1, "empty"), nullptr);
    EXPECT_EQ(engine::Texture::Clear(engine::kMaxPictureSide + 1, 10, "huge"), nullptr);
    EXPECT_EQ(engine::Texture::Clear(4096, 4096, "too many bytes"), nullptr);
    auto texture = engine::Texture::Clear(30, 20, "stand-in");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 30);
    EXPECT_EQ(texture->Height(), 20);
    EXPECT_EQ(texture->Generation(), 0u);
    engine::PixelImage wrong(20, 30, 0xFF0000FF);
    EXPECT_FALSE(texture->ReplacePixels(std::move(wrong)));
    EXPECT_EQ(wrong.rgba.size(), 20u * 30u * 4u) << "refused pixels were taken all the same";
    EXPECT_EQ(texture->Generation(), 0u);
    const engine::ImageDiff clear = engine::CompareImages(texture->Pixels(), engine::PixelImage(30, 20), 0);
    EXPECT_TRUE(clear.sameSize);
    EXPECT_EQ(clear.differingPixels, 0);
    const engine::PixelImage picture = testing_support::BusyPicture(30, 20, false);
    engine::PixelImage given = picture;
    const std::uint8_t* buffer = given.rgba.data();
    ASSERT_TRUE(texture->ReplacePixels(std::move(given)));
    EXPECT_EQ(texture->Generation(), 1u);
    ASSERT_NE(texture->Surface(), nullptr);
    EXPECT_EQ(texture->Surface()->pixels, buffer) << "the pixels were copied";
    const engine::ImageDiff same = engine::CompareImages(texture->Pixels(), picture, 0);
    EXPECT_EQ(same.differingPixels, 0);
    EXPECT_FALSE(texture->Opaque());
    // Replaced again by pixels that are opaque all over, it hides what lies under it.
    ASSERT_TRUE(texture->ReplacePixels(engine::PixelImage(30, 20, 0x20A040FF)));
    EXPECT_TRUE(texture->Opaque());
    EXPECT_EQ(texture->Pixels().At(29, 19)[1], 0xA0);
    // A decoded surface is taken over as it is; one of another size or layout stays the caller's.
    for (const auto& [w, h, format] :
         {std::tuple{20, 30, SDL_PIXELFORMAT_RGBA32}, {30, 20, SDL_PIXELFORMAT_ARGB8888}}) {
        SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(texture->ReplacePixels(other));
        SDL_FreeSurface(other);
    }
    EXPECT_EQ(texture->Pixels().At(29, 19)[1], 0xA0);
    SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(decoded, nullptr);
    SDL_FillRect(decoded, nullptr, SDL_MapRGBA(decoded->format, 10, 200, 30, 128));
    ASSERT_TRUE(texture->ReplacePixels(decoded));
    EXPECT_EQ(texture->Surface(), decoded) << "the pixels were copied";
    EXPECT_FALSE(texture->Opaque());
    EXPECT_EQ(texture->Pixels().At(5, 5)[1], 200);
    EXPECT_EQ(texture->Generation(), 3u);
}

// Whatever the kind of PNG (with an alpha channel, decoded as it is, or without one, converted),
// every way a picture is decoded gives the same pixels.
TEST(PictureLimits, PicturesWithAndWithoutAlphaDecodeToTheSamePixelsInEveryPath) {
    const engine::PixelImage picture = testing_support::BusyPicture(96, 64, false);
    engine::PixelImage solid = picture;
    for (std::size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 255;
    struct Kind {
        const char* what;
        std::string png;
        const engine::PixelImage* expected;
    };
    const std::vector<Kind> kinds = {
        {"RGBA", engine::EncodePng(picture), &picture},
        {"RGB", engine::EncodePngRgb(picture), &solid},
    };
    engine::PictureDecodes::WaitEachFrame(false);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        ASSERT_FALSE(k.png.empty());
        auto now = engine::Texture::FromPngBytes(k.png, "now");
        auto later = engine::Texture::FromPngBytesWhenNeeded(k.png, "later");
        auto worker = engine::PictureDecodes::SpriteWhenDecoded(k.png, "worker");
        ASSERT_TRUE(now && later && worker);
        engine::PictureDecodes::Poll(true);
        for (const engine::PixelImage& got : {now->Pixels(), later->Pixels(), worker->GetTexture()->Pixels()}) {
            const engine::ImageDiff diff = engine::CompareImages(got, *k.expected, 0);
            EXPECT_TRUE(diff.sameSize);
            EXPECT_EQ(diff.differingPixels, 0);
        }
        EXPECT_EQ(now->Opaque(), k.expected == &solid);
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
