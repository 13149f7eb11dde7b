#pragma once
// The fetched remote configuration as the data layer reads it. The remote-configuration
// client (content/) fills these in at start-up (shell/CoreHooks.cpp); empty, no key is
// present and no fetch ever completes.
#include <functional>
#include <string>

struct RemoteValues {
    std::function<bool()> hasFetchCompleted;
    // Calls back once the fetched values are active.
    std::function<void(std::function<void()> callback)> addOnRemoteConfigLoaded;
    std::function<bool(const std::string& key)> hasValue;
    std::function<int(const std::string& key, int def)> fetchInt;
    std::function<float(const std::string& key, float def)> fetchFloat;
    std::function<std::string(const std::string& key, const std::string& def)> fetchString;

    static RemoteValues hooks;  // defined below the class

    // The reads through the hooks (the default when a hook is empty).
    static bool HasFetchCompleted() { return hooks.hasFetchCompleted && hooks.hasFetchCompleted(); }
    static void AddOnRemoteConfigLoaded(std::function<void()> callback) {
        if (hooks.addOnRemoteConfigLoaded) hooks.addOnRemoteConfigLoaded(std::move(callback));
    }
    static bool HasValue(const std::string& key) { return hooks.hasValue && hooks.hasValue(key); }
    static int FetchInt(const std::string& key, int def) { return hooks.fetchInt ? hooks.fetchInt(key, def) : def; }
    static float FetchFloat(const std::string& key, float def) {
        return hooks.fetchFloat ? hooks.fetchFloat(key, def) : def;
    }
    static std::string FetchString(const std::string& key, const std::string& def) {
        return hooks.fetchString ? hooks.fetchString(key, def) : def;
    }
};

inline RemoteValues RemoteValues::hooks;
