#pragma once
// The storage-permission prompt before a look picture is saved or shared. When the
// platform has granted access the caller goes on; otherwise a panel explains why access is
// needed and offers to ask the platform (first time, or while the platform would still
// ask) or to open the settings (after a refusal for good). The caller never waits: the
// player taps save or share again.
#include "engine/Component.h"
#include "platform/Permissions.h"

namespace engine {
class GameObject;
}

class StoragePermission : public engine::Behaviour {
public:
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* kAskedPref = "CameraPermissionAdded";
    static constexpr float kAskDelaySeconds = 0.5f;
    enum class Variant { Ask, Settings };
    // The panel's variant for an answer of the platform and whether the game asked before.
    static Variant ChooseVariant(platform::PermissionAnswer answer, bool askedBefore);

    engine::GameObject* m_panel = nullptr;
    engine::GameObject* m_enableSettingPanel = nullptr;
    engine::GameObject* m_continueButton = nullptr;
    engine::GameObject* m_storageAccessText = nullptr;
    engine::GameObject* m_settingButton = nullptr;
    engine::GameObject* m_storageSettingText = nullptr;

    void Awake() override;
    // True when access is granted; else shows the panel and returns false.
    bool IsAccessGranted();
    bool IsStoragePanelActive() const;
    bool IsEnableSettingPanelActive() const;
    void SetActiveStoragePanel(bool active);
    void SetActiveEnableInSettingPopup(bool active);
    void OnClickStorageContinue();
    void HandlePermission();
    void OnClickStorageOkay();
    void OnClickStorageCancel();
    void OnClickCloseEnableInSettingPopup() { SetActiveEnableInSettingPopup(false); }
    void OnClickContinueEnableInSettingPopup() { SetActiveEnableInSettingPopup(false); }
};

// Builds the panel (hidden) over parent, with its two variants, and its component.
StoragePermission& BuildStoragePermissionPanel(engine::GameObject& parent);
