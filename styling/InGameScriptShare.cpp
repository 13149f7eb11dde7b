// The styling screen's pictures and sharing from the preview: the camera button with its
// flash and the perfect-snap panel after it, the share panel, and the brand showcase.
#include "analytics/GAHelper.h"
#include "engine/GameObject.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/LevelLoader.h"
#include "core/Strings.h"
#include "services/StoragePermission.h"
#include "styling/InGameScript.h"
#include "styling/PreviewSubmission.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "ui/ScreenKit.h"

namespace {

// Names for the delayed calls, each scheduled and looked up by the same text. Both share buttons
// use kShareCall, so a tap on one blocks the other while its call is waiting.
constexpr const char* kFlashCall = "CameraFlash";
constexpr const char* kFlashDoneCall = "CameraFlashDone";
constexpr const char* kShareCall = "ShareLook";

// Does nothing for a null object or one without a Button, so callers can pass optional parts
// unchecked.
void SetInteractable(engine::GameObject* go, bool on) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

}  // namespace

void InGameScript::onclickCameraBtn() {
    // m_takingPicture stays true until the second delayed call ends, so further taps are dropped
    // for two steps.
    if (m_takingPicture || !parts.submission) return;
    if (parts.storagePermission && !parts.storagePermission->IsAccessGranted()) return;  // tapped again once granted
    m_takingPicture = true;
    SetInteractable(parts.btnScreenshot, false);
    // The picture is the look drawn off screen: the preview's controls are never in it.
    parts.submission->onclickCameraBtn();
    // The flash comes one step after the tap and the clean-up two steps after, both counted from
    // the tap: with a step of d, at d and 2 * d.
    engine::Invoker::Invoke(this, kFlashCall, kPictureStepDelay, [this] {
        Installed<GameplayShell>::Get().PlayCameraSound();
        PlayCameraFlash();
    });
    engine::Invoker::Invoke(this, kFlashDoneCall, 2 * kPictureStepDelay, [this] {
        // Left the preview meanwhile (restyle, back): nothing is put back over styling.
        if (IsPreviewShowing()) ui::Show(parts.perfectSnapPanel, true);
        // From here on the clean-up runs even if the preview was left. Otherwise the camera button
        // would stay disabled and m_takingPicture would refuse the next picture.
        if (parts.cameraEffect) parts.cameraEffect->gameObject().SetActive(false);
        SetInteractable(parts.btnScreenshot, true);
        Installed<GameplayShell>::Get().PlayStylingMusic();
        m_takingPicture = false;
    });
}

void InGameScript::PlayCameraFlash() {
    engine::Image* flash = parts.cameraEffect;
    if (!flash) return;
    engine::Log::Info(std::string(kTag) + "playing " + kCameraFlashAnimation);
    // A fade still running from an earlier picture would keep pulling the alpha down, so it is
    // stopped before the alpha goes back to 1.
    engine::Tweens::Kill(static_cast<engine::Graphic*>(flash));
    flash->gameObject().SetActive(true);
    flash->color.a = 1;
    engine::DOFade(*flash, 0, kFlashFadeSeconds);
}

void InGameScript::gotoNextSharePanel() {
    ui::Show(parts.perfectSnapPanel, false);
    ui::Show(parts.previewPanel, false);
    ui::Show(parts.sharePanel, true);
}

void InGameScript::hideSharePanel() {
    ui::Show(parts.sharePanel, false);
    ui::Show(parts.previewPanel, true);
}

void InGameScript::ClearSubmissionFlags() {
    // A submission already tapped keeps its flags: it still runs, once.
    if (parts.submission && parts.submission->Pending()) return;
    submitCreation = m_isSubmitting = false;
}

void InGameScript::ShareScreenShotClicked() {
    if (engine::Invoker::IsInvoking(this, kShareCall)) return;
    if (parts.storagePermission && !parts.storagePermission->IsAccessGranted()) return;
    engine::Invoker::Invoke(this, kShareCall, kPictureStepDelay, [this] {
        // Cleared when the delayed call runs, not at the tap, so a submission started in between
        // is still seen as pending.
        ClearSubmissionFlags();
        onClickShareBtn();
    });
}

void InGameScript::onClickShareBtn() {
    if (parts.submission) parts.submission->ShareScreenShotClicked();
    // From the share panel this returns to the preview. From the perfect-snap panel the share
    // panel is not active and the panels stay as they are.
    if (parts.sharePanel && parts.sharePanel->ActiveSelf()) hideSharePanel();
}

void InGameScript::onClickPerfectSnapBtn() {
    // Closed before the pending check, so a tap that is dropped as a repeat still closes the card.
    HidePerfectSnapPopup();
    if (engine::Invoker::IsInvoking(this, kShareCall)) return;
    engine::Invoker::Invoke(this, kShareCall, kPictureStepDelay, [this] {
        ClearSubmissionFlags();
        GAHelper::LogFireBaseEvent(kShareClickEvent, "click", 1, true);
        onClickShareBtn();
    });
}

void InGameScript::HidePerfectSnapPopup() { ui::Show(parts.perfectSnapPanel, false); }

void InGameScript::showCaseYourBrand() {
    LevelLoader::LoadLevelAdditive(Strings::SCENE_POPUP, Strings::POPUP_SHOWCASE_BRAND);
}
