// A scaled copy stretched only where it shows has the pixels of the software renderer's own
// stretch of the whole copy: the part alone against SDL's stretch of the whole, and copies
// drawn headless (our frame) against the same calls drawn by the renderer into an off-screen
// target, with the band of rows made for it no larger than what shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/StretchedPart.h"
#include "engine/render/Texture.h"

#include "DrawnFromRecording.h"

using namespace engine;

namespace {

// Pixels of every value, translucent ones included, in no pattern a stretch could hide a
// wrong neighbour in.
void FillNoise(SDL_Surface* s, std::uint32_t seed) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int i = 0; i < s->w * 4; ++i) {
            seed = seed * 1664525u + 1013904223u;
            row[i] = static_cast<std::uint8_t>(seed >> 24);
        }
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface MakeSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Where the part and the whole stretch differ, as "x,y" of the first such pixel ("" if none).
std::string FirstDifference(const SDL_Surface* whole, const SDL_Rect& part, const SDL_Surface* got) {
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) {
            const auto* a = static_cast<const std::uint8_t*>(whole->pixels) +
                            static_cast<std::size_t>(part.y + y) * whole->pitch + (part.x + x) * 4;
            const auto* b =
                static_cast<const std::uint8_t*>(got->pixels) + static_cast<std::size_t>(y) * got->pitch + x * 4;
            if (std::memcmp(a, b, 4) != 0) return std::to_string(part.x + x) + "," + std::to_string(part.y + y);
        }
    return "";
}

}  // namespace

TEST(StretchedPart, APartHasThePixelsOfTheWholeStretch) {
    struct Case {
        const char* what;
        int pictureW, pictureH;
        SDL_Rect from;  // of the picture
        int w, h;       // stretched to
        SDL_Rect part;  // of the stretched picture
    };
    const std::vector<Case> cases = {
        {"stretched up, the whole", 37, 29, {0, 0, 37, 29}, 150, 111, {0, 0, 150, 111}},
        {"stretched up, its middle", 37, 29, {0, 0, 37, 29}, 150, 111, {41, 30, 60, 47}},
        {"stretched up, the left and top edges", 37, 29, {0, 0, 37, 29}, 150, 111, {0, 0, 23, 19}},
        {"stretched up, the right and bottom edges", 37, 29, {0, 0, 37, 29}, 150, 111, {120, 90, 30, 21}},
        {"a zoom's part, many times up", 40, 64, {0, 0, 40, 64}, 1263, 2246, {91, 163, 270, 480}},
        {"stretched down", 300, 200, {0, 0, 300, 200}, 97, 61, {5, 3, 80, 50}},
        {"down one way, up the other", 300, 20, {0, 0, 300, 20}, 71, 133, {0, 10, 71, 100}},
        {"from a rectangle inside the picture", 90, 70, {13, 9, 51, 40}, 205, 163, {17, 0, 150, 163}},
        {"from a rectangle at the picture's far edges", 90, 70, {30, 25, 60, 45}, 180, 30, {100, 0, 80, 30}},
        {"one pixel wide and high", 1, 1, {0, 0, 1, 1}, 40, 30, {3, 4, 30, 20}},
        {"a row stretched", 50, 1, {0, 0, 50, 1}, 333, 9, {0, 0, 333, 9}},
        {"a column stretched", 1, 50, {0, 0, 1, 50}, 7, 222, {2, 100, 5, 122}},
        {"two pixels stretched", 2, 2, {0, 0, 2, 2}, 101, 99, {0, 0, 101, 99}},
        {"a single pixel of the stretch", 37, 29, {0, 0, 37, 29}, 150, 111, {149, 110, 1, 1}},
        {"odd widths, not a multiple of the wide loads", 7, 5, {1, 1, 5, 3}, 43, 27, {1, 1, 41, 25}},
    };
    std::uint32_t seed = 7;
    for (const Case& c : cases) {
        Surface picture = MakeSurface(c.pictureW, c.pictureH);
        FillNoise(picture.get(), seed++);
        Surface whole = MakeSurface(c.w, c.h);
        SDL_Rect from = c.from;
        ASSERT_EQ(SDL_SoftStretchLinear(picture.get(), &from, whole.get(), nullptr), 0) << c.what << SDL_GetError();
        // Written at an offset into a larger target: nothing around it is touched.
        Surface target = MakeSurface(c.part.w + 3, c.part.h + 2);
        SDL_FillRect(target.get(), nullptr, 0xA5A5A5A5u);
        ASSERT_TRUE(StretchPartLinear(picture.get(), c.from, c.w, c.h, c.part, target.get(), 2, 1)) << c.what;
        Surface got = MakeSurface(c.part.w, c.part.h);
        SDL_Rect at{2, 1, c.part.w, c.part.h};
        SDL_SetSurfaceBlendMode(target.get(), SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitSurface(target.get(), &at, got.get(), nullptr), 0);
        EXPECT_EQ(FirstDifference(whole.get(), c.part, got.get()), "") << c.what;
        const auto* pixels = static_cast<const std::uint32_t*>(target->pixels);
        EXPECT_EQ(pixels[0], 0xA5A5A5A5u) << c.what << ": outside the part";
        EXPECT_EQ(pixels[target->h * target->pitch / 4 - 1], 0xA5A5A5A5u) << c.what << ": outside the part";
    }
}

TEST(StretchedPart, RectanglesOutOfTheirPicturesAreRefused) {
    Surface picture = MakeSurface(20, 10), target = MakeSurface(30, 30);
    struct Case {
        const char* what;
        SDL_Rect from;
        int w, h;
        SDL_Rect part;
        int atX, atY;
    };
    const std::vector<Case> cases = {
        {"from past the picture", {5, 0, 16, 10}, 40, 40, {0, 0, 10, 10}, 0, 0},
        {"from before the picture", {-1, 0, 10, 10}, 40, 40, {0, 0, 10, 10}, 0, 0},
        {"an empty from", {0, 0, 0, 10}, 40, 40, {0, 0, 10, 10}, 0, 0},
        {"stretched to nothing", {0, 0, 20, 10}, 0, 40, {0, 0, 10, 10}, 0, 0},
        {"a part past the stretch", {0, 0, 20, 10}, 40, 40, {35, 0, 10, 10}, 0, 0},
        {"a part before the stretch", {0, 0, 20, 10}, 40, 40, {0, -2, 10, 10}, 0, 0},
        {"a part past the target", {0, 0, 20, 10}, 40, 40, {0, 0, 10, 10}, 25, 0},
        {"beyond the sizes stretched", {0, 0, 20, 10}, 70000, 40, {0, 0, 10, 10}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(StretchPartLinear(picture.get(), c.from, c.w, c.h, c.part, target.get(), c.atX, c.atY)) << c.what;
}

namespace {

constexpr int kW = 270, kH = 480;  // a quarter of the 1080 x 1920 canvas

std::shared_ptr<Texture> NoisePicture(int w, int h, bool opaque, std::uint32_t seed) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            for (int c = 0; c < 4; ++c) {
                seed = seed * 1664525u + 1013904223u;
                p[c] = static_cast<std::uint8_t>(seed >> 24);
            }
            if (opaque) p[3] = 255;
        }
    return Texture::FromPixels(img, opaque ? "opaque" : "translucent");
}

}  // namespace

TEST(StretchedPart, ScaledCopiesStretchedWhereTheyShowHaveTheSoftwareRenderersPixels) {
    auto backTexture = NoisePicture(32, 32, true, 1);
    Sprite back(backTexture, Rect{0, 0, 32, 32});
    struct Case {
        const char* what;
        Rect at;  // canvas units (4 a pixel)
        Color tint = Color::White();
        bool opaque = false;
        bool clipped = false;  // under a clip that cuts it too
        Rect source{0, 0, 60, 80};
    };
    const std::vector<Case> cases = {
        {"stretched up past every edge (a zoom)", {-700, -900, 2600, 3800}, Color::White(), true},
        {"stretched up, off the left edge", {-300, 400, 900, 700}},
        {"stretched up, off the right edge", {600, 400, 900, 700}},
        {"stretched up, off the top", {100, 1500, 900, 700}},
        {"stretched up, off the bottom", {100, -300, 900, 700}},
        {"stretched down, off a corner", {-30, -50, 160, 200}},
        {"wholly on the frame", {100, 300, 700, 900}},
        {"off the frame and under a clip", {-500, -500, 2000, 2600}, Color::White(), false, true},
        {"translucent, faded", {-200, 100, 1400, 1500}, Color{1, 1, 1, 0.6f}},
        {"opaque, faded", {-200, 100, 1400, 1500}, Color{1, 1, 1, 0.45f}, true},
        {"opaque, tinted", {-200, 100, 1400, 1500}, Color{0.9f, 0.5f, 0.7f, 1}, true},
        {"translucent, tinted and faded", {-200, -300, 1500, 2600}, Color{0.6f, 0.8f, 1, 0.7f}},
        {"from a part of its picture", {-400, -200, 1900, 2400}, Color::White(), false, false, {10, 20, 35, 41}},
    };
    enum class Way { FirstFrame, PixelsCameLater, InAGroupsPicture };
    const int groupKey = 0;
    std::uint32_t seed = 11;
    for (const Case& c : cases) {
        const std::uint32_t pictureSeed = seed++;
        for (const Way way : {Way::FirstFrame, Way::PixelsCameLater, Way::InAGroupsPicture}) {
            const char* how = way == Way::FirstFrame        ? "the first frame"
                              : way == Way::PixelsCameLater ? "pixels that came later"
                                                            : "in a group's picture";
            // A group's picture is drawn only for calls under one clip.
            if (way == Way::InAGroupsPicture && c.clipped) continue;
            auto texture = NoisePicture(60, 80, c.opaque, pictureSeed);
            if (way == Way::PixelsCameLater) {
                // Pixels put in after the picture was made (a worker's decode): never kept scaled.
                std::vector<std::uint8_t> pixels(60 * 80 * 4);
                for (size_t i = 0; i < pixels.size(); ++i)
                    pixels[i] = static_cast<std::uint8_t>(c.opaque && i % 4 == 3 ? 255 : i * 13 % 253);
                ASSERT_TRUE(texture->ReplacePixels(pixels.data(), pixels.size()));
            }
            const Sprite picture(texture, c.source);
            auto draw = [&](Renderer& r) {
                // A group's picture holds what it draws under its clip, covered by its first call.
                if (way == Way::InAGroupsPicture) {
                    r.PushClip({8, 8, 1064, 1904});
                    r.BeginGroup(&groupKey);
                }
                r.DrawSprite(back, {0, 0, 1080, 1920}, Color::White());
                if (c.clipped) r.PushClip({200, 300, 500, 900});
                r.DrawSprite(picture, c.at, c.tint);
                if (c.clipped) r.PopClip();
                if (way == Way::InAGroupsPicture) {
                    r.EndGroup();
                    r.PopClip();
                }
            };
            std::string error;
            auto r = Renderer::CreateHeadless(kW, kH, error);
            ASSERT_TRUE(r) << error;
            // The first frame stretches the copy where it shows (a size seen once may be a
            // tween's); the same calls a second time are drawn into the group's picture.
            PixelImage ours = DrawnFromRecording(*r, draw);
            if (way == Way::InAGroupsPicture) {
                r->Invalidate();
                ours = DrawnFromRecording(*r, draw);
                EXPECT_EQ(r->GroupsFromPicture(), 1) << c.what;
            }
            const PixelImage renderers = r->RenderOffscreen(kW, kH, [&] { draw(*r); });
            const ImageDiff d = CompareImages(ours, renderers, 0);
            ASSERT_TRUE(d.sameSize) << c.what;
            EXPECT_EQ(d.differingPixels, 0) << c.what << ", " << how;
            // Made for it: a band of rows of what shows, never a picture of the stretched size.
            EXPECT_GT(r->StretchBandBytes(), 0u) << c.what << ", " << how;
            EXPECT_LE(r->StretchBandBytes(), std::min(Renderer::kStretchBandBytes, std::size_t{kW} * kH * 4)) << c.what;
            // Drawn again (kept scaled now, unless its pixels came later): still the same.
            r->Invalidate();
            const ImageDiff again = CompareImages(DrawnFromRecording(*r, draw), renderers, 0);
            EXPECT_EQ(again.differingPixels, 0) << c.what << ", " << how << ", drawn again";
            if (way == Way::FirstFrame) {
                // Kept beside the background's (a frame of pixels, unless the copy hides it):
                // what shows of it, at most a frame, never its stretched size (the zoom's is
                // 650 x 950 pixels).
                const std::size_t frame = std::size_t{kW} * kH * 4;
                const std::size_t background = r->HiddenCalls() > 0 ? 0 : frame;
                EXPECT_GT(r->ScaledPictureBytes(), background) << c.what;
                EXPECT_LE(r->ScaledPictureBytes(), background + frame) << c.what;
            }
        }
    }
}
