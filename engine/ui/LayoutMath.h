#pragma once
// Where layout groups put their children, as plain arithmetic. Rectangles here
// are in the group's own space measured from its top-left corner, x right, y down.
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left to right) and y (top to bottom) for an anchor.
float AnchorX(TextAnchor a);
float AnchorY(TextAnchor a);

// A row (horizontal) or a column of children at their own sizes, spacing apart, inside
// the padding; the run as a whole is aligned along the axis, each child across it.
std::vector<Rect> LayoutLinear(const std::vector<Vec2>& sizes, bool horizontal, Vec2 groupSize, const Padding& padding,
                               float spacing, TextAnchor alignment);
// The size a row or column needs: children, spacing and padding.
Vec2 LinearPreferredSize(const std::vector<Vec2>& sizes, bool horizontal, const Padding& padding, float spacing);

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Columns and rows a grid of count cells uses (flexible: as many columns as fit the width).
void GridShape(int count, Vec2 cellSize, Vec2 spacing, Vec2 groupSize, const Padding& padding,
               GridConstraint constraint, int constraintCount, int& columns, int& rows);
// Cells filled left to right, then top to bottom; the block is aligned inside the padding.
std::vector<Rect> LayoutGrid(int count, Vec2 cellSize, Vec2 spacing, Vec2 groupSize, const Padding& padding,
                             GridConstraint constraint, int constraintCount, TextAnchor alignment);
// The size the grid needs for its cells, spacing and padding.
Vec2 GridPreferredSize(int count, Vec2 cellSize, Vec2 spacing, Vec2 groupSize, const Padding& padding,
                       GridConstraint constraint, int constraintCount);

}  // namespace engine
