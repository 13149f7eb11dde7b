/*
 * Passes a component's routines and delayed calls on to the shared scheduler and invoker with the
 * component as their owner. That owner is the key by which they are later stopped, one by one or
 * all together, and by which the destructor clears them.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace engine {

// The scheduler, invoker and lifecycle code know the component by its address, so it has to be
// taken out of them before that address dies.
Component::~Component() {
    RoutineScheduler::OwnerGone(this);
    Invoker::CancelAll(this);
    detail::ForgetComponent(this);
}

RectTransform& Component::rectTransform() const { return m_gameObject->Rect(); }

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_state.destroyed && m_gameObject && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (m_state.destroyed || !m_gameObject) return;
    if (enabled) {
        // Before Awake has run, only the flag changes here.
        if (m_state.awoken) detail::WakeComponent(this);
    } else {
        detail::SleepComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine r) {
    // Only the object's state is tested: a disabled component on an active object can still start
    // a routine.
    if (!m_gameObject || !m_gameObject->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" +
                   (m_gameObject ? m_gameObject->name : std::string()) + "' is inactive");
        return {};
    }
    return RoutineScheduler::Start(std::move(r), this);
}

void Component::StopRoutine(const RoutineHandle& h) {
    auto root = h.Root().lock();
    // An empty handle, or one whose routine is gone, is ignored.
    if (!root) return;
    RoutineScheduler::Stop(h);
}

void Component::StopAllRoutines() { RoutineScheduler::OwnerGone(this); }

void Component::Invoke(std::string tag, float delaySeconds, std::function<void()> fn) {
    Invoker::Invoke(this, std::move(tag), delaySeconds, std::move(fn));
}

void Component::InvokeRepeating(std::string tag, float delaySeconds, float periodSeconds, std::function<void()> fn) {
    Invoker::InvokeRepeating(this, std::move(tag), delaySeconds, periodSeconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view tag) { Invoker::Cancel(this, tag); }
void Component::CancelInvoke() { Invoker::CancelAll(this); }
bool Component::IsInvoking(std::string_view tag) const { return Invoker::IsInvoking(this, tag); }
bool Component::IsInvoking() const { return Invoker::IsInvokingAny(this); }

}  // namespace engine
