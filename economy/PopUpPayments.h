#pragma once
// What the popup's panels take and give in coins: the modes unlocked for coins, and the level
// bonus and a level's result collected on it. Every change goes through the wallet (checked
// and saved at once) and is reported to analytics; the popup keeps the screen.
#include <string>

enum class WalletSource;

// The modes the popup's unlock panels sell for coins.
enum class CoinUnlock { StyleDiary, StyleEvents, Vote, Winner };

class PopUpPayments {
public:
    enum class UnlockResult {
        NotEnoughCoins,  // the balance is below the price: nothing changed
        NotPaid,         // the wallet refused the payment: nothing changed
        Unlocked,        // paid, unlocked and saved
    };
    // The mode's price in coins (the remote values' number).
    static int UnlockCost(CoinUnlock mode);
    // The mode's name in log lines ("unlock_style_diary", ...).
    static const char* ItemName(CoinUnlock mode);
    // Pays the mode's price and unlocks it: the wallet takes the coins and saves them, the
    // unlock is reported, the mode's flags are set, and the player data is saved after it.
    static UnlockResult BuyUnlock(CoinUnlock mode);
    // Credits amount coins through the wallet (saved at once: the coins must not depend on
    // the next save point being reached) and reports them as earned under source.
    static void CreditCoins(int amount, const std::string& source, WalletSource walletSource);
    // The level bonus's coins.
    static void CreditLevelBonus();
    // The coins of the level's result.
    static void CreditEventResult();
};
