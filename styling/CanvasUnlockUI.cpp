/*
 * Runs the bubble from one activation to the next: OnEnable fills the text and starts a scale
 * tween and two timers, Update watches for a new press, and disableUI deactivates the object, with
 * OnDisable clearing what is left.
 */
#include "styling/CanvasUnlockUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "styling/CanvasUnlockData.h"
#include "ui/TextLocalize.h"

namespace {
constexpr const char* kHideCall = "HideUnlockBubble";
constexpr const char* kSettleCall = "UnlockBubbleSettled";
}  // namespace

void CanvasUnlockUI::OnEnable() {
    // The text is filled only here, so setData has to run before the bubble is activated.
    if (textMessege)
        TextLocalize::manageLocalizedText(*textMessege, CanvasUnlockData::Shared().getUnlockLevelId(category), kTextKey,
                                          -1);
    isANimationComplete = false;
    m_pointerWasDown = engine::Input::AnyPointerDown();  // the press that opened it does not close it
    auto& rect = gameObject().Rect();
    rect.localScale = {0, 0};
    engine::Tweens::DOValue(0, 1, kGrowSeconds, [&rect](float s) { rect.localScale = {s, s}; }).SetTarget(this);
    Invoke(kSettleCall, kGrowSeconds + kSettleSeconds, [this] { isANimationComplete = true; });
    Invoke(kHideCall, kHideSeconds, [this] { disableUI(); });
}

void CanvasUnlockUI::Update() {
    const bool down = engine::Input::AnyPointerDown();
    const bool pressBegan = down && !m_pointerWasDown;
    m_pointerWasDown = down;
    // Presses count only after 0.2 s (0.1 growing, 0.1 settling), and a held press counts once.
    if (!isANimationComplete || !pressBegan) return;
    if (!gameObject().Rect().ContainsWorldPoint(engine::Input::PointerPosition())) disableUI();
}

void CanvasUnlockUI::disableUI() {
    isANimationComplete = false;
    CancelInvoke(kHideCall);
    gameObject().SetActive(false);
}

void CanvasUnlockUI::OnDisable() {
    isANimationComplete = false;
    // A timer left running could hide a reopened bubble early.
    CancelInvoke();
    engine::Tweens::Kill(this);
    gameObject().Rect().localScale = {0, 0};
}
