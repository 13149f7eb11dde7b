/*
 * Keeps the tab bar, profile picture and loading caption in step with what they show. The tab bar
 * repaints its tabs and then reports the toggle that is on, once at Start and again after each
 * switch. The picture follows the game manager's change notice only while its component is
 * enabled.
 */
#include "profile/ProfileWidgets.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "ui/TextLocalization.h"

std::string ToggleButtonHandlerUI::ActionFor(const std::string& name) {
    // Names must match exactly; any other name is reported with an empty action.
    if (name == "MyLook_Toggle") return "my_looks";
    if (name == "StyleEvent_Toggle") return "my_looks_mp";
    if (name == "StyleDiary_Toggle") return "my_looks_sp";
    if (name == "MyCloset_Toggle") return "my_closet";
    return "";
}

void ToggleButtonHandlerUI::Start() {
    for (engine::Toggle* t : m_toggles) {
        if (!t) continue;
        t->onValueChanged.AddListener([this, t](bool) {
            // Only the toggle turned on reports: its partner turning off is the same change.
            if (t->IsOn()) OnToggleChanged(*t);
        });
    }
    InitToggle();
    // Reports the tab that is on from the beginning, so m_onValueChanged must be set before Start
    // to hear of it.
    TriggerEnabledToggle();
}

void ToggleButtonHandlerUI::InitToggle() {
    for (auto& h : m_toggleHandlers) {
        // A handler without a toggle is painted as unselected.
        const bool on = h.m_toggle && h.m_toggle->IsOn();
        if (h.m_image) h.m_image->sprite = on ? h.m_selected : h.m_unselected;
        if (h.m_label) h.m_label->color = on ? m_selectedColor : m_unselectedColor;
    }
}

void ToggleButtonHandlerUI::TriggerEnabledToggle() {
    for (engine::Toggle* t : m_toggles) {
        if (!t || !t->IsOn()) continue;
        engine::Log::Info("TRIGGER FUNTION FOR " + t->gameObject().name);
        HandleFirebaseEvent(*t);
        if (m_onValueChanged) m_onValueChanged(*t);
    }
}

void ToggleButtonHandlerUI::HandleFirebaseEvent(engine::Toggle& toggle) {
    QLNFireBaseEvents::TapProfile(ActionFor(toggle.gameObject().name));
}

void ToggleButtonHandlerUI::OnToggleChanged(engine::Toggle& value) {
    engine::Log::Info(value.gameObject().name + " OnToggleChanged " + (value.IsOn() ? "True" : "False"));
    InitToggle();
    TriggerEnabledToggle();
}

void ProfileImageHandler::Awake() {
    if (!profileImage) profileImage = gameObject().GetComponent<engine::Image>();
}

void ProfileImageHandler::OnEnable() {
    Refresh();
    // The callback captures this, so OnDisable must remove it. Refreshing first picks up a picture
    // that changed while the component was disabled.
    m_subscription = QLN::GameManager::AddProfileImageChanged([this] { Refresh(); });
}

void ProfileImageHandler::OnDisable() {
    if (m_subscription) QLN::GameManager::RemoveProfileImageChanged(m_subscription);
    // Zero means not subscribed, which keeps a repeated OnDisable from removing the same
    // subscription twice.
    m_subscription = 0;
}

void ProfileImageHandler::Refresh() {
    if (profileImage) profileImage->sprite = QLN::GameManager::Instance().GetProfileSprite();
}

void ProfileLoadingText::Awake() {
    if (!m_loadingText) m_loadingText = gameObject().GetComponent<engine::Label>();
}

void ProfileLoadingText::OnEnable() {
    // The bounds are 0 and 2 for the three texts. The index is static, so all captions share the
    // latest pick.
    m_index = engine::Random::Range(0, static_cast<int>(localizedTexts.size()) - 1);
    if (!m_loadingText) return;
    const char* key = localizedTexts[static_cast<size_t>(m_index)];
    m_loadingText->text = TextLocalization::GetText(key);  // a key missing from the table shows itself
    TextLocalization::GetText(key, *m_loadingText);
}
