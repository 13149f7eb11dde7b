#pragma once
// What the content loaders ask of the styling screen above them. The styling screen
// answers (styling/InGameScriptContentQueries.cpp), as if no screen were up while it has
// no instance. Installed at start-up.
#include <string>

class StylingScreenQueries {
public:
    virtual ~StylingScreenQueries() = default;
    // The styling screen's instance exists.
    virtual bool IsShown() = 0;
    // That instance rebuilds its thumbnails (nothing without one).
    virtual void RefreshThumbnails() = 0;
    // That instance's event type; "" without one.
    virtual std::string EventType() = 0;
    // That instance closes its open panel as its own back button does (nothing without one).
    virtual void ClosePanels() = 0;
    // That instance shows its no-internet hint for the open category (nothing without one).
    virtual void ShowNoInternetPopup() {}
};
