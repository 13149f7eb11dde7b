/*
 * Lets the player switch language. A toggle reports to OnLanguageSelected, which remembers the
 * choice and opens the confirmation; yes runs ChangeLanguage and no puts the toggles back. The
 * language stored in QLNPlayerState is the reference, and the toggles are matched to it silently
 * so that this can't start another selection. GameDatas::isSetting decides whether ChangeLanguage
 * refreshes the game or merely stores the value, so the yes handler clears it first.
 */
#include "shell/LanguageSelectionPanel.h"

#include <array>
#include <string>

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "scoring/ScoreHandlerScript.h"
#include "styling/InGameScript.h"
#include "ui/ChangeFont.h"
#include "ui/Devices.h"
#include "ui/LevelLoader.h"
#include "ui/PopupTransaction.h"
#include "ui/TextLocalization.h"

namespace {

using MyGame::Languages;

// The index is the enum's numeric value, so any change to the order of Languages must be made here
// too.
constexpr std::array<std::string_view, 27> kNativeNames{
    "English",    "Français",      "Italiano", "Español",  "Português", "Deutsch",    "Bahasa Indonesia",
    "Русский",    "Türkçe",        "日本語",   "简体中文", "繁體中文",  "Nederlands", "Suomi",
    "Svenska",    "Tiếng Việt",    "العربية",  "ไทย",      "Norsk",     "한국어",     "Українська",
    "Қазақ тілі", "Bahasa Melayu", "Filipino", "Română",   "Polski",    "हिन्दी"};
constexpr float kPhoneScale = 0.9f, kTabletScale = 0.7f;
constexpr int kFtueSettingsStep = 4, kFtueBeforeSettings = 3;

void ShowPanelEvent(const char* action) { QLNFireBaseEvents::DisplayLanguage(std::string(action)); }

}  // namespace

// --- LanguageButtonUI ---

void LanguageButtonUI::Awake() { Init(); }

void LanguageButtonUI::Init() {
    // Init can run several times, from Awake and from each Set, but the listener must be added
    // once. The flag stays false while no toggle is found, so a later call tries again.
    if (!m_initialised) {
        m_toggle = gameObject().GetComponent<engine::Toggle>();
        if (m_toggle) m_toggle->onValueChanged.AddListener([this](bool) { OnClickButton(); });
        m_initialised = m_toggle != nullptr;
    }
    if (!m_languageSelectionPanel)
        m_languageSelectionPanel = gameObject().GetComponentInParent<LanguageSelectionPanel>();
}

bool LanguageButtonUI::IsToogleOn() const { return m_toggle && m_toggle->IsOn(); }

void LanguageButtonUI::Set(bool on, bool notify) {
    // The panel also collects inactive buttons, whose Awake may not have run yet, so the toggle is
    // looked up here if needed.
    Init();
    // The second argument of SetIsOn means silent, the opposite of notify.
    if (m_toggle) m_toggle->SetIsOn(on, !notify);
}

// Called for switching off as well as on; the panel sorts out which one counts.
void LanguageButtonUI::OnClickButton() {
    if (m_languageSelectionPanel) m_languageSelectionPanel->OnLanguageSelected(m_language);
}

// --- LanguageSelectionPanel ---

std::string_view LanguageSelectionPanel::NativeName(Languages language) {
    const auto i = static_cast<size_t>(language);
    // A value outside the table, negative ones included since they turn into huge indices, falls
    // back to English.
    return i < kNativeNames.size() ? kNativeNames[i] : kNativeNames[0];
}

void LanguageSelectionPanel::Awake() { SetUp(); }
void LanguageSelectionPanel::Start() { SetUp(); }

// Runs from Awake and again from Start, so fields assigned between the two are still picked up.
// Repeating it is harmless: the list is gathered only while empty.
void LanguageSelectionPanel::SetUp() {
    if (m_languageButtonList.empty() && m_languagePanel)
        m_languageButtonList = m_languagePanel->GetComponentsInChildren<LanguageButtonUI>(true);
    m_currentLanguage = QLNPlayerState::CurrentLanguage();
    const float scale = Devices::IsPhone() ? kPhoneScale : kTabletScale;
    for (engine::GameObject* panel : m_scaledPanels) panel->Rect().localScale = {scale, scale};
    ToggleLanguages();
    m_setUp = true;
}

void LanguageSelectionPanel::OnEnable() {
    if (m_setUp) ShowPanelEvent("shown");
}
void LanguageSelectionPanel::OnDisable() {
    if (m_setUp) ShowPanelEvent("close");
}

void LanguageSelectionPanel::ShowPanel() { gameObject().SetActive(true); }

void LanguageSelectionPanel::Close(engine::GameObject& panel) {
    auto* transition = panel.GetComponent<PopupTransaction>();
    // The transition needs an active object, and the panel is switched off only in its callback.
    // An inactive panel, or one without a transition, is switched off at once.
    if (transition && panel.ActiveInHierarchy()) transition->DisablePanel([&panel](bool) { panel.SetActive(false); });
    else panel.SetActive(false);
}

void LanguageSelectionPanel::HidePanel() { Close(gameObject()); }

bool LanguageSelectionPanel::IsShowing() const { return gameObject().ActiveInHierarchy(); }
bool LanguageSelectionPanel::IsConfirming() const {
    return m_languageAlertPanel && m_languageAlertPanel->ActiveInHierarchy();
}

bool LanguageSelectionPanel::GetToggleFromList(Languages language) const {
    for (const LanguageButtonUI* button : m_languageButtonList)
        if (button->GetLanguage() == language) return button->IsToogleOn();
    // A language with no button counts as off.
    return false;
}

void LanguageSelectionPanel::OnLanguageSelected(Languages language) {
    // If a press turns one toggle off and another on, both report here. The one now off fails the
    // first test, and choosing the current language again needs no confirmation.
    if (!GetToggleFromList(language) || language == QLNPlayerState::CurrentLanguage()) return;
    m_languageSelected = language;
    if (m_languageAlertPanel) m_languageAlertPanel->SetActive(true);
}

void LanguageSelectionPanel::ToggleLanguages() {
    const Languages stored = QLNPlayerState::CurrentLanguage();
    for (LanguageButtonUI* button : m_languageButtonList) button->Set(button->GetLanguage() == stored, false);
}

void LanguageSelectionPanel::OnClickOkButton() {
    // Logged before the change, while m_currentLanguage still holds the old language.
    QLNFireBaseEvents::DisplayLanguage(m_languageSelected, m_currentLanguage, "yes");
    if (m_languageAlertPanel) m_languageAlertPanel->SetActive(false);
    // Must be false before ChangeLanguage, which otherwise skips the text table, the fonts and the
    // screen refresh.
    GameDatas::isSetting = false;
    if (QLNGameConstants::FTUE() == kFtueSettingsStep) QLNGameConstants::FTUE(kFtueBeforeSettings);
    ChangeLanguage(m_languageSelected);
    ToggleLanguages();
    for (engine::GameObject* text : Texts) {
        if (!text) continue;
        // Switching each text off and on runs its enable step again, now with the new language
        // selected.
        text->SetActive(false);
        text->SetActive(true);
    }
}

void LanguageSelectionPanel::OnClickNoButton() {
    // The toggle already moved when it was pressed, so declining has to restore the stored choice.
    ToggleLanguages();
    QLNFireBaseEvents::DisplayLanguage(m_languageSelected, m_currentLanguage, "no");
    if (m_languageAlertPanel) Close(*m_languageAlertPanel);
}

void LanguageSelectionPanel::OnClickCloseButton() { HidePanel(); }

void LanguageSelectionPanel::OnBackButtonPressed() {
    if (IsConfirming()) OnClickNoButton();
    else HidePanel();
}

void LanguageSelectionPanel::ChangeLanguage(Languages language) {
    engine::Log::Info(std::string("Calling ::::::::::::::::") + (GameDatas::isSetting ? "True" : "False"));
    // Stored first, because the table selection below reads the language back from the player
    // state.
    QLNPlayerState::CurrentLanguage(language);
    if (!GameDatas::isSetting) {
        TextLocalization::Init();
        TextLocalization::SelectLanguage(MyGame::GameVariables::EnumName(QLNPlayerState::CurrentLanguage()));
        std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
        // The persistent scene is added by hand so that its fonts change too; the search also
        // covers inactive objects.
        scenes.push_back(&engine::SceneManager::PersistentScene());
        for (engine::Scene* scene : scenes)
            for (engine::GameObject* root : scene->Roots())
                for (ChangeFont* font : root->GetComponentsInChildren<ChangeFont>(true)) font->ChangeFontThai();
        QLNGameConstants::ChangedLanguage(true);
        // Further calls only store the language until this is cleared again.
        GameDatas::isSetting = true;
        engine::Log::Info(std::string("ScoreHandlerScript.isSetting : ") +
                          (ScoreHandlerScript::isSetting ? "True" : "False"));
        // Picks the refresh by what lies below: a running styling screen only loses the popup,
        // otherwise the main menu is reloaded. When settings were opened from the results, that
        // screen is relabelled and the settings scene unloaded.
        if (!ScoreHandlerScript::isSetting) {
            if (InGameScript::instance) {
                if (m_languageAlertPanel) m_languageAlertPanel->SetActive(false);
                HidePanel();
            } else {
                LevelLoader::LoadLevel(Strings::SCENE_MAIN_MENU, Strings::SCENE_INTRO, false);
            }
        } else if (ScoreHandlerScript::instance) {
            engine::GameObject& canvas = ScoreHandlerScript::instance->gameObject();
            // Kept off while the labels change, so switching it back on enables its contents with
            // the new texts.
            canvas.SetActive(false);
            ScoreHandlerScript::instance->OnLanguageChanged();
            canvas.SetActive(true);
            LevelLoader::UnloadAdditive(Strings::SCENE_SETTINGS);
            ScoreHandlerScript::isSetting = false;
        }
        QLNPlayerState::Save();
    }
    // Brings the panel's copy up to date, so the next confirmation reports the right previous
    // language.
    m_currentLanguage = QLNPlayerState::CurrentLanguage();
}
