#pragma once
// Readiness of the analytics and remote-configuration client: one flag and the callbacks
// waiting for it. The remote-configuration manager raises the flag and runs the callbacks
// (RemoteConfigManager::IsFirebaseInitialized is this flag); analytics waits behind it.
#include <functional>
#include <vector>

class ClientReadiness {
public:
    // The client is usable.
    static inline bool initialized = false;

    // Adds a callback to run at the next Run.
    static void Add(std::function<void()> callback);
    // Runs the callbacks in the order added and empties the list; ones added meanwhile wait
    // for the next Run.
    static void Run();
    // Drops every waiting callback.
    static void Clear();

private:
    static std::vector<std::function<void()>>& Waiting();
};
