// Rect layout on the canvas: anchors (point and stretch), pivot, scale, rotation, parents.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

using namespace engine;

namespace {

// Checks how anchors, pivot, offsets, scale and rotation become rectangles in the parent's space
// and on the canvas. A table of cases drives one parameterised test on a root object, whose parent
// space is the 1080 x 1920 canvas. The NestedRects tests then place a child in a 400 x 200 parent
// at the canvas centre and change one or both. Rectangles are given as x, y, width, height from
// the lower left corner, with y running up.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in the parent's rect, parent = the full canvas
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase; failures then print the case name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Size is the anchor span times the parent size, plus sizeDelta; the origin is the pivot point
// less pivot times size. In PartialAnchorsWithOffset the width is 0.5 * 1080 = 540 and the height
// 0 + 300; the pivot point is (540, 960 + 100), so the origin is (540 - 270, 1060 - 150) = (270,
// 910).
const LayoutCase kLayouts[] = {
    {"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
    {"BottomLeftPointPivotCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
    {"TopRightPointPivotCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {1020, 1840, 50, 60}},
    {"PivotOffsetMovesRect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
    {"FullStretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"StretchWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
    {"HorizontalStretchTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 1770, 1080, 150}},
    {"VerticalStretchLeftColumn", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {200, 0}, {30, 0, 200, 1920}},
    {"PartialAnchorsWithOffset", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {0, 300}, {270, 910, 540, 300}},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
    EXPECT_NEAR(got.h, want.h, 1e-3);
}

TEST_P(Layout, RootRectInCanvas) {
    Harness h;
    SceneManager::Register("R", [](Scene&) {});
    Scene* s = SceneManager::LoadSceneNow("R");
    const auto& c = GetParam();
    auto& rt = s->CreateObject("o").Rect();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.LocalRect(), c.expected);
    ExpectRect(rt.WorldRect(), c.expected);  // a root's parent space is the canvas
    EXPECT_NEAR(rt.Size().x, c.expected.w, 1e-3);
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Anchors, Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class NestedRects : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("N", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("N");
        parent = &scene->CreateObject("parent");
        parent->Rect().anchoredPosition = {0, 0};
        parent->Rect().sizeDelta = {400, 200};  // canvas centre: rect (340, 860)-(740, 1060)
        child = &parent->CreateChild("child");
    }
    Harness h;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(NestedRects, ChildStretchesOverParent) {
    child->Rect().StretchToParent();
    // On stretched anchors sizeDelta is added to the parent's size: 400 - 20 = 380 and 200 - 20 =
    // 180, with the centred pivot leaving 10 on each side.
    child->Rect().sizeDelta = {-20, -20};
    ExpectRect(child->Rect().LocalRect(), {10, 10, 380, 180});
    ExpectRect(child->Rect().WorldRect(), {350, 870, 380, 180});
}

TEST_F(NestedRects, ParentScaleAppliesAroundItsPivot) {
    // The parent's top right corner moves to (540 + 200 * 2, 960 + 100 * 0.5) = (940, 1010). The
    // child's 100 x 100 becomes 200 x 50, so its lower left corner is (740, 960).
    parent->Rect().localScale = {2, 0.5f};
    child->Rect().SetAnchor({1, 1});
    child->Rect().pivot = {1, 1};
    child->Rect().sizeDelta = {100, 100};
    // Child's top-right corner sits on the parent's top-right corner: (740,1060) scaled about (540,960).
    ExpectRect(child->Rect().WorldRect(), {740, 960, 200, 50});
    EXPECT_EQ(child->Rect().WorldScale(), Vec2(2, 0.5f));
}

TEST_F(NestedRects, ChangingParentMovesChildWithoutTouchingIt) {
    child->Rect().sizeDelta = {10, 10};
    Vec2 before = child->Rect().WorldPosition();
    EXPECT_EQ(before, Vec2(540, 960));
    parent->Rect().anchoredPosition = {100, -50};  // the cached child result must follow
    EXPECT_EQ(child->Rect().WorldPosition(), Vec2(640, 910));
    parent->Rect().sizeDelta = {800, 200};
    // The child now hangs from the parent's lower left corner, half of 800 x 200 away from the
    // parent's centre at (640, 910).
    child->Rect().SetAnchor({0, 0});
    EXPECT_EQ(child->Rect().WorldPosition(), Vec2(640 - 400, 910 - 100));
    // Reparenting under another parent is seen too.
    auto& other = scene->CreateObject("other");
    // With anchor and pivot both at zero, this object's lower left corner is the canvas origin,
    // and so is the child's anchor point.
    other.Rect().SetAnchor({0, 0});
    other.Rect().pivot = {0, 0};
    child->SetParent(&other);
    EXPECT_EQ(child->Rect().WorldPosition(), Vec2(0, 0));
}

TEST_F(NestedRects, RotationRoundTripsAndHitsTheRotatedRect) {
    parent->Rect().localRotation = 90;
    child->Rect().sizeDelta = {100, 20};
    child->Rect().anchoredPosition = {50, 0};  // right of the parent's pivot, before rotation
    // A quarter turn counterclockwise takes the offset (50, 0) to (0, 50), giving (540, 960 + 50).
    Vec2 p = child->Rect().WorldPosition();
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 1010, 1e-3);
    EXPECT_NEAR(child->Rect().WorldRotation(), 90, 1e-5);
    // The world rect is the upright box around the turned shape, so 100 x 20 becomes 20 x 100.
    ExpectRect(child->Rect().WorldRect(), {530, 960, 20, 100});
    Vec2 local{12, -7};
    Vec2 back = child->Rect().WorldToLocal(child->Rect().LocalToWorld(local));
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);
    // This point is 40 from the child's centre along its long side, within the half length of 50.
    // The next is 40 away across the short side, beyond the half width of 10.
    EXPECT_TRUE(child->Rect().ContainsWorldPoint({540, 1050}));
    EXPECT_FALSE(child->Rect().ContainsWorldPoint({580, 1010}));  // inside the unrotated box only
}

TEST_F(NestedRects, SetSizeAccountsForAnchorSpan) {
    child->Rect().anchorMin = {0, 0};
    child->Rect().anchorMax = {0.5f, 1};
    // The anchors span 200 x 200 of the parent, so sizeDelta must be (300 - 200, 50 - 200).
    child->Rect().SetSize({300, 50});
    EXPECT_EQ(child->Rect().Size(), Vec2(300, 50));
    EXPECT_EQ(child->Rect().sizeDelta, Vec2(100, -150));
}

TEST_F(NestedRects, ZeroScaleCollapsesWithoutBreaking) {
    parent->Rect().localScale = {0, 0};
    // A zero scale cannot be inverted, so the hit test must answer false even at the very point
    // everything collapses to.
    EXPECT_FALSE(child->Rect().ContainsWorldPoint({540, 960}));
    Rect r = child->Rect().WorldRect();
    // An exact comparison with 0 also fails on NaN, which a division by the zero scale could
    // produce.
    EXPECT_EQ(r.w, 0);
    EXPECT_EQ(r.h, 0);
}

}  // namespace
