/*
 * Builds the notice scene in code: one canvas with a dimmer, the NoInternetAlert component on that
 * canvas, and a block for each notice. A block makes its panel through Panel, connects its buttons
 * to the alert's methods and stores pointers to the parts in the alert's public fields. From then
 * on the alert reaches the panels only by those pointers, so a new notice needs both a block here
 * and a field there. Each panel is built inactive, and nothing here chooses which one opens.
 */
#include "shell/NoInternetScene.h"

#include "ads/TimerUpdate.h"
#include "core/GameVariables.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/NoInternetAlert.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units.
constexpr ui::Rect kPanel{110, 560, 860, 800};
// The rects from here on are relative to the 860 by 800 panel, with y counted up from its foot:
// the title spans 620 to 750, just under the top edge at 800.
constexpr ui::Rect kTitle{60, 620, 740, 130};
constexpr ui::Rect kIcon{330, 400, 200, 200};
// Fills the gap between the buttons, which end at 60 + 130 = 190, and the title at 620: it runs
// from 220 to 580.
constexpr ui::Rect kMessage{60, 220, 740, 360};
constexpr ui::Rect kMessageLow{60, 210, 740, 180};  // under an icon
constexpr ui::Rect kOk{230, 60, 400, 130};
// The pair spans the panel's width evenly: 50 margin, 360 button, 40 gap, 360 button, 50 margin
// make 860.
constexpr ui::Rect kLeftButton{50, 60, 360, 130}, kRightButton{450, 60, 360, 130};
// Same rect as kIcon, so the seconds stand in the middle of the spinner.
constexpr ui::Rect kCountdown{330, 400, 200, 200};
constexpr ui::Rect kLevelCount{230, 380, 400, 110};
// The picture's rect is relative to the frame, not the panel: 25 + 200 + 25 fills the frame's 250.
constexpr ui::Rect kItemFrame{305, 360, 250, 250}, kItemPicture{25, 25, 200, 200};
constexpr ui::Rect kTimer{60, 210, 740, 180};
constexpr float kTitleSize = 72, kBodySize = 50, kCountdownSize = 80;

constexpr const char* kPanelArt = "panel_rounded";
const ui::TextLook kTitleLook{kTitleSize, ui::colors::kRose};
const ui::TextLook kBodyLook{kBodySize};

// A hidden notice panel with its title; the caller adds the rest.
engine::GameObject& Panel(engine::GameObject& canvas, const char* name, const char* titleKey) {
    engine::GameObject& panel = ui::SlicedPanel(canvas, name, kPanel, kPanelArt);
    ui::PivotAtCentre(panel);  // the open and close animation scales about it
    ui::Label(panel, "Title", kTitle, titleKey, kTitleLook);
    panel.AddComponent<PopupTransaction>();
    // Hidden before the caller adds its parts, so whatever a block puts in joins a panel that is
    // already inactive.
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildNoInternetScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    ui::Dimmer(canvas);
    // The alert sits on the canvas, which stays active while its panels are hidden. It is made
    // before the blocks because their buttons bind to it.
    auto& alert = canvas.AddComponent<NoInternetAlert>();

    {  // No internet.
        auto& p = Panel(canvas, "NoInternetPanel", "whoops_text");
        ui::Icon(p, "Icon", kIcon, "icon_wifi_off");
        ui::Label(p, "Message", kMessageLow, "nointernetpopuptext", kBodyLook);
        ui::OnClick(ui::TextButton(p, "OkButton", kOk, "okaybutton"), alert, &NoInternetAlert::onOkCLick);
        alert.NoInternetPanel = &p;
    }
    {  // A feature that is not available yet.
        auto& p = Panel(canvas, "FeatureUnavailable", "whoops_text");
        ui::Label(p, "Message", kMessage, "feature_unavailable_text", kBodyLook);
        ui::OnClick(ui::TextButton(p, "OkButton", kOk, "okaybutton"), alert, &NoInternetAlert::onOkCLick);
        alert.FeatureUnavailable = &p;
    }
    {  // The search for a video, then the try-again question.
        // Two halves fill the same panel, the search and the question after it. Only the question
        // is turned off here, so the panel starts on the search.
        auto& p = Panel(canvas, "NoVideoAvailable", "no_video_title");
        auto& spin = ui::Fill(p, "SpinPanel");
        ui::Icon(spin, "Spinner", kIcon, "icon_spinner");
        alert.countdownText = &ui::Text(spin, "Countdown", kCountdown, "", {kCountdownSize, ui::colors::kRose});
        ui::Label(spin, "Message", kMessageLow, "searching_video_text", kBodyLook);
        ui::OnClick(ui::TextButton(spin, "CancelButton", kOk, "cancel_button", "button_grey"), alert,
                    &NoInternetAlert::OnCancelButton);
        auto& again = ui::Fill(p, "TryAgainPanel");
        ui::Label(again, "Message", kMessage, "no_video_try_again", kBodyLook);
        ui::OnClick(ui::TextButton(again, "NoButton", kLeftButton, "no_button", "button_grey"), alert,
                    &NoInternetAlert::OnNoButton);
        ui::OnClick(ui::TextButton(again, "YesButton", kRightButton, "yes_button", "button_green"), alert,
                    &NoInternetAlert::OnYesButton);
        again.SetActive(false);
        // The countdown runs the alert's search while the panel shows.
        auto& countdown = p.AddComponent<TimerUpdate>();
        // The countdown and the alert share these objects: the timer gets both halves and the
        // number's label, and the alert keeps its own pointers to the same three. Replace one of
        // them and both sides must be set again. The fields are filled while the panel is still
        // hidden.
        countdown.m_TimerPopup = &spin;
        countdown.m_TimerEndPopup = &again;
        countdown.m_TimerText = alert.countdownText;
        alert.searchCountdown = &countdown;
        alert.NoVideoAvailable = &p;
        alert.SpinPanel = &spin;
        alert.TryAgainPanel = &again;
    }
    {  // The style-events promotion.
        auto& p = Panel(canvas, "MPPromotion", "multiplayer");
        ui::Label(p, "Message", {60, 500, 740, 120}, "mp_promotion_text", kBodyLook);
        alert.MPLevelCount = &ui::Text(p, "LevelCount", kLevelCount, "", {kCountdownSize, ui::colors::kRose});
        ui::OnClick(ui::TextButton(p, "OkButton", kOk, "okaybutton"), alert, &NoInternetAlert::onOkCLick);
        alert.MPPromotion = &p;
    }
    {  // An item granted for a video.
        auto& p = Panel(canvas, "ItemAdded", "item_added_title");
        auto& frame = ui::SlicedPanel(p, "ItemFrame", kItemFrame, "tab_off");
        auto& picture = ui::Place(frame, "ItemPicture", kItemPicture);
        // Item pictures of other proportions keep their shape inside the 200 by 200 square instead
        // of being stretched to it.
        picture.AddComponent<engine::Image>().preserveAspect = true;
        frame.SetActive(false);
        // itemAdded_ItemImg is the outer frame and itemAdded_SubItemImg the picture inside it, so
        // the picture can only be seen once the frame, hidden above, is turned on.
        alert.itemAdded_ItemImg = &frame;
        alert.itemAdded_SubItemImg = &picture;
        // The three captions share one rect and none is turned off here, so they would print over
        // each other if more than one were left active.
        alert.itemAdded_ClosetText = &ui::Label(p, "ClosetText", kMessageLow, "item_added_closet", kBodyLook);
        alert.itemAdded_MakeupText = &ui::Label(p, "MakeupText", kMessageLow, "item_added_makeup", kBodyLook);
        alert.itemAdded_BGText = &ui::Label(p, "BGText", kMessageLow, "item_added_bg", kBodyLook);
        ui::OnClick(ui::TextButton(p, "OkButton", kOk, "okaybutton"), alert, &NoInternetAlert::onOkCLick);
        alert.ItemAdded = &p;
    }
    {  // Coins or diamonds granted for a video.
        auto& p = Panel(canvas, "CoinAdded", "coolbutton");
        alert.currencyAddedIcon = &ui::Icon(p, "Icon", kIcon, "icon_coin");
        alert.coinsEarnedText = &ui::Text(p, "Message", kMessageLow, "", kBodyLook);
        // kTimer has the same numbers as kMessageLow, so the timer and the message take the same
        // place on the panel.
        alert.timer = &ui::Text(p, "Timer", kTimer, "", kBodyLook);
        ui::OnClick(ui::TextButton(p, "OkButton", kOk, "okaybutton"), alert, &NoInternetAlert::onOkCLick);
        alert.CoinAdded = &p;
    }
    {  // No internet, with a retry question and a confirmation.
        // Built like the video search: two halves on one panel, with the confirmation turned off
        // so that the retry question comes first. The alert gets the panel and both halves, which
        // lets it swap the questions while the panel stays open.
        auto& p = Panel(canvas, "NoInternetPanelWithCallback", "whoops_text");
        auto& retry = ui::Fill(p, "RetryPanel");
        ui::Label(retry, "Message", kMessage, "nointernetpopuptext", kBodyLook);
        ui::OnClick(ui::TextButton(retry, "CancelButton", kLeftButton, "cancel_button", "button_grey"), alert,
                    &NoInternetAlert::OnClickCancelButton);
        ui::OnClick(ui::TextButton(retry, "RetryButton", kRightButton, "retry_button", "button_green"), alert,
                    &NoInternetAlert::OnClickRetryButton);
        auto& confirm = ui::Fill(p, "ConfirmPanel");
        ui::Label(confirm, "Message", kMessage, "no_internet_confirm_text", kBodyLook);
        ui::OnClick(ui::TextButton(confirm, "NoButton", kLeftButton, "no_button", "button_grey"), alert,
                    &NoInternetAlert::OnClickNoButton);
        ui::OnClick(ui::TextButton(confirm, "YesButton", kRightButton, "yes_button", "button_green"), alert,
                    &NoInternetAlert::OnClickYesButton);
        confirm.SetActive(false);
        alert.m_noInternetPanelWithCallbackPanel = &p;
        alert.m_noInternetRetryPanel = &retry;
        alert.m_noInternetConfirmPanel = &confirm;
    }
}
