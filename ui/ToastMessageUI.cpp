/*
 * Builds the toast and runs it as two chained routines. ViewToastMessage fills and places the
 * bubble and starts Grow, which waits and hands over to Shrink, which deactivates the object. A
 * tap stops whatever is running and goes straight to Shrink. Both routines scale the same bubble,
 * so each kills its running tweens before starting its own.
 */
#include "ui/ToastMessageUI.h"

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ScreenKit.h"
#include "ui/TextLocalization.h"

namespace {
// Layout, in reference-canvas units: a bubble centred on its anchor.
constexpr ui::Rect kBubble{0, 0, 820, 180};
// Leaves margins of 50 at the sides and 20 above and below: 50 + 720 + 50 = 820, 20 + 140 + 20 =
// 180.
constexpr ui::Rect kText{50, 20, 720, 140};
constexpr engine::Vec2 kDefaultPosition{540, 360};
constexpr float kTextSize = 46;
}  // namespace

ToastMessageUI& ToastMessageUI::Create(engine::GameObject& parent) {
    engine::GameObject& root = ui::Fill(parent, "Toast");
    engine::GameObject& bubble = ui::SlicedPanel(root, "Bubble", kBubble, "toast");
    // With the pivot in the middle the bubble scales about its centre, and a position names that
    // centre.
    bubble.Rect().pivot = {0.5f, 0.5f};
    bubble.Rect().anchoredPosition = kDefaultPosition;
    ui::TextLook look;
    look.size = kTextSize;
    look.color = ui::colors::kWhite;
    engine::Label& text = ui::Text(bubble, "Text", kText, "", look);
    // Lets taps on the words reach the bubble's button.
    text.raycastTarget = false;
    auto& toast = root.AddComponent<ToastMessageUI>();
    toast.m_messageAnchor = &bubble;
    toast.m_messageText = &text;
    bubble.AddComponent<engine::Button>().onClick.AddListener([&toast] { toast.OnClickClose(); });
    root.SetActive(false);
    return toast;
}

engine::RectTransform& ToastMessageUI::Bubble() const {
    return (m_messageAnchor ? *m_messageAnchor : gameObject()).Rect();
}

void ToastMessageUI::ViewToastMessage(const std::string& messageKey, engine::GameObject* anchor) {
    if (m_messageText) TextLocalization::GetText(messageKey, *m_messageText);
    if (anchor) {
        m_anchor = anchor;
        Bubble().SetWorldPosition(anchor->Rect().WorldPosition());
    }
    // Create and Shrink leave the object inactive, so it is switched on before Grow starts.
    gameObject().SetActive(true);
    StopAllRoutines();  // a toast still showing would otherwise shrink this one early
    StartRoutine(Grow());
}

engine::Routine ToastMessageUI::Grow() {
    engine::RectTransform& bubble = Bubble();
    engine::Tweens::Kill(&bubble);
    bubble.localScale = {kGrowFromScale, kGrowFromScale};
    engine::DOScale(bubble, 1.0f, tuneDuration);
    // The grow is not awaited, so the 4 seconds include it: with a 0.3 s grow the bubble stands at
    // full size for about 3.7 s.
    co_await engine::WaitSeconds(kShowSeconds);
    StartRoutine(Shrink());
}

engine::Routine ToastMessageUI::Shrink() {
    engine::RectTransform& bubble = Bubble();
    engine::Tweens::Kill(&bubble);
    bubble.localScale = {1, 1};
    // Holding a shared pointer keeps the tween valid to query after it ends. The loop stops once
    // the scale reaches 0.5, before the tween's target of 0.1, or when the tween is no longer
    // active, so a killed tween cannot leave the routine waiting.
    auto tween = engine::DOScale(bubble, kShrinkToScale, ShrinkDuration()).shared_from_this();
    while (bubble.localScale.x > kGoneBelowScale && tween->IsActive()) co_await engine::NextFrame();
    gameObject().SetActive(false);
}

void ToastMessageUI::OnClickClose() {
    StopAllRoutines();
    if (gameObject().ActiveInHierarchy()) StartRoutine(Shrink());
}

void ToastMessageUI::InActive() { gameObject().SetActive(false); }

void ToastMessageUI::OnDisable() {
    StopAllRoutines();
    QLNGameConstants::isWatchingVideo = false;
}
