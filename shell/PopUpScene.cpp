/*
 * Builds the popup canvas and wires it to the PopUp component that its panels serve.
 * BuildPopUpScene makes the canvas, the dimmer and PopUp first, then passes a Builder holding the
 * canvas and PopUp to one function per larger panel and builds the smaller ones itself. Data flows
 * into PopUp, as the objects made here are stored in its fields; control comes back through button
 * listeners, which call PopUp's handlers or a component on the panel itself. PopUp therefore has
 * to exist before the first panel is made.
 */
#include "shell/PopUpScene.h"

#include <functional>
#include <string>

#include "core/Strings.h"
#include "economy/IAPResponsePopup.h"
#include "economy/CurrencyTransactionAnim.h"
#include "economy/NewUpdateDiamondPanel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "events/SpecialEventPopupPanels.h"
#include "services/Feedback.h"
#include "services/FeedbackPanel.h"
#include "shell/PopUp.h"
#include "ui/ChangeFont.h"
#include "ui/LevelLoader.h"
#include "ui/PopupDownloadTimeout.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {

// Layout, in reference-canvas units. Every panel shares one frame.
constexpr ui::Rect kPanel{90, 520, 900, 880};
// Rects inside a panel are relative to that panel, with y growing upwards. On the 880-high frame
// the button row takes 70 to 210, the body 300 to 680 and the title 700 to 830, so the three bands
// stay apart.
constexpr ui::Rect kTitle{110, 700, 680, 130};
constexpr ui::Rect kBody{70, 300, 760, 380};
// Panels with a body and buttons only are shorter.
constexpr ui::Rect kShortPanel{90, 620, 900, 680};
constexpr ui::Rect kBodyTall{70, 240, 760, 380};
// kCross starts at y 740, beyond the top of a 680-high panel, so short panels need this one, which
// ends at 650.
constexpr ui::Rect kShortCross{770, 540, 110, 110};
// kBodyTall reaches y 620 and would run under the short cross at 540; this body stops at 220 + 310
// = 530.
constexpr ui::Rect kBelowShortCross{70, 220, 760, 310};
constexpr ui::Rect kButtonWide{190, 70, 520, 140};
constexpr ui::Rect kCross{770, 740, 110, 110};
constexpr ui::Rect kButtonMid{250, 70, 400, 140};
// The left slot ends at 60 + 370 = 430 and the right one starts at 470, a gap of 40. Some panels
// put two alternative buttons in the same slot.
constexpr ui::Rect kButtonLeft{60, 70, 370, 140};
constexpr ui::Rect kButtonRight{470, 70, 370, 140};
// Fits between kButtonMid, whose top is 210, and a text line that starts at 390: this slot spans
// 240 to 370.
constexpr ui::Rect kUpperMid{250, 240, 400, 130};
constexpr ui::Rect kProgress{110, 250, 680, 50};
constexpr ui::Rect kLoadingText{110, 300, 680, 60};
constexpr float kTitleSize = 68, kBodySize = 50;

const ui::TextLook kTitleLook{kTitleSize, ui::colors::kRose};
const ui::TextLook kBodyLook{kBodySize};

// Shared tools for the panel functions. It only borrows the canvas and the PopUp, and is itself a
// local of BuildPopUpScene, so a listener must not capture the Builder, only things that live on
// the canvas.
struct Builder {
    engine::GameObject& canvas;
    PopUp& popup;

    // An inactive panel on the shared frame.
    engine::GameObject& Panel(const std::string& name, ui::Rect r = kPanel) {
        // The panel is switched off before the caller adds components or children, so it is
        // assembled while hidden and stays hidden until something activates it.
        engine::GameObject& panel = ui::SlicedPanel(canvas, name, r, "panel_rounded");
        panel.SetActive(false);
        return panel;
    }
    // Grows in and shrinks out with the popup transition.
    static void Animated(engine::GameObject& panel) { panel.AddComponent<PopupTransaction>(); }
    static engine::Label& Title(engine::GameObject& panel, const std::string& key) {
        return ui::Label(panel, "Title", kTitle, key, kTitleLook);
    }
    // The child is named "Body", and HijabText looks it up by that name. Panels with two bodies
    // rename both so they can be told apart.
    static engine::Label& Body(engine::GameObject& panel, const std::string& key, ui::Rect r = kBody) {
        return ui::Label(panel, "Body", r, key, kBodyLook);
    }
    // Attaches the listener as well as making the button; buttons made directly with
    // ui::TextButton get none in this file.
    static engine::Button& Button(engine::GameObject& panel, const std::string& name, ui::Rect r,
                                  const std::string& key, std::function<void()> onClick,
                                  const std::string& art = "button_pink") {
        engine::Button& b = ui::TextButton(panel, name, r, key, art);
        b.onClick.AddListener(std::move(onClick));
        return b;
    }
    static engine::Button& Cross(engine::GameObject& panel, std::function<void()> onClick, ui::Rect r = kCross) {
        engine::Button& b = ui::IconButton(panel, "Close", r, "icon_close");
        b.onClick.AddListener(std::move(onClick));
        return b;
    }
    // A notice: optional title, body, one OK button.
    engine::GameObject& Notice(const std::string& name, const std::string& titleKey, const std::string& bodyKey,
                               std::function<void()> ok) {
        // The empty title key picks frame and body together. "AdRemoved" has a title and gets the
        // 880-high frame with its body at y 300; "HijabAlertHair" has none and gets the 680-high
        // frame with its body at 240.
        engine::GameObject& panel = Panel(name, titleKey.empty() ? kShortPanel : kPanel);
        if (!titleKey.empty()) Title(panel, titleKey);
        Body(panel, bodyKey, titleKey.empty() ? kBodyTall : kBody);
        Button(panel, "Ok", kButtonMid, "okaybutton", std::move(ok));
        return panel;
    }
    // Turns a PopUp method into a click listener. The pointer is copied out first because the
    // lambda outlives this Builder; capturing "this" would leave it dangling.
    std::function<void()> Call(void (PopUp::*handler)()) {
        PopUp* p = &popup;
        return [p, handler] { (p->*handler)(); };
    }
};

// One panel carries several messages, so pieces share places: both bodies and the coins line use
// kBody, Okay and Later the left slot, PlayNow and UnlockNow the right. Only one of each group can
// be readable at a time, so a change to what is shown has to switch the others off.
void BuildUnlockPanel(Builder& b) {
    PopUp& p = b.popup;
    engine::GameObject& panel = b.Panel("UnlockStyleEvent");
    // Within this file only this panel, NotEnoughCoin and LevelBonus take the standard transition;
    // the diamond panel sets up its own.
    Builder::Animated(panel);
    p.unlockStyleEvent = &panel;
    // The mode's name: the coins line below says what unlocking costs.
    p.titleText = &Builder::Title(panel, "multiplayer").gameObject();
    p.styleDiaryunlocked = &Builder::Body(panel, "popup_unlocked_diary");
    p.styleDiaryunlocked->gameObject().name = "DiaryUnlocked";
    // Both unlocked texts start hidden, while the coins line below stays active but blank.
    p.styleDiaryunlocked->gameObject().SetActive(false);
    p.styleEventunlocked = &Builder::Body(panel, "popup_unlocked_events");
    p.styleEventunlocked->gameObject().name = "EventsUnlocked";
    p.styleEventunlocked->gameObject().SetActive(false);
    // ui::Text takes the words themselves where ui::Label takes a string key, so "" means a blank
    // line to be written through the stored pointer.
    p.styleEventUnlockCoin = &ui::Text(panel, "CoinsLine", kBody, "", kBodyLook);
    p.okayButton =
        &Builder::Button(panel, "Okay", kButtonLeft, "okaybutton", b.Call(&PopUp::feedbackCloseClick), "button_green")
             .gameObject();
    // No listener is attached here. PopUp receives the Button, through which clicks can be bound,
    // and also its object, through which it can be shown or hidden.
    p.PlayNowButton = &ui::TextButton(panel, "PlayNow", kButtonRight, "popup_play_now", "button_green");
    p.playnowButton = &p.PlayNowButton->gameObject();
    p.unlockNowButton = &ui::TextButton(panel, "UnlockNow", kButtonRight, "popup_unlock_now");
    p.unlockButton = &p.unlockNowButton->gameObject();
    p.laterButton = &Builder::Button(panel, "Later", kButtonLeft, "popup_later",
                                     b.Call(&PopUp::closeMultiPlayerUnlockedPopup), "button_grey")
                         .gameObject();
    PopUp* popup = &p;
    // activePanel is tested before feedbackCloseClick runs, so the test sees the panel as it was
    // at the click. feedbackCloseClick runs in either case; the unlock close runs only when this
    // popup is the active one.
    Builder::Cross(panel, [popup] {
        if (LevelLoader::activePanel == Strings::POPUP_UNLOCK_STYLE_EVENT) popup->closeMultiPlayerUnlocked();
        popup->feedbackCloseClick();
    });
}

// Offers another way to go on beside buying coins. From the top: the body at 520 to 700, a line at
// 390 to 500, a play button at 240 to 370 and BuyCoins at 70 to 210.
void BuildNotEnoughCoin(Builder& b) {
    PopUp& p = b.popup;
    engine::GameObject& panel = b.Panel("NotEnoughCoin");
    Builder::Animated(panel);
    p.notEnoughCoin = &panel;
    p.headingTextnotEnough = &ui::Text(panel, "Heading", kTitle, "", kTitleLook);
    p.notEnoughCoinText = &ui::Text(panel, "Body", {70, 520, 760, 180}, "", kBodyLook);
    // PlainLine has fixed keyed text and LevelsLine is blank for text written at run time. They
    // share one rect, so they are alternatives, as are the diary and events buttons below.
    p.styleEventText1 = &ui::Label(panel, "PlainLine", {70, 390, 760, 110}, "popup_or_play", kBodyLook);
    p.styleEventText2 = &ui::Text(panel, "LevelsLine", {70, 390, 760, 110}, "", kBodyLook);
    p.styleDiaryBtn = &Builder::Button(panel, "StyleDiary", kUpperMid, "stylediary_ingame",
                                       b.Call(&PopUp::onClickSTYLEDIARY), "button_green")
                           .gameObject();
    p.styleEventBtn = &Builder::Button(panel, "StyleEvents", kUpperMid, "multiplayer",
                                       b.Call(&PopUp::onClickSTYLEEVENT), "button_green")
                           .gameObject();
    Builder::Button(panel, "BuyCoins", kButtonMid, "popup_buy_coins", b.Call(&PopUp::openStore));
    Builder::Cross(panel, b.Call(&PopUp::closeMultiplayerPopup));
}

void BuildLevelBonus(Builder& b) {
    PopUp& p = b.popup;
    engine::GameObject& panel = b.Panel("LevelBonus");
    Builder::Animated(panel);
    p.levelBonus = &panel;
    ui::Icon(panel, "Coin", {370, 620, 160, 160}, "icon_coin");
    p.BonusCoinText = &ui::Text(panel, "Message", {70, 260, 760, 340}, "", kBodyLook);
    // Collect and the cross go to different PopUp handlers, so claiming the bonus and closing the
    // panel stay separate paths.
    Builder::Button(panel, "Collect", kButtonMid, "popup_collect", b.Call(&PopUp::getBonus), "button_green");
    Builder::Cross(panel, b.Call(&PopUp::closeBonus));
}

// Builds two panels that work as a pair: the download alert with its progress bar, and the
// question whose Yes and No decide about cancelling.
void BuildContentDownload(Builder& b) {
    PopUp& p = b.popup;
    engine::GameObject& panel = b.Panel("NewContentAlert");
    p.newContentAlert = &panel;
    Builder::Body(panel, "popup_new_content", {70, 420, 760, 300});
    p.loadingText = &ui::Text(panel, "LoadingText", kLoadingText, "", kBodyLook);
    engine::GameObject& bar = ui::SlicedPanel(panel, "ProgressBar", kProgress, "panel_rounded", ui::colors::kBackdrop);
    p.progressBar = &bar.AddComponent<engine::Slider>();
    // The fill is as large as the 680 by 50 track and is handed over twice: the slider takes it as
    // its fillRect, and PopUp keeps it as fillingArea. Replacing it means updating both.
    engine::GameObject& fill = ui::SlicedPanel(bar, "Fill", {0, 0, 680, 50}, "panel_rounded", ui::colors::kRose);
    p.progressBar->fillRect = &fill;
    p.fillingArea = &fill;
    // The bar starts hidden inside the panel, so activating the alert alone does not show it.
    bar.SetActive(false);
    p.downloadButton = &Builder::Button(panel, "Download", kButtonRight, "popup_download",
                                        b.Call(&PopUp::downloadAssets), "button_green");
    p.cancelbutton =
        &Builder::Button(panel, "Stop", kButtonLeft, "popup_stop", b.Call(&PopUp::stopDownload), "button_grey");
    // Okay lies in the same right-hand slot as Download, so only one of the two should be active.
    p.newContentOkayButton =
        &Builder::Button(panel, "Okay", kButtonRight, "okaybutton", b.Call(&PopUp::Close)).gameObject();

    engine::GameObject& question = b.Panel("CancelDownload", kShortPanel);
    p.cancelDownload = &question;
    Builder::Body(question, "popup_cancel_download", kBodyTall);
    Builder::Button(question, "Yes", kButtonLeft, "popup_yes", b.Call(&PopUp::onDownloadYesClick), "button_grey");
    Builder::Button(question, "No", kButtonRight, "popup_no", b.Call(&PopUp::onDownloadNoClick), "button_green");
}

void BuildDownloadTimeout(Builder& b) {
    engine::GameObject& panel = b.Panel("DownloadTimeout");
    b.popup.downloadTimeout = &panel;
    // The component gets the header, the body and the button through its fields. The button has no
    // listener at this point, and a new text or button must be handed over in the same way.
    auto& timeout = panel.AddComponent<PopupDownloadTimeout>();
    timeout.headerText = &Builder::Title(panel, "whoops_text");
    timeout.bodyText = &Builder::Body(panel, "popup_download_timeout");
    timeout.neutralButton = &ui::TextButton(panel, "Ok", kButtonMid, "okaybutton");
}

void BuildSignIn(Builder& b) {
    PopUp& p = b.popup;
    engine::GameObject& panel = b.Panel("SignInPanel");
    p.signInPanel = &panel;
    Builder::Title(panel, "popup_sign_in");
    // Two bodies with the same key lie on top of each other, one per platform. The Android one
    // starts visible and the iOS one hidden; switching platform means toggling both.
    p.android_signin_text = &Builder::Body(panel, "popup_signin_text").gameObject();
    p.android_signin_text->name = "AndroidText";
    p.ios_signin_text = &Builder::Body(panel, "popup_signin_text").gameObject();
    p.ios_signin_text->name = "IosText";
    p.ios_signin_text->SetActive(false);
    Builder::Button(panel, "SignIn", kButtonRight, "popup_sign_in", b.Call(&PopUp::signIn), "button_green");
    Builder::Button(panel, "Continue", kButtonLeft, "popup_continue", b.Call(&PopUp::onSignInContinueClick),
                    "button_grey");
}

// Needs a panel that already has a "Body" child with a Label, as Notice makes, because the results
// of Find and GetComponent are used unchecked. The font change is added switched off, so the
// normal font stays until it is enabled.
engine::Label& HijabText(engine::GameObject& panel) {
    engine::Label& label = *panel.Find("Body")->GetComponent<engine::Label>();
    label.gameObject().AddComponent<ChangeFont>().SetEnabled(false);  // Hindi turns it on
    return label;
}

// A special-event notice; bodyKey is its text where the component does not write one.
template <class Component>
engine::GameObject& SpecialEventPanel(Builder& b, const std::string& name,
                                      const char* bodyKey = "popup_special_event") {
    // Component must offer a Close method, since the OK button calls it instead of going through
    // PopUp. The listener holds a pointer to the component, which lives on the panel that also
    // holds the button.
    engine::GameObject& panel = b.Panel(name, kShortPanel);
    auto& own = panel.AddComponent<Component>();
    Builder::Body(panel, bodyKey, kBodyTall);
    Builder::Button(panel, "Ok", kButtonMid, "okaybutton", [c = &own] { c->Close(); });
    return panel;
}

}  // namespace

// Order matters at the start: the canvas carries PopUp, and the Builder needs references to both
// before a panel can be made.
void BuildPopUpScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.Rect().StretchToParent();
    canvas.sortingOrder = ui::kPopupSceneOrder;
    // The dimmer is created before the panels, so it comes ahead of them among the canvas's
    // children.
    engine::Image& dimmer = ui::Dimmer(canvas);
    auto& popup = canvas.AddComponent<PopUp>();
    popup.dimmer = &dimmer.gameObject();
    Builder b{canvas, popup};
    PopUp& p = popup;

    BuildUnlockPanel(b);
    BuildNotEnoughCoin(b);
    BuildLevelBonus(b);
    BuildContentDownload(b);
    BuildDownloadTimeout(b);
    BuildSignIn(b);
    // Grace play, not enough space and no contest have OK handlers of their own; the other notices
    // simply close through PopUp::Close.
    p.gracePlayPanel =
        &b.Notice("GracePlayPanel", "nointernetpopuptext", "popup_graceplay", b.Call(&PopUp::onGracePlayPanelClick));
    p.NotEnoughSpace =
        &b.Notice("NotEnoughSpace", "whoops_text", "popup_not_enough_space", b.Call(&PopUp::notEnoughSpaceOkCLick));
    p.noInternetDownloadContentPanel =
        &b.Notice("NoInternetDownloadContent", "nointernetpopuptext", "better_internet", b.Call(&PopUp::Close));
    p.AdRemoved = &b.Notice("AdRemoved", "coolbutton", "popup_ads_removed", b.Call(&PopUp::Close));
    p.HijabAlertHair = &b.Notice("HijabAlertHair", "", "popup_hijab_hair", b.Call(&PopUp::Close));
    // Has to follow the Notice call above it, which creates the body being looked up.
    p.HijabHairText = &HijabText(*p.HijabAlertHair);
    p.HijabAlertJewel = &b.Notice("HijabAlertJewel", "", "popup_hijab_jewel", b.Call(&PopUp::Close));
    p.HijabJewelText = &HijabText(*p.HijabAlertJewel);
    p.HijabAlertAccessory = &b.Notice("HijabAlertAccessory", "", "popup_hijab_accessory", b.Call(&PopUp::Close));
    p.VotingTutorialPanel = &b.Notice("VotingTutorialPanel", "", "popup_voting_tutorial", b.Call(&PopUp::Close));
    p.NoContestPanel = &b.Notice("NoContestPanel", "", "popup_no_contest", b.Call(&PopUp::NoContestPanelOkClick));
    p.needNetwork = &b.Notice("NeedNetwork", "nointernetpopuptext", "better_internet", b.Call(&PopUp::Close));
    p.assignmentPending = &b.Notice("AssignmentPending", "", "popup_assignment_pending", b.Call(&PopUp::Close));
    p.firebasePromotion = &b.Notice("FireabasePromotion", "", "popup_promotion", b.Call(&PopUp::Close));
    p.winnerList = &b.Notice("WinnersList", "popup_winners", "popup_winners_soon", b.Call(&PopUp::Close));

    // These four keep the default body key; the enter and how-to-play panels pass their own text.
    p.specialEventEnd = &SpecialEventPanel<SpecialEventEndPanel>(b, "SpecialEventEnd");
    p.specialEventUnLocked = &SpecialEventPanel<SpecialEventUnLockedPanel>(b, "SpecialEventUnLocked");
    p.specialEventUnLockedComingSoon =
        &SpecialEventPanel<SpecialEventUnLockedComingSoonPanel>(b, "SpecialEventUnLockedComingSoon");
    p.specialEventLocked = &SpecialEventPanel<SpecialEventLockedPanel>(b, "SpecialEventLocked");
    p.specialEventEnter = &SpecialEventPanel<SpecialEventEnterPanel>(b, "SpecialEventEnter", "popup_se_enter");
    p.specialEventFTUE = &SpecialEventPanel<SpecialEventFTUEPanel>(b, "SpecialEventFTUE", "popup_se_how_to_play");

    // The one-time diamond grant: the amount, its own small header the pieces fly into, claim.
    engine::GameObject& diamonds = b.Panel("NewDiamondUpdate");
    auto& grant = diamonds.AddComponent<NewUpdateDiamondPanel>();
    p.m_newUpdateDiamondPanel = &grant;
    grant.m_popupTransaction = &diamonds.AddComponent<PopupTransaction>();
    // Activating the panel must not start the transition by itself; the grant component holds the
    // pointer to it instead. The flag is cleared while the panel is still inactive, ahead of its
    // first enable.
    grant.m_popupTransaction->m_startOnEnable = false;
    Builder::Title(diamonds, "diamond_update_title");
    grant.m_diamondImage = &ui::Icon(diamonds, "Diamond", {200, 420, 180, 180}, "icon_diamond").gameObject();
    grant.m_diamondText = &ui::Text(diamonds, "Amount", {400, 420, 300, 180}, "", {96, ui::colors::kInk});
    Builder::Body(diamonds, "popup_diamond_gift", {70, 230, 760, 180});
    Builder::Button(diamonds, "Claim", kButtonMid, "diamond_update_claim", [g = &grant] { g->OnClickClaimButton(); });
    // The header spans y 610 to 694, between the diamond row, which ends at 600, and the title,
    // which starts at 700.
    engine::GameObject& header = ui::SlicedPanel(diamonds, "Header", {600, 610, 260, 84}, "panel_shade");
    grant.m_currencyHeader = &header;
    // The header's icon doubles as the end point of the flight, so moving the header moves the
    // target too.
    grant.m_endPoint = &ui::Icon(header, "Icon", {10, 7, 70, 70}, "icon_diamond").gameObject();
    grant.m_headerDiamondText = &ui::Text(header, "Count", {90, 0, 160, 84}, "0", {50, ui::colors::kInk});
    grant.m_currencyTransactionAnim = &ui::Fill(diamonds, "DiamondFly").AddComponent<CurrencyTransactionAnim>();

    // Built by its own function on the same canvas, not through Builder::Panel, so the hiding done
    // there does not apply to it.
    p.m_feedback = &BuildFeedbackPanel(b.canvas);

    // The winners unlock offer, the brand form notice.
    engine::GameObject& winner = b.Panel("UnlockWinner");
    p.unlockWinner = &winner;
    Builder::Title(winner, "popup_winners");
    p.winnerUnlockCoin = &ui::Text(winner, "CoinsLine", kBody, "", kBodyLook);
    Builder::Button(winner, "UnlockNow", kButtonMid, "popup_unlock_now", b.Call(&PopUp::onClickUnlockWinner));
    Builder::Cross(winner, b.Call(&PopUp::Close));

    engine::GameObject& brand = b.Panel("ShowCaseBrand", kShortPanel);
    p.showCaseBrand = &brand;
    Builder::Body(brand, "popup_brand", kBelowShortCross);
    Builder::Button(brand, "OpenForm", kButtonWide, "popup_open_form", b.Call(&PopUp::openBrandForm), "button_green");
    Builder::Cross(brand, b.Call(&PopUp::Close), kShortCross);

    // The purchase-failed panel: plain text, or rich text for the Hindi support address.
    engine::GameObject& failed = b.Panel(Strings::POPUP_IAP_RESPONSE_POPUP);
    p.iapResponsePopup = &failed;
    auto& response = failed.AddComponent<IAPResponsePopup>();
    Builder::Title(failed, "purchase_fail_title");
    // Both descriptions fill the same rect and start blank; the response component holds both, and
    // only one should carry text at a time.
    response.m_descriptionText = &ui::Text(failed, "Description", kBody, "", kBodyLook);
    response.m_descriptionText_Rich = &ui::Text(failed, "DescriptionRich", kBody, "", kBodyLook);
    // OK and the cross call two separate methods of the response component, not PopUp, so the
    // component decides how each one closes.
    Builder::Button(failed, "Ok", kButtonMid, "okaybutton", [r = &response] { r->OnClickOkayButon(); });
    Builder::Cross(failed, [r = &response] { r->OnClickCloseButon(); });

    // A purchase approved whose payment is still to come: its reward follows once it is paid.
    engine::GameObject& waiting = b.Notice(Strings::POPUP_PURCHASE_WAITING, "purchase_waiting_title",
                                           "purchase_waiting_text", b.Call(&PopUp::Close));
    p.purchaseWaiting = &waiting;
    // Notice makes only an OK button, so the cross is added afterwards. The default position fits
    // because a notice with a title uses the tall frame.
    Builder::Cross(waiting, b.Call(&PopUp::Close));
}
