// The styling screen's answers to the content loaders below it.
#include "styling/InGameScriptContentQueries.h"

#include <string>

#include "content/StylingScreenQueries.h"
#include "styling/InGameScript.h"

namespace {

// Passes the loaders' questions and requests on to the styling screen, reading
// InGameScript::instance anew at each call so that no pointer to a closed screen is kept. With no
// screen up, requests do nothing and EventType answers an empty string.
class InGameScriptQueries : public StylingScreenQueries {
public:
    bool IsShown() override { return InGameScript::instance != nullptr; }
    void ClosePanels() override {
        // false makes it an on-screen back, which skips the handler's pause-screen branch.
        if (InGameScript::instance) InGameScript::instance->OnBackButtonHandler(false);
    }
    void RefreshThumbnails() override {
        if (InGameScript::instance) InGameScript::instance->RefreshThumbnails();
    }
    void ShowNoInternetPopup() override {
        if (InGameScript::instance) InGameScript::instance->showToggleNoInternetPopup();
    }
    std::string EventType() override {
        return InGameScript::instance ? InGameScript::instance->EventType : std::string();
    }
};

}  // namespace

StylingScreenQueries& InGameScriptContentQueries() {
    static InGameScriptQueries queries;
    return queries;
}
