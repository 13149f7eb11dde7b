// Screen size and density flags.
#include <gtest/gtest.h>

#include "engine/render/DisplayMetrics.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

TEST(DisplayFlags, ScreenSizeParsesOnlyWholePositiveSizes) {
    std::string error;
    auto ok = ParseScreenSize("1080x2340", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->first, 1080);
    EXPECT_EQ(ok->second, 2340);
    EXPECT_TRUE(ParseScreenSize("1536X2048", error));
    for (const char* bad : {"", "1080", "x1920", "1080x", "0x100", "-5x100", "10.5x20", "1080x1920x3", "99999x10",
                            "axb", "1080 x1920"}) {
        error.clear();
        EXPECT_FALSE(ParseScreenSize(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(DisplayFlags, DpiParsesSensibleNumbers) {
    std::string error;
    EXPECT_FLOAT_EQ(*ParseDpi("400", error), 400.0f);
    EXPECT_FLOAT_EQ(*ParseDpi("326.5", error), 326.5f);
    for (const char* bad : {"", "0", "-1", "abc", "400dpi", "5000", "nan", "inf"}) {
        error.clear();
        EXPECT_FALSE(ParseDpi(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(DisplayMetrics, HeadlessReportsTheTargetSizeAndTheGivenDpi) {
    std::string error;
    auto r = Renderer::CreateHeadless(1080, 2340, error);
    ASSERT_TRUE(r) << error;
    r->SetHeadlessDpi(400);
    DisplayMetrics m = r->Metrics();
    EXPECT_EQ(m.widthPx, 1080);
    EXPECT_EQ(m.heightPx, 2340);
    EXPECT_FLOAT_EQ(m.dpi, 400);
    EXPECT_NEAR(m.DiagonalInches(), 6.44, 0.01);
    EXPECT_NEAR(m.AspectRatio(), 2.1667, 0.001);
}

}  // namespace
