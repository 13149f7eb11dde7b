#pragma once
// A value between minValue and maxValue set by pressing or dragging along the
// object's rect; a fill rect grows with the value and a handle follows it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    GameObject* fillRect = nullptr;    // stretched from the start to the value
    GameObject* handleRect = nullptr;  // anchored at the value
    UiEvent<float> onValueChanged;

    float Value() const { return m_value; }
    // Clamped to the range (rounded with wholeNumbers); listeners hear of a change unless silent.
    void SetValue(float value, bool silent = false);
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool silent = false);

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEnable() override;

private:
    void SetFromPointer(Vec2 canvasPos);
    void UpdateVisuals();
    float m_value = 0.0f;
};

}  // namespace engine
