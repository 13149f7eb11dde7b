#pragma once
// Push notifications as the data layer sees them: a service manager that starts push
// messaging at start-up when it was activated before. A small stand-in until device
// services are built.
#include "engine/GameObject.h"
#include "ui/BaseManager.h"

class PNSManager : public BaseManager {
public:
    static inline PNSManager* instance = nullptr;
    static inline bool activated = false;
    // Marks push notifications as activated.
    static void TryInitiatingPNS() { activated = true; }

    void Awake() override {
        if (instance && instance != this) {
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        instance = this;
    }
    void Start() override {
        if (instance == this && activated) TryInitiatingPNS();
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};
