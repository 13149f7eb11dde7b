/*
 * Checks storage access and, when it is lacking, shows a panel in one of two variants.
 * IsAccessGranted picks the variant from the platform's answer and a stored "asked before"
 * preference. Continue hides the panel and, after a delay, HandlePermission stores that preference
 * and asks the platform; the settings button only shows a toast. No result is passed back, so
 * access is checked afresh at the next IsAccessGranted call.
 */
#include "services/StoragePermission.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "services/ServiceToast.h"
#include "ui/ScreenKit.h"

namespace {
constexpr const char* kAskCall = "StoragePermissionAsk";

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{90, 560, 900, 800};
// This rect and those below are relative to the box, not the canvas. Vertically the button spans
// 70 to 210, the text 250 to 600 and the title 620 to 740, so they don't overlap inside the
// 800-high box.
constexpr ui::Rect kTitle{60, 620, 780, 120};
constexpr ui::Rect kText{60, 250, 780, 350};
// Used by both the Continue and the settings button, which lie exactly on top of each other;
// IsAccessGranted must show just one of them.
constexpr ui::Rect kButton{210, 70, 480, 140};
constexpr ui::Rect kClose{780, 680, 100, 100};
constexpr float kTitleSize = 64, kTextSize = 46;

void Tell(const char* action) { QLNFireBaseEvents::TriggerCameraPermission(action); }
}  // namespace

StoragePermission::Variant StoragePermission::ChooseVariant(platform::PermissionAnswer answer, bool askedBefore) {
    // Settings needs both conditions: Denied with no earlier request still gives Ask, and so does
    // an answer other than Denied after an earlier request.
    return askedBefore && answer == platform::PermissionAnswer::Denied ? Variant::Settings : Variant::Ask;
}

void StoragePermission::Awake() {
    SetActiveStoragePanel(false);
    SetActiveEnableInSettingPopup(false);
}

bool StoragePermission::IsAccessGranted() {
    const auto answer = platform::Permissions::Check(WRITE_EXTERNAL_STORAGE);
    if (answer == platform::PermissionAnswer::Granted) return true;
    Tell("show");
    SetActiveStoragePanel(true);
    QLNGameConstants::askStoragePermission = true;
    // Only the presence of the preference counts, not its value.
    const bool ask = ChooseVariant(answer, engine::Prefs::HasKey(kAskedPref)) == Variant::Ask;
    ui::Show(m_storageAccessText, ask);
    ui::Show(m_continueButton, ask);
    ui::Show(m_settingButton, !ask);
    ui::Show(m_storageSettingText, !ask);
    return false;
}

bool StoragePermission::IsStoragePanelActive() const { return m_panel && m_panel->ActiveSelf(); }
bool StoragePermission::IsEnableSettingPanelActive() const {
    return m_enableSettingPanel && m_enableSettingPanel->ActiveSelf();
}
void StoragePermission::SetActiveStoragePanel(bool active) { ui::Show(m_panel, active); }
void StoragePermission::SetActiveEnableInSettingPopup(bool active) { ui::Show(m_enableSettingPanel, active); }

void StoragePermission::OnClickStorageContinue() {
    Tell("continue");
    SetActiveStoragePanel(false);
    // The panel is gone before the platform's own question comes.
    engine::Invoker::Invoke(this, kAskCall, kAskDelaySeconds, [this] { HandlePermission(); });
}

void StoragePermission::HandlePermission() {
    // Stored when the platform is really asked, not when the panel is shown: a player who closes
    // the panel still gets the Ask variant next time, while a Denied answer after this point leads
    // to Settings.
    engine::Prefs::SetInt(kAskedPref, 1);
    platform::Permissions::Request(WRITE_EXTERNAL_STORAGE);
}

void StoragePermission::OnClickStorageOkay() {
    // The same action name as in OnClickStorageContinue, so the event alone doesn't tell the two
    // variants apart.
    Tell("continue");
    SetActiveStoragePanel(false);
    // This desktop has no settings page of the game's own: the player is told where it is.
    ServiceToast::Show("storage_settings_toast");
}

void StoragePermission::OnClickStorageCancel() {
    Tell("close");
    SetActiveStoragePanel(false);
}

StoragePermission& BuildStoragePermissionPanel(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, "StoragePermission");
    auto& component = root.AddComponent<StoragePermission>();
    auto& panel = ui::Fill(root, "Panel");
    ui::Dimmer(panel);
    auto& box = ui::SlicedPanel(panel, "Box", kPanel, "panel_rounded");
    ui::Label(box, "Title", kTitle, "storage_title", {kTitleSize, ui::colors::kRose});
    ui::OnClick(ui::IconButton(box, "Close", kClose, "icon_close"), component,
                &StoragePermission::OnClickStorageCancel);
    component.m_storageAccessText =
        &ui::Label(box, "AccessText", kText, "storage_access_text", {kTextSize}).gameObject();
    component.m_storageSettingText =
        &ui::Label(box, "SettingText", kText, "storage_settings_text", {kTextSize}).gameObject();
    auto& cont = ui::TextButton(box, "Continue", kButton, "storage_continue", "button_green");
    ui::OnClick(cont, component, &StoragePermission::OnClickStorageContinue);
    component.m_continueButton = &cont.gameObject();
    auto& settings = ui::TextButton(box, "OpenSettings", kButton, "storage_open_settings", "button_blue");
    ui::OnClick(settings, component, &StoragePermission::OnClickStorageOkay);
    component.m_settingButton = &settings.gameObject();
    component.m_panel = &panel;
    // Has to come after m_panel is assigned, since the call hides whatever that field points to.
    component.SetActiveStoragePanel(false);
    return component;
}
