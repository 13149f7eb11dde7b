#pragma once
// A tapping-hand hint: the hand fades in (after `delay` when ShowDelay is set), then taps
// again and again, a ripple ring growing and fading at each lift, until it is stopped or
// disabled. Its hand and ripple are child images.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class HandClick : public engine::Behaviour {
public:
    enum class AnchorPoint {
        TopLeft = 0,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kLiftedPause = 1.5f;  // extra seconds the hand rests lifted
    static constexpr float kRippleFadeDelay = 0.2f;
    static constexpr float kRippleFadeSeconds = 0.7f;

    bool ShowDelay = false;
    float moveTime = 0.5f;
    float rippleEffectTime = 0.5f;
    engine::Vec2 moveOffset{10, 10};
    float delay = 3.0f;
    engine::Vec2 moveUp_Pos, moveDown_Pos;
    engine::Vec2 Ripple_Pos{0, 0};
    engine::Image* handImage = nullptr;
    engine::Image* rippleImage = nullptr;
    engine::RectTransform* m_rectTransform = nullptr;  // nullptr: this object's

    // The anchor point of a value; false for a value outside the table.
    static bool AnchorOf(AnchorPoint point, engine::Vec2& anchor);

    // Anchors the hint at point (other values keep its anchors), places it and shows it.
    void ShowHand(engine::Vec2 position, AnchorPoint point);
    // Shows the hint if it is hidden.
    void ShowHand();
    // Starts the hint over: fade in, then the tapping loop.
    void PlayHandClick();
    // Stops and hides the hint.
    void StopHandClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine TapLoop();
    void ShowRipple();
    void KillTweens();
    engine::RectTransform& HintRect();
    std::string TweenId() const;
};
