#pragma once
// What a player sees while a purchase waits for the store: a bar low on the screen with a
// turning wheel and "Waiting for the store…", from the moment the purchase goes to the store
// until it ends (paid, cancelled or failed). It takes no taps and covers no control.
#include "engine/Component.h"

class IAPManager;

class PurchaseWaitNotice : public engine::Behaviour {
public:
    static constexpr const char* kTextKey = "purchase_waiting";
    static constexpr float kTurnDegreesPerSecond = 240.0f;
    static inline PurchaseWaitNotice* Instance = nullptr;

    // Builds the bar in the persistent scene for the purchase in progress of manager (shown
    // while manager has one), or keeps the one showing.
    static PurchaseWaitNotice& Show(IAPManager& manager);

    void Update() override;
    void OnDestroy() override;

private:
    IAPManager* m_manager = nullptr;
    engine::RectTransform* m_wheel = nullptr;
};
