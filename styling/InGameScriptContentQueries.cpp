// The styling screen's answers to the content loaders below it.
#include <string>

#include "content/StylingScreenQueries.h"
#include "styling/InGameScript.h"

InGameScript::InGameScript() {
    // Every screen is made before it can be the instance, so the answers are in place
    // whenever there is one.
    static const bool connected = [] {
        StylingScreenQueries::isShown = [] { return instance != nullptr; };
        StylingScreenQueries::refreshThumbnails = [] {
            if (instance) instance->RefreshThumbnails();
        };
        StylingScreenQueries::eventType = [] { return instance ? instance->EventType : std::string(); };
        return true;
    }();
    (void)connected;
}
