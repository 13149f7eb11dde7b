#pragma once
// The motion of a scroll view along one axis, on whatever clock the caller steps it
// with (so a fixed clock gives the same path every run). The position is how far
// the content has been scrolled from its start (top or left), in canvas units:
// 0..Range() when at rest, beyond it while dragged or bouncing back (elastic).
namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollMotion {
public:
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the bounce back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second

    // Content and viewport lengths along the axis; the position stays where it is.
    void SetExtent(float contentSize, float viewSize);
    // How far the content can scroll (0 when it fits the viewport).
    float Range() const;
    float ViewSize() const { return m_viewSize; }
    float Position() const { return m_position; }
    float Velocity() const { return m_velocity; }
    bool Dragging() const { return m_dragging; }
    // Moves to a position (clamped to 0..Range unless unrestricted); keeps the velocity.
    void SetPosition(float position);
    void SetVelocity(float velocity) { m_velocity = velocity; }
    // 0 at the start, 1 at the end (0 when nothing to scroll).
    float Normalized() const;
    void SetNormalized(float value);

    // A drag: Drag adds the pointer's movement along the axis (in position units,
    // positive scrolls further); past the edges an elastic drag gives way less and less.
    void BeginDrag();
    void Drag(float delta);
    void EndDrag();
    // One frame of dt seconds: tracks the drag speed while dragging; otherwise bounces
    // back inside the range (elastic) or clamps, and coasts with inertia.
    void Update(float dt);

private:
    float Overshoot(float position) const;
    float m_contentSize = 0;
    float m_viewSize = 0;
    float m_position = 0;
    float m_velocity = 0;
    float m_previous = 0;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_dragTotal = 0;
};

}  // namespace engine
