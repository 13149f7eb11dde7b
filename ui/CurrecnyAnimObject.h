#pragma once
// One flying currency icon: it moves from a start to an end point (canvas space), growing or
// shrinking to m_scaleEndValue, and calls back when it lands. The counting flavour also writes
// start balance + its value into a number label as it lands.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Label;
}

class CurrecnyAnimObject : public engine::Behaviour {
public:
    using Landed = std::function<void(CurrecnyAnimObject&)>;

    engine::Vec2 m_scaleEndValue{1, 1};
    engine::Ease m_easeType = engine::Ease::OutQuad;
    Landed m_callback;
    int m_totalValue = 0;             // the balance before the run (counting flavour)
    int m_value = 0;                  // this icon's count (counting flavour)
    engine::Label* m_text = nullptr;  // the number written on landing (skipped once it is gone)

    // Flies from start to end in speed seconds, then calls callback with this icon.
    void StartAnim(engine::Vec2 start, engine::Vec2 end, float speed, Landed callback);
    // The same, writing totalValue + value into text (when given) as it lands.
    void StartAnimation(engine::Vec2 start, engine::Vec2 end, float speed, int value, int totalValue,
                        engine::Label* text, Landed callback);

    void Awake() override;

private:
    void OnLanded();
    engine::Vec2 m_restScale{1, 1};  // the template's scale, where every flight starts
    std::function<bool()> m_textAlive;
};
