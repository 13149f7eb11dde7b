#pragma once
// A pressable control: calls its onClick listeners when clicked while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEvent& e) override;
};

}  // namespace engine
