/*
 * Connects two ScrollMotion axes to the placement of a content object. Measure reads the
 * rectangles into the motions, input or Update changes the motions, and Apply moves the content by
 * the difference. The content's real place is the reference, so a move made elsewhere is picked up
 * by the next Measure. That is why the paths that change a position outside a running drag measure
 * first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {

GameObject* ScrollView::View() const { return viewport ? viewport : &gameObject(); }

bool ScrollView::CanScroll() const {
    return content && !content->IsDestroyed() && CanvasGroup::InteractableAt(&gameObject());
}

void ScrollView::Configure(ScrollMotion& m) const {
    m.movementType = movementType;
    m.elasticity = elasticity;
    m.inertia = inertia;
    m.decelerationRate = decelerationRate;
}

void ScrollView::Measure() {
    Configure(m_x);
    Configure(m_y);
    if (!content || content->IsDestroyed()) return;
    GameObject* view = View();
    Rect v = view->Rect().WorldRect(), c = content->Rect().WorldRect();
    Vec2 scale = view->Rect().WorldScale();
    // World lengths are divided by the scale to get viewport units; a zero scale counts as 1 to
    // avoid dividing by it.
    float sx = scale.x != 0 ? scale.x : 1.0f, sy = scale.y != 0 ? scale.y : 1.0f;
    m_x.SetExtent(c.w / sx, v.w / sx);
    m_y.SetExtent(c.h / sy, v.h / sy);
    // Scrolled distance: how far the content's left edge is left of the viewport's (in a
    // mirrored layout its right edge right of the viewport's), and its top edge above the
    // viewport's.
    float x = ScrolledX(v, c) / sx, y = (c.yMax() - v.yMax()) / sy;
    auto sync = [](ScrollMotion& m, float measured) {
        // Small rounding differences are ignored. During a drag this matters: SetPosition would
        // also reset the motion's previous position, and Update would then see no drag speed.
        if (std::abs(measured - m.Position()) > 0.01f) {
            MovementType keep = m.movementType;
            m.movementType = MovementType::Unrestricted;  // take it as it is, even past an edge
            m.SetPosition(measured);
            m.movementType = keep;
        }
    };
    // An axis that does not scroll is held at 0, wherever the content lies on it.
    sync(m_x, horizontal ? x : 0.0f);
    sync(m_y, vertical ? y : 0.0f);
}

float ScrollView::ScrolledX(const Rect& view, const Rect& contentRect) const {
    return content->Rect().IsMirrored() ? contentRect.xMax() - view.xMax() : view.x - contentRect.x;
}

Vec2 ScrollView::ScrollOffset() {
    Measure();
    return {m_x.Position(), m_y.Position()};
}

void ScrollView::Apply() {
    if (!content || content->IsDestroyed()) return;
    GameObject* view = View();
    Rect v = view->Rect().WorldRect(), c = content->Rect().WorldRect();
    Vec2 scale = view->Rect().WorldScale();
    float sx = scale.x != 0 ? scale.x : 1.0f, sy = scale.y != 0 ? scale.y : 1.0f;
    float curX = ScrolledX(v, c) / sx, curY = (c.yMax() - v.yMax()) / sy;
    // The content's parent is the viewport: its units are the viewport's.
    auto& rt = content->Rect();
    // Adding the difference leaves the content's anchors and pivot alone. With the motion at 120
    // and the content measured at 100, x drops by 20.
    if (horizontal) rt.anchoredPosition.x -= m_x.Position() - curX;
    if (vertical) rt.anchoredPosition.y += m_y.Position() - curY;
    Vec2 n = NormalizedPosition();
    if (n != m_lastNormalized) {
        // Stored before the call, so a listener that sets the same position again does not set off
        // another event. The initial (-1, -1) lies outside the resting range, so content at rest
        // is reported by the first Apply.
        m_lastNormalized = n;
        onValueChanged.Invoke(n);
    }
}

Vec2 ScrollView::NormalizedPosition() {
    Measure();
    // The motion counts down from the top while the public value has 1 at the top: 100 scrolled of
    // a range of 400 gives 0.75.
    return {horizontal ? m_x.Normalized() : 0.0f, vertical ? (m_y.Range() > 0 ? 1.0f - m_y.Normalized() : 0.0f) : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    Measure();
    if (horizontal) m_x.SetNormalized(p.x);
    if (vertical) m_y.SetNormalized(1.0f - p.y);
    Apply();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    // The other axis is read and written back, so one beyond its edge is also clamped unless
    // movement is unrestricted.
    Vec2 n = NormalizedPosition();
    SetNormalizedPosition({x, n.y});
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    Vec2 n = NormalizedPosition();
    SetNormalizedPosition({n.x, y});
}

void ScrollView::SetVelocity(Vec2 v) {
    m_x.SetVelocity(horizontal ? v.x : 0.0f);
    m_y.SetVelocity(vertical ? v.y : 0.0f);
}

void ScrollView::Start() {
    GameObject* view = View();
    if (!view->GetComponent<RectMask>()) view->AddComponent<RectMask>();
}

void ScrollView::LateUpdate() {
    if (!content || content->IsDestroyed()) return;
    // Layout comes before measuring, since it can change the content's size and with it the range.
    UpdateLayout(*content);
    Measure();
    float dt = Time::unscaledDeltaTime();
    if (horizontal) m_x.Update(dt);
    if (vertical) m_y.Update(dt);
    Apply();
}

void ScrollView::OnBeginDrag(PointerEvent&) {
    if (!CanScroll()) return;
    UpdateLayout(*content);
    Measure();
    if (horizontal) m_x.BeginDrag();
    if (vertical) m_y.BeginDrag();
}

void ScrollView::OnDrag(PointerEvent& e) {
    // A drag refused by OnBeginDrag or ended by OnDisable leaves both motions idle, and its later
    // moves are dropped here.
    if (!m_x.Dragging() && !m_y.Dragging()) return;
    Vec2 scale = View()->Rect().WorldScale();
    float sx = scale.x != 0 ? scale.x : 1.0f, sy = scale.y != 0 ? scale.y : 1.0f;
    // The finger moves the content with it; a mirrored content's position runs the other way.
    const bool mirrored = content && !content->IsDestroyed() && content->Rect().IsMirrored();
    // A pointer moving 30 to the left at scale 1.5 scrolls 20 further; upward movement scrolls
    // down the list, hence no sign change for y.
    if (horizontal) m_x.Drag((mirrored ? e.delta.x : -e.delta.x) / sx);
    if (vertical) m_y.Drag(e.delta.y / sy);
    Apply();
}

void ScrollView::OnEndDrag(PointerEvent&) {
    m_x.EndDrag();
    m_y.EndDrag();
}

bool ScrollView::OnWheel(Vec2 steps) {
    if (!CanScroll() || m_x.Dragging() || m_y.Dragging()) return false;
    UpdateLayout(*content);
    Measure();
    // Down the wheel (negative y) scrolls down a list and to the right along a strip.
    float across = steps.x, down = -steps.y;
    if (vertical && !horizontal && std::abs(across) > std::abs(down)) down = across;
    // On a horizontal strip one notch down, steps (0, -1), becomes across = 1 and scrolls
    // wheelStep to the right.
    if (horizontal && !vertical && std::abs(down) > std::abs(across)) across = down;
    const bool canX = horizontal && m_x.Range() > 0, canY = vertical && m_y.Range() > 0;
    // Returning false tells the caller that the wheel was not used, here because the content fits
    // the viewport.
    if (!canX && !canY) return false;
    // SetPosition keeps the velocity, so coasting has to be stopped separately.
    StopMovement();
    // Starting from the nearest edge makes a notch count in full during a bounce: from -50 it goes
    // to 192, not 142.
    if (canX) m_x.SetPosition(std::clamp(m_x.Position(), 0.0f, m_x.Range()) + across * wheelStep);
    if (canY) m_y.SetPosition(std::clamp(m_y.Position(), 0.0f, m_y.Range()) + down * wheelStep);
    Apply();
    return true;
}

void ScrollView::OnDisable() {
    m_x.EndDrag();
    m_y.EndDrag();
    StopMovement();
}

}  // namespace engine
