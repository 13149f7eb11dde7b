#pragma once
// What the layers below the screens ask of them or tell them: open a scene over the current
// one, which popup panel is up, the hub's panels and popups, and the few screens that are told
// something from below (the search-for-ads popup's retry, the compare screen's timer, the
// item video panel, the promotion slot, the profile page). Implemented once by the shell
// (shell/ShellScreens.cpp) and installed at start-up (Installed<Screens>). Where the screen
// asked about is not open, a question answers false (or nothing) and a call does nothing.
#include <functional>
#include <optional>
#include <string>

#include "engine/render/PixelImage.h"

class Screens {
public:
    virtual ~Screens() = default;

    // --- scenes and panels ---
    // Opens scene additively over the current one, showing panel ("" for none); the load
    // takes effect between frames, as every scene load does.
    virtual void OpenAdditive(const std::string& scene, const std::string& panel) = 0;
    // The panel of the last additive scene opened ("" when none is open).
    virtual std::string ActivePanel() = 0;
    // Opens the popup scene on panel with its yes / no buttons answering through onYes and
    // onNo (in place of their own action) until ForgetPopupAnswers.
    virtual void OpenPopupWithAnswers(const std::string& panel, std::function<void()> onYes,
                                      std::function<void()> onNo) = 0;
    // The popup's yes / no buttons do their own action again.
    virtual void ForgetPopupAnswers() = 0;

    // --- the hub (the main menu) ---
    // The hub's update panel is up (false: no hub).
    virtual bool HubUpdatePanelActive() = 0;
    // The hub's what's-new panel is up (false: no hub).
    virtual bool HubWhatsNewPanelShowing() = 0;
    // The hub shows its upsell popup when it can (nothing without a hub).
    virtual void ShowHubUpsellPopup() = 0;
    // The hub shows its what's-new popup (nothing without a hub).
    virtual void ShowHubWhatsNewPopup() = 0;
    // The hub's offer popup may still open by itself in this run: it waits in the popup queue,
    // or its pictures are still loading (false without a hub, or once it opened).
    virtual bool HubOfferStillToCome() = 0;
    // The daily rewards' check started (true) or their popup closed (false); the hub waits
    // with its what's-new popup while it runs.
    virtual void DailyRewardCheckCalled(bool called) = 0;
    // The hub's own controls take taps (true) or ignore them (false), for a popup over it
    // (nothing without a hub).
    virtual void SetHubInput(bool on) = 0;
    // Hides the hub's floating offer button (nothing without a hub).
    virtual void HideHubOfferButton() = 0;

    // --- the other screens told something from below ---
    // The no-internet alert answers "no" (closes; nothing when none is up).
    virtual void CloseNoInternetAlert() = 0;
    // A new (not retried) video: the alert forgets the answer of the last search's retry.
    virtual void ForgetAdRetrySource() = 0;
    // The styling screen records that its search for ads was retried (nothing without it).
    virtual void MarkSearchingAdsRetry() = 0;
    // Pauses (true) or resumes the compare screen's own timer (nothing without it).
    virtual void PauseCompareTimer(bool paused) = 0;
    // A rewarded video closed unpaid: the item video panel forgets its use-once video.
    virtual void UnpaidVideoClosed() = 0;
    // The promotion slot shows another promotion in place of the ad-free panel's done patch.
    virtual void ShowOtherPromotion() = 0;
    // The upsell popup's pictures are cached (an offer can show them).
    virtual bool UpsellPicturesCached() = 0;
    // The profile page's current look picture while the page is open, the PNG bytes it was
    // saved as; nullopt otherwise.
    virtual std::optional<std::string> ProfilePagePicture() = 0;
    // Shows (true) or hides the profile page's close and share buttons (nothing without it).
    virtual void SetProfilePageButtons(bool on) = 0;
};
