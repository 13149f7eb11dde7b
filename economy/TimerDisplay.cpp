/*
 * Keeps a store tile in step with its timed perk. Start shows the state once and then has
 * UpdateRewardButton repeat, which reads the perk's availability and time left and sets panels,
 * button, icon and glow from them. The repeating call is known by m_id, so Awake has to build the
 * id before Start uses it and OnDisable cancels by it.
 */
#include "economy/TimerDisplay.h"

#include "core/QLNGameConstants.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "rewards/RewardClock.h"
#include "rewards/TimedRewardedPerks.h"
#include "ui/ScreenKit.h"
#include "ui/Yielder.h"

namespace {
using C = QLNGameConstants;
}

void TimerDisplay::Awake() {
    // The object's own address keeps the id distinct among displays alive together.
    m_id = "UpdateRewardButton#" + std::to_string(reinterpret_cast<uintptr_t>(this));
    ui::Hide(timerPanel);
    ui::Hide(videoPanel);
}

void TimerDisplay::Start() {
    if (!watchvideoSlot) watchvideoSlot = gameObject().GetComponent<WatchVideoSlot>();
    m_started = true;
    // Awake hid both panels, so the tile is filled in now, ahead of the first repeat.
    UpdateRewardButton();
    Yielder::InvokeRepeatingAfterYield([this] { UpdateRewardButton(); }, 0.1f, 0.5f, m_id, this);
}

void TimerDisplay::OnDisable() { Yielder::CancelRepeatingCall(m_id); }

void TimerDisplay::UpdateRewardButton() {
    if (!watchvideoSlot) return;
    const CurrencyType currency = watchvideoSlot->currencyType;
    if (C::BridalPerksOn == 0) {
        ui::Hide(timerPanel);
        ui::Show(videoPanel);
        if (thisButton) thisButton->interactable = true;
        return;
    }
    TimedRewardedPerks* perks = TimedRewardedPerks::instance;
    if (!perks || (currency != CurrencyType::Coin && currency != CurrencyType::Diamond)) return;
    const bool diamond = currency == CurrencyType::Diamond;
    perks->UpdateNowTime();
    const bool available = diamond ? perks->diamondTimedRewardAvail : perks->coinTimedRewardAvail;
    timelapsed = diamond ? TimedRewardedPerks::GetRemainingTimeForDiamondReward()
                         : TimedRewardedPerks::GetRemainingTimeForCoinReward();
    // A time below zero reads as zero on the label, while timelapsed keeps the raw value.
    if (timer) timer->text = rewards::ClockParts::FromMs(std::max<int64_t>(0, timelapsed)).Text();
    ui::Show(timerPanel, !available);
    ui::Show(videoPanel, available);
    if (thisButton) thisButton->interactable = available;
    if (iconImg)
        iconImg->sprite = ui::UiSprite(available ? watchvideoSlot->m_currencyIcon_Active[diamond ? 1 : 0]
                                                 : watchvideoSlot->m_currencyIcon_InActive[diamond ? 1 : 0]);
    engine::Image* glow = diamond ? iconGlowDiamondImg : iconGlowCoinImg;
    if (glow) glow->color = available ? activeColor : inactiveColor;
    // The perk came round: its next amount is drawn before the first tap.
    if (available && !m_wasAvailable) watchvideoSlot->GetValueAfterTimerIsOver();
    m_wasAvailable = available;
}
