// Scroll views driven through the harness on its fixed 60 Hz clock.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// Viewport 600 x 800 at (240, 560); content: a column of 20 rows 100 high, 10 apart
// (2190 tall), each row a button.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("S", [this](Scene& s) {
            GameObject& view = s.CreateObject("View");
            view.Rect().SetAnchor({0, 0});
            view.Rect().pivot = {0, 0};
            view.Rect().anchoredPosition = {240, 560};
            view.Rect().sizeDelta = {600, 800};
            view.AddComponent<Image>();
            GameObject& content = view.CreateChild("Content");
            content.Rect().SetAnchor({0, 1});
            content.Rect().pivot = {0, 1};
            content.Rect().sizeDelta = {600, 0};
            auto& column = content.AddComponent<VerticalLayoutGroup>();
            column.spacing = 10;
            content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            for (int i = 0; i < 20; ++i) {
                GameObject& row = content.CreateChild("Row" + std::to_string(i));
                row.Rect().sizeDelta = {600, 100};
                row.AddComponent<Image>();
                row.AddComponent<Button>().onClick.AddListener([this, i] { clicked.push_back(i); });
            }
            scroll = &view.AddComponent<ScrollView>();
            scroll->content = &content;
        });
        SceneManager::LoadSceneNow("S");
        harness.Step();
    }
    float ContentTop() { return harness.Find("S/View/Content")->Rect().WorldRect().yMax(); }
    static constexpr float kViewTop = 1360;
    Harness harness;
    ScrollView* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, ContentFitsItsRowsAndStartsAtTheTop) {
    EXPECT_NEAR(harness.Find("S/View/Content")->Rect().Size().y, 2190, 0.01);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);
    EXPECT_NEAR(harness.Find("S/View/Content/Row1")->Rect().WorldRect().yMax(), kViewTop - 110, 0.01);
}

TEST_F(ScrollViewTest, FlingCoastsOnAndStopsInsideTheRange) {
    harness.Drag({540, 800}, {540, 1100}, 6);  // 300 up over 6 frames
    float afterDrag = ContentTop() - kViewTop;
    EXPECT_NEAR(afterDrag, 300 - Input::kDragThreshold, 60);  // the first few units start the drag
    EXPECT_GT(scroll->Velocity().y, 100);
    harness.Step(30);
    float coasted = ContentTop() - kViewTop;
    EXPECT_GT(coasted, afterDrag + 50);
    harness.Step(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    float rest = ContentTop() - kViewTop;
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 1390 + 0.01f);
    EXPECT_TRUE(clicked.empty());  // a drag over buttons is not a click
}

TEST_F(ScrollViewTest, DragPastTheEndBouncesBackToTheEnd) {
    scroll->SetVerticalNormalizedPosition(0);  // scrolled to the bottom
    EXPECT_NEAR(ContentTop() - kViewTop, 1390, 0.01);
    harness.Drag({540, 700}, {540, 1300}, 5);
    EXPECT_GT(ContentTop() - kViewTop, 1390 + 10);  // stretched past the end
    harness.Step(120);
    EXPECT_NEAR(ContentTop() - kViewTop, 1390, 0.5);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-3);
}

TEST_F(ScrollViewTest, ClampedNeverLeavesTheRange) {
    scroll->movementType = MovementType::Clamped;
    harness.Drag({540, 1300}, {540, 700}, 5);  // pull down at the top
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01);
    harness.Step(60);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportCannotBeTappedAndInsideOnesCan) {
    // Row 9 sits below the viewport's bottom edge at rest.
    GameObject* row9 = harness.Find("S/View/Content/Row9");
    ASSERT_LT(row9->Rect().WorldRect().yMax(), 560);
    EXPECT_FALSE(harness.Tap(row9));
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(harness.Tap("S/View/Content/Row2"));
    EXPECT_EQ(clicked, std::vector<int>{2});
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_TRUE(harness.Tap(row9));
    EXPECT_EQ(clicked.back(), 9);
}

TEST_F(ScrollViewTest, SameDragSamePathEveryRun) {
    std::vector<float> path;
    harness.Drag({540, 800}, {540, 1000}, 4);
    for (int i = 0; i < 90; ++i) {
        harness.Step();
        path.push_back(ContentTop());
    }
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
    harness.Step();
    std::vector<float> again;
    harness.Drag({540, 800}, {540, 1000}, 4);
    for (int i = 0; i < 90; ++i) {
        harness.Step();
        again.push_back(ContentTop());
    }
    EXPECT_EQ(path, again);
}

TEST_F(ScrollViewTest, HorizontalOnlyIgnoresVerticalDrags) {
    scroll->vertical = false;
    scroll->horizontal = true;
    harness.Drag({540, 800}, {540, 1100}, 5);
    harness.Step(60);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);  // content as wide as the view
}

// The wheel over the list scrolls it a notch at a time (fractions from a touchpad), never
// past its ends, and stops a fling that is still coasting.
TEST_F(ScrollViewTest, TheMouseWheelScrollsByNotchesInsideTheEnds) {
    const float step = scroll->wheelStep;
    ASSERT_GT(step, 100.0f);  // a notch moves the list visibly, as on a desktop
    ASSERT_LT(step, 400.0f);  // and not by whole screens
    struct Case {
        const char* what;
        Vec2 steps;
        float expectedScrolled;
    };
    const Case cases[] = {
        {"up at the top stays at the top", {0, 1}, 0},
        {"one notch down", {0, -1}, step},
        {"half a notch down (touchpad)", {0, -0.5f}, 1.5f * step},
        {"back up a notch", {0, 1}, 0.5f * step},
        {"far down stops at the end", {0, -40}, 1390},
        {"a sideways swipe to the left scrolls a list back up", {-1, 0}, 1390 - step},
        {"and to the right down again", {1, 0}, 1390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::InjectWheel({540, 900}, c.steps);
        harness.Step();
        EXPECT_NEAR(ContentTop() - kViewTop, c.expectedScrolled, 0.5f);
    }
    // Over something else than the list, the wheel does nothing to it.
    Input::InjectWheel({100, 300}, {0, -1});
    harness.Step();
    EXPECT_NEAR(ContentTop() - kViewTop, 1390, 0.5f);

    // A fling coasting on: the wheel stops it where the notch puts it.
    scroll->SetVerticalNormalizedPosition(1);
    harness.Drag({540, 800}, {540, 1100}, 6);
    ASSERT_GT(scroll->Velocity().y, 100);
    const float before = ContentTop() - kViewTop;
    Input::InjectWheel({540, 900}, {0, -1});
    harness.Step();
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    const float after = ContentTop() - kViewTop;
    harness.Step(30);
    EXPECT_NEAR(ContentTop() - kViewTop, after, 0.5f);
    EXPECT_GT(after, before);
    EXPECT_TRUE(clicked.empty());  // the wheel over the rows taps none
}

// A horizontal strip takes the plain wheel (down moves it to the right); a strip with
// nothing to scroll passes the wheel on to the list around it.
TEST_F(ScrollViewTest, AStripTakesThePlainWheelAndOneThatCannotScrollPassesItOn) {
    GameObject& row = *harness.Find("S/View/Content/Row2");
    auto addStrip = [&](const char* name, float contentWidth) -> GameObject& {
        GameObject& strip = row.CreateChild(name);
        strip.Rect().StretchToParent();
        strip.AddComponent<Image>();
        GameObject& content = strip.CreateChild("Content");
        content.Rect().SetAnchor({0, 1});
        content.Rect().pivot = {0, 1};
        content.Rect().sizeDelta = {contentWidth, 100};
        auto& inner = strip.AddComponent<ScrollView>();
        inner.content = &content;
        inner.horizontal = true;
        inner.vertical = false;
        return content;
    };
    GameObject& wide = addStrip("Wide", 2000);
    harness.Step();
    const Vec2 overRow{540, row.Rect().WorldRect().y + 50};
    Input::InjectWheel(overRow, {0, -1});
    harness.Step();
    EXPECT_NEAR(-(wide.Rect().WorldRect().x - row.Rect().WorldRect().x), scroll->wheelStep, 0.5f);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.01f) << "the list moved under a strip that took the wheel";

    wide.Parent()->SetActive(false);
    addStrip("Narrow", 600);  // as wide as the row: nothing to scroll
    harness.Step();
    Input::InjectWheel(overRow, {0, -1});
    harness.Step();
    EXPECT_NEAR(ContentTop() - kViewTop, scroll->wheelStep, 0.5f);
}

}  // namespace

namespace {

TEST(HorizontalScrollView, DragLeftScrollsRightAndNormalizedPositionFollows) {
    Harness harness;
    SceneManager::ClearRegistry();
    ScrollView* scroll = nullptr;
    GameObject* content = nullptr;
    SceneManager::Register("H", [&](Scene& s) {
        GameObject& view = s.CreateObject("View");
        view.Rect().SetAnchor({0, 0});
        view.Rect().pivot = {0, 0};
        view.Rect().anchoredPosition = {0, 500};
        view.Rect().sizeDelta = {1000, 300};
        view.AddComponent<Image>();
        content = &view.CreateChild("Content");
        content->Rect().SetAnchor({0, 1});
        content->Rect().pivot = {0, 1};
        content->Rect().sizeDelta = {3000, 300};  // range 2000
        scroll = &view.AddComponent<ScrollView>();
        scroll->content = content;
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->inertia = false;
    });
    SceneManager::LoadSceneNow("H");
    harness.Step();
    harness.Drag({800, 650}, {300, 650}, 5);
    harness.Step(5);
    float moved = -content->Rect().WorldRect().x;
    EXPECT_NEAR(moved, 500 - Input::kDragThreshold, 60);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), moved / 2000, 1e-3);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->Rect().WorldRect().xMax(), 1000, 0.01);
}

}  // namespace
