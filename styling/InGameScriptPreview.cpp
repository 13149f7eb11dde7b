// The styling screen's way out of styling: the preview with its score card, submitting,
// restyling, the grey preview button, the back key and leaving the level.
#include "analytics/QLNFireBaseEvents.h"
#include "ads/QLNAdHelper.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/LevelInfoPanel.h"
#include "styling/PreviewScoreCard.h"
#include "core/Strings.h"
#include "styling/InGameScript.h"
#include "styling/LockedItemPanel.h"
#include "styling/PreviewIncompleteStyling.h"
#include "styling/PreviewSubmission.h"
#include "styling/SidePanelUIHandler.h"
#include "styling/StylingHint.h"
#include "core/Installed.h"
#include "events/GameplayShell.h"
#include "engine/ui/Image.h"
#include "ui/ScreenKit.h"
#include "ui/ToastMessageUI.h"

using MyGame::Category;

namespace {

// Moves the player between styling, the preview and the way out of the level. Opening the preview
// swaps the styling controls for the score card; its submit checks the mandatory categories before
// onClickSubmit, while restyle and back return through OnBackButtonHandler to hidePreviewPanel.
// The steps share isGamePlayActive, which lets a back press through, and m_isSubmitting with
// submitCreation, which describe the submission. Scene parts may be null, so they are tested
// before use.
bool Showing(const engine::GameObject* go) { return go && go->ActiveSelf(); }

bool IsFaceCategory(Category c) { return SidePanelUIHandler::isMakeUpCategory(c); }

}  // namespace

void InGameScript::onClickPreview() { onClickPreviewButton(); }

bool InGameScript::IsPreviewShowing() const { return Showing(parts.previewPanel); }

void InGameScript::onClickPreviewButton() {
    if (!parts.previewPanel) {
        engine::Log::Info(std::string(kTag) + "preview: no preview panel");
        return;
    }
    QLNFireBaseEvents::Preview();
    HidePerfectSnapPopup();
    // Set before ApplyCamera, so that the call already frames the whole figure when a face tab was
    // zoomed in.
    m_fullBodyCamera = true;
    ApplyCamera();
    if (parts.zoomButton) parts.zoomButton->SetActive(false);
    if (parts.uiPanel) parts.uiPanel->SetActive(false);
    const bool againstBot = isMultiPlayerGameplay();
    if (parts.submitButton) parts.submitButton->SetActive(!againstBot);
    if (parts.submitButtonOnline) parts.submitButtonOnline->SetActive(againstBot);
    // The card takes its categories and mode here, before the panel is activated; filled in later,
    // it would start on the values of the last showing. Without GameDatas the mode falls back to
    // SinglePlayer.
    if (InGameScoreReport* card = parts.inGameScoreReport) {
        card->levelCategories = ItemCategory();
        card->rowRule.levelCategories = static_cast<int>(ItemCategory().size());
        card->rowRule.mode = GameDatas::instance ? GameDatas::instance->gameMode : MyGame::GameMode::SinglePlayer;
    }
    parts.previewPanel->SetActive(true);  // the score card starts as it shows
    // ActiveSelf is the card's own flag, so a card that was switched off by itself is switched on
    // here although the panel already shows.
    if (parts.inGameScoreReport && !parts.inGameScoreReport->gameObject().ActiveSelf())
        parts.inGameScoreReport->gameObject().SetActive(true);
    if (parts.togglePreviewLockPopup) parts.togglePreviewLockPopup->forcedDisable();
    if (parts.toggleClosetPopup) parts.toggleClosetPopup->TogglePopup(false);
    if (parts.m_levelInfoPanel) parts.m_levelInfoPanel->SetActiveTipBatch(false);  // its badge is a styling control
}

// Undoes onClickPreviewButton except for the zoom button, which onClickRestyle handles. The
// submission flags are left alone too, so a caller that abandons a submission has to reset them
// itself.
void InGameScript::hidePreviewPanel() {
    if (parts.previewPanel) parts.previewPanel->SetActive(false);
    if (parts.inCompleteStylingPopup) parts.inCompleteStylingPopup->HidePanel();
    if (parts.uiPanel) parts.uiPanel->SetActive(true);
    if (parts.m_levelInfoPanel) parts.m_levelInfoPanel->SetActiveTipBatch(true);
    m_fullBodyCamera = false;
    ApplyCamera();
}

// A level without a bot always ends with submitCreation true, even with empty categories. Against
// a bot, one mandatory category without an item is enough to turn it false.
void InGameScript::CheckForMissingOutfit() {
    submitCreation = true;
    std::string missing;
    if (isMultiPlayerGameplay() && !AllOutfitApplied(myEvent(), ItemCategory(), missing)) submitCreation = false;
}

void InGameScript::onClickSendToClient() {
    // Tested first, so a second tap during a running submission neither recomputes submitCreation
    // nor opens the popup.
    if (m_isSubmitting) return;
    CheckForMissingOutfit();
    if (!submitCreation) {
        ShowFinishStyleAlert();
        return;
    }
    onClickSubmit();
}

void InGameScript::ShowFinishStyleAlert() {
    if (parts.inCompleteStylingPopup) parts.inCompleteStylingPopup->InitItems(ItemCategory(), myEvent());
}

// Clearing m_isSubmitting also reopens the guard in onClickSendToClient. The preview itself is not
// hidden here.
void InGameScript::OnSubmissionStopped() {
    m_isSubmitting = submitCreation = false;
    engine::Log::Info(std::string(kTag) + "submission stopped: waiting on the preview for restyle or back");
}

void InGameScript::onClickRestyle() {
    // Must come before onBackPressed: OnBackButtonHandler returns early while gameplay is
    // inactive, and the preview would then stay up.
    isGamePlayActive = true;
    if (parts.submission) parts.submission->ResetSubmission();
    const std::string ids = PreviewSubmission::GetOutFitIds(myEvent(), ItemCategory());
    if (isMultiPlayerGameplay()) QLNFireBaseEvents::InitalRestyleMP(ids);
    else QLNFireBaseEvents::InitalRestyleSP(ids);
    if (parts.inGameScoreReport) parts.inGameScoreReport->TriggerFirebaseEvent("hide", "restyle");
    onBackPressed();
    // onClickPreviewButton hid the zoom button whatever the tab; it comes back only when the
    // selected side category is a make-up one.
    if (IsFaceCategory(SelectedSideCategory())) {
        if (parts.zoomButton) {
            parts.zoomButton->SetActive(true);
            if (auto* icon = parts.zoomButton->GetComponentInChildren<engine::Image>())
                icon->sprite = ui::UiSprite(kZoomOutSprite);
        }
    } else {
        if (parts.zoomButton) parts.zoomButton->SetActive(false);
        if (parts.makeUpFooter) parts.makeUpFooter->SetActive(false);
    }
}

// The toast is put away even when the handler returned early without closing anything.
void InGameScript::onBackPressed() {
    OnBackButtonHandler(false);
    if (parts.submission && parts.submission->toast) parts.submission->toast->InActive();
}

void InGameScript::OnBackButtonHandler(bool isFromDeviceBackButton) {
    // The device key acts on what is on top only: the pause screen, else a panel over the
    // styling screen (brief, share panel, lock panel, theme question, preview), else it opens
    // the pause screen.
    bool openPause = false;
    if (isFromDeviceBackButton) {
        // An open pause screen takes the key before everything else, so the panels beneath it stay
        // as they are.
        GameplayShell& shell = Installed<GameplayShell>::Get();
        if (shell.PauseScreenPresent() && QLNGameConstants::isPaused) {
            QLNFireBaseEvents::pauseEvents("tap", "close", "none");
            shell.ShowPauseScreen(false);
            return;
        }
        // Gameplay is marked active again so that the check further down does not swallow the key
        // while the preview shows.
        if (IsPreviewShowing()) {
            isGamePlayActive = true;
            // Back from a submission that stopped: the preview is usable again.
            if (parts.submission && parts.submission->ResetSubmission()) m_isSubmitting = submitCreation = false;
        }
        // Worked out before anything closes, and it has to name the same panels as the checks
        // below. A panel added only there would close on the same press that opens the pause
        // screen.
        const bool panelOnTop =
            Showing(parts.sharePanel) || (parts.m_levelInfoPanel && parts.m_levelInfoPanel->IsActive()) ||
            (parts.lockPanel && parts.lockPanel->IsOpen()) || Showing(parts.otherCategoryPanel) || IsPreviewShowing();
        openPause = !panelOnTop && shell.PauseScreenPresent();
        if (openPause) shell.ShowPauseScreen(true);
    }
    // The pause screen has already been opened above by now, so with gameplay inactive only the
    // report of it is skipped.
    if (!isGamePlayActive) return;
    if (openPause) {
        QLNFireBaseEvents::TriggerBackPopup("shown");
        return;
    }
    // From here on one press closes one thing, in this order: share panel, brief, lock panel,
    // theme question, preview. With the brief open over the preview, the first press closes the
    // brief and the next one deals with the preview.
    if (Showing(parts.sharePanel)) {
        hideSharePanel();
        return;
    }
    if (parts.m_levelInfoPanel && parts.m_levelInfoPanel->IsActive()) {
        parts.m_levelInfoPanel->HideTipPanel();
        return;
    }
    if (parts.lockPanel && parts.lockPanel->IsOpen()) {
        hooks.HideLockScreen();
        return;
    }
    if (Showing(parts.otherCategoryPanel)) {
        parts.otherCategoryPanel->SetActive(false);
        return;
    }
    // Showing reads the lower panel's own flag, which stays true when only uiPanel around it is
    // hidden, so a preview opened from an open lower panel can be closed.
    const bool incomplete = parts.inCompleteStylingPopup && parts.inCompleteStylingPopup->gameObject().ActiveSelf();
    if (IsPreviewShowing() && (incomplete || Showing(parts.lowerPanel))) {
        hidePreviewPanel();
        if (isFromDeviceBackButton && parts.inGameScoreReport)
            parts.inGameScoreReport->TriggerFirebaseEvent("hide", "device_back_button_close");
        return;
    }
    // A preview that did not meet the condition above keeps the press, so the leave question does
    // not appear over it.
    if (IsPreviewShowing()) return;
    QLNFireBaseEvents::TriggerBackPopup("shown");
    // The device key opened the pause screen, which asks about leaving itself.
    if (!isFromDeviceBackButton && parts.backPopup) parts.backPopup->SetActive(true);
}

void InGameScript::OnClickYesButtonEventFromSinglePlayer() {
    if (parts.backPopup) parts.backPopup->SetActive(false);
    // A tried-on locked item leaves the look before the level is abandoned.
    if (lockedItemApplied && m_lockedCategory != Category::None) myEvent().setValues(m_lockedCategory, -1);
    // Read after the tried-on item was taken off, so the reported outfit leaves it out; its index
    // of -1 is below the values above 0 that mean worn.
    QLNFireBaseEvents::AbondenLevel("ingame_back_button", PreviewSubmission::GetOutFit(myEvent(), ItemCategory()));
    auto& context = QLN::GameManager::Instance();
    // Both marks are set before the scene load is requested.
    context.fromIngame = true;
    context.doOpenStyleDiary = true;
    QLNAdHelper::CheckForInterstitial("", "", -1);
    Installed<GameplayShell>::Get().LoadThroughLoadingScreen(Strings::SCENE_OFFLINE_EVENTS_LISTS,
                                                             Strings::SCENE_MAIN_MENU, nullptr);
}

void InGameScript::OnClickShowTip() {
    LevelInfoPanel* panel = parts.m_levelInfoPanel;
    if (!panel || panel->IsActive()) return;
    panel->ShowTipPanel(true, false);
}

void InGameScript::ShowTimeDescription(int timeRemaining) {
    if (parts.m_levelInfoPanel) parts.m_levelInfoPanel->ForwardTimeRemaining(timeRemaining);
}

// The grey preview button: the side panel marks the empty mandatory categories, and the
// hint says why the preview waits; a tried-on locked item goes back into the look (only
// when it belongs to the open category) with its lock panel open again.
void InGameScript::onClickPreviewGrey() {
    TogglePreviewLockedPopup* hint = parts.togglePreviewLockPopup;
    EventInfo& look = myEvent();
    // Does nothing unless a locked item is tried on and its price is known, and opens no panel
    // when RestoreTriedOnItem refuses. Otherwise the player's means pick the panel: the unlock
    // offer for an affordable item, the not-enough-coin one for the rest.
    auto reopenLock = [&] {
        if (!lockedItemApplied || !m_tappedPrice) return;
        if (!LockedItemPanel::RestoreTriedOnItem(look, &*m_tappedPrice, lockedItemApplied)) return;
        if (LockedItemPanel::CanAfford(*m_tappedPrice)) hooks.DisplayLockedScreen(m_tappedPrice->itemName);
        else hooks.DisplayNotEnoughCoin(m_tappedPrice->itemName);
    };
    if (hint) hint->currentCat = look.currentCat;
    // Any value but 1 gives the plain hint and returns, leaving mandatoryState and the side
    // panel's marks untouched.
    if (QLNGameConstants::PreviewGreyButtonActive() != 1) {
        if (hint && hint->PopUp) {
            // Shoes and Prop put the popup at (20, -400), every other category at (20, -22).
            const bool low = look.currentCat == Category::Shoes || look.currentCat == Category::Prop;
            hint->PopUp->Rect().anchoredPosition = {20, low ? -400.0f : -22.0f};
        }
        reopenLock();
        if (hint) hint->TurnOnPopup();
        return;
    }
    std::string empty;
    // An index of 0 counts as empty just like -1. The names are joined with a comma before all but
    // the first, so two empty categories A and B give "A, B".
    for (Category c : MandatoryCategories(ItemCategory()))
        if (look.getDressIndex(c) <= 0)
            empty += (empty.empty() ? "" : ", ") + MyGame::GameVariables::GetCategoryName(c);
    QLNFireBaseEvents::DisplayToastPopup(empty);
    // Set before Raise, so a handler that reads mandatoryState already finds 1.
    mandatoryState = 1;
    OnUpdateMandatoryItem.Raise(true, 1);
    // Taken before reopenLock runs, so an item put back by it does not count in this answer.
    const bool all = AllMandatoryItemApplied();
    engine::Log::Info(std::string("lockedItemApplied::::") + (lockedItemApplied ? "true" : "false") +
                      ":::AllMandatoryItemApplied:::" + (all ? "true" : "false"));
    // A complete look or a tried-on item keeps the grey button in place of the real one and
    // reopens the lock panel where there is an item for it. With neither, the hint is handed the
    // grey button instead.
    if (all || lockedItemApplied) {
        if (hint) hint->TurnOnPopup();
        if (parts.PreviewButton) parts.PreviewButton->SetActive(false);
        if (parts.PreviewButtonGrey) parts.PreviewButtonGrey->SetActive(true);
        reopenLock();
    } else if (hint && parts.PreviewButtonGrey) {
        hint->TurnOnPopup(*parts.PreviewButtonGrey);
    }
}
