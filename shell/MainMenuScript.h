#pragma once
// The main-menu hub as the other screens see it: its instance (null outside the main
// menu), its automatic offer logic, its back key and its mode entries. The hub screen
// fills these in; until then the back key leaves for the intro.
#include <string>

#include "engine/Component.h"
#include "shell/ScreenPresence.h"

class MainMenuScript : public engine::Component {
public:
    static inline MainMenuScript* instance = nullptr;
    void Awake() override {
        instance = this;
        m_presence.Set(ScreenClass::MainMenuScript, this, {.back = [this] { OnBackButtonHandler(); }});
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        m_presence.Release();
    }
    // The hub's music: the title tune, looping.
    void Start() override;
    // Welcome, special-offer or upsell popup; the main menu fills this in.
    virtual void handleUpsellPopup() {}
    // The hub's back key: loads the intro.
    virtual void OnBackButtonHandler();
    // Enters style events / the style diary from the given source ("home_screen").
    virtual void onClickOnlineEvents(const std::string& /*source*/) {}
    virtual void onClickStyleDiary(const std::string& /*source*/) {}
    // Enters the winners gallery.
    virtual void onClickWin() {}
    // Shows or hides the hub's main panel (popups that lead into a mode hide it).
    virtual void SetActiveMainmenuPanel(bool /*active*/) {}
    // Re-reads which modes are unlocked after one was bought.
    virtual void checkForUnlock() {}

private:
    ScreenPresence::Registration m_presence;
};
