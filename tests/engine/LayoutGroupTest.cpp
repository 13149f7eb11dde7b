// Layout groups and size fitting on real rect transforms: anchors, pivots, scaling, nesting.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Harness.h"
#include "engine/HarnessDraw.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& got, Rect want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}

class LayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::ClearRegistry(); }
    Scene& Empty() {
        SceneManager::Register("S", [](Scene&) {});
        return *SceneManager::LoadSceneNow("S");
    }
    Harness harness;
};

TEST_F(LayoutGroupTest, RowUnderAStretchedScaledParentLandsInCanvasSpace) {
    Scene& s = Empty();
    // A root stretched over the canvas with 100-unit insets, scaled by 0.5 about its centre.
    GameObject& root = s.CreateObject("Root");
    root.Rect().anchorMin = {0, 0};
    root.Rect().anchorMax = {1, 1};
    root.Rect().sizeDelta = {-200, -200};  // 880 x 1720
    root.Rect().localScale = {0.5f, 0.5f};
    auto& row = root.AddComponent<HorizontalLayoutGroup>();
    row.padding = {20, 0, 40, 0};
    row.spacing = 10;
    row.childAlignment = TextAnchor::UpperLeft;
    GameObject& a = root.CreateChild("A");
    a.Rect().sizeDelta = {200, 100};
    a.Rect().pivot = {0.5f, 0.5f};
    GameObject& b = root.CreateChild("B");
    b.Rect().sizeDelta = {100, 300};
    b.Rect().pivot = {1, 0};  // any pivot: placement is by the rect, not the pivot
    GameObject& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);  // inactive children take no room
    UpdateLayout(root);
    // Root in canvas space: centre (540, 960), half size 440 x 860 at scale 0.5.
    Rect r = root.Rect().WorldRect();
    ExpectRect(r, {540 - 220, 960 - 430, 440, 860}, "root");
    float left = r.x, top = r.yMax();
    ExpectRect(a.Rect().WorldRect(), {left + 10, top - 20 - 50, 100, 50}, "A");
    ExpectRect(b.Rect().WorldRect(), {left + 10 + 105, top - 20 - 150, 50, 150}, "B");
}

TEST_F(LayoutGroupTest, FitterSizesTheContentFromNestedGroups) {
    Scene& s = Empty();
    GameObject& list = s.CreateObject("List");
    list.Rect().SetAnchor({0, 1});
    list.Rect().pivot = {0, 1};
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.spacing = 20;
    column.padding = {10, 10, 10, 10};
    auto& fit = list.AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Two rows, each a fitted row of 3 cells 50 wide, 5 apart.
    for (int i = 0; i < 2; ++i) {
        GameObject& rowObj = list.CreateChild(std::string("Row") + std::to_string(i));
        rowObj.AddComponent<HorizontalLayoutGroup>().spacing = 5;
        rowObj.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        rowObj.Rect().sizeDelta = {0, 60};
        for (int j = 0; j < 3; ++j) rowObj.CreateChild("Cell").Rect().sizeDelta = {50, 60};
    }
    UpdateLayout(list);
    EXPECT_NEAR(list.Find("Row0")->Rect().Size().x, 160, 0.01);
    EXPECT_NEAR(list.Rect().Size().x, 180, 0.01);
    EXPECT_NEAR(list.Rect().Size().y, 60 + 20 + 60 + 20, 0.01);
    // Top-left anchored at the canvas's top-left corner: rows go down from y = 1920 - 10.
    ExpectRect(list.Find("Row1")->Rect().WorldRect(), {10, 1920 - 10 - 60 - 20 - 60, 160, 60}, "Row1");
    // A row added later is taken in when the next frame is drawn.
    HarnessDraw draw(harness, 108, 192);
    harness.App().SetDrawEveryFrame(true);
    GameObject& extra = list.CreateChild("Extra");
    extra.Rect().sizeDelta = {300, 40};
    harness.Step();
    EXPECT_NEAR(list.Rect().Size().x, 320, 0.01);
    EXPECT_NEAR(list.Rect().Size().y, 160 + 20 + 40, 0.01);
}

TEST_F(LayoutGroupTest, GridWrapsCellsAndCentresTheBlock) {
    Scene& s = Empty();
    GameObject& grid = s.CreateObject("Grid");
    grid.Rect().SetAnchor({0, 0});
    grid.Rect().pivot = {0, 0};
    grid.Rect().sizeDelta = {1000, 1000};
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {200, 150};
    g.spacing = {20, 30};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    g.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 7; ++i) grid.CreateChild(std::string("C") + std::to_string(i)).Rect().sizeDelta = {1, 1};
    UpdateLayout(grid);
    // Block 640 x 510 centred in 1000 x 1000: left 180, top 1000 - 245.
    ExpectRect(grid.Find("C0")->Rect().WorldRect(), {180, 1000 - 245 - 150, 200, 150}, "C0");
    ExpectRect(grid.Find("C5")->Rect().WorldRect(), {180 + 440, 1000 - 245 - 330, 200, 150}, "C5");
    ExpectRect(grid.Find("C6")->Rect().WorldRect(), {180, 1000 - 245 - 510, 200, 150}, "C6");
}

}  // namespace
