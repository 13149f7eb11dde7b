#pragma once
// Press feedback: the object shrinks to toScale while a pointer holds it down and returns to
// fromScale when it lets go (0.15 s each way). Presses on a non-interactable button are ignored.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ButtonScale : public engine::Behaviour {
public:
    static constexpr float kTweenSeconds = 0.15f;

    engine::RectTransform* m_transform = nullptr;  // nullptr: this object's
    engine::Vec2 fromScale{1, 1};
    engine::Vec2 toScale{0.95f, 0.95f};
    engine::Button* m_button = nullptr;  // the button on this object, if any

    void Awake() override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

protected:
    bool Pressable() const;
    void ScaleTo(engine::Vec2 scale);
};
