/*
 * Spends coins to unlock parts of the game and credits earned coins. Rule maps a CoinUnlock to one
 * row of functions and names, so the cost, the item name and the purchase all read the same entry.
 * BuyUnlock checks the balance, debits the wallet, reports the payment, sets the unlock flag and
 * saves. The credit methods go through CreditCoins, which pays the wallet first so that the
 * reported balance includes the new coins.
 */
#include "economy/PopUpPayments.h"

#include "analytics/GAHelper.h"
#include "analytics/QLNFireBaseEvents.h"
#include "core/GameDataManager.h"
#include "core/GameDatas.h"
#include "core/GameManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "core/Wallet.h"

namespace {

constexpr const char* kUnlockByCoinHome = "mp_unlock_by_coin_home";

// One row per unlock. The cost is a function, not a number, so the price is read afresh at each
// call even though the rows are static.
struct UnlockRule {
    int (*cost)();
    const char* chapter;
    const char* itemName;
    void (*unlock)();
    void (*extra)();  // before the save, after the flag; may be null
};

const UnlockRule& Rule(CoinUnlock mode) {
    static const UnlockRule styleDiary{&QLNGameConstants::SinglePlayeUnlockCost, QLNFireBaseEvents::STYLE_DIARY,
                                       "unlock_style_diary", [] { QLNGameConstants::SinglePlayerUnlocked(1); },
                                       nullptr};
    static const UnlockRule styleEvents{&QLNGameConstants::MultiplayerUnlockCost, QLNFireBaseEvents::STYLE_EVENTS,
                                        "unlock_style_events", [] { QLNGameConstants::MultiPlayerUnlocked(1); },
                                        [] {
                                            QLNFireBaseEvents::LogUnlock_chapter("MP");
                                            // Buying the style events also opens the winners,
                                            // without a second charge, when this setting is 1.
                                            if (QLNGameConstants::WinnerUnlockViaMultiplayer() == 1)
                                                QLNGameConstants::WinnerUnlocked(true);
                                        }};
    static const UnlockRule vote{&QLNGameConstants::VotingUnlock, "vote", "unlock_vote",
                                 [] { QLNGameConstants::VotingUnlocked(true); }, nullptr};
    static const UnlockRule winner{&QLNGameConstants::WinnerUnlock, "winner", "unlock_winners",
                                   [] { QLNGameConstants::WinnerUnlocked(true); }, nullptr};
    switch (mode) {
        case CoinUnlock::StyleDiary: return styleDiary;
        case CoinUnlock::StyleEvents: return styleEvents;
        case CoinUnlock::Vote: return vote;
        // Winner leaves the switch for the final return, which also catches a value outside the
        // enum.
        case CoinUnlock::Winner: break;
    }
    return winner;
}

}  // namespace

int PopUpPayments::UnlockCost(CoinUnlock mode) { return Rule(mode).cost(); }

const char* PopUpPayments::ItemName(CoinUnlock mode) { return Rule(mode).itemName; }

PopUpPayments::UnlockResult PopUpPayments::BuyUnlock(CoinUnlock mode) {
    const UnlockRule& rule = Rule(mode);
    // Read once so that the balance check and the debit use the same price.
    const int cost = rule.cost();
    // Marks how the style events were unlocked before the unlock's own events go out.
    if (mode == CoinUnlock::StyleEvents && QLNPlayerState::CoinBalance() >= cost)
        QLNFireBaseEvents::unlockTypeEvents(kUnlockByCoinHome);
    // A balance equal to the cost is enough: at a cost of 500, 500 passes and 499 is refused
    // before anything is charged.
    if (QLNPlayerState::CoinBalance() < cost) return UnlockResult::NotEnoughCoins;
    // Pay, unlock and save before anything can go away. The wallet charges the subtotals,
    // raises the spent total and saves the payment; the unlock is saved after it.
    if (!Wallet::Debit(CurrencyType::Coin, cost, WalletSource::Unlock)) return UnlockResult::NotPaid;
    // Reached only after the debit succeeded, so the balance and spent total reported here already
    // include this payment.
    QLNFireBaseEvents::UnlockChapterPopup(rule.chapter, GameDatas::isMultiplayer());
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
    GAHelper::UserProperty("total_coins_spent", QLNGameConstants::TotalCoinSpent());
    rule.unlock();
    if (rule.extra) rule.extra();
    GameDataManager::SavePlayerData();
    return UnlockResult::Unlocked;
}

void PopUpPayments::CreditCoins(int amount, const std::string& source, WalletSource walletSource) {
    // The wallet raises the earned totals and saves at once.
    Wallet::Credit(CurrencyType::Coin, amount, walletSource);
    QLNFireBaseEvents::TotalCoinsEarned(source, amount);
    GAHelper::UserProperty("total_coins_earned", amount);
    GAHelper::UserProperty("total_coins_balance", QLNPlayerState::CoinBalance());
}

void PopUpPayments::CreditLevelBonus() { CreditCoins(QLNGameConstants::LevelBonus(), "bonus", WalletSource::Reward); }

// totalReward is read at the moment of the call, so it must already hold the event's final sum.
void PopUpPayments::CreditEventResult() {
    CreditCoins(QLN::GameManager::Instance().totalReward, "event_result", WalletSource::Result);
}
