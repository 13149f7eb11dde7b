/*
 * Builds three floating hints and runs their showing, timing and closing. Each Create makes a
 * hidden root with two bubbles, adds the component to it and wires the close buttons to that
 * component. Visibility is the root's active flag, which the show calls test so that a hint
 * already up is not started again. Timers are routines on the component, and each OnDisable stops
 * them, so hiding by any path also ends the pending timeout. The preview-locked hint adds a scale
 * tween, with Update watching for the moment the shrunken bubble can be hidden.
 */
#include "styling/StylingHint.h"

#include "analytics/QLNFireBaseEvents.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/ScreenPlaces.h"
#include "ui/TextLocalization.h"

using MyGame::Category;

namespace {

// Layout, in reference-canvas units: the big hint over the wardrobe rows, the small one
// over the single row of the Prop and Shoes wardrobes.
constexpr ui::Rect kBig{140, 640, 800, 200};
constexpr ui::Rect kSmall{240, 420, 600, 150};
constexpr ui::Rect kMessage{140, 700, 800, 170};
constexpr ui::Rect kBubble{560, 1500, 480, 190};
constexpr float kPad = 24;
constexpr float kEdgeMargin = 16;  // the bubble beside a control keeps this far inside the screen

bool SmallVariant(Category c) { return c == Category::Prop || c == Category::Shoes; }

// A toast-shaped hint with its text and a close button.
engine::GameObject& Bubble(engine::GameObject& parent, const char* name, ui::Rect r, const std::string& key,
                           float textSize) {
    auto& panel = ui::SlicedPanel(parent, name, r, "toast");
    // The extra 60 leaves room for the close button: on a panel 800 wide the text runs from 24 to
    // 716 and the button starts at 730.
    ui::Label(panel, "Text", {kPad, kPad, r.w - 2 * kPad - 60, r.h - 2 * kPad}, key,
              {.size = textSize, .color = ui::colors::kWhite});
    ui::IconButton(panel, "Close", {r.w - 70, r.h - 70, 56, 56}, "icon_close");
    return panel;
}

void OnClose(engine::GameObject& panel, std::function<void()> fn) {
    // Relies on the "Close" name given in Bubble; a panel without that child or its Button is left
    // unwired.
    if (auto* close = panel.Find("Close"))
        if (auto* b = close->GetComponent<engine::Button>()) b->onClick.AddListener(std::move(fn));
}

bool Shown(const engine::Component& c) { return c.OwnerObject() && c.gameObject().ActiveSelf(); }

}  // namespace

// --- Closet hint ---

ToggleClosetPopup& ToggleClosetPopup::Create(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, "ToggleClosetPopup");
    auto& big = Bubble(root, "PopUp", kBig, kTextKey, 44);
    auto& small = Bubble(root, "PopUpSmall", kSmall, kTextKey, 36);
    root.SetActive(false);
    auto& self = root.AddComponent<ToggleClosetPopup>();
    self.PopUp = &big;
    self.PopUpSmall = &small;
    OnClose(big, [&self] { self.OnClosePopupButton(); });
    OnClose(small, [&self] { self.OnClosePopupButton(); });
    return self;
}

void ToggleClosetPopup::InitClosetPopup(Category category) {
    // Leaves exactly one variant on. Create does not choose between them, so this has to run
    // before the hint is first shown.
    PopUpSmall->SetActive(SmallVariant(category));
    PopUp->SetActive(!SmallVariant(category));
}

void ToggleClosetPopup::TogglePopup(bool toggle) {
    if (!toggle) {
        gameObject().SetActive(false);
        return;
    }
    // Returning here logs one shown event per appearance and leaves the running timer alone.
    if (Shown(*this)) return;
    gameObject().SetActive(true);
    QLNFireBaseEvents::TriggerFTUECloset(GameAction::shown, "");
}

void ToggleClosetPopup::OnClosePopupButton() {
    gameObject().SetActive(false);
    QLNFireBaseEvents::TriggerFTUECloset(GameAction::tap, "close");
}

void ToggleClosetPopup::OnEnable() { m_popupCoroutine = StartRoutine(HideLater()); }

// Without this an old timer could cut the next showing short: closed after 3 s and shown again at
// 4 s, the hint would vanish a second later.
void ToggleClosetPopup::OnDisable() { StopRoutine(m_popupCoroutine); }

engine::Routine ToggleClosetPopup::HideLater() {
    co_await engine::WaitSeconds(kHideSeconds);
    gameObject().SetActive(false);
}

// --- No-internet hint ---

ToggleNoInternetPopup& ToggleNoInternetPopup::Create(engine::GameObject& parent) {
    auto& root = ui::Fill(parent, "ToggleNoInternetPopup");
    auto& big = Bubble(root, "PopUp", kBig, "nointernetpopuptext", 44);
    auto& small = Bubble(root, "PopUpSmall", kSmall, "nointernetpopuptext", 36);
    root.SetActive(false);
    auto& self = root.AddComponent<ToggleNoInternetPopup>();
    self.PopUp = &big;
    self.PopUpSmall = &small;
    self.m_infoText = big.Find("Text")->GetComponent<engine::Label>();
    self.m_infoTextSmall = small.Find("Text")->GetComponent<engine::Label>();
    OnClose(big, [&self] { self.OnClosePopupButton(); });
    OnClose(small, [&self] { self.OnClosePopupButton(); });
    return self;
}

void ToggleNoInternetPopup::InitnoInternetPopup(Category category) {
    if (SmallVariant(category)) {
        PopUpSmall->SetActive(true);
        PopUp->SetActive(false);
        return;
    }
    TextLocalization::GetText(textKey, *m_infoText);
    TextLocalization::GetText(textKey, *m_infoTextSmall);
    PopUp->SetActive(true);
    PopUpSmall->SetActive(false);
}

void ToggleNoInternetPopup::TogglePopup(bool toggle) {
    if (!toggle) {
        gameObject().SetActive(false);
        return;
    }
    if (!Shown(*this)) gameObject().SetActive(true);
}

void ToggleNoInternetPopup::OnClosePopupButton() { gameObject().SetActive(false); }

// Call it once the hint is up, since hiding drops the timer. No handle is kept, so repeated calls
// run side by side: the first to finish hides the hint and OnDisable stops the rest.
void ToggleNoInternetPopup::TurnOffPopup() { StartRoutine(HideLater()); }

void ToggleNoInternetPopup::OnDisable() { StopAllRoutines(); }

engine::Routine ToggleNoInternetPopup::HideLater() {
    co_await engine::WaitSeconds(kHideSeconds);
    gameObject().SetActive(false);
}

// --- Preview-locked hint ---

TogglePreviewLockedPopup& TogglePreviewLockedPopup::Create(engine::GameObject& parent,
                                                           engine::GameObject* hideWhileToast) {
    auto& root = ui::Fill(parent, "TogglePreviewLockedPopup");
    auto& message = Bubble(root, "PopUp", kMessage, kTextKey, 42);
    auto& bubble = Bubble(root, "Bubble", kBubble, kTextKey, 34);
    // The bubble is placed by its centre and scales about it, so it grows and shrinks in place
    // over the control.
    ui::PivotAtCentre(bubble);
    root.SetActive(false);
    auto& self = root.AddComponent<TogglePreviewLockedPopup>();
    self.PopUp = &message;
    self.m_messageAnchor = &bubble;
    self.hideWhileToastPanel = hideWhileToast;
    OnClose(message, [&self] { self.forcedDisable(); });
    OnClose(bubble, [&self] { self.OnClickClose(); });
    return self;
}

void TogglePreviewLockedPopup::TurnOnPopup() {
    if (Shown(*this)) return;
    auto& r = PopUp->Rect();
    // Computed from kMessage.y each time, so repeated showings do not drift: y is 700 - 58 = 642
    // for Prop and Shoes and 700 - 32 = 668 otherwise.
    r.anchoredPosition.y = kMessage.y + (SmallVariant(currentCat) ? kSmallY : kBigY);
    PopUp->SetActive(true);
    m_messageAnchor->SetActive(false);
    gameObject().SetActive(true);
    StartRoutine(MessageRoutine());
    if (hideWhileToastPanel) hideWhileToastPanel->SetActive(true);
}

engine::Routine TogglePreviewLockedPopup::MessageRoutine() {
    co_await engine::WaitSeconds(kMessageSeconds);
    gameObject().SetActive(false);
    if (hideWhileToastPanel) hideWhileToastPanel->SetActive(false);
}

void TogglePreviewLockedPopup::TurnOnPopup(engine::GameObject& anchor) {
    if (Shown(*this)) return;
    PopUp->SetActive(false);
    m_anchor = &anchor;
    m_messageAnchor->SetActive(true);
    engine::Vec2 corners[4];
    anchor.Rect().WorldCorners(corners);
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    const engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    gameObject().SetActive(true);
    m_messageAnchor->Rect().SetWorldPosition(centre);
    // Beside a control at the screen's edge the bubble still shows whole, its close button too.
    m_messageAnchor->Rect().localScale = {1, 1};
    // Clamped at scale 1, the size the bubble grows to, and only then set to the smaller starting
    // scale.
    ui::KeepInside(*m_messageAnchor, ui::CanvasOf(*m_messageAnchor), kEdgeMargin);
    // Growth starts at 0.5, which already meets the limit in Update; the flag has to be false or
    // the bubble would be hidden at once.
    isScaleDown = false;
    m_messageAnchor->Rect().localScale = {0.5f, 0.5f};
    engine::DOScale(m_messageAnchor->Rect(), 1.0f, tuneDuration);
    StartRoutine(BubbleRoutine());
}

engine::Routine TogglePreviewLockedPopup::BubbleRoutine() {
    co_await engine::WaitSeconds(kHoldSeconds);
    Shrink();
}

void TogglePreviewLockedPopup::OnClickClose() {
    // A second tap is ignored, because Shrink would put the bubble back to full size and start
    // over.
    if (!isScaleDown) Shrink();
}

void TogglePreviewLockedPopup::Shrink() {
    isScaleDown = true;
    // The growing tween is killed first, or both would write the same scale. Starting again from 1
    // gives the same shrink even when the tap comes during the growth.
    engine::Tweens::Kill(&m_messageAnchor->Rect());
    m_messageAnchor->Rect().localScale = {1, 1};
    tuneDuration /= kShrinkSpeedUp;
    engine::DOScale(m_messageAnchor->Rect(), 0.1f, tuneDuration);
}

void TogglePreviewLockedPopup::Update() {
    // The shrink aims for 0.1 but the root is hidden as soon as the scale reaches 0.5, so the end
    // of the tween is not seen.
    if (isScaleDown && m_messageAnchor->ActiveSelf() && m_messageAnchor->Rect().localScale.x <= 0.5f)
        gameObject().SetActive(false);
}

void TogglePreviewLockedPopup::forcedDisable() {
    engine::Tweens::Kill(&m_messageAnchor->Rect());
    m_messageAnchor->Rect().localScale = {0.1f, 0.1f};
    gameObject().SetActive(false);
}

void TogglePreviewLockedPopup::OnDisable() {
    StopAllRoutines();
    isScaleDown = false;
}
