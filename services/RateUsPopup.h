#pragma once
// The store-style rate-us popup: shown and hidden as a whole; while it is up the panel it
// covers is hidden. Its own buttons rate now, give feedback and close; the screen that holds
// it may bind others of its own.
#include "engine/Component.h"
#include "engine/GameObject.h"

class RateUsPopup : public engine::Component {
public:
    // The screen's panel under the popup, hidden while the popup is up (may be unset).
    engine::GameObject* coveredPanel = nullptr;
    // Shows or hides the popup (and reports it).
    void SetActive(bool show);
    bool IsShowing() const { return gameObject().ActiveInHierarchy(); }
    bool ActiveSelf() const { return gameObject().ActiveSelf(); }

    // Online: marks rating done, opens the store's rate page and hides the popup; offline:
    // the no-internet notice over the popup, which stays.
    void OnClickRateUsButton();
    // Opens the feedback form when online (the no-internet notice when not); hides the popup.
    void OnClickFeedbackButton();
    void OnClickCloseButton();
};
