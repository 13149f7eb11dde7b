/*
 * Links the layout components to the arithmetic in LayoutMath. Groups collect their children's
 * sizes, have rects computed, and write them back through PlaceChild; a fitter resizes its own
 * object from a preferred size. LayoutSubtree drives both over a tree, and the order it uses is
 * what makes nested layouts settle in one pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
    std::vector<GameObject*> out;
    // ChildSizes uses this same filter, so sizes, rects and children agree index by index, as the
    // ArrangeChildren loops require.
    for (GameObject* ch : gameObject().Children())
        if (ch->ActiveSelf() && !ch->IsDestroyed()) out.push_back(ch);
    return out;
}

std::vector<Vec2> LayoutGroup::ChildSizes() const {
    std::vector<Vec2> sizes;
    for (GameObject* ch : LayoutChildren()) sizes.push_back(ch->Rect().Size());
    return sizes;
}

void LayoutGroup::PlaceChild(GameObject* child, const Rect& r) const {
    auto& rt = child->Rect();
    rt.SetAnchor({0.0f, 1.0f});
    rt.sizeDelta = {r.w, r.h};
    // Converts a top-left, y-down rect to the pivot's position with y up. A 100x40 rect at (10,
    // 20) with pivot (0.5, 0.5) gives (60, -40).
    rt.anchoredPosition = {r.x + r.w * rt.pivot.x, -(r.y + r.h * (1.0f - rt.pivot.y))};
}

void HorizontalLayoutGroup::ArrangeChildren() {
    auto children = LayoutChildren();
    auto rects = LayoutLinear(ChildSizes(), true, rectTransform().Size(), padding, spacing, childAlignment);
    for (size_t i = 0; i < children.size(); ++i) PlaceChild(children[i], rects[i]);
}

bool HorizontalLayoutGroup::PreferredSize(Vec2& out) {
    out = LinearPreferredSize(ChildSizes(), true, padding, spacing);
    return true;
}

void VerticalLayoutGroup::ArrangeChildren() {
    auto children = LayoutChildren();
    auto rects = LayoutLinear(ChildSizes(), false, rectTransform().Size(), padding, spacing, childAlignment);
    for (size_t i = 0; i < children.size(); ++i) PlaceChild(children[i], rects[i]);
}

bool VerticalLayoutGroup::PreferredSize(Vec2& out) {
    out = LinearPreferredSize(ChildSizes(), false, padding, spacing);
    return true;
}

void GridLayoutGroup::ArrangeChildren() {
    auto children = LayoutChildren();
    // Only the number of children matters here: PlaceChild resizes each one to cellSize.
    auto rects = LayoutGrid(static_cast<int>(children.size()), cellSize, spacing, rectTransform().Size(), padding,
                            constraint, constraintCount, childAlignment);
    for (size_t i = 0; i < children.size(); ++i) PlaceChild(children[i], rects[i]);
}

bool GridLayoutGroup::PreferredSize(Vec2& out) {
    // With a flexible constraint the columns follow from the current width, so the answer changes
    // when the rect does.
    out = GridPreferredSize(static_cast<int>(LayoutChildren().size()), cellSize, spacing, rectTransform().Size(),
                            padding, constraint, constraintCount);
    return true;
}

void ContentSizeFitter::Fit() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vec2 want;
    bool found = false;
    // A layout group speaks for its object first, then any other element (label, image).
    if (auto* group = gameObject().GetComponent<LayoutGroup>()) found = group->PreferredSize(want);
    // The first enabled element that reports a size wins; one that returns false, such as an image
    // without a sprite, is passed over.
    if (!found)
        for (auto& c : gameObject().Components())
            if (auto* e = dynamic_cast<LayoutElement*>(c.get()); e && c->IsEnabled() && e->PreferredSize(want)) {
                found = true;
                break;
            }
    if (!found) return;
    auto& rt = rectTransform();
    // An unconstrained axis keeps its current size: 300x50 with a wish of 120x80 and only the
    // vertical fit set becomes 300x80.
    Vec2 size = rt.Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
    if (verticalFit == FitMode::PreferredSize) size.y = want.y;
    rt.SetSize(size);
}

namespace {
void LayoutSubtree(GameObject& go) {
    if (!go.ActiveInHierarchy()) return;
    // Children go first so that a parent's fitter measures sizes already settled below it. At each
    // object fitting precedes arranging, because the alignment in ArrangeChildren depends on the
    // object's final size.
    for (GameObject* ch : go.Children()) LayoutSubtree(*ch);
    for (auto* f : go.GetComponents<ContentSizeFitter>())
        if (f->IsEnabled()) f->Fit();
    for (auto* g : go.GetComponents<LayoutGroup>())
        if (g->IsEnabled()) g->ArrangeChildren();
}
}  // namespace

void UpdateLayout(GameObject& root) { LayoutSubtree(root); }

void UpdateAllLayouts() {
    for (Scene* s : SceneManager::AllScenes())
        for (GameObject* root : s->Roots()) LayoutSubtree(*root);
}

}  // namespace engine
