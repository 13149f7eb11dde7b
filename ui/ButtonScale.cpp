/*
 * Turns pointer presses into scale tweens: down and up both ask Pressable, then give ScaleTo their
 * target size.
 */
#include "ui/ButtonScale.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"

void ButtonScale::Awake() {
    if (!m_transform) m_transform = &rectTransform();
    if (!m_button) m_button = gameObject().GetComponent<engine::Button>();
}

bool ButtonScale::Pressable() const { return !m_button || m_button->IsInteractable(); }

void ButtonScale::ScaleTo(engine::Vec2 scale) {
    if (!m_transform) return;
    // Ends the tween still running, so a quick release does not leave two tweens driving the same
    // scale.
    engine::Tweens::Kill(m_transform);
    engine::DOScale(*m_transform, scale, kTweenSeconds);
}

void ButtonScale::OnPointerDown(engine::PointerEvent&) {
    if (Pressable()) ScaleTo(toScale);
}

void ButtonScale::OnPointerUp(engine::PointerEvent&) {
    if (Pressable()) ScaleTo(fromScale);
}
