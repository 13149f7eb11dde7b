#pragma once
// The settings popup's language panel: one toggle per offered language, each named in its
// own script. Choosing another language asks for confirmation; yes stores it, switches the
// table, re-applies the fonts and refreshes the screen below (the main menu reloads, the
// styling screen keeps going, the results screen relabels itself).
#include <string_view>
#include <vector>

#include "core/GameVariables.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine
class LanguageSelectionPanel;

// One language toggle.
class LanguageButtonUI : public engine::Behaviour {
public:
    MyGame::Languages m_language = MyGame::Languages::English;
    LanguageSelectionPanel* m_languageSelectionPanel = nullptr;
    engine::Toggle* m_toggle = nullptr;

    MyGame::Languages GetLanguage() const { return m_language; }
    bool IsToogleOn() const;
    // Takes the toggle on this object and listens to it; finds the panel if none is set.
    void Init();
    // Sets the toggle (listeners hear of it only with notify).
    void Set(bool on, bool notify);
    void OnClickButton();
    void Awake() override;

private:
    bool m_initialised = false;
};

class LanguageSelectionPanel : public engine::Behaviour {
public:
    // The name of each language as its speakers write it, in Languages order.
    static std::string_view NativeName(MyGame::Languages language);

    engine::GameObject* m_languagePanel = nullptr;        // holds the toggles
    std::vector<LanguageButtonUI*> m_languageButtonList;  // filled from m_languagePanel when empty
    engine::GameObject* m_languageAlertPanel = nullptr;   // the confirmation
    std::vector<engine::GameObject*> m_scaledPanels;      // scaled to the device (not the dimmers)
    std::vector<engine::GameObject*> Texts;               // re-enabled after a change to relabel
    MyGame::Languages m_languageSelected = MyGame::Languages::English;
    MyGame::Languages m_currentLanguage = MyGame::Languages::English;

    void ShowPanel();
    void HidePanel();
    void OnLanguageSelected(MyGame::Languages language);
    void OnClickOkButton();
    void OnClickNoButton();
    void OnClickCloseButton();
    // Declines while the confirmation shows, else closes.
    void OnBackButtonPressed();
    void ChangeLanguage(MyGame::Languages language);
    // Every toggle on exactly for the stored language, silently.
    void ToggleLanguages();
    bool GetToggleFromList(MyGame::Languages language) const;
    bool IsShowing() const;
    bool IsConfirming() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUp();
    static void Close(engine::GameObject& panel);
    bool m_setUp = false;
};
