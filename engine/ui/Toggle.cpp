/*
 * Switches toggles and keeps the rule of their group. A toggle going on tells its group, which
 * switches the others off through the same SetIsOn. Membership is held on both sides, in m_group
 * and m_toggles, and SetGroup changes them together.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool silent) {
    if (on == m_isOn) return;
    if (!on && m_group && !m_group->allowSwitchOff) {
        auto active = m_group->ActiveToggles();
        if (active.size() == 1 && active[0] == this) return;  // the group keeps one on
    }
    // Set before the group is told, so listeners of the toggles going off already find this one
    // on.
    m_isOn = on;
    if (on && m_group) m_group->NotifyToggleOn(this, silent);
    ShowGraphic();
    if (!silent) onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group == group) return;
    if (m_group) m_group->Unregister(this);
    m_group = group;
    if (m_group) {
        m_group->Register(this);
        // A toggle that joins while on takes over from the one that was on, without events from
        // the others.
        if (m_isOn) m_group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnEnable() { ShowGraphic(); }

// After OnDestroy has run the group is already null and this does nothing.
Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::ShowGraphic() {
    if (graphic && !graphic->IsDestroyed()) graphic->SetActive(m_isOn);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool silent) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, otherwise SetIsOn would refuse to switch the last one off.
    allowSwitchOff = true;
    for (Toggle* t : m_toggles) t->SetIsOn(false, silent);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(m_toggles, t); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool silent) {
    // Others go off even in a group that keeps one on: `on` is the one kept.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // A copy is walked because listeners run inside the loop and may change the membership.
    for (Toggle* t : std::vector<Toggle*>(m_toggles))
        if (t != on) t->SetIsOn(false, silent);
    allowSwitchOff = keep;
}

ToggleGroup::~ToggleGroup() { ToggleGroup::OnDestroy(); }

void ToggleGroup::OnDestroy() {
    // SetGroup calls Unregister, which erases from m_toggles, so the loop needs its own copy.
    for (Toggle* t : std::vector<Toggle*>(m_toggles)) t->SetGroup(nullptr);
}

}  // namespace engine
