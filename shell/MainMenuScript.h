#pragma once
// The main-menu screen as the data layer sees it: its instance (null outside the
// main menu) and its automatic offer logic.
#include "engine/Component.h"

class MainMenuScript : public engine::Component {
public:
    static inline MainMenuScript* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // Welcome, special-offer or upsell popup; the main menu fills this in.
    virtual void handleUpsellPopup() {}
};
