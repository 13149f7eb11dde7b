#pragma once
// A list of listeners a widget calls (a click, a new value). Listeners added or
// removed while it is being invoked take effect from the next call; a throwing
// listener is logged and the others still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        m_listeners.push_back({++m_nextId, std::move(fn)});
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t ListenerCount() const { return m_listeners.size(); }
    void Invoke(Args... args) {
        auto copy = m_listeners;
        for (auto& [id, fn] : copy) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("[UI:] a listener failed: ") + e.what());
            } catch (...) {
                Log::Error("[UI:] a listener failed");
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

}  // namespace engine
