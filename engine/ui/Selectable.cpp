#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(&gameObject()); }

void Selectable::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    m_pressed = false;
    ApplyState();
}

void Selectable::OnDisable() {
    m_pressed = false;
    ApplyState();
}

void Selectable::LateUpdate() {
    if (m_pressed && !IsInteractable()) m_pressed = false;
    ApplyState();
}

void Selectable::ApplyState() {
    bool on = IsInteractable();
    if (transition == Transition::ColorTint) {
        const Color tint = !on ? disabledColor : m_pressed ? pressedColor : normalColor;
        if (Graphic* g = targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>()) {
            g->stateTint = tint;
        } else if (const bool pressed = on && m_pressed; pressed != m_tintedBelow) {
            // A control drawn only by what is below it (a card of pictures and texts): all of
            // it shows the press, put on and taken off as the press begins and ends.
            for (Graphic* below : gameObject().GetComponentsInChildren<Graphic>(true))
                below->stateTint = pressed ? pressedColor : normalColor;
            m_tintedBelow = pressed;
        }
    } else if (transition == Transition::Scale) {
        auto& rt = rectTransform();
        bool wantScaled = on && m_pressed;
        if (wantScaled && !m_scaled) {
            m_restScale = rt.localScale;
            rt.localScale = m_restScale * pressedScale;
            m_scaled = true;
        } else if (!wantScaled && m_scaled) {
            rt.localScale = m_restScale;
            m_scaled = false;
        }
    }
}

}  // namespace engine
