#pragma once
// What the analytics code asks of the content layer above it. The content managers fill
// these in when they wake; an empty member answers as if the manager were not there.
#include <functional>

struct ContentQueries {
    // The date service's day count: days from the first stored date to now, plus 1.
    static inline std::function<double()> daysSinceFirstDate;
    // Subscribes to reachability changes; returns the id removeInternetStatusListener takes.
    static inline std::function<int(std::function<void(int)>)> addInternetStatusListener;
    static inline std::function<void(int)> removeInternetStatusListener;
};
