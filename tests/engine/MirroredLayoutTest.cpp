// Right-to-left layout: every object placed as in a mirror of its parent, taps and drags
// following what is drawn, and objects that keep their left-to-right layout.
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
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}

// The rect reflected about the vertical centre line of the canvas.
Rect Reflected(Rect r) { return {kCanvasWidth - r.x - r.w, r.y, r.w, r.h}; }

class MirroredLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistry();
        SceneManager::Register("S", [](Scene&) {});
        scene = SceneManager::LoadSceneNow("S");
    }
    void TearDown() override { RectTransform::SetMirrored(false); }
    // A root over the whole canvas.
    GameObject& Canvas() {
        GameObject& go = scene->CreateObject("Root");
        go.Rect().StretchToParent();
        return go;
    }
    // A child at a point anchor, pivot and position of the parent.
    static GameObject& At(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
        GameObject& go = parent.CreateChild(name);
        go.Rect().SetAnchor(anchor);
        go.Rect().pivot = pivot;
        go.Rect().anchoredPosition = pos;
        go.Rect().sizeDelta = size;
        return go;
    }
    Harness harness;
    Scene* scene = nullptr;
};

struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float rotation;
};

TEST_F(MirroredLayoutTest, EveryPlacementIsTheMirrorOfItsLeftToRightOneAndTheFieldsStayAsSet) {
    const PlaceCase cases[] = {
        {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, 0},
        {"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {120, 80}, 0},
        {"OffCentrePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.7f}, {15, 0}, {300, 50}, 0},
        {"StretchedWithInsets", {0.1f, 0}, {0.6f, 1}, {0.5f, 0.5f}, {25, 0}, {-40, -20}, 0},
        {"HorizontalBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 0},
        {"Turned", {0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}, 30},
    };
    // The parent is itself off-centre and off-pivot, nested in an offset root.
    GameObject& root = At(Canvas(), "Inner", {0, 0}, {0, 0}, {100, 300}, {700, 900});
    GameObject& parent = At(root, "Parent", {0, 0}, {0.3f, 0.1f}, {250, 120}, {400, 500});
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = parent.CreateChild(c.name);
        RectTransform& rt = go.Rect();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        rt.localRotation = c.rotation;
        const Rect leftToRight = rt.WorldRect();
        const Vec2 pivotLeftToRight = rt.WorldPosition();
        RectTransform::SetMirrored(true);
        EXPECT_TRUE(rt.IsMirrored());
        ExpectRect(rt.WorldRect(), Reflected(leftToRight), "world rect");
        EXPECT_NEAR(rt.WorldPosition().x, kCanvasWidth - pivotLeftToRight.x, 0.01);
        EXPECT_NEAR(rt.WorldPosition().y, pivotLeftToRight.y, 0.01);
        EXPECT_FLOAT_EQ(rt.WorldRotation(), -c.rotation);
        // A tap on the mirrored place lands on it.
        const Vec2 inside{kCanvasWidth - pivotLeftToRight.x, pivotLeftToRight.y};
        EXPECT_TRUE(rt.ContainsWorldPoint(inside));
        // What the screen set stays as it set it.
        EXPECT_EQ(rt.anchorMin.x, c.anchorMin.x);
        EXPECT_EQ(rt.pivot.x, c.pivot.x);
        EXPECT_EQ(rt.anchoredPosition.x, c.anchoredPosition.x);
        RectTransform::SetMirrored(false);
        ExpectRect(rt.WorldRect(), leftToRight, "back to left to right");
    }
}

TEST_F(MirroredLayoutTest, AnObjectThatKeepsItsDirectionKeepsItForEverythingBelowIt) {
    GameObject& card = At(Canvas(), "Card", {0, 0}, {0, 0}, {100, 100}, {600, 800});
    GameObject& model = At(card, "Model", {0, 0}, {0, 0}, {50, 0}, {300, 700});
    GameObject& hand = At(model, "Hand", {0, 1}, {0, 1}, {20, -30}, {60, 60});
    GameObject& title = At(card, "Title", {0, 1}, {0, 1}, {10, 0}, {200, 50});
    model.keepsDirection = true;
    const Rect handInModel{20, 700 - 30 - 60, 60, 60};  // from the model's bottom-left, y up
    RectTransform::SetMirrored(true);
    // The card mirrors in the canvas and the title in the card...
    ExpectRect(card.Rect().WorldRect(), Reflected({100, 100, 600, 800}), "card");
    ExpectRect(title.Rect().WorldRect(), Reflected({110, 850, 200, 50}), "title");
    // ...the model keeps its place inside the card's mirrored rect, and so does its hand.
    const Rect cardRect = card.Rect().WorldRect();
    ExpectRect(model.Rect().WorldRect(), {cardRect.x + 50, cardRect.y, 300, 700}, "model");
    ExpectRect(hand.Rect().WorldRect(), {cardRect.x + 50 + handInModel.x, cardRect.y + handInModel.y, 60, 60}, "hand");
    EXPECT_FALSE(model.Rect().IsMirrored());
    EXPECT_FALSE(hand.Rect().IsMirrored());
    EXPECT_TRUE(title.Rect().IsMirrored());
}

TEST_F(MirroredLayoutTest, ARowRunsFromTheRightAndMovingAnObjectToAPointLandsItThere) {
    GameObject& rowObject = At(Canvas(), "Row", {0, 0}, {0, 0}, {40, 500}, {1000, 100});
    auto& row = rowObject.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 20;
    for (const char* name : {"Icon", "Text", "Price"}) At(rowObject, name, {0, 1}, {0, 1}, {0, 0}, {100, 100});
    RectTransform::SetMirrored(true);
    UpdateLayout(rowObject);
    // The row itself is at the canvas's mirrored place: x 40..1040 stays 40..1040.
    float expectedRight = 1040;
    for (const char* name : {"Icon", "Text", "Price"}) {
        const Rect r = harness.Find(std::string("S/Root/Row/") + name)->Rect().WorldRect();
        EXPECT_NEAR(r.xMax(), expectedRight, 0.01) << name;
        expectedRight -= 120;
    }
    GameObject& marker = At(rowObject, "Marker", {0.5f, 0.5f}, {0.3f, 0.5f}, {0, 0}, {40, 40});
    marker.Rect().SetWorldPosition({200, 520});
    EXPECT_NEAR(marker.Rect().WorldPosition().x, 200, 0.01);
    EXPECT_NEAR(marker.Rect().WorldPosition().y, 520, 0.01);
}

TEST_F(MirroredLayoutTest, AButtonIsTappedWhereItIsDrawn) {
    GameObject& go = At(Canvas(), "Button", {0, 0}, {0, 0}, {50, 50}, {200, 100});
    go.AddComponent<Image>();
    int clicks = 0;
    go.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    RectTransform::SetMirrored(true);
    harness.Step();
    EXPECT_FALSE(harness.TapAt({150, 100}));  // where it stands left to right
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(harness.TapAt({kCanvasWidth - 150, 100}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MirroredLayoutTest, AHorizontalListStartsAtTheRightAndTheFingerCarriesIt) {
    GameObject& view = At(Canvas(), "View", {0, 0}, {0, 0}, {0, 500}, {1000, 300});
    view.AddComponent<Image>();
    GameObject& content = At(view, "Content", {0, 1}, {0, 1}, {0, 0}, {3000, 300});  // range 2000
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.inertia = false;
    RectTransform::SetMirrored(true);
    harness.Step();
    // The first part of the list shows at the viewport's right edge (view 80..1080).
    EXPECT_NEAR(content.Rect().WorldRect().xMax(), 1080, 0.01);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0, 1e-3);
    // A drag to the right carries the content to the right, showing what lies to its left.
    harness.Drag({300, 650}, {800, 650}, 5);
    harness.Step(5);
    const float moved = content.Rect().WorldRect().xMax() - 1080;
    EXPECT_NEAR(moved, 500 - Input::kDragThreshold, 60);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), moved / 2000, 1e-3);
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content.Rect().WorldRect().x, 80, 0.01);
}

TEST_F(MirroredLayoutTest, ABarFillsFromTheRightAndAPointerSetsItFromThere) {
    GameObject& track = At(Canvas(), "Track", {0, 0}, {0, 0}, {40, 500}, {1000, 40});
    auto& slider = track.AddComponent<Slider>();
    GameObject& fill = At(track, "Fill", {0, 0}, {0, 0}, {0, 0}, {0, 0});
    fill.AddComponent<Image>();
    slider.fillRect = &fill;
    slider.maxValue = 1;
    RectTransform::SetMirrored(true);
    slider.SetValue(0.25f, true);
    ExpectRect(fill.Rect().WorldRect(), {40 + 750, 500, 250, 40}, "fill");
    PointerEvent drag;
    drag.position = {40 + 600, 520};
    slider.OnDrag(drag);
    EXPECT_NEAR(slider.Value(), 0.4f, 1e-3);
}

}  // namespace
