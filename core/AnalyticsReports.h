#pragma once
// The analytics calls the data layer makes. The analytics layer fills these in at start-up
// (shell/CoreHooks.cpp); an empty entry reports nothing.
#include <functional>
#include <string>

struct AnalyticsReports {
    // Queues one parameter of an event; with send true, logs the event.
    std::function<void(const std::string& event, const std::string& param, const std::string& value, bool send)>
        logText;
    std::function<void(const std::string& event, const std::string& param, int value, bool send)> logInt;
    std::function<void(const std::string& name, int value)> userProperty;
    // A save or a level refused for want of free space.
    std::function<void(const std::string& action, const std::string& source)> diskSpaceFull;

    static AnalyticsReports hooks;  // defined below the class

    // The calls through the hooks (nothing when a hook is empty).
    static void LogFireBaseEvent(const std::string& event, const std::string& param, const std::string& value,
                                 bool send) {
        if (hooks.logText) hooks.logText(event, param, value, send);
    }
    static void LogFireBaseEvent(const std::string& event, const std::string& param, const char* value, bool send) {
        LogFireBaseEvent(event, param, std::string(value), send);
    }
    static void LogFireBaseEvent(const std::string& event, const std::string& param, int value, bool send) {
        if (hooks.logInt) hooks.logInt(event, param, value, send);
    }
    static void UserProperty(const std::string& name, int value) {
        if (hooks.userProperty) hooks.userProperty(name, value);
    }
    static void TriggerDiskSpaceFullEvent(const std::string& action, const std::string& source) {
        if (hooks.diskSpaceFull) hooks.diskSpaceFull(action, source);
    }
};

inline AnalyticsReports AnalyticsReports::hooks;
