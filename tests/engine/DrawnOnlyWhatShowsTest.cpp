// A recorded frame draws only what can show, as cheaply as it can, with the same pixels: calls
// wholly under an opaque call after them are left out, a one-colour swatch is a filled
// rectangle, a picture drawn at one fixed size is scaled once and kept (software renderer),
// and a picture whose pixels were replaced (a video's frame) makes the frame count as changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include "DrawnFromRecording.h"

using namespace engine;

namespace {

constexpr int kW = 270, kH = 480;  // a quarter of the 1080 x 1920 canvas

std::unique_ptr<Renderer> Headless() {
    std::string error;
    auto r = Renderer::CreateHeadless(kW, kH, error);
    EXPECT_TRUE(r) << error;
    return r;
}

// A picture with some variety in it (a gradient with a translucent band), or opaque all over.
std::shared_ptr<Texture> Picture(int w, int h, bool opaque) {
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = static_cast<std::uint8_t>((x + y) % 256);
            p[3] = opaque || y < h / 2 ? 255 : 120;
        }
    return Texture::FromPixels(img, opaque ? "opaque" : "translucent");
}

using Drawing = std::function<void(Renderer&)>;

// The frame drawn from a recording (as the game draws), and the same calls drawn one by one.
PixelImage Recorded(Renderer& r, const Drawing& draw) { return DrawnFromRecording(r, draw); }
PixelImage Direct(Renderer& r, const Drawing& draw) {
    r.BeginFrame(Color::Black());
    draw(r);
    r.EndFrame();
    return r.Capture();
}

long Differing(const PixelImage& a, const PixelImage& b, int tolerance = 0) {
    const ImageDiff d = CompareImages(a, b, tolerance);
    return d.sameSize ? d.differingPixels : -1;
}

}  // namespace

TEST(DrawnOnlyWhatShows, CallsWhollyUnderAnOpaqueCallAfterThemAreLeftOutWithTheSamePixels) {
    auto under = std::make_shared<Sprite>(Picture(64, 64, false), Rect{0, 0, 64, 64});
    auto cover = std::make_shared<Sprite>(Picture(32, 32, true), Rect{0, 0, 32, 32});
    auto see = std::make_shared<Sprite>(Picture(32, 32, false), Rect{0, 0, 32, 32});
    const Rect page{100, 200, 800, 1200};
    struct Case {
        const char* what;
        Drawing draw;
        int hidden;
    };
    const std::vector<Case> cases = {
        {"a picture and a fill under an opaque page",
         [&](Renderer& r) {
             r.DrawSprite(*under, {200, 400, 300, 300}, Color::White());
             r.DrawRect({300, 900, 200, 200}, Color{1, 0, 0, 0.5f});
             r.DrawSprite(*cover, page, Color::White());
         },
         2},
        {"a picture reaching out of the page",
         [&](Renderer& r) {
             r.DrawSprite(*under, {50, 400, 300, 300}, Color::White());
             r.DrawSprite(*cover, page, Color::White());
         },
         0},
        {"a picture and a fill on the page's edges, on whole pixels",
         [&](Renderer& r) {
             r.DrawSprite(*under, {100, 200, 400, 400}, Color::White());
             r.DrawRect({500, 1000, 400, 400}, Color{1, 0, 0, 0.5f});
             r.DrawSprite(*cover, page, Color::White());
         },
         2},
        {"a picture off the page's edge by a part of a pixel",
         [&](Renderer& r) {
             r.DrawSprite(*under, {98, 200, 400, 400}, Color::White());
             r.DrawSprite(*cover, page, Color::White());
         },
         0},
        {"under a translucent page, or an opaque one faded",
         [&](Renderer& r) {
             r.DrawSprite(*under, {200, 400, 300, 300}, Color::White());
             r.DrawSprite(*see, page, Color::White());
             r.DrawSprite(*cover, page, Color{1, 1, 1, 0.9f});
         },
         0},
        {"under a page clipped to less than the picture",
         [&](Renderer& r) {
             r.DrawSprite(*under, {200, 400, 300, 300}, Color::White());
             r.PushClip({100, 200, 800, 300});
             r.DrawSprite(*cover, page, Color::White());
             r.PopClip();
         },
         0},
        {"clipped inside what an opaque fill covers, the clip set again after",
         [&](Renderer& r) {
             r.PushClip({200, 400, 300, 300});
             r.DrawSprite(*under, {0, 0, 1080, 1920}, Color::White());
             r.PopClip();
             r.DrawRect(page, Color{0.2f, 0.4f, 0.6f, 1});
             r.PushClip({150, 250, 200, 200});
             r.DrawSprite(*see, {0, 0, 1080, 1920}, Color::White());
             r.PopClip();
         },
         1},
        {"a turned picture under the page, and one after it on top",
         [&](Renderer& r) {
             r.DrawSpriteRotated(*under, {500, 800}, {200, 200}, 30, Color::White());
             r.DrawSprite(*cover, page, Color::White());
             r.DrawSpriteRotated(*see, {500, 800}, {200, 200}, 30, Color::White());
         },
         1},
    };
    for (const Case& c : cases) {
        auto r = Headless();
        const PixelImage recorded = Recorded(*r, c.draw);
        EXPECT_EQ(r->HiddenCalls(), c.hidden) << c.what;
        EXPECT_EQ(Differing(recorded, Direct(*r, c.draw)), 0) << c.what;
    }
}

TEST(DrawnOnlyWhatShows, AOneColourSwatchIsAFilledRectangleWithTheSamePixels) {
    // The game's dimmer: an 8 x 8 translucent swatch stretched over the screen, tinted. The
    // same colour in a picture too large to count as a swatch is drawn as a stretched copy.
    auto swatch = Texture::FromPixels(PixelImage(8, 8, 0x1A0F1599), "dimmer");
    auto large = Texture::FromPixels(PixelImage(80, 80, 0x1A0F1599), "large");
    ASSERT_TRUE(swatch->UniformColor());
    ASSERT_FALSE(large->UniformColor());
    auto back = std::make_shared<Sprite>(Picture(64, 64, true), Rect{0, 0, 64, 64});
    for (const Color tint : {Color::White(), Color{1, 1, 1, 0.5f}, Color{0.8f, 0.6f, 1, 0.75f}}) {
        auto draw = [&](const std::shared_ptr<Texture>& dimmer) {
            return [&, dimmer](Renderer& r) {
                r.DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
                r.DrawSprite(Sprite(dimmer, Rect{0, 0, static_cast<float>(dimmer->Width()),
                                                 static_cast<float>(dimmer->Height())}),
                             {0, 0, 1080, 1920}, tint);
            };
        };
        auto r = Headless();
        const PixelImage asFill = Direct(*r, draw(swatch));
        const PixelImage asCopy = Direct(*r, draw(large));
        EXPECT_EQ(Differing(asFill, asCopy), 0) << "tint alpha " << tint.a;
    }
}

TEST(DrawnOnlyWhatShows, APictureDrawnAtOneSizeIsScaledOnceAndKeptWhileDrawn) {
    auto picture = std::make_shared<Sprite>(Picture(200, 150, false), Rect{0, 0, 200, 150});
    auto other = std::make_shared<Sprite>(Picture(50, 50, true), Rect{0, 0, 50, 50});
    Rect at{120, 300, 700, 500};
    auto draw = [&](Renderer& r) {
        r.DrawSprite(*other, {0, 0, 1080, 1920}, Color::White());
        r.DrawSprite(*picture, at, Color{1, 1, 1, 0.8f});
    };
    auto r = Headless();
    const PixelImage first = Recorded(*r, draw);
    EXPECT_EQ(r->ScaledPictures(), 2) << "seen once: nothing scaled yet";
    r->Invalidate();
    const PixelImage second = Recorded(*r, draw);  // from the kept pictures
    EXPECT_EQ(Differing(first, second), 0);
    EXPECT_EQ(Differing(second, Direct(*r, draw)), 0);
    // Moved, not resized: the same kept picture; drawn at another size from then on: the old goes.
    at.x += 37;
    EXPECT_EQ(Differing(Recorded(*r, draw), Direct(*r, draw)), 0);
    EXPECT_EQ(r->ScaledPictures(), 2);
    at.w = 650;
    Recorded(*r, draw);
    Recorded(*r, draw);
    EXPECT_EQ(r->ScaledPictures(), 2);
    EXPECT_EQ(Differing(Recorded(*r, draw), Direct(*r, draw)), 0);
    // A playing video's picture (its pixels replaced frame after frame) is never kept at
    // another size.
    auto video = Picture(64, 36, true);
    video->SetFramePace(12);
    Sprite frame(video, Rect{0, 0, 64, 36});
    auto drawVideo = [&](Renderer& rr) { rr.DrawSprite(frame, {0, 0, 1080, 608}, Color::White()); };
    std::vector<std::uint8_t> pixels(64 * 36 * 4, 200);
    ASSERT_TRUE(video->ReplacePixels(pixels.data(), pixels.size()));
    Recorded(*r, drawVideo);
    Recorded(*r, drawVideo);
    EXPECT_EQ(r->ScaledPictures(), 0);  // nothing kept for it, and the others no longer drawn went
    // One whose pixels came after it was made (decoded on a worker) is kept as any other, and
    // the copy of pixels it had before is not drawn once new ones came.
    auto decoded = Picture(64, 36, false);
    Sprite piece(decoded, Rect{0, 0, 64, 36});
    auto drawPiece = [&](Renderer& rr) { rr.DrawSprite(piece, {100, 300, 700, 400}, Color{1, 1, 1, 0.8f}); };
    for (const std::uint8_t value : {30, 220}) {
        std::vector<std::uint8_t> arrived(64 * 36 * 4, value);
        ASSERT_TRUE(decoded->ReplacePixels(arrived.data(), arrived.size()));
        Recorded(*r, drawPiece);
        const PixelImage kept = Recorded(*r, drawPiece);
        EXPECT_EQ(r->ScaledPictures(), 1) << int(value);
        EXPECT_EQ(Differing(kept, Direct(*Headless(), drawPiece)), 0) << int(value);
    }
}

TEST(DrawnOnlyWhatShows, APictureWhosePixelsWereReplacedMakesTheFrameChanged) {
    auto video = Picture(64, 36, true);
    Sprite frame(video, Rect{0, 0, 64, 36});
    auto r = Headless();
    auto record = [&] {
        r->BeginRecording(Color::Black());
        r->DrawSprite(frame, {0, 0, 1080, 608}, Color::White());
        return r->EndRecording();
    };
    ASSERT_TRUE(record());
    r->DrawRecording();
    EXPECT_FALSE(record()) << "the same picture, unchanged";
    std::vector<std::uint8_t> pixels(64 * 36 * 4, 90);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    ASSERT_TRUE(video->ReplacePixels(pixels.data(), pixels.size()));
    EXPECT_TRUE(record()) << "the picture's pixels changed";
    r->DrawRecording();
    EXPECT_EQ(r->Capture().At(10, kH - 10)[0], 90);  // the bottom of the target (canvas y up)
}

TEST(DrawnOnlyWhatShows, TintedAndFadedCopiesHaveTheSoftwareRenderersPixels) {
    // Headless, a tinted or faded copy is blended into the frame by our own loop; drawn into an
    // off-screen target, the same calls go through the software renderer's own blits.
    auto opaque = std::make_shared<Sprite>(Picture(90, 120, true), Rect{0, 0, 90, 120});
    auto translucent = std::make_shared<Sprite>(Picture(90, 120, false), Rect{0, 0, 90, 120});
    auto back = std::make_shared<Sprite>(Picture(64, 64, true), Rect{0, 0, 64, 64});
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> sprite;
        Color tint;
    };
    const std::vector<Case> cases = {
        {"an opaque picture tinted", opaque, Color{0.9f, 0.75f, 0.6f, 1}},
        {"an opaque picture faded", opaque, Color{1, 1, 1, 0.55f}},
        {"an opaque picture tinted and faded", opaque, Color{0.5f, 0.8f, 1, 0.7f}},
        {"a translucent picture tinted", translucent, Color{0.9f, 0.75f, 0.6f, 1}},
        {"a translucent picture faded", translucent, Color{1, 1, 1, 0.4f}},
    };
    for (const Case& c : cases) {
        // Drawn at its own size (4 canvas units a pixel) and stretched.
        for (const Rect at : {Rect{100, 200, 360, 480}, Rect{40, 600, 900, 700}}) {
            auto draw = [&](Renderer& r) {
                r.DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
                r.DrawSprite(*c.sprite, at, c.tint);
            };
            auto r = Headless();
            Recorded(*r, draw);
            const PixelImage ours = Recorded(*r, draw);  // the stretched copy kept by then
            const PixelImage renderers = r->RenderOffscreen(kW, kH, [&] { draw(*r); });
            EXPECT_EQ(Differing(ours, renderers), 0) << c.what << " at width " << at.w;
        }
    }
}

TEST(DrawnOnlyWhatShows, WhatLiesUnderAnUnchangedDimmerIsCopiedFromItsKeptPicture) {
    auto back = std::make_shared<Sprite>(Picture(64, 64, true), Rect{0, 0, 64, 64});
    auto card = std::make_shared<Sprite>(Picture(80, 80, false), Rect{0, 0, 80, 80});
    auto popup = std::make_shared<Sprite>(Picture(60, 60, false), Rect{0, 0, 60, 60});
    const Color dim{0.1f, 0.05f, 0.1f, 0.6f};
    float cardX = 100, popupY = 500;
    bool clipDimmer = false;
    auto draw = [&](Renderer& r) {
        r.DrawSprite(*back, {0, 0, 1080, 1920}, Color::White());
        for (int i = 0; i < 8; ++i)
            r.DrawSprite(*card, {cardX + 100.0f * i, 300.0f + 150.0f * i, 240, 240}, Color::White());
        if (clipDimmer) r.PushClip({0, 0, 1080, 1500});
        r.DrawRect({0, 0, 1080, 1920}, dim);
        if (clipDimmer) r.PopClip();
        r.DrawSprite(*popup, {140, popupY, 800, 900}, Color{1, 1, 1, 0.9f});
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool fromPicture;
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, false},
        {"the same under the dimmer a second time: kept now", [] {}, false},
        {"the popup moves over the same screen", [&] { popupY += 40; }, true},
        {"again", [&] { popupY += 40; }, true},
        {"a card under the dimmer moves", [&] { cardX += 10; }, false},
        {"the moved card kept", [] {}, false},
        {"and drawn from the new picture", [&] { popupY -= 80; }, true},
        {"a dimmer under a clip is drawn call by call", [&] { clipDimmer = true; }, false},
        {"still clipped", [] {}, false},
    };
    auto r = Headless();
    for (const Step& s : steps) {
        s.change();
        r->Invalidate();
        const PixelImage recorded = Recorded(*r, draw);
        EXPECT_EQ(r->DrewFromBackdrop(), s.fromPicture) << s.what;
        EXPECT_EQ(Differing(recorded, Direct(*r, draw)), 0) << s.what;
    }
}

TEST(DrawnOnlyWhatShows, AVideoFrameOpaqueAllOverHidesWhatLiesUnderIt) {
    auto under = std::make_shared<Sprite>(Picture(64, 64, false), Rect{0, 0, 64, 64});
    for (const bool seeThrough : {false, true}) {
        auto video = Picture(64, 36, true);
        Sprite frame(video, Rect{0, 0, 64, 36});
        std::vector<std::uint8_t> pixels(64 * 36 * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = static_cast<std::uint8_t>(i / 4 % 256);
        if (seeThrough) pixels[4 * 100 + 3] = 200;  // one pixel of the frame lets the screen through
        ASSERT_TRUE(video->ReplacePixels(pixels.data(), pixels.size()));
        EXPECT_EQ(video->Opaque(), !seeThrough);
        auto draw = [&](Renderer& r) {
            r.DrawSprite(*under, {200, 100, 300, 300}, Color::White());
            r.DrawSprite(frame, {0, 0, 1080, 608}, Color::White());
        };
        auto r = Headless();
        const PixelImage recorded = Recorded(*r, draw);
        EXPECT_EQ(r->HiddenCalls(), seeThrough ? 0 : 1) << seeThrough;
        EXPECT_EQ(Differing(recorded, Direct(*r, draw)), 0) << seeThrough;
    }
}

namespace {
// Drawn as the game's display draws: the recorded frame only when it changed.
void Shown(Renderer& r, const Drawing& draw) {
    r.BeginRecording(Color::Black());
    draw(r);
    if (!r.EndRecording()) return;
    r.DrawRecording();
    r.EndFrame();
}
}  // namespace

TEST(DrawnOnlyWhatShows, APictureOffTheScreenForAWhileGivesUpItsRenderersCopyAndDrawsTheSameAgain) {
    struct Case {
        const char* what;
        Rect at;
        Color tint;
        bool pixelsCameLater = false;  // put in after it was made (decoded on a worker)
        double framePace = 0;          // a video playing into it
    };
    const Case cases[] = {
        {"at its own size", {40, 80, 320, 240}, Color::White()},
        {"scaled", {100, 300, 700, 500}, Color::White()},
        {"tinted and faded", {40, 80, 320, 240}, Color{0.8f, 0.6f, 1, 0.75f}},
        {"pixels that came later", {100, 300, 700, 500}, Color::White(), true},
        {"a playing video's frame", {40, 80, 320, 240}, Color::White(), true, 12},
    };
    auto backTexture = Picture(32, 32, true);
    Sprite back(backTexture, Rect{0, 0, 32, 32});
    for (const Case& c : cases) {
        auto texture = Picture(80, 60, false);
        if (c.pixelsCameLater) {
            std::vector<std::uint8_t> pixels(80 * 60 * 4);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
            ASSERT_TRUE(texture->ReplacePixels(pixels.data(), pixels.size()));
            texture->SetFramePace(c.framePace);
        }
        const bool video = c.framePace > 0;  // its frames keep coming: its copy stays
        Sprite picture(texture, Rect{0, 0, 80, 60});
        bool withPicture = true;
        auto draw = [&](Renderer& r) {
            r.DrawSprite(back, {0, 0, 1080, 1920}, Color::White());
            if (withPicture) r.DrawSprite(picture, c.at, c.tint);
        };
        auto r = Headless();
        Shown(*r, draw);
        r->Invalidate();
        Shown(*r, draw);
        const PixelImage first = r->Capture();
        ASSERT_GT(texture->GpuWidth(), 0) << c.what;
        // Taken off the screen; the frames after are the same and not drawn at all.
        withPicture = false;
        for (long i = 0; i < 2 * Renderer::kIdleCopyFrames; ++i) Shown(*r, draw);
        EXPECT_EQ(texture->GpuWidth() > 0, video) << c.what << ": its copy went unless frames come";
        EXPECT_TRUE(texture->PixelsInMemory()) << c.what;
        EXPECT_GT(backTexture->GpuWidth(), 0) << c.what << ": the picture on the screen keeps its copy";
        withPicture = true;
        Shown(*r, draw);
        r->Invalidate();
        Shown(*r, draw);
        EXPECT_EQ(Differing(r->Capture(), first), 0) << c.what;
        // Drawn in every frame, it keeps its copy.
        for (long i = 0; i < 2 * Renderer::kIdleCopyFrames; ++i) {
            r->Invalidate();
            Shown(*r, draw);
        }
        EXPECT_GT(texture->GpuWidth(), 0) << c.what;
    }
}

TEST(DrawnOnlyWhatShows, ScaledCopiesKeptTakeAtMostTwoFramesOfPixelsAndTheRestAreStretchedAsDrawn) {
    // Four translucent layers, each stretched over the whole frame (a zoomed look's layers).
    std::vector<Sprite> layers;
    for (int i = 0; i < 4; ++i) layers.emplace_back(Picture(60 + 10 * i, 100, false), Rect{0, 0, 60.0f + 10 * i, 100});
    auto draw = [&](Renderer& r) {
        for (const Sprite& layer : layers) r.DrawSprite(layer, {0, 0, 1080, 1920}, Color{1, 1, 1, 0.5f});
    };
    auto r = Headless();
    Recorded(*r, draw);
    r->Invalidate();
    const PixelImage recorded = Recorded(*r, draw);
    const std::size_t frame = static_cast<std::size_t>(kW) * kH * 4;
    EXPECT_EQ(r->ScaledPictureBytes(), Renderer::kScaledCopyFrames * frame);
    EXPECT_EQ(Differing(recorded, Direct(*r, draw)), 0);
    r->Invalidate();
    EXPECT_EQ(Differing(Recorded(*r, draw), recorded), 0);
    EXPECT_EQ(r->ScaledPictureBytes(), Renderer::kScaledCopyFrames * frame);
}

// A screen wholly under an opaque page that stays (the hub under the store) changes often
// (its own glows and tweens): that draws no frame, and what shows stays right once the page
// moves, fades, narrows or goes, including where a picture was beside it before.
TEST(DrawnOnlyWhatShows, AFrameChangedOnlyUnderAnOpaqueCallThatStaysIsNotDrawnAgain) {
    auto pictureTexture = Picture(64, 64, false);
    Sprite picture(pictureTexture, Rect{0, 0, 64, 64});
    Sprite over(Picture(32, 32, false), Rect{0, 0, 32, 32});
    struct Look {
        Rect picture{200, 400, 300, 300};
        bool pictureShown = true;
        Color tint = Color::White();
        Rect page{100, 200, 800, 1200};
        float pageAlpha = 1;
        bool pageShown = true;
        bool overShown = false;
        Rect over{300, 500, 200, 200};
    } look;
    auto draw = [&](Renderer& r) {
        r.DrawRect({0, 0, 1080, 1920}, Color{0.2f, 0.3f, 0.4f, 1});
        if (look.pictureShown) r.DrawSprite(picture, look.picture, look.tint);
        if (look.pageShown) r.DrawRect(look.page, Color{0.9f, 0.8f, 0.7f, look.pageAlpha});
        if (look.overShown) r.DrawSprite(over, look.over, Color::White());
    };
    auto replacePixels = [&] {
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
        ASSERT_TRUE(pictureTexture->ReplacePixels(pixels.data(), pixels.size()));
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"the first frame", [] {}, true},
        {"moved under the page", [&] { look.picture.x = 240; }, false},
        {"gone from under the page", [&] { look.pictureShown = false; }, false},
        {"back under the page", [&] { look.pictureShown = true; }, false},
        {"tinted under the page",
         [&] {
             look.tint = Color{0.5f, 1, 1, 1};
         },
         false},
        {"its pixels replaced under the page", replacePixels, false},
        {"the page faded", [&] { look.pageAlpha = 0.9f; }, true},
        {"moved under the faded page", [&] { look.picture.x = 220; }, true},
        {"the page opaque again", [&] { look.pageAlpha = 1; }, true},
        {"a picture over the page", [&] { look.overShown = true; }, true},
        {"moved over the page", [&] { look.over.y = 600; }, true},
        {"the page narrowed, the picture beside it",
         [&] {
             look.page = {500, 200, 400, 1200};
         },
         true},
        {"moved from beside the page to under it", [&] { look.picture.x = 600; }, true},
        {"moved under the narrowed page", [&] { look.picture.x = 580; }, false},
        {"the page gone", [&] { look.pageShown = false; }, true},
    };
    auto r = Headless();
    auto direct = Headless();
    for (const auto& step : steps) {
        step.change();
        r->BeginRecording(Color::Black());
        draw(*r);
        const bool changed = r->EndRecording();
        EXPECT_EQ(changed, step.drawn) << step.what;
        if (changed) {
            r->DrawRecording();
            r->EndFrame();
        }
        EXPECT_EQ(Differing(r->Capture(), Direct(*direct, draw)), 0) << step.what;
    }
}
