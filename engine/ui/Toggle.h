#pragma once
// An on/off control. Its graphic (a check mark) shows while on. In a toggle group,
// turning one on turns the others off.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    GameObject* graphic = nullptr;  // shown while on

    // Leaves its group, also when it never woke (and so gets no OnDestroy).
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    // Sets the state; listeners hear of a change unless silent. In a group that does
    // not allow switching off, the last one on stays on.
    void SetIsOn(bool on, bool silent = false);
    // Joins a group (nullptr leaves it).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return m_group; }

    void OnPointerClick(PointerEvent& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowGraphic();
    bool m_isOn = false;
    ToggleGroup* m_group = nullptr;
};

}  // namespace engine
