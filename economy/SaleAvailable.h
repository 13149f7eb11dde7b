#pragma once
// The sale badge: shown while special offers may show in the store, and a poll that keeps
// asking the hub whether its offer popup is due. It checks once when enabled, once more
// after half a second, then every 5 seconds.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SaleAvailable : public engine::Behaviour {
public:
    engine::GameObject* saleImage = nullptr;
    bool showSaleTag = true;
    float m_timeInterval = 0.5f;
    float m_timeCount = 0;
    bool m_canUpdate = false;
    // Checks run so far.
    int checks = 0;

    void CheckForOffer();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
};

// A sale badge on a button: a small tag at its top-right corner, hidden until a check shows it.
SaleAvailable& AddSaleBadge(engine::GameObject& button);
