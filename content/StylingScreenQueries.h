#pragma once
// What the content loaders ask of the styling screen above them. The styling screen fills
// these in when its class is first instantiated; each answers as if no screen were up
// while it is empty.
#include <functional>
#include <string>

struct StylingScreenQueries {
    // The styling screen's instance exists.
    static inline std::function<bool()> isShown;
    // That instance rebuilds its thumbnails (nothing without one).
    static inline std::function<void()> refreshThumbnails;
    // That instance's event type; "" without one.
    static inline std::function<std::string()> eventType;

    static bool IsShown() { return isShown && isShown(); }
    static void RefreshThumbnails() {
        if (refreshThumbnails) refreshThumbnails();
    }
    static std::string EventType() { return eventType ? eventType() : std::string(); }
};
