/*
 * Stretches an element's anchors over the safe area and re-applies them when that area changes.
 * OnEnable records the vertical offsets and registers DoUpdate for each frame; OnDisable
 * unregisters and restores those offsets.
 */
#include "ui/SetCanvasBounds.h"

#include "engine/RectTransform.h"
#include "ui/UpdateManager.h"
#include "ui/Devices.h"

namespace {

// The element's bottom and top edges relative to its anchors.
float BottomOffset(const engine::RectTransform& rt) { return rt.anchoredPosition.y - rt.sizeDelta.y * rt.pivot.y; }
float TopOffset(const engine::RectTransform& rt) {
    return rt.anchoredPosition.y + rt.sizeDelta.y * (1.0f - rt.pivot.y);
}
// Moves the bottom edge and leaves the top where it is. With height 100, pivot 0.5 and position 0,
// going from bottom -50 to -30 gives shift 20, height 80, position 10: the top stays at 50.
void SetBottomOffset(engine::RectTransform& rt, float bottom) {
    const float shift = bottom - BottomOffset(rt);
    rt.sizeDelta.y -= shift;
    rt.anchoredPosition.y += shift * (1.0f - rt.pivot.y);
}
void SetTopOffset(engine::RectTransform& rt, float top) {
    const float shift = top - TopOffset(rt);
    rt.sizeDelta.y += shift;
    rt.anchoredPosition.y += shift * rt.pivot.y;
}

}  // namespace

// The per-frame callback captures this, so it must not outlive the object.
SetCanvasBounds::~SetCanvasBounds() { Unregister(); }

engine::Rect SetCanvasBounds::GetSafeArea() {
    const engine::DisplayMetrics m = Devices::Metrics();
    return {0.0f, 0.0f, static_cast<float>(m.widthPx), static_cast<float>(m.heightPx)};
}

void SetCanvasBounds::ApplySafeArea(engine::Rect area) {
    const engine::DisplayMetrics m = Devices::Metrics();
    // Avoids dividing by zero. lastSafeArea stays unchanged here, so DoUpdate tries again once the
    // metrics are valid.
    if (m.widthPx <= 0 || m.heightPx <= 0) return;
    const engine::Vec2 screen{static_cast<float>(m.widthPx), static_cast<float>(m.heightPx)};
    engine::RectTransform& rt = uiElement ? *uiElement : rectTransform();
    rt.anchorMin = {area.x / screen.x, area.y / screen.y};
    rt.anchorMax = {area.xMax() / screen.x, area.yMax() / screen.y};
    lastSafeArea = area;
}

void SetCanvasBounds::DoUpdate() {
    const engine::Rect area = GetSafeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.w != lastSafeArea.w || area.h != lastSafeArea.h)
        ApplySafeArea(area);
}

void SetCanvasBounds::OnEnable() {
    if (!uiElement) uiElement = &rectTransform();
    tempOffsestsY = {BottomOffset(*uiElement), TopOffset(*uiElement)};
    // Enabling twice in a row would otherwise leave a first callback registered with its id lost.
    Unregister();
    m_updateId = UpdateManager::AddOnUpdate([this] { DoUpdate(); });
}

void SetCanvasBounds::OnDisable() {
    Unregister();
    if (!uiElement) return;
    SetBottomOffset(*uiElement, tempOffsestsY.x);
    SetTopOffset(*uiElement, tempOffsestsY.y);
}

void SetCanvasBounds::Unregister() {
    // Zero stands for no registration, which lets OnDisable and the destructor both call this.
    if (m_updateId == 0) return;
    UpdateManager::RemoveOnUpdate(m_updateId);
    m_updateId = 0;
}
