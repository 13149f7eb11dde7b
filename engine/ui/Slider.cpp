/*
 * Turns presses and drags along a bar into a value and draws that value with anchors. Pointer
 * input becomes a share of the rect in SetFromPointer, passes through SetNormalizedValue and ends
 * in SetValue, where the value is limited, drawn and announced. The fill and handle follow from
 * NormalizedValue, so they need no state of their own.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

void Slider::SetValue(float value, bool silent) {
    // The ends may be given in either order; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and differ from every value, itself included.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    bool changed = value != m_value;
    m_value = value;
    // Redrawn even for an unchanged value, because the range may have changed around it.
    UpdateVisuals();
    if (changed && !silent) onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // This also works for a reversed range: 8 between minValue 10 and maxValue 0 gives -2 / -10 =
    // 0.2.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t, bool silent) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), silent);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    SetValue(m_value, true);  // a range set after creation pulls the value into it
}

void Slider::SetFromPointer(Vec2 p) {
    Rect r = rectTransform().WorldRect();
    float t = 0;
    // A mirrored bar fills from the other side.
    Direction along = direction;
    if (rectTransform().IsMirrored() && along == Direction::LeftToRight) along = Direction::RightToLeft;
    else if (rectTransform().IsMirrored() && along == Direction::RightToLeft) along = Direction::LeftToRight;
    switch (along) {
        case Direction::LeftToRight: t = r.w > 0 ? (p.x - r.x) / r.w : 0; break;
        case Direction::RightToLeft: t = r.w > 0 ? (r.xMax() - p.x) / r.w : 0; break;
        case Direction::BottomToTop: t = r.h > 0 ? (p.y - r.y) / r.h : 0; break;
        case Direction::TopToBottom: t = r.h > 0 ? (r.yMax() - p.y) / r.h : 0; break;
    }
    // A pointer outside the rect gives a share below 0 or above 1, which SetNormalizedValue clamps
    // to the nearer end.
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (fillRect && !fillRect->IsDestroyed()) {
        auto& rt = fillRect->Rect();
        Vec2 lo{0, 0}, hi{1, 1};
        float& from = horizontal ? lo.x : lo.y;
        float& to = horizontal ? hi.x : hi.y;
        // A reversed fill keeps its far edge and moves the near one: at t = 0.25 it spans 0.75 to
        // 1.
        if (reversed) from = 1 - t;
        else to = t;
        rt.anchorMin = lo;
        rt.anchorMax = hi;
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = {0, 0};
    }
    if (handleRect && !handleRect->IsDestroyed()) {
        auto& rt = handleRect->Rect();
        float at = reversed ? 1 - t : t;
        Vec2 a = horizontal ? Vec2{at, 0.5f} : Vec2{0.5f, at};
        // Read before the anchors change and set again afterwards, so the handle keeps its size.
        Vec2 size = rt.Size();
        rt.SetAnchor(a);
        rt.SetSize(size);
        rt.anchoredPosition = {0, 0};
    }
}

}  // namespace engine
