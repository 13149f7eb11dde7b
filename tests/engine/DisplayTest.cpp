// Screen size and density flags.
#include <gtest/gtest.h>

#include "engine/render/DisplayMetrics.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Either case of the separator is accepted. Among the refused inputs, "0x100" fails for its zero
// width, "99999x10" for passing 16384, and the rest for missing, signed, fractional or surplus
// text.
TEST(DisplayFlags, ScreenSizeParsesOnlyWholePositiveSizes) {
    std::string error;
    auto ok = ParseScreenSize("1080x2340", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->first, 1080);
    EXPECT_EQ(ok->second, 2340);
    EXPECT_TRUE(ParseScreenSize("1536X2048", error));
    for (const char* bad :
         {"", "1080", "x1920", "1080x", "0x100", "-5x100", "10.5x20", "1080x1920x3", "99999x10", "axb", "1080 x1920"}) {
        // Cleared each time so that a message left by the previous input cannot satisfy the
        // checks.
        error.clear();
        EXPECT_FALSE(ParseScreenSize(bad, error)) << bad;
        // The message names what is checked, so the player sees what to change.
        EXPECT_NE(error.find("from 1 to 16384"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
}

TEST(DisplayFlags, DpiParsesSensibleNumbers) {
    std::string error;
    EXPECT_FLOAT_EQ(*ParseDpi("400", error), 400.0f);
    EXPECT_FLOAT_EQ(*ParseDpi("326.5", error), 326.5f);
    // "400dpi" starts with a good number but has text after it, and "5000" is too large. Common
    // number parsers accept "nan" and "inf", so these need refusing by value.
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
    // The diagonal is sqrt(1080² + 2340²), about 2577 px, and 2577 / 400 is about 6.44 inches. The
    // ratio below is height over width, 2340 / 1080.
    EXPECT_NEAR(m.DiagonalInches(), 6.44, 0.01);
    EXPECT_NEAR(m.AspectRatio(), 2.1667, 0.001);
}

}  // namespace

#include <SDL2/SDL.h>

#include "engine/render/PointerEvents.h"

namespace {

TEST(PointerEvents, MouseAndTouchLandInCanvasSpaceThroughTheLetterbox) {
    std::string error;
    auto r = Renderer::CreateHeadless(540, 1170, error);  // tall: 105 px bars top and bottom
    ASSERT_TRUE(r) << error;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 105;  // top edge of the canvas
    auto down = TranslatePointerEvent(e, *r);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, PointerSample::Kind::Down);
    EXPECT_TRUE(down->pressed);
    // The canvas is 1080 by 1920 units with y pointing up, and one pixel here is two units. Pixel
    // x 270 becomes 540, and the top edge of the canvas becomes 1920.
    EXPECT_NEAR(down->canvas.x, 540, 0.01);
    EXPECT_NEAR(down->canvas.y, 1920, 0.01);

    // SDL_Event is a union, so the mouse fields are wiped before the finger fields are set.
    e = {};
    e.type = SDL_FINGERUP;
    // Finger positions are fractions of the window: 0.25 * 540 is 135 px, or 270 units. 0.5 * 1170
    // is 585 px, which is 480 below the top bar, and 1920 - 960 leaves 960.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    e.tfinger.fingerId = 2;
    auto up = TranslatePointerEvent(e, *r);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, PointerSample::Kind::Up);
    EXPECT_FALSE(up->pressed);
    // The pointer id is the finger id plus one.
    EXPECT_EQ(up->pointerId, 3);
    EXPECT_NEAR(up->canvas.x, 270, 0.01);
    EXPECT_NEAR(up->canvas.y, 960, 0.01);
}

TEST(PointerEvents, IgnoresOtherButtonsMouseCopiesOfTouchesAndOtherEvents) {
    std::string error;
    auto r = Renderer::CreateHeadless(540, 960, error);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(TranslatePointerEvent(e, *r));
    e.button.button = SDL_BUTTON_LEFT;
    // SDL can also report a touch as a mouse event marked this way; accepting it would count one
    // touch twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslatePointerEvent(e, *r));
    e = {};
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(TranslatePointerEvent(e, *r));
    e = {};
    e.type = SDL_MOUSEMOTION;
    // A motion event carries the held buttons as a mask, and that is where pressed comes from.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = 0;
    // This window has no bars, so its bottom edge is canvas y 0.
    e.motion.y = 960;
    auto drag = TranslatePointerEvent(e, *r);
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->pressed);
    EXPECT_NEAR(drag->canvas.y, 0, 0.01);
}

TEST(PointerEvents, TheMouseWheelBecomesNotchesAtThePointersPlaceOnTheCanvas) {
    std::string error;
    auto r = Renderer::CreateHeadless(540, 960, error);
    ASSERT_TRUE(r) << error;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = 0.0f;
    // The fraction must survive: one and a half notches stay -1.5 and are not rounded to whole
    // steps.
    e.wheel.preciseY = -1.5f;  // towards the player: down
    e.wheel.mouseX = 270;
    e.wheel.mouseY = 480;
    auto wheel = TranslateWheelEvent(e, *r);
    ASSERT_TRUE(wheel);
    EXPECT_FLOAT_EQ(wheel->steps.y, -1.5f);
    EXPECT_FLOAT_EQ(wheel->steps.x, 0.0f);
    EXPECT_NEAR(wheel->canvas.x, 540, 0.01);
    EXPECT_NEAR(wheel->canvas.y, 960, 0.01);
    // The two translators do not overlap: each returns nothing for the other's event, so an event
    // can be offered to both.
    EXPECT_FALSE(TranslatePointerEvent(e, *r));
    e.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_FALSE(TranslateWheelEvent(e, *r));
}

}  // namespace
