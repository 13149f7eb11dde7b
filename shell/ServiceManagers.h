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

// Device permissions; nothing at start. The terms and the privacy policy open in the
// browser while online; the desktop asks no consent or location of its own.
class PermissionsManager : public BaseManager {
public:
    static constexpr float kPermissionDelaySeconds = 0.05f;
    static inline PermissionsManager* instance = nullptr;
    void Awake() override;
    void OnDestroy() override;
    // Open the configured page in the browser when online; nothing offline or unconfigured.
    void ShowTermsOfService();
    void ShowPrivacyPolicy();
    bool ShouldShowConsentPopups() const { return false; }
    void AskLocationPermission() {}
    void ShowGDPRPopup_IOS() {}
    void ShowNativePermissionPopup() { ++nativePermissionRequests; }
    // Asks for the permission 0.05 s later.
    void RequestPermission();
    int nativePermissionRequests = 0;
};
