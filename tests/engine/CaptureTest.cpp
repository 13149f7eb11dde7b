// Frame capture, off-screen rendering, PNG round trips and tolerant image comparison.
#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

std::unique_ptr<Renderer> Headless(int w, int h) {
    std::string error;
    auto r = Renderer::CreateHeadless(w, h, error);
    // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(r) << error;
    return r;
}

TEST(Capture, RectangleHasItsSizeAndTheContentUnderIt) {
    auto r = Headless(540, 960);  // half scale
    r->BeginFrame(Color::Black());
    // Canvas y grows upwards from the bottom while pixel rows count down from the top, so y 1720
    // to 1920 at half scale is rows 0 to 99.
    r->DrawRect({0, 1920 - 200, 200, 200}, Color{1, 0, 0, 1});  // top-left 100 x 100 px red
    PixelImage part = r->Capture(PixelRect{50, 50, 100, 80});
    ASSERT_EQ(part.width, 100);
    ASSERT_EQ(part.height, 80);
    EXPECT_EQ(part.At(0, 0)[0], 255);    // (50,50) is red
    EXPECT_EQ(part.At(49, 49)[0], 255);  // (99,99) is red
    EXPECT_EQ(part.At(50, 10)[0], 0);    // (100,60) is past the red square
    // This is (60,100) in the frame, the first row below the red square.
    EXPECT_EQ(part.At(10, 50)[0], 0);
}

TEST(Capture, RectanglePastTheEdgeIsClampedAndOneOutsideIsEmpty) {
    auto r = Headless(100, 100);
    r->BeginFrame();
    // Columns 90 to 139 are cut at 100, leaving 10; rows -10 to 19 are cut at 0, leaving 20.
    PixelImage clamped = r->Capture(PixelRect{90, -10, 50, 30});
    EXPECT_EQ(clamped.width, 10);
    EXPECT_EQ(clamped.height, 20);
    LogCapture log;
    EXPECT_TRUE(r->Capture(PixelRect{200, 200, 10, 10}).Empty());
    EXPECT_TRUE(log.Contains(std::string(kErrorPrefix)));
}

TEST(Capture, OffscreenRenderHasTheAskedSizeAndLeavesTheFrameAlone) {
    auto r = Headless(108, 192);
    r->BeginFrame(Color::Black());
    r->DrawRect({0, 0, 1080, 1920}, Color{0, 0, 1, 1});  // the on-screen frame is blue
    // This clip stays pushed across the off-screen render, to show that it is set aside inside and
    // back in force afterwards.
    r->PushClip({0, 0, 540, 1920});
    PixelImage look = r->RenderOffscreen(800, 1420, [&] {
        EXPECT_EQ(r->CurrentClip(), nullptr);               // outer clips do not leak into the picture
        r->DrawRect({0, 0, 1080, 960}, Color{0, 1, 0, 1});  // bottom half green
    });
    ASSERT_EQ(look.width, 800);
    ASSERT_EQ(look.height, 1420);
    // The green covers canvas y 0 to 960, the lower half of the picture, so about row 710
    // downwards: rows 1400 and 1000 are green, row 100 is not.
    EXPECT_EQ(look.At(400, 1400)[1], 255);
    EXPECT_EQ(look.At(400, 1000)[1], 255);
    EXPECT_EQ(look.At(400, 100)[1], 0);
    EXPECT_EQ(look.At(400, 100)[2], 0);  // cleared, not the blue of the frame
    // Back on screen: same size, still blue, the clip still applies.
    EXPECT_EQ(r->OutputWidth(), 108);
    ASSERT_NE(r->CurrentClip(), nullptr);
    PixelImage frame = r->Capture();
    EXPECT_EQ(frame.At(50, 50)[2], 255);
    EXPECT_EQ(frame.At(50, 50)[1], 0);
}

TEST(Capture, PngRoundTripKeepsEveryPixelAndFileIsWritten) {
    testing_support::TempDataDir dir;
    PixelImage img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            auto* p = img.At(x, y);
            // The factors keep every value within a byte (at most 180 and 200) and give each pixel
            // its own colour, so swapped rows or columns would show. Alpha runs from 255 down to
            // 249, so a lost alpha channel would show too.
            p[0] = static_cast<std::uint8_t>(x * 30);
            p[1] = static_cast<std::uint8_t>(y * 50);
            p[2] = 7;
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    std::string png = EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an 8-byte signature whose first byte is not text; the letters follow
    // it.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto back = DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(CompareImages(img, *back, 0).differingPixels, 0);

    // The folder "shots" is not made here, so saving has to create it.
    auto path = dir.Path() / "shots" / "frame.png";
    ASSERT_TRUE(SavePng(img, path));
    auto loaded = LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 7);
    LogCapture log;
    EXPECT_FALSE(LoadPng(dir.Path() / "missing.png"));
    EXPECT_TRUE(EncodePng(PixelImage{}).empty());
}

struct DiffCase {
    const char* name;
    int delta;   // added to one channel of some pixels
    int pixels;  // how many pixels changed
    int tolerance;
    long expected;  // differing pixels reported
};

class CompareTable : public ::testing::TestWithParam<DiffCase> {};

TEST_P(CompareTable, CountsPixelsBeyondTheTolerance) {
    const auto& c = GetParam();
    PixelImage a(10, 10, 0x808080FF), b = a;
    // Pixels change row by row, so 40 of them fill the first four rows, and a case may change at
    // most 100. Green starts at 128: a delta of -20 gives 108.
    for (int i = 0; i < c.pixels; ++i) b.At(i % 10, i / 10)[1] = static_cast<std::uint8_t>(0x80 + c.delta);
    auto d = CompareImages(a, b, c.tolerance);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differingPixels, c.expected);
    // The largest difference is reported even when the tolerance forgives it: a delta of 3 under
    // tolerance 3 counts no pixels but still gives 3.
    EXPECT_EQ(d.maxChannelDelta, c.pixels ? std::abs(c.delta) : 0);
}

// The tolerance is inclusive: with 3, a difference of 3 passes and 4 counts. The case names become
// part of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CompareTable,
                         ::testing::Values(DiffCase{"Identical", 0, 0, 0, 0}, DiffCase{"WithinTolerance", 3, 40, 3, 0},
                                           DiffCase{"JustBeyond", 4, 40, 3, 40},
                                           DiffCase{"DarkerCountsToo", -20, 7, 3, 7},
                                           DiffCase{"ZeroToleranceSeesOneStep", 1, 100, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompareImages, DifferentSizesNeverMatch) {
    // A tolerance of 255 forgives any channel difference, so only the size can fail here. The
    // count is then all 20 pixels of the larger picture, not the 16 of the smaller.
    auto d = CompareImages(PixelImage(4, 4), PixelImage(4, 5), 255);
    EXPECT_FALSE(d.sameSize);
    EXPECT_EQ(d.differingPixels, 20);
}

}  // namespace
