/*
 * Keeps one process-wide listener list and delivers string messages synchronously, on the caller's
 * stack. Broadcast first collects the ids of the matching listeners, then looks each one up before
 * calling it, so a handler may add, remove or broadcast while delivery is under way. Cleanup and
 * Reset trim the same list. Nothing here locks, so calls from several threads must be serialised
 * by the callers.
 */
#include "engine/Messenger.h"

#include <algorithm>
#include <exception>
#include <set>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct Listener {
    int id = 0;
    std::string message;
    Messenger::Handler handler;
};

struct MessengerState {
    std::vector<Listener> listeners;  // in the order they were added
    std::set<std::string, std::less<>> permanent;
    // Not rewound by Reset, so an id held from before it does not match a newer listener.
    int nextId = 1;
};

// Never destroyed, so objects freed during exit can still unregister.
MessengerState& S() {
    static MessengerState* s = new MessengerState();
    return *s;
}

}  // namespace

int Messenger::AddListener(std::string message, Handler handler) {
    auto& s = S();
    const int id = s.nextId++;
    // An empty handler is not stored, since calling it would throw; its id is still used up and
    // can be passed to RemoveListener.
    if (handler) s.listeners.push_back({id, std::move(message), std::move(handler)});
    return id;
}

void Messenger::RemoveListener(int id) {
    auto& v = S().listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Listener& l) { return l.id == id; }), v.end());
}

void Messenger::MarkAsPermanent(std::string message) { S().permanent.insert(std::move(message)); }

void Messenger::Broadcast(std::string_view message, const std::string& argument) {
    // Ids rather than pointers or iterators, which a handler would invalidate by changing the
    // vector.
    std::vector<int> ids;
    for (const auto& l : S().listeners)
        if (l.message == message) ids.push_back(l.id);
    for (int id : ids) {
        // Looked up again each time: an earlier listener may have removed this one.
        auto& v = S().listeners;
        auto it = std::find_if(v.begin(), v.end(), [id](const Listener& l) { return l.id == id; });
        if (it == v.end()) continue;
        // A copy, because a handler that removes itself would otherwise destroy the function while
        // it runs.
        Handler handler = it->handler;
        try {
            handler(argument);
        } catch (const std::exception& e) {
            Log::Error("[Messenger:] a listener of '" + std::string(message) + "' threw: " + e.what());
        } catch (...) {
            Log::Error("[Messenger:] a listener of '" + std::string(message) + "' threw an unknown error");
        }
    }
}

void Messenger::Cleanup() {
    auto& s = S();
    s.listeners.erase(std::remove_if(s.listeners.begin(), s.listeners.end(),
                                     [&s](const Listener& l) { return !s.permanent.count(l.message); }),
                      s.listeners.end());
}

int Messenger::ListenerCount(std::string_view message) {
    int n = 0;
    for (const auto& l : S().listeners) n += l.message == message;
    return n;
}

void Messenger::Reset() {
    S().listeners.clear();
    S().permanent.clear();
}

}  // namespace engine
