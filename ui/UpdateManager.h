#pragma once
// The per-frame fan-out: handlers subscribed here run once every frame (OnUpdateAction),
// once in the late phase (OnLateUpdateAction) and once per fixed step (OnFixedUpdateAction,
// one per frame here) while an UpdateManager instance lives. Screens subscribe when enabled
// and unsubscribe when disabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

// One event without arguments. A subscriber is named by its target and method, so the
// one that leaves passes the same pair again.
class FrameEvent {
public:
    using Handler = std::function<void()>;
    // Adds a handler; the same pair added twice runs twice.
    void Add(const void* target, std::string method, Handler handler);
    // Removes the most recently added occurrence of the pair; none: nothing.
    void Remove(const void* target, const std::string& method);
    bool HasSubscribers() const { return !m_handlers.empty(); }
    int Count() const { return static_cast<int>(m_handlers.size()); }
    // Runs the handlers in subscription order as the list stood when the raise began
    // (a handler removed by an earlier one in the same raise is skipped). One that throws
    // is logged with the event's name and the others still run.
    void Raise(const char* eventName);
    void Clear() { m_handlers.clear(); }

private:
    struct Entry {
        long serial;
        const void* target;
        std::string method;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    long m_nextSerial = 1;
};

class UpdateManager : public engine::Component {
public:
    static inline UpdateManager* instance = nullptr;
    static FrameEvent OnUpdateAction;
    static FrameEvent OnLateUpdateAction;
    static FrameEvent OnFixedUpdateAction;

    // The older id form, for code that keeps no target: returns the id for RemoveOnUpdate.
    static int AddOnUpdate(std::function<void()> callback);
    static void RemoveOnUpdate(int id);
    // Raises OnUpdateAction once (the instance's Update does this every frame).
    static void RunOnUpdate();
    // Drops every subscriber of the three events (tests).
    static void ResetForTests();

    // The first instance lives for the whole run; a later one destroys its own object.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
};
