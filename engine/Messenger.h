#pragma once
// The event messenger: messages named by a string, each carrying one text argument.
// Listeners of a message marked permanent survive scene changes; every other listener
// is dropped when a scene is loaded in single mode.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Messenger {
public:
    using Handler = std::function<void(const std::string&)>;
    // Adds a listener of message; returns its id for RemoveListener.
    static int AddListener(std::string message, Handler handler);
    // Removes one listener; an unknown id changes nothing.
    static void RemoveListener(int id);
    // Keeps every listener of message (present and future) across scene changes.
    static void MarkAsPermanent(std::string message);
    // Calls each listener of message, in the order they were added, with argument. A listener
    // added or removed during the broadcast takes part from the next one; one that throws is
    // logged and the others still run.
    static void Broadcast(std::string_view message, const std::string& argument);
    // Drops the listeners of messages that are not permanent (a single-mode scene load).
    static void Cleanup();
    static int ListenerCount(std::string_view message);
    // Forgets every listener and permanence mark (shutdown, tests).
    static void Reset();
};

}  // namespace engine
