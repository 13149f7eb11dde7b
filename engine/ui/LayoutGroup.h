#pragma once
// Arranges the active children of its object: in a row, a column or a grid, with
// padding, spacing and alignment. Children keep their own sizes and are anchored to
// the group's top-left corner. Layout runs before each frame is drawn (and when a
// scroll view needs its content's size); UpdateLayout does it on demand.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class LayoutGroup : public Component, public LayoutElement {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children inside this object's current rect.
    virtual void ArrangeChildren() = 0;

protected:
    // Active children that take part in layout, in order.
    std::vector<GameObject*> LayoutChildren() const;
    std::vector<Vec2> ChildSizes() const;
    // Puts a child at a rect given from the group's top-left, y down.
    void PlaceChild(GameObject* child, const Rect& fromTopLeft) const;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void ArrangeChildren() override;
    bool PreferredSize(Vec2& out) override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void ArrangeChildren() override;
    bool PreferredSize(Vec2& out) override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    using Constraint = GridConstraint;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void ArrangeChildren() override;
    bool PreferredSize(Vec2& out) override;
};

// Sizes its object to what its layout group, label or image asks for.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    // Applies the fit to the object's size now.
    void Fit();
};

// Fits sizes and arranges children in the subtree below root, innermost first.
void UpdateLayout(GameObject& root);
// The same for every loaded scene.
void UpdateAllLayouts();

}  // namespace engine
