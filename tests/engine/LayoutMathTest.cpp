// Row, column and grid placement: padding, spacing, alignment, preferred sizes.
#include <gtest/gtest.h>

#include "engine/ui/LayoutMath.h"

using namespace engine;

namespace {

// The layout functions are checked as plain arithmetic, with no scene or harness: sizes, padding
// and an alignment go in, rects or column and row counts come out. Rects are measured from the
// group's top-left corner with y growing downwards, so upper alignment starts at the top padding.
// Tables cover the linear alignments and the grid shapes, and single tests cover preferred sizes
// and the placing of grid cells.
struct LinearCase {
    const char* name;
    bool horizontal;
    TextAnchor alignment;
    std::vector<Rect> expected;
};

class LinearTable : public ::testing::TestWithParam<LinearCase> {};

// Two children (100x50 and 60x80) in a 400x300 group, padding l10 r20 t30 b40, spacing 5.
TEST_P(LinearTable, PlacesChildrenInsideThePadding) {
    const auto& c = GetParam();
    Padding pad{10, 20, 30, 40};
    // For the centred row, 100 + 5 + 60 = 165 of 370 leaves 205, so it starts 102.5 in. Across the
    // row each child is centred by itself: (230 - 50) / 2 = 90 and (230 - 80) / 2 = 75.
    auto rects = LayoutLinear({{100, 50}, {60, 80}}, c.horizontal, {400, 300}, pad, 5, c.alignment);
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of one.
    ASSERT_EQ(rects.size(), c.expected.size());
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FLOAT_EQ(rects[i].x, c.expected[i].x) << i;
        EXPECT_FLOAT_EQ(rects[i].y, c.expected[i].y) << i;
        EXPECT_FLOAT_EQ(rects[i].w, c.expected[i].w) << i;
        EXPECT_FLOAT_EQ(rects[i].h, c.expected[i].h) << i;
    }
}

// Inner area: x 10..380 (370 wide), y 30..260 (230 high). Row needs 165, column 135.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LinearTable,
    ::testing::Values(
        LinearCase{"RowUpperLeft", true, TextAnchor::UpperLeft, {{10, 30, 100, 50}, {115, 30, 60, 80}}},
        LinearCase{"RowMiddleCenter",
                   true,
                   TextAnchor::MiddleCenter,
                   {{10 + 102.5f, 30 + 90, 100, 50}, {10 + 102.5f + 105, 30 + 75, 60, 80}}},
        LinearCase{"RowLowerRight", true, TextAnchor::LowerRight, {{215, 210, 100, 50}, {320, 180, 60, 80}}},
        LinearCase{"ColumnUpperLeft", false, TextAnchor::UpperLeft, {{10, 30, 100, 50}, {10, 85, 60, 80}}},
        LinearCase{"ColumnLowerCenter",
                   false,
                   TextAnchor::LowerCenter,
                   {{10 + 135, 30 + 95, 100, 50}, {10 + 155, 30 + 150, 60, 80}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinearLayout, PreferredSizeCountsChildrenSpacingAndPadding) {
    Padding pad{10, 20, 30, 40};
    // Lengths add up along the row, 170 plus two gaps of 5 and padding of 30, while across it only
    // the tallest child counts.
    Vec2 row = LinearPreferredSize({{100, 50}, {60, 80}, {10, 10}}, true, pad, 5);
    EXPECT_FLOAT_EQ(row.x, 170 + 10 + 30);
    EXPECT_FLOAT_EQ(row.y, 80 + 70);
    Vec2 column = LinearPreferredSize({{100, 50}, {60, 80}}, false, pad, 5);
    EXPECT_FLOAT_EQ(column.x, 100 + 30);
    EXPECT_FLOAT_EQ(column.y, 135 + 70);
    // Counting gaps as children minus one would give -1 here and a width of 25 instead of 30.
    Vec2 none = LinearPreferredSize({}, true, pad, 5);
    EXPECT_FLOAT_EQ(none.x, 30);  // no spacing without children
}

struct GridCase {
    const char* name;
    int count;
    GridConstraint constraint;
    int constraintCount;
    int columns, rows;
};

class GridTable : public ::testing::TestWithParam<GridCase> {};

// 100x100 cells, spacing 10, in a 560-wide group with padding 20 each side (520 inner).
TEST_P(GridTable, ShapeFollowsTheConstraint) {
    const auto& c = GetParam();
    int columns = 0, rows = 0;
    // Flexible takes as many columns as fit: four need 430 of the 520, five would need 540. Ten
    // cells then make three rows, and two cells use only two columns.
    GridShape(c.count, {100, 100}, {10, 10}, {560, 900}, {20, 20, 20, 20}, c.constraint, c.constraintCount, columns,
              rows);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(rows, c.rows);
}

// A fixed count sets one side and the other is rounded up: 7 cells in 2 rows need 4 columns. An
// empty grid still reports one column, with no rows.
INSTANTIATE_TEST_SUITE_P(Shapes, GridTable,
                         ::testing::Values(GridCase{"FlexibleFitsFour", 10, GridConstraint::Flexible, 0, 4, 3},
                                           GridCase{"FlexibleFewerThanARow", 2, GridConstraint::Flexible, 0, 2, 1},
                                           GridCase{"FixedColumns", 7, GridConstraint::FixedColumnCount, 3, 3, 3},
                                           GridCase{"FixedRows", 7, GridConstraint::FixedRowCount, 2, 4, 2},
                                           GridCase{"Empty", 0, GridConstraint::Flexible, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridLayout, CellsFillRowsThenWrapAndTheBlockIsAligned) {
    Padding pad{20, 20, 20, 20};
    auto cells =
        LayoutGrid(5, {100, 100}, {10, 10}, {560, 900}, pad, GridConstraint::Flexible, 0, TextAnchor::UpperLeft);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], (Rect{20, 20, 100, 100}));
    // Cells advance by size plus spacing, 110, so the fourth is at 20 + 330. The fifth starts the
    // second row at 20 + 110.
    EXPECT_EQ(cells[3], (Rect{350, 20, 100, 100}));
    EXPECT_EQ(cells[4], (Rect{20, 130, 100, 100}));  // wrapped
    // Centred: the 4-column block is 430 wide in 520, so 45 in; 2 rows 210 high in 860.
    auto centred =
        LayoutGrid(5, {100, 100}, {10, 10}, {560, 900}, pad, GridConstraint::Flexible, 0, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(centred[0].x, 65);
    EXPECT_FLOAT_EQ(centred[0].y, 20 + 325);
    // The group's width still decides the four columns: 430 and 210 for the block, plus 40 of
    // padding each way.
    Vec2 need = GridPreferredSize(5, {100, 100}, {10, 10}, {560, 900}, pad, GridConstraint::Flexible, 0);
    EXPECT_FLOAT_EQ(need.x, 470);
    EXPECT_FLOAT_EQ(need.y, 250);
}

}  // namespace
