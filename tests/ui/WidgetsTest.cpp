// The small widgets: swipes and their threshold, the tapping-hand hint, the camera flash,
// press feedback, the awaitable delay and sprites made from files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/CarouselHandler.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "ui/ButtonScale_2.h"
#include "ui/Flash.h"
#include "ui/HandClick.h"
#include "ui/ScreenKit.h"
#include "ui/SpriteXT.h"
#include "economy/SwipeDetector.h"
#include "ui/Timer.h"

namespace {

using namespace engine;

// Records the carousel's button calls as words, so a test can compare which calls came and in what
// order.
class RecordingCarousel : public CarouselHandler {
public:
    std::vector<std::string> steps;
    void OnClickLeftButton() override { steps.push_back("previous"); }
    void OnClickRightButton() override { steps.push_back("next"); }
};

// Gives the tests a scene with one canvas stretched over its parent. LoadSceneNow runs the
// registered builder at once, so m_canvas is set before a test body starts.
class Widgets : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Widgets", [this](Scene& scene) {
            m_canvas = &scene.CreateObject("Canvas");
            m_canvas->Rect().StretchToParent();
        });
        SceneManager::LoadSceneNow("Widgets");
    }
    // Declared before m_h, so the temporary data folder is set up first and goes away after the
    // harness.
    testing_support::TempDataDir m_dir;
    Harness m_h;
    GameObject* m_canvas = nullptr;
};

// Horizontal travel has to exceed 20 and also exceed the vertical travel. A drag to the right
// calls the left button, a drag to the left the right one.
TEST_F(Widgets, SwipeNeedsMoreThanTheThresholdAcrossAndMoreAcrossThanUpOrDown) {
    auto& carousel = m_canvas->AddComponent<RecordingCarousel>();
    auto& swipe = m_canvas->AddComponent<SwipeDetector>();
    swipe.m_hanlder = &carousel;
    m_h.Step();
    EXPECT_FALSE(Input::MultiTouchEnabled());
    struct Case {
        float dx, dy;
        const char* step;
    };
    // The pairs sit on both sides of a limit: 20 gives nothing and 21 a step, while 30 across
    // fails against 30 of height but beats 29.5.
    const Case cases[] = {
        {20, 0, nullptr},  {21, 0, "previous"},      {-20, 0, nullptr},  {-21, 0, "next"},  {21, 5, "previous"},
        {30, 30, nullptr}, {30, -29.5f, "previous"}, {-40, 50, nullptr}, {0, 300, nullptr},
    };
    const Vec2 from{500, 900};
    for (const Case& c : cases) {
        carousel.steps.clear();
        Input::InjectPointerDown(from);
        m_h.Step();
        Input::InjectPointerMove({from.x + c.dx, from.y + c.dy});
        m_h.Step();
        EXPECT_TRUE(carousel.steps.empty()) << "only once the finger lifts";
        Input::InjectPointerUp({from.x + c.dx, from.y + c.dy});
        m_h.Step();
        std::vector<std::string> want;
        if (c.step) want.push_back(c.step);
        EXPECT_EQ(carousel.steps, want) << c.dx << "," << c.dy;
    }

    // Following the finger, one long move swipes every time it passes the threshold again.
    swipe.m_DetectSwipeOnlyAfterRelease = false;
    carousel.steps.clear();
    Input::InjectPointerDown(from);
    m_h.Step();
    // Four moves of 25, each past the threshold of 20 by itself, give four steps; lifting at the
    // last position must add no fifth.
    for (float x = 25; x <= 100; x += 25) {
        Input::InjectPointerMove({from.x - x, from.y});
        m_h.Step();
    }
    Input::InjectPointerUp({from.x - 100, from.y});
    m_h.Step();
    EXPECT_EQ(carousel.steps, std::vector<std::string>(4, "next"));

    carousel.steps.clear();
    swipe.OnSwipeRight();
    swipe.OnSwipeLeft();
    EXPECT_EQ(carousel.steps, (std::vector<std::string>{"previous", "next"}));
}

// The hint begins inactive, with the hand transparent and lifted. ShowHand has to activate it and
// start the animation, and StopHandClick has to leave it in a state from which it can be shown
// again.
TEST_F(Widgets, HandHintAnchorsFadesInAndTapsUntilStopped) {
    GameObject& hint = ui::Place(*m_canvas, "Hint", {0, 0, 200, 200});
    hint.SetActive(false);
    auto& hand = ui::Icon(hint, "Hand", {0, 0, 150, 150}, "icon_hand");
    hand.color.a = 0;
    hand.rectTransform().anchoredPosition = {10, 10};  // lifted
    auto& ripple = ui::Icon(hint, "Ripple", {0, 0, 200, 200}, "icon_hand");
    auto& click = hint.AddComponent<HandClick>();
    click.handImage = &hand;
    click.rippleImage = &ripple;

    Vec2 anchor;
    // Anchors in enum order, row by row from the top left (0, 1) to the bottom right (1, 0). The
    // loop index is cast to the enum, so a reordered enum fails here.
    const Vec2 table[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(HandClick::AnchorOf(static_cast<HandClick::AnchorPoint>(i), anchor));
        EXPECT_EQ(anchor, table[i]) << i;
    }
    click.ShowHand({-120, 140}, HandClick::AnchorPoint::BottomRight);
    EXPECT_EQ(hint.Rect().anchorMin, (Vec2{1, 0}));
    EXPECT_EQ(hint.Rect().anchorMax, (Vec2{1, 0}));
    EXPECT_EQ(hint.Rect().anchoredPosition, (Vec2{-120, 140}));
    EXPECT_TRUE(hint.ActiveSelf());
    click.ShowHand({5, 5}, static_cast<HandClick::AnchorPoint>(42));
    EXPECT_EQ(hint.Rect().anchorMin, (Vec2{1, 0})) << "an unknown value keeps the anchors";

    // Makes a condition for StepUntil. The returned lambda copies p because the parameter is gone
    // once the outer call returns.
    auto at = [&](Vec2 p) { return [&hand, p] { return hand.rectTransform().anchoredPosition == p; }; };
    m_h.StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(hand.color.a, 1.0f);
    // Pressed within moveTime of the fade-in, lifted moveTime later, with the ripple grown.
    EXPECT_TRUE(m_h.StepUntil(at(click.moveDown_Pos), 32)) << "pressed";
    EXPECT_TRUE(m_h.StepUntil(at(click.moveOffset), 32)) << "lifted";
    EXPECT_TRUE(m_h.StepUntil([&] { return ripple.rectTransform().localScale.x == 1.0f; }, 32));
    // 100 frames of 1/60 s are about 1.67 s in which the hand must not come down; the next press
    // has to follow within 40 more.
    EXPECT_FALSE(m_h.StepUntil(at(click.moveDown_Pos), 100)) << "resting lifted for 1.5 s";
    EXPECT_TRUE(m_h.StepUntil(at(click.moveDown_Pos), 40)) << "tapping again";

    click.StopHandClick();
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(ripple.rectTransform().localScale, (Vec2{0, 0}));
    // Shown again it starts over from the fade-in, after the delay when asked.
    click.ShowDelay = true;
    click.delay = 1.0f;
    hand.color.a = 0;
    click.ShowHand();
    // At 0.8 s the one-second delay still runs; at 1.2 s both the delay and the fade must be over.
    m_h.StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(hand.color.a, 0.0f);
    m_h.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(hand.color.a, 1.0f);
}

// A fade of 0.2 s is 12 frames of 1/60 s. The first step starts the flash near full strength, six
// more bring alpha to 6/12 = 0.5, and another six bring it to 0.
TEST_F(Widgets, FlashFadesOutOverItsLengthAndDropsARequestMadeDuringIt) {
    GameObject& overlay = ui::Fill(*m_canvas, "Flash");
    auto& image = overlay.AddComponent<Image>();
    auto& flash = overlay.AddComponent<Flash>();
    m_h.Step();
    EXPECT_EQ(image.color.a, 0.0f);
    flash.doCameraFlash = true;
    m_h.Step();
    EXPECT_TRUE(flash.flashing);
    EXPECT_GT(image.color.a, 0.9f);
    m_h.Step(6);
    EXPECT_NEAR(image.color.a, 0.5f, 0.01f) << "halfway through 0.2 s";
    flash.doCameraFlash = true;  // dropped
    // One frame is enough for the request to be cleared, although the flash in progress goes on.
    m_h.Step();
    EXPECT_FALSE(flash.doCameraFlash);
    m_h.Step(5);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(flash.flashing) << "until the frame after the fade ends";
    m_h.Step();
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_FALSE(flash.flashing);
    m_h.Step(5);
    EXPECT_EQ(image.color.a, 0.0f) << "no second flash";
}

TEST_F(Widgets, PressFeedbackShrinksWhileHeldAndIgnoresADisabledButton) {
    GameObject& go = ui::Place(*m_canvas, "Button", {340, 800, 400, 200});
    go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    // Set before ButtonScale_2 is added, since the component takes its resting scale from the
    // object at that point.
    go.Rect().localScale = {2, 2};
    auto& press = go.AddComponent<ButtonScale_2>();
    EXPECT_EQ(press.fromScale, (Vec2{2, 2}));
    const Vec2 centre = go.Rect().WorldPosition();
    Input::InjectPointerDown(centre);
    m_h.StepSeconds(0.3f);
    EXPECT_NEAR(go.Rect().localScale.x, 1.9f, 1e-5f);
    EXPECT_NEAR(go.Rect().localScale.y, 1.9f, 1e-5f);
    Input::InjectPointerUp(centre);
    m_h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(go.Rect().localScale.x, 2.0f);

    button.interactable = false;
    Input::InjectPointerDown(centre);
    m_h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(go.Rect().localScale.x, 2.0f);
    Input::InjectPointerUp(centre);
    m_h.Step();
}

// The coroutine writes through done after its wait, so the bool it points to must outlive it. ms
// is copied into the coroutine's frame.
Routine WaitThenMark(int ms, bool* done) {
    co_await Timer::WaitForMilliseconds(ms);
    *done = true;
}

TEST_F(Widgets, WaitForMillisecondsCompletesAfterItsRealTimeEvenWhenTheGameIsPaused) {
    bool done = false;
    Time::SetTimeScale(0);
    Routines::Start(WaitThenMark(500, &done));
    // 29 frames are about 0.483 s of the 0.5 s asked for; two more make 0.517 s.
    m_h.Step(29);
    EXPECT_FALSE(done);
    m_h.Step(2);
    EXPECT_TRUE(done);
    // The time scale is static state. EXPECT checks do not leave the function, so this line runs
    // even after one of them fails.
    Time::SetTimeScale(1);
}

TEST_F(Widgets, SpritesFromFilesArePivotedAtTheCentreAndMissingOrEmptyFilesGiveNone) {
    PixelImage picture(6, 4);
    const auto file = m_dir / "thumb.png";
    ASSERT_TRUE(WriteFileAtomic(file, EncodePng(picture)));
    ASSERT_TRUE(WriteFileAtomic(m_dir / "empty.png", ""));
    ASSERT_TRUE(WriteFileAtomic(m_dir / "junk.png", "not a picture"));
    auto sprite = SpriteXT::CreateSprite(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SourceRect().w, 6);
    EXPECT_EQ(sprite->SourceRect().h, 4);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(SpriteXT::CreateSprite(m_dir / "missing.png"), nullptr);
    EXPECT_EQ(SpriteXT::CreateSprite(m_dir / "empty.png"), nullptr);
    EXPECT_EQ(SpriteXT::CreateSprite(m_dir / "junk.png"), nullptr);
    EXPECT_EQ(SpriteXT::CreateSprite(std::shared_ptr<Texture>{}), nullptr);
}

}  // namespace
