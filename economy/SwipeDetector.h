#pragma once
// Horizontal swipes over the screen step the special-offer carousel: a finger moved right
// shows the previous item, moved left the next. A swipe is a horizontal move of more than
// SWIPE_THRESHOLD canvas units that is longer than the vertical move.
#include "engine/Component.h"
#include "engine/Math.h"

class CarouselHandler;

class SwipeDetector : public engine::Behaviour {
public:
    engine::Vec2 m_FingerDown;  // current position of the swipe
    engine::Vec2 m_FingerUp;    // where the swipe started
    bool m_DetectSwipeOnlyAfterRelease = true;
    float SWIPE_THRESHOLD = 20.0f;
    CarouselHandler* m_hanlder = nullptr;

    // Previous item / next item, as the carousel's buttons.
    void OnSwipeRight();
    void OnSwipeLeft();

    // Takes the finger from where it started (m_FingerUp) to now (m_FingerDown); steps the
    // carousel on a swipe, which then starts again from here.
    void CheckSwipe();

    void Start() override;   // one finger only, for the whole app
    void Update() override;  // follows this frame's touches
};
