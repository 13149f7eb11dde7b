#pragma once
// Behaviour attached to a GameObject. Hooks run in the usual engine order:
// Awake (when the object is first active) -> OnEnable -> Start (before the first Update the
// component takes part in) -> Update / LateUpdate each frame -> OnDisable (disabled or
// deactivated) -> OnDestroy (at the end of the frame it was destroyed in).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *m_gameObject; }
    // nullptr only before the component is attached.
    GameObject* OwnerObject() const { return m_gameObject; }
    RectTransform& rectTransform() const;

    // Disabling calls OnDisable (if it was running) and stops this component's routines.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Pointer hooks. An object handles pointer events if one of its components overrides
    // one of them (or returns true from HandlesPointer / HandlesDrag).
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual bool HandlesPointer() const { return m_handles & kHandlesPointer; }
    virtual bool HandlesDrag() const { return m_handles & kHandlesDrag; }
    // True if this component can be hit by the pointer (images, labels).
    virtual bool IsRaycastTarget() const { return false; }
    // True if hits outside this object's rect never reach its descendants (a mask).
    virtual bool ClipsChildren() const { return false; }

    // Routines owned by this component. StartRoutine runs r at once to its first wait;
    // it fails (error logged, empty handle) if the object is inactive.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    // Delayed and repeating calls owned by this component (scaled seconds).
    void Invoke(std::string tag, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string tag, float delaySeconds, float periodSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view tag);
    void CancelInvoke();
    bool IsInvoking(std::string_view tag) const;
    bool IsInvoking() const;

    // Engine bookkeeping (not for game code).
    enum : unsigned { kHandlesPointer = 1, kHandlesDrag = 2 };
    struct State {
        bool awoken = false;         // Awake has run
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
        bool started = false;
        bool destroyed = false;  // destruction pending or done
        bool pendingStart = false;
        bool destroyHooked = false;  // OnDestroy has had its turn
        int liveIndex = -1;          // place in the engine's update list
    };
    State& LifecycleState() { return m_state; }
    const State& LifecycleState() const { return m_state; }
    void SetHandlerMask(unsigned mask) { m_handles = mask; }
    void Attach(GameObject* go) { m_gameObject = go; }
    std::vector<std::shared_ptr<detail::RoutineRoot>>& OwnedRoutines() { return m_routines; }

private:
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    unsigned m_handles = 0;
    State m_state;
    std::vector<std::shared_ptr<detail::RoutineRoot>> m_routines;
};

// The engine's name for a scripted component.
using Behaviour = Component;

}  // namespace engine
