#pragma once
// The store-style rate-us popup: shown and hidden as a whole; while it is up the panel it
// covers is hidden. Its buttons are wired by the screen that holds it.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RateUsPopup : public engine::Component {
public:
    // The screen's panel under the popup, hidden while the popup is up (may be unset).
    engine::GameObject* coveredPanel = nullptr;
    void SetActive(bool show) {
        gameObject().SetActive(show);
        if (coveredPanel) coveredPanel->SetActive(!show);
    }
    bool IsShowing() const { return gameObject().ActiveInHierarchy(); }
};
