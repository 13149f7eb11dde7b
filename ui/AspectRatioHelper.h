#pragma once
// Puts its element at one of two positions by the screen's height-to-width ratio
// (below 1.7: the lower-aspect one), on the element's first frame.
#include "engine/Component.h"
#include "engine/Math.h"

class AspectRatioHelper : public engine::Behaviour {
public:
    engine::Vec2 targetPositionForLowerAspect{0, 0};
    engine::Vec2 targetPositionForHigherAspect{0, 0};
    float aspect = 0.0f;                     // height / width at set-up
    engine::GameObject* UIObject = nullptr;  // its own object

    // Screen height / screen width (0 without a width).
    static float AspecRatio();

    void Awake() override;
    void Start() override;
};
