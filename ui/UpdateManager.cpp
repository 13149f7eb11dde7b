/*
 * Holds three static handler lists and raises them from the one instance that claimed the slot:
 * Update runs the fixed-step list, the update list and then the popup queue, and LateUpdate runs
 * the late list. Because the lists are static, subscriptions do not depend on an instance being
 * alive. Each raise works from a snapshot of serials, so handlers may subscribe and unsubscribe
 * while it runs.
 */
#include "ui/UpdateManager.h"

#include "ui/PopupQueue.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"

void FrameEvent::Add(const void* target, std::string method, Handler handler) {
    // Keeping empty handlers out lets Raise take an empty Handler to mean that the entry is gone.
    if (!handler) return;
    m_handlers.push_back({m_nextSerial++, target, std::move(method), std::move(handler)});
}

void FrameEvent::Remove(const void* target, const std::string& method) {
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
        if (it->target == target && it->method == method) {
            // base() of a reverse iterator points one past its element, hence the extra step:
            // removing A from {A, B, A} erases index 2.
            m_handlers.erase(std::next(it).base());
            return;
        }
    }
}

void FrameEvent::Raise(const char* eventName) {
    if (m_handlers.empty()) return;
    // Serials stay meaningful when a handler changes the vector, where iterators would not. If 1,
    // 2 and 3 are listed and 1 removes 2 and adds 4, then 3 still runs and 4 waits for the next
    // raise.
    std::vector<long> serials;
    serials.reserve(m_handlers.size());
    for (const auto& e : m_handlers) serials.push_back(e.serial);
    for (long serial : serials) {
        Handler handler;
        for (const auto& e : m_handlers)
            if (e.serial == serial) {
                // The copy keeps the callable alive while it runs, even if it unsubscribes itself.
                handler = e.handler;
                break;
            }
        if (!handler) continue;  // removed during this raise
        try {
            handler();
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("[UpdateManager:] a handler of ") + eventName + " threw: " + ex.what());
        } catch (...) {
            engine::Log::Error(std::string("[UpdateManager:] a handler of ") + eventName + " threw an unknown error");
        }
    }
}

FrameEvent UpdateManager::OnUpdateAction;
FrameEvent UpdateManager::OnLateUpdateAction;
FrameEvent UpdateManager::OnFixedUpdateAction;

namespace {
int g_nextId = 1;
// The id form's handlers are keyed by their id as the method name.
constexpr const char* kIdTarget = "UpdateManager::AddOnUpdate";
}  // namespace

// An empty callback still uses up an id, but Add ignores it, so removing that id later finds
// nothing.
int UpdateManager::AddOnUpdate(std::function<void()> callback) {
    const int id = g_nextId++;
    OnUpdateAction.Add(kIdTarget, std::to_string(id), std::move(callback));
    return id;
}

void UpdateManager::RemoveOnUpdate(int id) { OnUpdateAction.Remove(kIdTarget, std::to_string(id)); }

void UpdateManager::RunOnUpdate() { OnUpdateAction.Raise("OnUpdateAction"); }

void UpdateManager::ResetForTests() {
    OnUpdateAction.Clear();
    OnLateUpdateAction.Clear();
    OnFixedUpdateAction.Clear();
}

void UpdateManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void UpdateManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UpdateManager::Update() {
    // A second instance raises nothing, so handlers do not run twice in a frame.
    if (instance != this) return;
    // The engine has no separate physics step: the fixed-step event comes once per frame,
    // before the frame's update handlers.
    OnFixedUpdateAction.Raise("OnFixedUpdateAction");
    OnUpdateAction.Raise("OnUpdateAction");
    // Automatic popups open here, one at a time, once the screen is free.
    PopupQueue::Pump();
}

void UpdateManager::LateUpdate() {
    if (instance == this) OnLateUpdateAction.Raise("OnLateUpdateAction");
}
