#pragma once
// At most one toggle of the group is on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Lets its toggles go, also when it never woke (and so gets no OnDestroy).
    ~ToggleGroup() override;

    // The toggles on now (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff(bool silent = false);
    const std::vector<Toggle*>& Toggles() const { return m_toggles; }

    // For Toggle: membership and the switch of the one that is on.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool silent);
    void OnDestroy() override;

private:
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine
