/*
 * Steps one scroll position through dragging, spring-back and coasting. SetExtent supplies the
 * lengths from which Range and Overshoot derive the edges. Between BeginDrag and EndDrag the
 * position comes from the pointer total, while Update measures its speed from frame to frame. Once
 * the drag ends, Update spends that speed on the bounce or the coast.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// How far an elastic drag goes when the pointer is `over` past the edge.
float RubberDelta(float over, float viewSize) {
    // A view without length gives no stretch and would be a zero divisor below.
    if (viewSize <= 0) return 0;
    // The stretch approaches viewSize but stays below it: 100 past the edge of a 1000 view gives
    // (1 - 1 / 1.055) * 1000, about 52.
    return (1.0f - 1.0f / ((std::abs(over) * 0.55f / viewSize) + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target (position and velocity updated).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step that would cross the target lands on it and stops, so the spring cannot swing to the
    // other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

constexpr float kStopSpeed = 1.0f;  // canvas units per second below which motion stops
}  // namespace

void ScrollMotion::SetExtent(float contentSize, float viewSize) {
    m_contentSize = std::max(0.0f, contentSize);
    m_viewSize = std::max(0.0f, viewSize);
    if (movementType == MovementType::Clamped) m_position = std::clamp(m_position, 0.0f, Range());
}

float ScrollMotion::Range() const { return std::max(0.0f, m_contentSize - m_viewSize); }

float ScrollMotion::Overshoot(float position) const {
    if (position < 0) return position;
    if (position > Range()) return position - Range();
    return 0.0f;
}

void ScrollMotion::SetPosition(float position) {
    m_position = movementType == MovementType::Unrestricted ? position : std::clamp(position, 0.0f, Range());
    // Moving m_previous along keeps a jump from being read as drag speed by the next Update.
    m_previous = m_position;
}

float ScrollMotion::Normalized() const {
    float range = Range();
    return range > 0 ? m_position / range : 0.0f;
}

void ScrollMotion::SetNormalized(float value) { SetPosition(value * Range()); }

void ScrollMotion::BeginDrag() {
    m_dragging = true;
    m_dragStart = m_position;
    m_dragTotal = 0;
    m_velocity = 0;
    m_previous = m_position;
}

void ScrollMotion::Drag(float delta) {
    if (!m_dragging) return;
    m_dragTotal += delta;
    // Counting from the drag's start, not from the already softened m_position, keeps the
    // resistance from compounding and lets the way back retrace the way out.
    float wanted = m_dragStart + m_dragTotal;
    float over = Overshoot(wanted);
    if (over != 0.0f) {
        if (movementType == MovementType::Elastic) wanted -= over - RubberDelta(over, m_viewSize);
        else if (movementType == MovementType::Clamped) wanted -= over;
    }
    m_position = wanted;
}

void ScrollMotion::EndDrag() { m_dragging = false; }

void ScrollMotion::Update(float dt) {
    if (dt <= 0) return;
    if (m_dragging) {
        float speed = (m_position - m_previous) / dt;
        // The speed is smoothed: at 60 frames per second a sixth of the difference is taken, from
        // 0.1 s upwards all of it.
        m_velocity += (speed - m_velocity) * std::min(1.0f, dt * 10.0f);
        m_previous = m_position;
        return;
    }
    float over = Overshoot(m_position);
    if (over != 0.0f && movementType == MovementType::Elastic) {
        m_position = SmoothDamp(m_position, m_position - over, m_velocity, elasticity, dt);
        if (std::abs(m_velocity) < kStopSpeed) m_velocity = 0;
    } else if (inertia) {
        // Raising to dt makes the decay independent of the frame rate: two half-second steps keep
        // the same share as one of a second.
        m_velocity *= std::pow(decelerationRate, dt);
        if (std::abs(m_velocity) < kStopSpeed) m_velocity = 0;
        m_position += m_velocity * dt;
    } else {
        m_velocity = 0;
    }
    if (movementType == MovementType::Clamped) {
        float clamped = std::clamp(m_position, 0.0f, Range());
        if (clamped != m_position) m_velocity = 0;
        m_position = clamped;
    }
    m_previous = m_position;
}

}  // namespace engine
