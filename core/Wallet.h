#pragma once
// The one place where coins and diamonds change. Every credit and debit is checked, applied
// to the player state with the totals its source keeps, saved, and announced to the currency
// header by a messenger event; nothing else sets a balance.
#include <string>

#include "core/GameVariables.h"

// Where a change of balance comes from; it decides which totals move with the balance.
enum class WalletSource {
    Result,       // a level's payout (earned)
    EventReward,  // a special-event milestone or super prize (earned)
    Reward,       // daily reward, gift box, perk, reward box (earned)
    Video,        // a rewarded video's payout (earned)
    Offer,        // an offer's or a promotion's currency (earned)
    Purchase,     // a bought pack (bought)
    Migration,    // an old version's balance or reward carried over (earned)
    Starting,     // the first run's starting balance (sets the balance, no totals)
    Unlock,       // a mode or chapter unlocked with currency (spent)
    Buy,          // an item bought with currency (spent)
};

class Wallet {
public:
    static constexpr const char* kTag = "[Wallet:] ";
    // Messenger events, with the new balance as a decimal text.
    static constexpr const char* kCoinBalanceChanged = "CoinBalanceChanged";
    static constexpr const char* kDiamondBalanceChanged = "DiamondBalanceChanged";

    // Adds amount (0 or more) of coins or diamonds; earned sources also raise EarnedCoin and
    // CoinsEarnedOverall (diamonds alike), Purchase raises BoughtCoin. Saves the player state.
    // False, with nothing changed, for a negative amount, a spend source or another currency.
    static bool Credit(CurrencyType type, int amount, WalletSource source);
    // Takes amount (0 or more) when the balance holds it: the bought or earned subtotal is
    // charged by the spend rule and the spent total raised. Saves. False, nothing changed,
    // for a negative amount, more than the balance, a credit source or another currency.
    static bool Debit(CurrencyType type, int amount, WalletSource source);
    // Sets the balance outright (the first run's or the remote starting balance, a migrated
    // balance); totals untouched. Saves. False for a negative amount or another currency.
    static bool SetBalance(CurrencyType type, int amount, WalletSource source);
    // Gives the first run's starting grant (built-in or remote): the balance becomes grant plus
    // what was credited since the record began, less what was spent of it (the earned and
    // bought subtotals, at least 0), so a grant arriving late replaces only the earlier grant,
    // never coins earned in between. Saves. False for a negative grant or another currency.
    static bool GrantStartingBalance(CurrencyType type, int grant);
    // Charges a spend of amount on the bought subtotal when 0.8 x amount fits in it, else on
    // the earned one (each kept at 0 or more); the balance is not touched.
    static void ChargeSpendSubtotals(CurrencyType type, int amount);
    // True when the source is a spend (Unlock, Buy).
    static bool IsSpend(WalletSource source);
    // A short name for log lines ("result", "purchase", ...).
    static const char* SourceName(WalletSource source);

    // While one lives, changes are applied but not saved; the last one to end saves once
    // (for a change that must be saved together with another file, in a set order).
    // Inside a QLNPlayerState::SaveTogether scope every save of the wallet waits for its end.
    class SaveLater {
    public:
        SaveLater();
        ~SaveLater();
        SaveLater(const SaveLater&) = delete;
        SaveLater& operator=(const SaveLater&) = delete;
    };
    // Says the player state has just been written whole, every balance with it: a save
    // waiting for the end of a SaveLater scope has nothing left to write.
    static void PlayerStateWritten();

private:
    static void Save();
    static inline int s_saveLater = 0;
    static inline bool s_unsaved = false;
};
