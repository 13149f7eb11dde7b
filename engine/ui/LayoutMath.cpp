/*
 * Computes child rects for rows, columns and grids from plain numbers, without touching any
 * object. Positions run from the group's top-left with y down. The preferred-size functions
 * include padding; the layout functions call them, take the padding off again, and use the anchor
 * fractions to share out the space left over.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Splits the anchor value into a column and a row of three, each mapped to 0, 0.5 or 1. Value 5 is
// column 2, row 1, so x is 1 and y is 0.5.
float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AnchorY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

Vec2 LinearPreferredSize(const std::vector<Vec2>& sizes, bool horizontal, const Padding& p, float spacing) {
    float along = 0, across = 0;
    for (const auto& s : sizes) {
        along += horizontal ? s.x : s.y;
        across = std::max(across, horizontal ? s.y : s.x);
    }
    // Spacing lies only between children. The guard also keeps the unsigned size() - 1 from
    // wrapping on an empty list. Widths 30 and 50 with spacing 10 and 5 of padding on each side
    // ask for 100.
    if (sizes.size() > 1) along += spacing * static_cast<float>(sizes.size() - 1);
    return horizontal ? Vec2{along + p.left + p.right, across + p.top + p.bottom}
                      : Vec2{across + p.left + p.right, along + p.top + p.bottom};
}

std::vector<Rect> LayoutLinear(const std::vector<Vec2>& sizes, bool horizontal, Vec2 groupSize, const Padding& p,
                               float spacing, TextAnchor alignment) {
    std::vector<Rect> out;
    out.reserve(sizes.size());
    Vec2 need = LinearPreferredSize(sizes, horizontal, p, spacing);
    float innerW = groupSize.x - p.left - p.right, innerH = groupSize.y - p.top - p.bottom;
    float ax = AnchorX(alignment), ay = AnchorY(alignment);
    if (horizontal) {
        float runW = need.x - p.left - p.right;
        // The leftover space is shared by the anchor: inner width 200 and a run of 90 at 0.5 start
        // 55 after the padding. If the run is too long the leftover is negative, so a centred row
        // sticks out equally at both ends.
        float x = p.left + (innerW - runW) * ax;
        for (const auto& s : sizes) {
            // Across the row each child is aligned on its own height, not on the tallest one's.
            out.push_back({x, p.top + (innerH - s.y) * ay, s.x, s.y});
            x += s.x + spacing;
        }
    } else {
        float runH = need.y - p.top - p.bottom;
        float y = p.top + (innerH - runH) * ay;
        for (const auto& s : sizes) {
            out.push_back({p.left + (innerW - s.x) * ax, y, s.x, s.y});
            y += s.y + spacing;
        }
    }
    return out;
}

void GridShape(int count, Vec2 cell, Vec2 spacing, Vec2 groupSize, const Padding& p, GridConstraint constraint,
               int constraintCount, int& columns, int& rows) {
    count = std::max(0, count);
    // At least one, because the count is used as a divisor below.
    constraintCount = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = constraintCount;
        // Integer division rounded up: 7 cells in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = constraintCount;
        columns = (count + rows - 1) / rows;
    } else {
        float inner = groupSize.x - p.left - p.right;
        float step = cell.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added before dividing:
        // inner 320, cell 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps rounding
        // error from losing a column that just fits. A step of zero or less falls back to one
        // column.
        columns = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : 1;
        columns = std::max(1, columns);
        rows = (count + columns - 1) / columns;
    }
    // Matters for a fixed row count, which would otherwise reserve height for an empty grid.
    if (count == 0) rows = 0;
    // Unused columns are dropped so that alignment sees the width really filled: 2 cells with 5
    // columns allowed use 2. With any cells present the result is at least 1, which the division
    // in LayoutGrid relies on.
    columns = std::min(columns, std::max(count, 1));
}

Vec2 GridPreferredSize(int count, Vec2 cell, Vec2 spacing, Vec2 groupSize, const Padding& p, GridConstraint constraint,
                       int constraintCount) {
    int columns = 0, rows = 0;
    GridShape(count, cell, spacing, groupSize, p, constraint, constraintCount, columns, rows);
    float w = columns * cell.x + std::max(0, columns - 1) * spacing.x;
    float h = rows * cell.y + std::max(0, rows - 1) * spacing.y;
    return {w + p.left + p.right, h + p.top + p.bottom};
}

std::vector<Rect> LayoutGrid(int count, Vec2 cell, Vec2 spacing, Vec2 groupSize, const Padding& p,
                             GridConstraint constraint, int constraintCount, TextAnchor alignment) {
    std::vector<Rect> out;
    int columns = 0, rows = 0;
    GridShape(count, cell, spacing, groupSize, p, constraint, constraintCount, columns, rows);
    Vec2 need = GridPreferredSize(count, cell, spacing, groupSize, p, constraint, constraintCount);
    float innerW = groupSize.x - p.left - p.right, innerH = groupSize.y - p.top - p.bottom;
    // The block is aligned as a whole, so a partly filled last row still starts at the first
    // column.
    float x0 = p.left + (innerW - (need.x - p.left - p.right)) * AnchorX(alignment);
    float y0 = p.top + (innerH - (need.y - p.top - p.bottom)) * AnchorY(alignment);
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row: with 3 columns, index 4 lands in column 1, row 1.
        int col = i % columns, row = i / columns;
        out.push_back({x0 + col * (cell.x + spacing.x), y0 + row * (cell.y + spacing.y), cell.x, cell.y});
    }
    return out;
}

}  // namespace engine
