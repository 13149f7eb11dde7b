/*
 * Interactability is tested at the moment of the click, and a non-interactable button invokes
 * nothing.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
