#pragma once
// The end-screen offer panel as the result screen sees it: a panel of localised texts that is
// redrawn when the language changes. A small stand-in until cross-promotion is built.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/TextLocalize.h"

class EndScreenOffer : public engine::Component {
public:
    // Redraws made so far (tests read it).
    int redraws = 0;
    // Refills every localised text of the panel in the current language.
    void OnLanguageChanged() {
        ++redraws;
        for (TextLocalize* text : gameObject().GetComponentsInChildren<TextLocalize>(true)) text->OnLocalize();
    }
};
