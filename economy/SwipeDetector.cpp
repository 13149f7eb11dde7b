/*
 * Turns the travel of a touch into one press of a carousel button. Update keeps a start point and
 * a current point from the frame's touches, CheckSwipe compares the two and picks a side, and the
 * OnSwipe methods pass it to the handler. Both points are shared by whichever touches arrive, so
 * the tracking relies on Start having turned multi-touch off.
 */
#include "economy/SwipeDetector.h"

#include <cmath>

#include "economy/CarouselHandler.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"

void SwipeDetector::Start() { engine::Input::SetMultiTouchEnabled(false); }

void SwipeDetector::Update() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                m_FingerUp = touch.position;
                m_FingerDown = touch.position;
                break;
            case engine::TouchPhase::Moved:
                if (!m_DetectSwipeOnlyAfterRelease) {
                    m_FingerDown = touch.position;
                    CheckSwipe();
                }
                break;
            case engine::TouchPhase::Ended:
                m_FingerDown = touch.position;
                CheckSwipe();
                break;
        }
    }
}

void SwipeDetector::CheckSwipe() {
    const float dx = m_FingerDown.x - m_FingerUp.x;
    const float dy = m_FingerDown.y - m_FingerUp.y;
    // With the default threshold of 20, dx 30 and dy 10 is a swipe; dx 20 is not, nor is dx 30
    // with dy 30.
    if (!(std::fabs(dx) > SWIPE_THRESHOLD && std::fabs(dx) > std::fabs(dy))) return;
    // In a mirrored layout the cards run from the right: a finger moving right goes on to the next.
    const bool mirrored = gameObject().Rect().IsMirrored();
    if ((dx > 0) != mirrored) OnSwipeRight();
    else OnSwipeLeft();
    // Reached only after a swipe: shorter moves leave the start alone and so add up.
    m_FingerUp = m_FingerDown;
}

void SwipeDetector::OnSwipeRight() {
    if (m_hanlder) m_hanlder->OnClickLeftButton();
}

void SwipeDetector::OnSwipeLeft() {
    if (m_hanlder) m_hanlder->OnClickRightButton();
}
