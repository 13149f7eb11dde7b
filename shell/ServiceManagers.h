#pragma once
// The service managers whose subsystems are not built yet: empty managers, so the
// bootstrap creates the whole set in its order.
#include "ui/BaseManager.h"

// Sign-in and achievements: holds the run-long game-service identity (GameSave) and
// connects the local game service to its achievements screen.
class GameServicesManager : public BaseManager {
public:
    static inline GameServicesManager* instance = nullptr;
    void Awake() override;
    void OnDestroy() override;
};

// Device permissions; nothing at start.
class PermissionsManager : public BaseManager {
public:
    static inline PermissionsManager* instance = nullptr;
    void Awake() override;
    void OnDestroy() override;
};
