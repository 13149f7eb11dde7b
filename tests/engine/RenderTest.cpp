// Headless drawing: canvas mapping, sprites, 9-slice, fills, tint, clipping, texture lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"

#include "engine/render/CanvasMapping.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// One screen size in pixels, with the scale and viewport expected from it. The viewport is in
// pixels with y running down from the top, so its yMax() is the bottom edge.
struct MappingCase {
    const char* name;
    int w, h;
    float scale;
    Rect viewport;
};

class CanvasMappingTable : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTable, FitsCentresAndLetterboxes) {
    const auto& c = GetParam();
    CanvasMapping m(c.w, c.h);
    EXPECT_FLOAT_EQ(m.Scale(), c.scale);
    EXPECT_NEAR(m.Viewport().x, c.viewport.x, 1e-3);
    EXPECT_NEAR(m.Viewport().y, c.viewport.y, 1e-3);
    EXPECT_NEAR(m.Viewport().w, c.viewport.w, 1e-3);
    EXPECT_NEAR(m.Viewport().h, c.viewport.h, 1e-3);
    // Canvas bottom-left lands at the bottom-left of the viewport (y flipped), and back.
    Vec2 bl = m.ToPixels(Vec2{0, 0});
    EXPECT_NEAR(bl.x, c.viewport.x, 1e-3);
    // For TallPhone the viewport starts at row 210 and is 1920 high, so canvas (0, 0) must land on
    // pixel y 2130, not 0 or 2340.
    EXPECT_NEAR(bl.y, c.viewport.yMax(), 1e-3);
    Vec2 back = m.ToCanvas(m.ToPixels(Vec2{300, 1500}));
    EXPECT_NEAR(back.x, 300, 1e-2);
    EXPECT_NEAR(back.y, 1500, 1e-2);
}

// The scale is the smaller of w / 1080 and h / 1920, and the spare room is split evenly. Tablet:
// 1536 / 1080 is 1.42 but 2048 / 1920 is 1.067, so the canvas is 1152 px wide with 192 px left on
// each side. The last argument turns each name into a test suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasMappingTable,
    ::testing::Values(MappingCase{"Reference", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                      MappingCase{"HalfWindow", 540, 960, 0.5f, {0, 0, 540, 960}},
                      MappingCase{"TallPhone", 1080, 2340, 1.0f, {0, 210, 1080, 1920}},
                      MappingCase{"Tablet", 1536, 2048, 2048.0f / 1920, {(1536 - 1152) / 2.0f, 0, 1152, 2048}},
                      MappingCase{"Landscape", 1920, 1080, 0.5625f, {(1920 - 607.5f) / 2, 0, 607.5f, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// ToCanvas must not clamp, or a point in a bar would look like one on the canvas edge. The
// viewport covers rows 210 to 2130, so pixel y 100 gives canvas y 2030 and pixel y 2300 gives
// -170.
TEST(CanvasMapping, PointsInTheBarsFallOutsideTheCanvas) {
    CanvasMapping m(1080, 2340);
    Vec2 top = m.ToCanvas(Vec2{540, 100});  // in the top bar
    EXPECT_GT(top.y, kCanvasHeight);
    Vec2 bottom = m.ToCanvas(Vec2{540, 2300});
    EXPECT_LT(bottom.y, 0);
}

// A picture of w x h in one colour.
PixelImage Solid(int w, int h, std::uint32_t rgba) { return PixelImage(w, h, rgba); }

// Packs a pixel as 0xRRGGBBAA whatever the machine's byte order, so expected colours read like the
// ones given to Solid. The casts come before the shifts because a byte shifted left by 24 as a
// signed int could overflow. Row 0 is the top of the picture.
std::uint32_t PixelAt(const PixelImage& img, int x, int y) {
    const auto* p = img.At(x, y);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A 108 x 192 target: one pixel is 10 x 10 canvas units.
class HeadlessRender : public ::testing::Test {
protected:
    // Leaves a frame already open and cleared to black, so a test can draw at once and untouched
    // pixels read 0x000000FF. A failed ASSERT here keeps the test body from running with a null
    // renderer.
    void SetUp() override {
        std::string error;
        renderer = Renderer::CreateHeadless(108, 192, error);
        ASSERT_TRUE(renderer) << error;
        renderer->BeginFrame(Color::Black());
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(HeadlessRender, SpriteLandsWhereTheCanvasRectSaysWithYUp) {
    auto tex = Texture::FromPixels(Solid(4, 4, 0xFF0000FF), "red");
    Sprite sprite(tex, {0, 0, 4, 4});
    // Canvas rect at the bottom-left corner, 100 x 200 units = 10 x 20 pixels.
    renderer->DrawSprite(sprite, {0, 0, 100, 200}, Color::White());
    PixelImage frame = renderer->Capture();
    ASSERT_EQ(frame.width, 108);
    ASSERT_EQ(frame.height, 192);
    // 200 units are 20 pixels, so the red rows are 172 to 191: row 173 is just inside the top edge
    // and row 170 just above it.
    EXPECT_EQ(PixelAt(frame, 5, 191), 0xFF0000FFu);  // bottom rows are red
    EXPECT_EQ(PixelAt(frame, 5, 173), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(frame, 5, 170), 0x000000FFu);   // above the rect
    EXPECT_EQ(PixelAt(frame, 12, 185), 0x000000FFu);  // right of it
    EXPECT_EQ(PixelAt(frame, 5, 2), 0x000000FFu);     // top stays black
}

// White times the tint gives pure green, and half alpha over black gives 255 * 0.5 = 127.5. The
// tolerance of 2 allows for either rounding.
TEST_F(HeadlessRender, TintAndAlphaMultiplyThePicture) {
    auto tex = Texture::FromPixels(Solid(2, 2, 0xFFFFFFFF), "white");
    Sprite sprite(tex, {0, 0, 2, 2});
    renderer->DrawSprite(sprite, {0, 0, 1080, 1920}, Color{0, 1, 0, 0.5f});
    PixelImage frame = renderer->Capture();
    const auto* p = frame.At(50, 100);
    EXPECT_EQ(p[0], 0);
    EXPECT_NEAR(p[1], 128, 2);  // half green over black
    EXPECT_EQ(p[2], 0);
}

TEST(SlicedSprite, CornersKeepTheirSizeAndShrinkWhenTheRectIsTooSmall) {
    std::string error;
    auto renderer = Renderer::CreateHeadless(1080, 1920, error);  // one pixel per canvas unit
    ASSERT_TRUE(renderer) << error;
    // 30x30 picture: a 10 px red frame round a blue middle.
    PixelImage img = Solid(30, 30, 0xFF0000FF);
    // Paints columns and rows 10 to 19, leaving 10 px of red on each side to match the border
    // given to the sprite. The copy takes an explicit length because the literal holds zero bytes.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) std::memcpy(img.At(x, y), "\x00\x00\xFF\xFF", 4);
    auto tex = Texture::FromPixels(img, "frame");
    Sprite sprite(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, SpriteBorder{10, 10, 10, 10});
    renderer->BeginFrame();
    renderer->DrawSliced(sprite, {0, 0, 200, 100}, Color::White());
    // The left and right borders want 20 units and the rect has 10, as do the top and bottom ones,
    // so the borders have to shrink to fit.
    renderer->DrawSliced(sprite, {500, 0, 10, 10}, Color::White());  // smaller than both borders
    PixelImage f = renderer->Capture();
    int top = 1920 - 100;                               // pixel row of the first rect's top
    EXPECT_EQ(PixelAt(f, 5, top + 5), 0xFF0000FFu);     // corner
    EXPECT_EQ(PixelAt(f, 100, top + 5), 0xFF0000FFu);   // top edge keeps 10 px
    // Row top + 12 is past the 10 px border. Had the frame been stretched with the picture, 30 px
    // to 100 px, the border would be about 33 px high and this pixel still red.
    EXPECT_EQ(PixelAt(f, 100, top + 12), 0x0000FFFFu);  // stretched middle right after it
    EXPECT_EQ(PixelAt(f, 185, top + 50), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(f, 195, top + 50), 0xFF0000FFu);  // right edge keeps 10 px
    EXPECT_EQ(PixelAt(f, 100, 1920 - 5), 0xFF0000FFu);  // bottom edge
    // The tiny one is all border (no middle), and stays inside its 10 x 10 rect.
    EXPECT_EQ(PixelAt(f, 505, 1915), 0xFF0000FFu);
    // The tiny rect ends at x 510. Borders kept at full size would run on to 520 and colour this
    // pixel.
    EXPECT_EQ(PixelAt(f, 512, 1915), 0x000000FFu);
}

// The amount is passed on as it stands and may lie above 1. The coverage is what should be seen
// after clamping, so 3.0 expects 1.0.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    float coverage;  // expected share of the rect that is drawn
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from HeadlessRender.
class FillTable : public HeadlessRender, public ::testing::WithParamInterface<FillCase> {};

// With no sprite the fill is plain colour. The 1000 x 1000 rect at the canvas origin covers
// columns 0 to 99 and rows 92 to 191, which are the 10000 pixels counted here.
TEST_P(FillTable, DrawsTheFilledShare) {
    const auto& c = GetParam();
    renderer->DrawFilled(nullptr, {0, 0, 1000, 1000}, Color::White(), c.method, c.amount);
    PixelImage frame = renderer->Capture();
    int lit = 0;
    for (int y = 92; y < 192; ++y)
        for (int x = 0; x < 100; ++x) lit += frame.At(x, y)[0] > 128;
    // 0.03 is 300 pixels of slack, for the slanted edges of the radial fills.
    EXPECT_NEAR(lit / 10000.0, c.coverage, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Methods, FillTable,
                         ::testing::Values(FillCase{"HorizontalQuarter", FillMethod::Horizontal, 0.25f, 0.25f},
                                           FillCase{"VerticalHalf", FillMethod::Vertical, 0.5f, 0.5f},
                                           FillCase{"RadialEighth", FillMethod::Radial360, 0.125f, 0.125f},
                                           FillCase{"RadialThreeQuarters", FillMethod::Radial360, 0.75f, 0.75f},
                                           FillCase{"RadialFull", FillMethod::Radial360, 1.0f, 1.0f},
                                           FillCase{"Empty", FillMethod::Horizontal, 0.0f, 0.0f},
                                           FillCase{"OverfullIsClamped", FillMethod::Vertical, 3.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The probes sit well away from the edges. A vertical fill of 0.3 lights rows 162 to 191, and the
// radial centre is at pixel (50, 142), so (75, 117) lies up and to the right of it.
TEST_F(HeadlessRender, VerticalFillGrowsFromTheBottomAndRadialFromTwelveClockwise) {
    renderer->DrawFilled(nullptr, {0, 0, 1000, 1000}, Color::White(), FillMethod::Vertical, 0.3f);
    PixelImage v = renderer->Capture();
    EXPECT_GT(v.At(50, 188)[0], 128);  // bottom lit
    EXPECT_EQ(v.At(50, 100)[0], 0);    // top dark

    // A new frame is needed to clear the vertical fill. Row 167 was lit by it, so the bottom-right
    // probe below would otherwise fail.
    renderer->BeginFrame();
    renderer->DrawFilled(nullptr, {0, 0, 1000, 1000}, Color::White(), FillMethod::Radial360, 0.25f);
    PixelImage r = renderer->Capture();
    EXPECT_GT(r.At(75, 117)[0], 128);  // top-right quadrant lit
    EXPECT_EQ(r.At(25, 117)[0], 0);    // top-left dark
    EXPECT_EQ(r.At(75, 167)[0], 0);    // bottom-right dark
}

TEST_F(HeadlessRender, NestedClipsIntersectAndPopRestores) {
    renderer->PushClip({0, 0, 500, 500});
    renderer->PushClip({250, 250, 1000, 1000});  // overlap: 250..500
    renderer->DrawRect({0, 0, 1080, 1920}, Color::White());
    renderer->PopClip();
    // This square lies wholly outside the inner clip, so it shows up only if the pop brought the
    // outer clip back.
    renderer->DrawRect({0, 0, 100, 100}, Color{1, 0, 0, 1});  // inside outer clip only
    renderer->PopClip();
    renderer->DrawRect({1000, 1800, 80, 120}, Color{0, 0, 1, 1});  // unclipped
    PixelImage f = renderer->Capture();
    EXPECT_EQ(PixelAt(f, 37, 192 - 37), 0xFFFFFFFFu);  // inside both
    EXPECT_EQ(PixelAt(f, 10, 192 - 40), 0x000000FFu);  // only in the outer clip
    // Canvas x 600 is within the second rect as it was pushed but past the outer clip's edge at
    // 500. It would be lit if a nested clip replaced the outer one instead of being cut by it.
    EXPECT_EQ(PixelAt(f, 60, 192 - 37), 0x000000FFu);  // outside both
    EXPECT_EQ(PixelAt(f, 5, 190), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(f, 105, 5), 0x0000FFFFu);
}

// An empty overlap must stay an empty clip and not be taken for having no clip at all.
TEST_F(HeadlessRender, DisjointClipsDrawNothing) {
    renderer->PushClip({0, 0, 100, 100});
    renderer->PushClip({500, 500, 100, 100});
    renderer->DrawRect({0, 0, 1080, 1920}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    PixelImage f = renderer->Capture();
    // ASSERT stops at the first lit pixel, where EXPECT could report all 20736 of them.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) ASSERT_EQ(f.At(x, y)[0], 0) << x << "," << y;
}

// The two translucent shapes overlap, so blending, draw order and the radial edge all count. The
// lambda begins its own frame, so the one opened by SetUp has no effect on the first picture.
TEST_F(HeadlessRender, SameFramesEveryRun) {
    auto draw = [](Renderer& r) {
        r.BeginFrame(ColorRgba8(20, 30, 40));
        r.DrawFilled(nullptr, {100, 100, 700, 900}, Color{1, 0.5f, 0.2f, 0.7f}, FillMethod::Radial360, 0.6f);
        r.DrawRect({300, 300, 500, 800}, Color{0.2f, 0.4f, 1, 0.5f});
        return r.Capture();
    };
    PixelImage a = draw(*renderer);
    std::string error;
    auto other = Renderer::CreateHeadless(108, 192, error);
    ASSERT_TRUE(other);
    PixelImage b = draw(*other);
    // Tolerance 0: two separate renderers must agree on every pixel exactly.
    EXPECT_EQ(CompareImages(a, b, 0).differingPixels, 0);
}

// Counts are compared with the number at the start, since textures held elsewhere may be alive.
// Sprites share ownership of the texture, so b adds no second one and keeps it alive after a is
// gone.
TEST(TextureLifetime, MemoryGoesWithTheLastSpriteAndFilesShareOneTexture) {
    int before = Texture::LiveCount();
    std::string png = EncodePng(Solid(3, 3, 0x11223344));
    auto a = Sprite::FromPngBytes(png, "a");
    ASSERT_TRUE(a);
    auto b = std::make_shared<Sprite>(a->GetTexture(), Rect{0, 0, 1, 1});
    EXPECT_EQ(Texture::LiveCount(), before + 1);
    a.reset();
    EXPECT_EQ(Texture::LiveCount(), before + 1);  // b still uses it
    b.reset();
    EXPECT_EQ(Texture::LiveCount(), before);
}

// The texture is made before any renderer exists and outlives the first one, so whatever it keeps
// for drawing must not be tied to a single renderer.
TEST(TextureLifetime, UploadedTextureSurvivesItsRenderer) {
    auto tex = Texture::FromPixels(Solid(2, 2, 0xFFFFFFFF), "w");
    std::string error;
    {
        auto r = Renderer::CreateHeadless(10, 10, error);
        ASSERT_TRUE(r);
        r->BeginFrame();
        r->DrawTexture(*tex, {0, 0, 2, 2}, {0, 0, 100, 100}, Color::White());
    }
    // Drawing again on a new renderer re-uploads rather than using a freed handle.
    auto r2 = Renderer::CreateHeadless(10, 10, error);
    r2->BeginFrame();
    r2->DrawTexture(*tex, {0, 0, 2, 2}, {0, 0, 1080, 1920}, Color::White());
    // On a 10 x 10 target the canvas is only about 5.6 px wide, centred between x 2.2 and 7.8, so
    // the probe has to be near the middle.
    EXPECT_EQ(r2->Capture().At(5, 5)[0], 255);
}

// The capture is set up before the loads so that it sees their messages. Each failure must return
// null and log at least one error line.
TEST(TextureLifetime, BadPictureBytesGiveNoSpriteAndAnError) {
    LogCapture log;
    EXPECT_EQ(Sprite::FromPngBytes("not a png", "junk"), nullptr);
    EXPECT_EQ(Sprite::FromPngBytes("", "empty"), nullptr);
    EXPECT_EQ(Sprite::FromFile("/nonexistent/x.png"), nullptr);
    EXPECT_GE(log.Count(std::string(kErrorPrefix)), 3);
}

// The rect would run from 4 to 14 in an 8 px texture. The origin stays at 4 and the size is cut to
// 8 - 4 = 4.
TEST(SpriteRect, IsClampedToItsTexture) {
    auto tex = Texture::FromPixels(Solid(8, 8, 0), "t");
    Sprite s(tex, {4, 4, 10, 10});
    EXPECT_EQ(s.SourceRect(), (Rect{4, 4, 4, 4}));
}

}  // namespace

namespace {

TEST_F(HeadlessRender, OpaqueTextureStillBlendsWhenFadedOnEveryPath) {
    auto tex = Texture::FromPixels(Solid(30, 30, 0xFFFFFFFF), "opaque");
    // A precondition for the rest: blending an opaque texture is the case under test. The next
    // line checks the other answer, for a picture with alpha 0x80.
    ASSERT_TRUE(tex->Opaque());
    EXPECT_FALSE(Texture::FromPixels(Solid(2, 2, 0xFFFFFF80), "clear")->Opaque());
    Sprite plain(tex, {0, 0, 30, 30});
    Sprite sliced(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, SpriteBorder{5, 5, 5, 5});
    const Color half{1, 1, 1, 0.5f};
    // Drawn once at full alpha first, so a stale "no blending" would show as full white.
    renderer->DrawSprite(plain, {0, 0, 100, 100}, Color::White());
    // Clears the white square drawn above, which covers part of the same area and would spoil the
    // first probe.
    renderer->BeginFrame(Color::Black());
    renderer->DrawSprite(plain, {0, 0, 300, 300}, half);
    renderer->DrawSliced(sliced, {400, 0, 300, 300}, half);
    // Placed by centre and size, not by a corner. Canvas (900, 150) is pixel (90, 177), which
    // stays covered at any angle, so the probe doesn't depend on the turn.
    renderer->DrawSpriteRotated(plain, {900, 150}, {200, 200}, 30, half);
    renderer->DrawRect({0, 1000, 300, 300}, half);
    PixelImage f = renderer->Capture();
    EXPECT_NEAR(f.At(15, 190)[0], 128, 2);  // simple
    EXPECT_NEAR(f.At(55, 185)[0], 128, 2);  // sliced middle
    EXPECT_NEAR(f.At(90, 177)[0], 128, 2);  // turned
    EXPECT_NEAR(f.At(15, 85)[0], 128, 2);   // plain colour
}

}  // namespace
