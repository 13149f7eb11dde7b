#pragma once
// Keeps an element's anchors on the screen's safe area (on desktop the whole screen),
// checked every frame through the per-frame fan-out while enabled. Disabling puts the
// element's bottom and top offsets back as they were when it was enabled.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

class SetCanvasBounds : public engine::Behaviour {
public:
    engine::RectTransform* uiElement = nullptr;  // its own rect unless set
    engine::Rect lastSafeArea{0, 0, 0, 0};
    bool matchWidth = true;
    engine::Vec2 offsets{0, 0};
    engine::Vec2 tempOffsestsY{0, 0};  // bottom and top offsets when enabled

    // The safe area in screen pixels: the whole screen.
    static engine::Rect GetSafeArea();
    // Anchors the element to area (screen pixels) and remembers it.
    void ApplySafeArea(engine::Rect area);
    void DoUpdate();

    ~SetCanvasBounds() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    int m_updateId = 0;
};
