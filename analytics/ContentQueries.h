#pragma once
// What the analytics code asks of the content layer above it: the date service's day count
// and the reachability watcher. The content layer implements it (content/ContentServices.cpp);
// the start-up installs it (shell/InstallServices.cpp).
#include <functional>

class ContentQueries {
public:
    virtual ~ContentQueries() = default;

    // Days from the first stored date to now, plus 1; 1 while there is no date service.
    virtual double DaysSinceFirstDate() = 0;
    // Subscribes to reachability changes (the NetworkStatus value); returns the id
    // RemoveInternetStatusListener takes, or -1 (no subscription) while there is no watcher.
    virtual int AddInternetStatusListener(std::function<void(int)> listener) = 0;
    // Ends a subscription; an unknown id changes nothing.
    virtual void RemoveInternetStatusListener(int id) = 0;
};
