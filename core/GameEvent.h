#pragma once
// A notification with listeners, as the game's static events are: Add returns an id for
// Remove; Raise calls every listener in the order added (a listener that throws is logged
// and the others still run). Main thread only.
#include <functional>
#include <map>
#include <string>

#include "engine/Log.h"

template <class... Args>
class GameEvent {
public:
    using Listener = std::function<void(Args...)>;
    int Add(Listener listener) {
        m_listeners.emplace(++m_nextId, std::move(listener));
        return m_nextId;
    }
    void Remove(int id) { m_listeners.erase(id); }
    void Clear() { m_listeners.clear(); }
    bool HasListeners() const { return !m_listeners.empty(); }
    void Raise(Args... args) {
        auto copy = m_listeners;  // listeners may add or remove themselves
        for (auto& [id, listener] : copy) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("a listener failed: ") + e.what());
            }
        }
    }

private:
    std::map<int, Listener> m_listeners;
    int m_nextId = 0;
};
