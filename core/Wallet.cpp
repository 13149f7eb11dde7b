/*
 * Applies checked changes to the coin and diamond balances kept in the player state, together with
 * the earned, bought and spent totals. Credit, Debit and SetBalance each validate, store and then
 * call Save, which writes at once or postpones while a SaveLater object lives or the player state
 * holds its saves. GrantStartingBalance works out a sum and hands it to SetBalance. A refused call
 * is logged and changes nothing.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <cstdint>

#include "core/GameDataManager.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/Log.h"

namespace {

bool IsCurrency(CurrencyType type) { return type == CurrencyType::Coin || type == CurrencyType::Diamond; }

int Balance(CurrencyType type) {
    return type == CurrencyType::Coin ? QLNPlayerState::CoinBalance() : QLNPlayerState::DiamondBalance();
}

// The player state's setters tell the header through the wallet's events.
void Store(CurrencyType type, int value) {
    if (type == CurrencyType::Coin) QLNPlayerState::CoinBalance(value);
    else QLNPlayerState::DiamondBalance(value);
}

// Logs the refused change and returns false, so a caller can end with it in one statement.
bool Refuse(const char* what, CurrencyType type, int amount, WalletSource source) {
    engine::Log::Error(std::string(Wallet::kTag) + what + " refused: " + std::to_string(amount) + " " +
                       (type == CurrencyType::Coin      ? "coins"
                        : type == CurrencyType::Diamond ? "diamonds"
                                                        : "of no currency") +
                       " from " + Wallet::SourceName(source));
    return false;
}

}  // namespace

bool Wallet::IsSpend(WalletSource source) { return source == WalletSource::Unlock || source == WalletSource::Buy; }

const char* Wallet::SourceName(WalletSource source) {
    switch (source) {
        case WalletSource::Result: return "result";
        case WalletSource::EventReward: return "event reward";
        case WalletSource::Reward: return "reward";
        case WalletSource::Video: return "video";
        case WalletSource::Offer: return "offer";
        case WalletSource::Purchase: return "purchase";
        case WalletSource::Migration: return "migration";
        case WalletSource::Starting: return "starting balance";
        case WalletSource::Unlock: return "unlock";
        case WalletSource::Buy: return "buy";
    }
    // Reached when the value is none of the named sources, for instance one cast from a number.
    return "unknown";
}

bool Wallet::Credit(CurrencyType type, int amount, WalletSource source) {
    if (!IsCurrency(type) || amount < 0 || IsSpend(source) || source == WalletSource::Starting)
        return Refuse("credit", type, amount, source);
    // Zero is a success that touches no total and asks for no save.
    if (amount == 0) return true;
    const bool coins = type == CurrencyType::Coin;
    // The balance is kept within an int: a credit that would pass it stops at the largest value.
    const int before = Balance(type);
    // The room left is compared, since before + amount could itself overflow. With 2147483600
    // held, a credit of 100 exceeds the room of 47 and the balance ends at 2147483647.
    const int after = before > INT32_MAX - amount ? INT32_MAX : before + amount;
    Store(type, after);
    if (source == WalletSource::Purchase) {
        if (coins) QLNPlayerState::BoughtCoin(QLNPlayerState::BoughtCoin() + amount);
        else QLNPlayerState::BoughtDiamond(QLNPlayerState::BoughtDiamond() + amount);
    } else {
        if (coins) {
            QLNPlayerState::EarnedCoin(QLNPlayerState::EarnedCoin() + amount);
            QLNPlayerState::CoinsEarnedOverall(QLNPlayerState::CoinsEarnedOverall() + amount);
        } else {
            QLNPlayerState::EarnedDiamond(QLNPlayerState::EarnedDiamond() + amount);
            QLNPlayerState::DiamondEarnedOverall(QLNPlayerState::DiamondEarnedOverall() + amount);
        }
    }
    Save();
    return true;
}

bool Wallet::Debit(CurrencyType type, int amount, WalletSource source) {
    if (!IsCurrency(type) || amount < 0 || !IsSpend(source)) return Refuse("debit", type, amount, source);
    const int before = Balance(type);
    // The whole amount must be covered; a debit is never partial.
    if (amount > before) return Refuse("debit past the balance", type, amount, source);
    if (amount == 0) return true;
    ChargeSpendSubtotals(type, amount);
    Store(type, before - amount);
    if (type == CurrencyType::Coin) QLNGameConstants::TotalCoinSpent(QLNGameConstants::TotalCoinSpent() + amount);
    else QLNGameConstants::TotalDiamondSpent(QLNGameConstants::TotalDiamondSpent() + amount);
    Save();
    return true;
}

bool Wallet::SetBalance(CurrencyType type, int amount, WalletSource source) {
    if (!IsCurrency(type) || amount < 0) return Refuse("set", type, amount, source);
    Store(type, amount);
    Save();
    return true;
}

bool Wallet::GrantStartingBalance(CurrencyType type, int grant) {
    if (!IsCurrency(type) || grant < 0) return Refuse("starting grant", type, grant, WalletSource::Starting);
    const bool coins = type == CurrencyType::Coin;
    // Summed in 64 bits because two int totals can pass the int range. A grant of 500 with 120
    // earned and 30 bought gives 650; a negative sum counts as 0.
    const int64_t since = coins ? int64_t{QLNPlayerState::EarnedCoin()} + QLNPlayerState::BoughtCoin()
                                : int64_t{QLNPlayerState::EarnedDiamond()} + QLNPlayerState::BoughtDiamond();
    const int64_t total = int64_t{grant} + std::max<int64_t>(0, since);
    return SetBalance(type, static_cast<int>(std::min<int64_t>(total, INT32_MAX)), WalletSource::Starting);
}

void Wallet::ChargeSpendSubtotals(CurrencyType type, int amount) {
    // The whole amount goes to one subtotal and is never split. A spend of 100 needs 80 in the
    // bought subtotal; with 79 there it is charged to the earned one.
    const auto fitsBought = [amount](int bought) {
        return static_cast<float>(amount) * 0.8f <= static_cast<float>(bought);
    };
    if (type == CurrencyType::Coin) {
        if (fitsBought(QLNPlayerState::BoughtCoin())) QLNPlayerState::BoughtCoin(QLNPlayerState::BoughtCoin() - amount);
        else QLNPlayerState::EarnedCoin(QLNPlayerState::EarnedCoin() - amount);
    } else if (type == CurrencyType::Diamond) {
        if (fitsBought(QLNPlayerState::BoughtDiamond()))
            QLNPlayerState::BoughtDiamond(QLNPlayerState::BoughtDiamond() - amount);
        else QLNPlayerState::EarnedDiamond(QLNPlayerState::EarnedDiamond() - amount);
    }
}

void Wallet::Save() {
    // An open SaveLater scope is tested first: the change is only remembered here, and the end of
    // the last scope calls Save again.
    if (s_saveLater > 0) {
        s_unsaved = true;
        return;
    }
    // Part of a change that spans several files: it is written with the rest of it.
    if (QLNPlayerState::SavesHeld()) {
        QLNPlayerState::SaveWhenReleased();
        return;
    }
    GameDataManager::SavePlayerData();
}

// Scopes may nest, so they are counted and not just flagged.
Wallet::SaveLater::SaveLater() { ++s_saveLater; }

void Wallet::PlayerStateWritten() { s_unsaved = false; }

Wallet::SaveLater::~SaveLater() {
    // Does nothing while another scope is open or when no save is waiting. The Save below can
    // still defer to the player state's own hold.
    if (--s_saveLater > 0 || !s_unsaved) return;
    s_unsaved = false;
    Save();
}
