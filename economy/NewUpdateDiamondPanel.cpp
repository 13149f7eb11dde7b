/*
 * Shows a one-time diamond grant and pays it out when claimed. Enabling the panel loads the amount
 * and resets the counters; the claim flies pieces to the header, and the last arrival closes the
 * popup, which leads to OnCompleteUpdate, where the balance changes. The counters drive only the
 * labels and the moment of closing, while m_totalDiamond alone decides the credit.
 */
#include "economy/NewUpdateDiamondPanel.h"

#include "rewards/DailyRewardsManager.h"

#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Strings.h"
#include "core/Wallet.h"
#include "economy/CurrencyTransactionAnim.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "ui/LevelLoader.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenKit.h"

namespace {
using C = QLNGameConstants;
}

void NewUpdateDiamondPanel::OnEnable() {
    // The daily-rewards popup waits while the update's diamonds are shown.
    DailyRewardsManager::isDiamondUpdateShown = true;
    IsDiamondUpdatePanelActive = true;
    // A negative configured amount counts as 0, which makes Pieces return 0 and the claim skip the
    // flight.
    m_totalDiamond = m_diamondCount = std::max(0, C::InGameDiamond());
    m_reachedCount = 0;
    if (m_diamondText) m_diamondText->text = std::to_string(m_diamondCount);
    if (m_headerDiamondText) m_headerDiamondText->text = "0";
    ui::Hide(m_currencyHeader);
    if (m_popupTransaction) m_popupTransaction->EnablePanel([this](bool) { ui::Show(m_currencyHeader); });
    else ui::Show(m_currencyHeader);
}

void NewUpdateDiamondPanel::OnDisable() { IsDiamondUpdatePanelActive = false; }

void NewUpdateDiamondPanel::OnClickClaimButton() {
    if (isClaiming) return;
    isClaiming = true;
    QLNFireBaseEvents::DisplayDiamondUpdate("claim");
    const int pieces = Pieces(m_totalDiamond);
    // Copied into the arrival callback, so it can still run after this method returns. An absent
    // or inactive popup has no closing to wait for, so the grant completes at once.
    auto closeThenComplete = [this] {
        if (m_popupTransaction && m_popupTransaction->gameObject().ActiveInHierarchy())
            m_popupTransaction->DisablePanel([this](bool) { OnCompleteUpdate(); });
        else OnCompleteUpdate();
    };
    if (!m_currencyTransactionAnim || pieces <= 0) {
        closeThenComplete();
        return;
    }
    m_currencyTransactionAnim->StartAnimation(
        CurrencyType::Diamond, m_totalDiamond, m_diamondImage, m_endPoint,
        [this](int) {
            --m_diamondCount;
            if (m_diamondText) m_diamondText->text = std::to_string(m_diamondCount);
        },
        [this, pieces, closeThenComplete](bool allDone) {
            // The allDone call is not an arrival and must not be counted. With 250 diamonds Pieces
            // gives 100: the 100th arrival closes the panel, yet 250 are credited.
            if (allDone) return;
            ++m_reachedCount;
            if (m_headerDiamondText) m_headerDiamondText->text = std::to_string(m_reachedCount);
            if (m_reachedCount == pieces) closeThenComplete();
        });
}

// The grant is added to what the player holds (never set in its place), once.
void NewUpdateDiamondPanel::OnCompleteUpdate() {
    if (m_completed) return;
    m_completed = true;
    {
        Wallet::SaveLater saveOnce;
        Wallet::Credit(CurrencyType::Diamond, m_totalDiamond, WalletSource::Reward);
        QLNPlayerState::IsDiamondUpdateShown(true);
    }
    GameDataManager::SavePlayerData();
    LevelLoader::UnloadAdditive(Strings::SCENE_POPUP);
}
