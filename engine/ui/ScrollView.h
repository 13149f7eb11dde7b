#pragma once
// Scrolls a content object inside a viewport by dragging, with inertia and elastic
// edges, vertically and/or horizontally, and by the mouse wheel. The viewport clips drawing and hits. Motion
// runs on unscaled frame time, so a fixed clock gives the same path every run.
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/ui/ScrollMotion.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollView : public Component, public WheelReceiver {
public:
    GameObject* content = nullptr;   // a child of the viewport
    GameObject* viewport = nullptr;  // nullptr: this object
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UiEvent<Vec2> onValueChanged;  // the normalized position, when it moves
    // Canvas units one wheel notch scrolls: a tenth of the screen's height, as far as a
    // desktop list moves per notch.
    float wheelStep = 192.0f;

    // x: 0 left .. 1 right; y: 1 top .. 0 bottom (0 on an axis that cannot scroll).
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Canvas units per second: x positive as content moves left, y as it moves up.
    Vec2 Velocity() const { return {m_x.Velocity(), m_y.Velocity()}; }
    void SetVelocity(Vec2 v);
    void StopMovement() { SetVelocity({0, 0}); }
    // How far the content is scrolled from its top-left rest (viewport units).
    Vec2 ScrollOffset();

    void Start() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    // The wheel scrolls along the axis the view scrolls; a view of one axis takes either
    // wheel direction (the plain wheel moves a horizontal strip). Stops any coasting; stays
    // inside the edges. False when the view cannot scroll.
    bool OnWheel(Vec2 steps) override;
    void OnDisable() override;

private:
    GameObject* View() const;
    bool CanScroll() const;
    // Reads the content's place and size into the two motions.
    void Measure();
    // How far the content is scrolled along x, canvas units (see Measure).
    float ScrolledX(const Rect& view, const Rect& contentRect) const;
    // Moves the content to the motions' positions.
    void Apply();
    void Configure(ScrollMotion& m) const;
    ScrollMotion m_x;
    ScrollMotion m_y;
    Vec2 m_lastNormalized{-1, -1};
};

}  // namespace engine
