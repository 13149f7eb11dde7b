#pragma once
// What buttons, toggles and sliders share: an interactable flag (ANDed with the canvas
// groups above) and press feedback on a target graphic, by tint or by scale.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Graphic* targetGraphic = nullptr;  // nullptr: the first graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    // Interactable here and under every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Puts the feedback for the current state on the target graphic.
    void ApplyState();

private:
    bool m_pressed = false;
    bool m_scaled = false;
    Vec2 m_restScale{1, 1};
    bool m_tintedBelow = false;  // the press is shown on the graphics below (none of its own)
};

}  // namespace engine
