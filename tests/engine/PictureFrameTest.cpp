// Pictures trimmed to their content keep their frame: the PNG carries it, a sprite of the
// whole picture stands for the whole frame and draws its pixels where they sat in it; and
// pictures made smaller once average the pixels they cover.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// An 80 x 60 clear frame with a 10 x 10 patch of two colours at (30, 20).
PixelImage Framed() {
    PixelImage img(80, 60, 0x00000000);
    for (int y = 20; y < 30; ++y)
        for (int x = 30; x < 40; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = x < 35 ? 220 : 30;
            p[1] = 90;
            p[2] = y < 25 ? 200 : 40;
            p[3] = x == 30 ? 128 : 255;
        }
    return img;
}

TEST(PictureFrame, ATrimmedPngKeepsItsFrameAndASpriteOfItStandsForTheWholeFrame) {
    const std::string png = EncodeTrimmedPng(Framed());
    const auto frame = ReadPictureFrame(png);
    ASSERT_TRUE(frame);
    // The content and a clear margin round it.
    EXPECT_EQ(*frame, (PictureFrame{80, 60, 30 - kTrimMargin, 20 - kTrimMargin}));
    auto sprite = Sprite::FromPngBytes(png, "patch");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture()->Width(), 10 + 2 * kTrimMargin);
    EXPECT_EQ(sprite->GetTexture()->Height(), 10 + 2 * kTrimMargin);
    EXPECT_TRUE(sprite->Trimmed());
    EXPECT_EQ(sprite->Size(), (Vec2{80, 60}));
    EXPECT_EQ(sprite->ContentRect().x, 30 - kTrimMargin);
    EXPECT_EQ(sprite->InnerRect(), (Rect{kTrimMargin, kTrimMargin, 10, 10}));
    // At the frame's edge the margin is what the frame has.
    PixelImage corner(20, 20, 0);
    std::memcpy(corner.At(1, 0), "\xFF\xFF\xFF\xFF", 4);
    EXPECT_EQ(*ReadPictureFrame(EncodeTrimmedPng(corner)), (PictureFrame{20, 20, 0, 0}));
    // Nothing in it: one pixel is kept, the frame still known.
    const auto empty = ReadPictureFrame(EncodeTrimmedPng(PixelImage(8, 6, 0)));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width, 8);
    EXPECT_EQ(DecodePng(EncodeTrimmedPng(PixelImage(8, 6, 0)))->width, 1);
}

TEST(PictureFrame, AnOrdinaryPictureOrNoPngHasNoFrame) {
    EXPECT_FALSE(ReadPictureFrame(EncodePng(Framed())));
    EXPECT_FALSE(ReadPictureFrame("not a picture"));
    EXPECT_FALSE(ReadPictureFrame(""));
    auto sprite = Sprite::FromPngBytes(EncodePng(Framed()), "whole");
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->Trimmed());
    EXPECT_EQ(sprite->Size(), (Vec2{80, 60}));
    // A part of a trimmed texture is an ordinary sprite of those pixels.
    auto trimmed = Sprite::FromPngBytes(EncodeTrimmedPng(Framed()), "patch");
    Sprite part(trimmed->GetTexture(), Rect{0, 0, 6, 6});
    EXPECT_FALSE(part.Trimmed());
    EXPECT_EQ(part.Size(), (Vec2{6, 6}));
}

TEST(PictureFrame, ATrimmedSpriteDrawsWhatTheWholeFrameDrew) {
    auto whole = Sprite::FromPngBytes(EncodePng(Framed()), "whole");
    auto trimmed = Sprite::FromPngBytes(EncodeTrimmedPng(Framed()), "patch");
    ASSERT_TRUE(whole && trimmed);
    std::string error;
    for (int targetWidth : {1080, 540, 432}) {
        auto renderer = Renderer::CreateHeadless(targetWidth, targetWidth * 16 / 9, error);
        ASSERT_TRUE(renderer) << error;
        auto draw = [&](const Sprite& s, const Rect& r, float turn) {
            renderer->BeginFrame(Color::Black());
            if (turn != 0)
                renderer->DrawSpriteRotated(s, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, turn, Color::White());
            else renderer->DrawSprite(s, r, Color::White());
            return renderer->Capture();
        };
        // At the frame's size, smaller, larger, off the pixel grid: the same pixels within the
        // rounding of a scaled copy; turned (the software renderer's turned copies sample
        // their own way): placed alike, its edges within a pixel.
        const struct {
            Rect rect;
            float turn;
            int tolerance;
            long differing;
        } cases[] = {{{100, 200, 80, 60}, 0, 24, 0},
                     {{100, 200, 36, 27}, 0, 24, 0},
                     {{117.3f, 411.9f, 820, 615}, 0, 24, 0},
                     {{203.7f, 98.2f, 251, 188.3f}, 0, 24, 0},
                     {{300, 500, 400, 300}, 30, 96, 1500}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "target " << targetWidth << ", " << c.rect.w << " wide, turn " << c.turn);
            const auto d = CompareImages(draw(*whole, c.rect, c.turn), draw(*trimmed, c.rect, c.turn), c.tolerance);
            EXPECT_LE(d.differingPixels, c.differing) << "largest channel difference " << d.maxChannelDelta;
        }
    }
}

TEST(PictureScale, ANewPixelAveragesThePixelsItCoversWeightedByAlpha) {
    PixelImage img(4, 2, 0);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) std::memcpy(img.At(x, y), "\xC8\x64\x00\xFF", 4);
    // The right half: opaque red beside clear black (which must not darken the red).
    for (int y = 0; y < 2; ++y) {
        std::memcpy(img.At(2, y), "\xFF\x00\x00\xFF", 4);
        std::memcpy(img.At(3, y), "\x00\x00\x00\x00", 4);
    }
    const PixelImage half = ScaleImageDown(img, 2, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0)[0], 200);
    EXPECT_EQ(half.At(0, 0)[1], 100);
    EXPECT_EQ(half.At(0, 0)[3], 255);
    EXPECT_EQ(half.At(1, 0)[0], 255);
    EXPECT_EQ(half.At(1, 0)[3], 128);
    // Not smaller: a copy.
    EXPECT_EQ(ScaleImageDown(img, 8, 8).width, 4);
}

TEST(PictureScale, ASpriteIsMadeSmallerOnceToFitOrLeftAsItIs) {
    auto big =
        std::make_shared<Sprite>(Texture::FromPixels(PixelImage(256, 128, 0x808080FF), "thumb"), Rect{0, 0, 256, 128});
    auto fit = Sprite::ScaledToFit(big, 107, 107);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->GetTexture()->Width(), 107);
    EXPECT_EQ(fit->GetTexture()->Height(), 54);
    EXPECT_EQ(fit->Name(), big->Name());
    EXPECT_EQ(Sprite::ScaledToFit(fit, 107, 107), fit) << "fits already";
    auto sliced =
        std::make_shared<Sprite>(big->GetTexture(), Rect{0, 0, 256, 128}, Vec2{0.5f, 0.5f}, SpriteBorder{8, 8, 8, 8});
    EXPECT_EQ(Sprite::ScaledToFit(sliced, 50, 50), sliced) << "9-sliced pictures keep their borders' pixels";
    EXPECT_EQ(Sprite::ScaledToFit(nullptr, 50, 50), nullptr);
}

}  // namespace
