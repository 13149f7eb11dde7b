// The hub's greeting popups (update, what's new, welcome back, upsell) and its back key.
#include <cmath>

#include "ads/QLNAdHelper.h"
#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"
#include "economy/HeaderCoinHandler.h"
#include "economy/PromotionsManager.h"
#include "economy/SpecialOfferHandler.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "promo/EndScreenPromotionSeqHandler.h"
#include "rewards/DailyRewardsManager.h"
#include "core/DynamicDataLoader.h"
#include "services/PrivacyPolicyScript.h"
#include "core/DefaultValues.h"
#include "ui/LevelLoader.h"
#include "shell/MainMenuScript.h"
#include "core/Strings.h"
#include "economy/CurrencyTransactionAnim.h"
#include "ui/PopupQueue.h"
#include "ui/PopupTransaction.h"
#include "ui/ScreenPresence.h"
#include "ui/LinkOpener.h"

namespace {

using C = QLNGameConstants;

// A missing object counts as not showing.
bool Up(engine::GameObject* go) { return go && go->ActiveSelf(); }

// The header's number of a currency, written while the pieces land.
void HeaderText(engine::Label* label, long value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

// --- Update popup ---

void MainMenuScript::CheckUpdateAlert() {
    if (C::UpdateAlertShown) return;
    // Set before any other test, so the check runs once per app run whatever its outcome.
    C::UpdateAlertShown = true;
    // A run on the latest version starts the count again, also after three showings in a
    // row (otherwise the popup would never come back for any later version).
    const bool outdated = C::APPLICATION_VERSION() < C::LatestVersion();
    // The count grows with each showing: at 0, 1 and 2 the popup appears, and at 3 the method
    // stops here until a run on the latest version sets it back to 0.
    if (outdated && C::UpdateAlertCount() > 2) return;
    engine::Log::Info(std::string(kTag) + "LATEST_VERSION: " + std::to_string(C::LatestVersion()) +
                      " APPLICATION_VERSION; " + std::to_string(C::APPLICATION_VERSION()));
    if (outdated) {
        C::UpdateAlertCount(C::UpdateAlertCount() + 1);
        if (updatePanel) updatePanel->SetActive(true);
        if (PromotionsManager::ShowUpsellPopUp) {
            // The update popup takes precedence over an offer already up. Clearing the flag along
            // with the unload lets handleUpsellPopup open the offer again after "later".
            PromotionsManager::ShowUpsellPopUp = false;
            LevelLoader::UnloadAdditive(Strings::SCENE_PROMOTION_POP_UP);
        }
    } else {
        C::UpdateAlertCount(0);
    }
    // Saves the raised count as well as the reset one; without it the limit of three would not
    // hold across app starts.
    GameDataManager::SavePlayerData();
}

// The panel is not closed here, so it is still up when the player returns from the link or the
// notice.
void MainMenuScript::onUpdateButtonClick() {
    GAHelper::LogFireBaseEvent("display_update", "popup", "shown", false);
    GAHelper::LogFireBaseEvent("display_update", "action", "update_now", true);
    if (!C::NetworkAvailable(false)) {
        LevelLoader::LoadLevelAdditive(Strings::SCENE_NO_INTERNET, Strings::POPUP_NO_INTERNET_PANEL);
        return;
    }
    const auto& values = C::DEFAULT_VALUES;
    if (values && values->UpdateUrl) ui::OpenLink(*values->UpdateUrl);
}

void MainMenuScript::onUpdateLater() {
    GAHelper::LogFireBaseEvent("display_update", "action", "shown", false);
    GAHelper::LogFireBaseEvent("display_update", "action", "later", true);
    // Shared by both ways of closing. The offer is handled only after the panel is hidden, so it
    // does not open over a panel still shrinking.
    auto done = [this] {
        if (updatePanel) updatePanel->SetActive(false);
        handleUpsellPopup();
    };
    auto* transition = updatePanel ? updatePanel->GetComponentInChildren<PopupTransaction>() : nullptr;
    // A transition still opening would ignore the request: then it closes at once.
    if (transition && transition->gameObject().ActiveInHierarchy() && !transition->m_isScaling)
        transition->DisablePanel([done](bool) { done(); });
    else done();
}

// --- What's new ---

void MainMenuScript::ShowWhatsNewPopup() {
    // Holds back while the daily-reward check runs. OnDailyRewardsCheckComplete clears that flag
    // and calls this again when there are no rewards.
    if (checkDailyRewardCalled || !C::isNewVersion) return;
    try {
        QLNAdHelper::ToggleBanner(false);
        // Cleared before the panel is tested, so a missing panel is logged once and not tried
        // again. The exception thrown for it only leads to the log line below.
        C::isNewVersion = false;
        if (!whatsNewPanel) throw std::runtime_error("no what's-new panel");
        whatsNewPanel->SetActive(true);
        QLNFireBaseEvents::LogWhatsNewPopup("shown", "");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Whats new popup null ") + e.what());
    }
}

void MainMenuScript::CloseWhatsNewPopup(const std::string& buttonname) {
    QLNAdHelper::ToggleBanner(false);
    if (whatsNewPanel) whatsNewPanel->SetActive(false);
    QLNFireBaseEvents::LogWhatsNewPopup("tap", buttonname);
}

// Listens for one result only and then unsubscribes. The flag has to fall first, because
// ShowWhatsNewPopup returns at once while it is set.
void MainMenuScript::OnDailyRewardsCheckComplete(bool hasRewards) {
    checkDailyRewardCalled = false;
    DailyRewardsManager::OnDailyRewardsCheckComplete.RemoveListener(m_dailyRewardSubscription);
    m_dailyRewardSubscription = 0;
    if (!hasRewards && C::CanShowWhatsNewPopup) ShowWhatsNewPopup();
}

// --- Upsell ---

void MainMenuScript::handleUpsellPopup() {
    // Returns without touching the floating image, which keeps its present state while one of
    // these two prompts is up.
    if (C::isShowingSpecialEventLockedPopup || LoadDynamicData::isShowingLocationPermission) return;
    if (C::showUpdateScenarioPopup()) {
        // The welcome popup goes before any offer. WelcomeRewardRoutine clears this flag at its
        // end, so its later call of this method gets past the test.
        ShowWelcomePopup();
        return;
    }
    if (!C::NetworkAvailable(false)) {
        SetActiveUpsellImage(false);
        return;
    }
    if (!SpecialOfferHandler::CanShowSpecialOfferInMain()) return;
    // The offer must be loaded, consent given and the privacy screen gone; failing one of these,
    // the floating image is hidden as well.
    if (PromoCaching::upsellLoaded && C::QLNConsentShown() >= 1 && !PrivacyPolicyScript::instance) {
        // The saved count of app starts: never before the second launch.
        if (!PromotionsManager::ShowUpsellPopUp && !C::isStoreLoaded && C::SessionCount() >= 2) {
            // It opens by itself: only over the bare hub, once nothing else is up.
            PopupQueue::Open(
                PopupQueue::kAutoOfferPopup, [] { return ScreenPresence::IsPresent(ScreenClass::MainMenuScript); },
                [] {
                    // Tested again because the queue may run this later, when an offer or the
                    // store has opened in the meantime.
                    if (PromotionsManager::ShowUpsellPopUp || C::isStoreLoaded) return;
                    PromotionsManager::ShowUpsellPopUp = true;
                    C::IsAutoOffer = true;
                    PromotionsManager::isUpsellPopup = true;
                    LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
                });
        }
        // Shown even when the popup does not open by itself, as in the first session, so the offer
        // can still be reached by a tap.
        SetActiveUpsellImage(true);
    } else {
        SetActiveUpsellImage(false);
    }
}

// The player's own way to the offer: it skips the queue and the session count, and marks the offer
// as not automatic.
void MainMenuScript::openUpsellPopup() {
    GAHelper::LogFireBaseEvent("display_special_offer_popup", "source", "float_button", false);
    PromotionsManager::isUpsellPopup = true;
    C::isFloating = true;
    C::IsAutoOffer = false;
    if (C::ShowRemoveAdOfferMessage() && QLNPlayerState::RemoveAds() != 1)
        QLNFireBaseEvents::LogInGameAction(GameScreen::float_button, GameItemCategory::no_ads_text, GameAction::shown);
    LevelLoader::LoadLevelAdditive(Strings::SCENE_PROMOTION_POP_UP, "");
}

// --- Welcome back ---

void MainMenuScript::ShowWelcomePopup() {
    if (welcomeCoinText) welcomeCoinText->text = std::to_string(C::InGameCoin());
    if (welcomeDiamondText) welcomeDiamondText->text = std::to_string(C::InGameDiamond());
    // Rebuilt on each showing, since the list also drives the animations and a second showing
    // would otherwise list the rewards twice. Type 1 is coins and 2 is diamonds; an amount of 0
    // gets no entry.
    m_rewardTypeList.clear();
    if (C::InGameCoin() > 0) m_rewardTypeList.push_back({1, C::InGameCoin()});
    if (C::InGameDiamond() > 0) m_rewardTypeList.push_back({2, C::InGameDiamond()});
    // The old version's balance is restored and the reward credited once ever, and saved
    // before the popup shows: showing it again (back key, a later start) pays nothing more
    // and never undoes what the player has since.
    if (engine::Prefs::GetInt(kWelcomeBackMigratedKey, 0) != 1) {
        // Saved once, after the migration mark below.
        Wallet::SaveLater saveAfterTheMark;
        // The old balance has to be restored before the reward is credited. With 1200 old coins,
        // 300 now and a reward of 500, the balance is raised to 1200 and then to 1700. Crediting
        // first would give 800, which the restore would then replace with 1200, losing the reward.
        const int legacyCoins = GameDatas::TakeLegacyPrefsInt("coinBalance", 0);
        // Carrying over only adds: what was bought or earned in this version stays.
        if (legacyCoins > QLNPlayerState::CoinBalance())
            Wallet::SetBalance(CurrencyType::Coin, legacyCoins, WalletSource::Migration);
        for (const RewardType& r : m_rewardTypeList)
            Wallet::Credit(r.SelectedType == 1 ? CurrencyType::Coin : CurrencyType::Diamond, r.Amount,
                           WalletSource::Migration);
        // The header shows the balance before the reward until the pieces have flown.
        if (m_headerCoinHandler) {
            // Continuing that example, the header shows 1700 - 500 = 1200 until the animation
            // counts it up.
            HeaderText(m_headerCoinHandler->CoinValueText(),
                       std::max(0, QLNPlayerState::CoinBalance() - C::InGameCoin()));
            HeaderText(m_headerCoinHandler->DiamondValueText(),
                       std::max(0, QLNPlayerState::DiamondBalance() - C::InGameDiamond()));
        }
        // Written after the credits and outside the reward list, so a player without any reward is
        // marked as migrated too.
        engine::Prefs::SetInt(kWelcomeBackMigratedKey, 1);
        engine::Prefs::Save();
    }
    if (m_welcomePopupUpdateSceneario) m_welcomePopupUpdateSceneario->SetActive(true);
}

void MainMenuScript::OnClickWelcomePopupContinue() {
    // A second tap during the animation would start a second routine and count the same reward
    // into the header twice.
    if (m_welcomeRunning) return;
    m_welcomeRunning = true;
    if (continueButton) continueButton->interactable = false;
    StartRoutine(WelcomeRewardRoutine());
}

engine::Routine MainMenuScript::WelcomeRewardRoutine() {
    // The header counts up from the balance before this showing's reward (already credited).
    m_coinBase = QLNPlayerState::CoinBalance();
    m_diamondBase = QLNPlayerState::DiamondBalance();
    // The conditional yields one of the two members itself, not a copy, so the subtraction changes
    // that member: 1700 - 500 leaves a coin base of 1200.
    for (const RewardType& r : m_rewardTypeList) (r.SelectedType == 1 ? m_coinBase : m_diamondBase) -= r.Amount;
    m_coinBase = std::max(0, m_coinBase);
    m_diamondBase = std::max(0, m_diamondBase);
    for (const RewardType& r : m_rewardTypeList) {
        if (r.SelectedType == 1 && m_currencyTransactionAnim_Coin) {
            // The landing callback divides this total, so it is set before the animation starts.
            m_totalCoinRewardCount = r.Amount;
            m_currencyTransactionAnim_Coin->StartAnimation(CurrencyType::Coin, kCoinPieces, coinImage, nullptr, nullptr,
                                                           [this](bool c) { OnEndAnimationCoin(c); });
        } else if (r.SelectedType == 2 && m_currencyTransactionAnim_Diamond) {
            m_totalDiamondRewardCount = r.Amount;
            // Diamonds fly one piece per unit, while coins share a fixed number of pieces whatever
            // the amount.
            m_currencyTransactionAnim_Diamond->StartAnimation(CurrencyType::Diamond, r.Amount, diamondImage, nullptr,
                                                              nullptr, [this](bool c) { OnEndAnimationDiamond(c); });
        }
    }
    // A missing animation, or one that did not start, counts as not running, so the waits below
    // cannot hang on it. Both run side by side, and waiting for one after the other lasts as long
    // as the longer.
    auto running = [](CurrencyTransactionAnim* a) { return a && a->IsStarted() && !a->IsFinisehd(); };
    while (running(m_currencyTransactionAnim_Coin)) co_await engine::NextFrame();
    while (running(m_currencyTransactionAnim_Diamond)) co_await engine::NextFrame();
    if (continueButton) continueButton->interactable = true;
    // Cleared and saved only after the animations. If the player leaves earlier, the popup comes
    // back at a later start but pays nothing more.
    C::showUpdateScenarioPopup(false);
    GameDataManager::SaveGameData();
    m_welcomeRunning = false;
    if (C::FTUE() >= 2 && (C::IsFtueGameFlowOn() || C::IsGameFlowFtueShow())) {
        if (m_welcomePopupUpdateSceneario) m_welcomePopupUpdateSceneario->SetActive(false);
        // The player stays in the hub, and the offer that the welcome popup displaced gets its
        // turn half a second later.
        Invoke("handleUpsellPopup", 0.5f, [this] { handleUpsellPopup(); });
    } else {
        OpenLevel(false);
    }
}

// Runs for each landing piece, with complete true at the last one.
void MainMenuScript::OnEndAnimationCoin(bool complete) {
    ++m_coinReachedCount;
    // The share is kept as a fraction and rounded only for display. If 500 coins flew as 8 pieces,
    // each would add 62.5, and a base of 1200 would show 1325 after the second. Integer division
    // would lose the halves.
    rewardToAdd += static_cast<float>(m_totalCoinRewardCount) / kCoinPieces;
    engine::Label* text = m_headerCoinHandler ? m_headerCoinHandler->CoinValueText() : nullptr;
    HeaderText(text, m_coinBase + std::lrint(rewardToAdd));
    if (!complete) return;
    m_coinReachedCount = 0;
    rewardToAdd = 0;
    // Writes the exact total, so rounding in the summed shares cannot show at the end.
    HeaderText(text, m_coinBase + m_totalCoinRewardCount);
    // Credited when the popup was shown; the balance is what the header ends on.
    if (m_headerCoinHandler) m_headerCoinHandler->CoinValueChanged(QLNPlayerState::CoinBalance());
}

void MainMenuScript::OnEndAnimationDiamond(bool complete) {
    ++m_diamondReachedCount;
    engine::Label* text = m_headerCoinHandler ? m_headerCoinHandler->DiamondValueText() : nullptr;
    // One piece is one diamond, so the number of landed pieces is the amount to add and no share
    // is needed.
    HeaderText(text, m_diamondBase + m_diamondReachedCount);
    if (!complete) return;
    HeaderText(text, m_diamondBase + m_totalDiamondRewardCount);
    m_diamondReachedCount = 0;
    if (m_headerCoinHandler) m_headerCoinHandler->DiamondValueChanged(QLNPlayerState::DiamondBalance());
}

// --- Back key ---

void MainMenuScript::OnBackButtonHandler() {
    if (IsUpdatePanelActive()) {
        // Goes through the same path as the "later" button, so the choice is logged and the offer
        // is handled. The what's-new panel is only hidden, and with neither panel up the key
        // leaves the hub for the intro scene.
        onUpdateLater();
    } else if (Up(whatsNewPanel)) {
        whatsNewPanel->SetActive(false);
    } else {
        LevelLoader::LoadLevel(Strings::SCENE_INTRO, "");
        QLNAdHelper::ToggleBanner(false);
    }
}
