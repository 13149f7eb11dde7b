#pragma once
// Pointer and key input. The platform layer queues events (in screen pixels, mapped to
// canvas space); tests inject them in canvas space. Queued events are handled at the next
// frame's input step: pointer events are hit-tested and dispatched to components, keys
// become readable through GetKeyDown / GetKey for that frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Key {
    Unknown,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

struct PointerEvent {
    Vec2 position;                 // canvas space
    Vec2 delta;                    // movement since the previous event of this pointer
    Vec2 pressPosition;            // where the pointer went down
    GameObject* target = nullptr;  // the object receiving this event
    GameObject* hit = nullptr;     // the raycast target under the pointer (may be a child of target)
    int pointerId = 0;
    bool used = false;      // a handler may set this; nothing else reads it
    bool dragging = false;  // a drag has begun for this press
};

// A component that takes the mouse wheel (a scroll view). The wheel goes to the nearest one
// on or above the object under the pointer that can scroll; one that cannot passes it on
// to the next one up.
class WheelReceiver {
public:
    virtual ~WheelReceiver() = default;
    // steps: wheel notches, fractions from touchpads (x to the right, y away from the
    // player, that is up). True if it took the wheel.
    virtual bool OnWheel(Vec2 steps) = 0;
};

// A pressed pointer as a touch, for code that polls input every frame.
enum class TouchPhase { Began, Moved, Ended };
struct Touch {
    int fingerId = 0;
    Vec2 position;  // canvas space
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Moving a pressed pointer this far (canvas units) starts a drag.
    static constexpr float kDragThreshold = 10.0f;

    // True during the frame in which the key went down (Escape is the back key).
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // True while the key is held.
    static bool GetKey(Key key);
    // The last known pointer position (canvas space) and whether any pointer is down.
    static Vec2 PointerPosition();
    static bool AnyPointerDown();

    // Test and platform entry points, in canvas space.
    static void InjectPointerDown(Vec2 canvasPos, int pointerId = 0);
    static void InjectPointerMove(Vec2 canvasPos, int pointerId = 0);
    static void InjectPointerUp(Vec2 canvasPos, int pointerId = 0);
    // The mouse wheel turned by steps (see WheelReceiver) with the pointer at canvasPos.
    static void InjectWheel(Vec2 canvasPos, Vec2 steps);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    // Typed text (UTF-8) as the keyboard or an input method sends it; it waits until a text
    // box takes it. TakeTypedText returns what waits and empties it.
    static void InjectText(const std::string& utf8);
    static std::string TakeTypedText();

    // Platform entry points, in screen pixels (mapped with the screen-to-canvas function).
    static void SetScreenToCanvas(std::function<Vec2(Vec2)> map);  // empty: identity
    static Vec2 ScreenToCanvas(Vec2 screenPx);
    static void QueueScreenPointerDown(Vec2 screenPx, int pointerId = 0);
    static void QueueScreenPointerMove(Vec2 screenPx, int pointerId = 0);
    static void QueueScreenPointerUp(Vec2 screenPx, int pointerId = 0);
    static void QueueScreenWheel(Vec2 screenPx, Vec2 steps);

    // What pressed pointers did this frame, in order (moves only while pressed). With
    // multi-touch off only the first pointer pressed while none was down is reported.
    static const std::vector<Touch>& Touches();
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();

    // The topmost raycast target under p (canvas space), or nullptr.
    static GameObject* HitTest(Vec2 p);

    // The frame loop's input step: key states for this frame, then pointer dispatch.
    static void ProcessFrame();
    // Clears every state and queue (Application::Init, tests).
    static void Reset();

    // The last click delivered: the object that received OnPointerClick and the raycast
    // target that was hit; both nullptr if none since Reset or ClearLastClick.
    static GameObject* LastClickTarget();
    static GameObject* LastClickHit();
    // True if the last click went to go or to something under it, as the objects stood
    // when it was delivered (so still true once a click handler has destroyed go).
    static bool LastClickReached(const GameObject* go);
    static void ClearLastClick();
    // The path of the raycast target the last click hit, as it stood then ("" if none): it
    // stays when the object goes.
    static const std::string& LastClickPath();

    // Called when an object goes away so no pointer state keeps it.
    static void ForgetObject(GameObject* go);
};

}  // namespace engine
