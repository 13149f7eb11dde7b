// What the popup's panels take and give in coins: a mode is unlocked only when its price is
// paid, the payment and the unlock are saved, and the collected coins are credited as earned.
#include <functional>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerStateTestSupport.h"
#include "economy/PopUpPayments.h"

namespace {

using Result = PopUpPayments::UnlockResult;

// Pairs a mode with the setting that holds its price and a reader of its unlocked flag, so one
// test body can run over the four modes.
struct Mode {
    const char* name;
    CoinUnlock mode;
    std::function<void(int)> setCost;
    std::function<bool()> unlocked;
};

// Style diary and style events keep the flag as a number and are compared with 1; vote and winner
// return it directly.
std::vector<Mode> Modes() {
    return {
        {"style diary", CoinUnlock::StyleDiary, [](int c) { QLNGameConstants::SinglePlayeUnlockCost(c); },
         [] { return QLNGameConstants::SinglePlayerUnlocked() == 1; }},
        {"style events", CoinUnlock::StyleEvents, [](int c) { QLNGameConstants::MultiplayerUnlockCost(c); },
         [] { return QLNGameConstants::MultiPlayerUnlocked() == 1; }},
        {"vote", CoinUnlock::Vote, [](int c) { QLNGameConstants::VotingUnlock(c); },
         [] { return QLNGameConstants::VotingUnlocked(); }},
        {"winner", CoinUnlock::Winner, [](int c) { QLNGameConstants::WinnerUnlock(c); },
         [] { return QLNGameConstants::WinnerUnlocked(); }},
    };
}

class PopUpPaymentsTest : public PlayerStateTest {};

TEST_F(PopUpPaymentsTest, AModeIsUnlockedOnlyWhenItsPriceIsPaidAndBothAreSaved) {
    struct Case {
        const char* what;
        int cost;
        int balance;
        Result result;
        int balanceAfter;
    };
    // A balance of 100 covers a price of -5, so coins are not what is missing and it is the wallet
    // that turns the payment down: NotPaid, with the balance and the lock as they were.
    const Case cases[] = {
        {"the price exactly", 300, 300, Result::Unlocked, 0},
        {"more than the price", 300, 307, Result::Unlocked, 7},
        {"one coin short", 300, 299, Result::NotEnoughCoins, 299},
        {"a price the wallet refuses", -5, 100, Result::NotPaid, 100},
    };
    for (const Mode& m : Modes()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.what);
            StartHolder();
            m.setCost(c.cost);
            QLNPlayerState::CoinBalance(c.balance);
            // A mode left unlocked by an earlier case would make the check after BuyUnlock
            // worthless.
            ASSERT_FALSE(m.unlocked());
            EXPECT_EQ(PopUpPayments::UnlockCost(m.mode), c.cost);
            EXPECT_EQ(PopUpPayments::BuyUnlock(m.mode), c.result);
            EXPECT_EQ(QLNPlayerState::CoinBalance(), c.balanceAfter);
            EXPECT_EQ(m.unlocked(), c.result == Result::Unlocked);
            if (c.result == Result::Unlocked) {
                // Refused purchases skip this part; after one paid unlock the total equals the
                // price, such as 300 paid from 307.
                EXPECT_EQ(QLNGameConstants::TotalCoinSpent(), c.cost);
                // A new process finds both the payment and the unlock.
                StartHolder();
                EXPECT_EQ(QLNPlayerState::CoinBalance(), c.balanceAfter);
                EXPECT_TRUE(m.unlocked());
            }
            // The unlock and the coins spent are saved between runs; with these files gone the
            // next case starts locked and counts spending from zero.
            std::filesystem::remove(PlayerFile());
            std::filesystem::remove(GameFile());
        }
    }
}

TEST_F(PopUpPaymentsTest, CollectedCoinsAreCreditedAsEarnedAndSavedAtOnce) {
    struct Case {
        const char* what;
        std::function<void()> collect;
    };
    const Case cases[] = {
        {"level bonus", [] { PopUpPayments::CreditLevelBonus(); }},
        {"level result", [] { PopUpPayments::CreditEventResult(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartHolder();
        QLNPlayerState::CoinBalance(100);
        QLNPlayerState::EarnedCoin(0);
        // Both amounts are 25, so one set of expectations fits either function.
        QLNGameConstants::LevelBonus(25);
        QLN::GameManager::Instance().totalReward = 25;
        c.collect();
        EXPECT_EQ(QLNPlayerState::CoinBalance(), 125);
        EXPECT_EQ(QLNPlayerState::EarnedCoin(), 25);
        // The test saves nothing itself, so the balance read back here was saved by the collecting
        // call.
        StartHolder();
        EXPECT_EQ(QLNPlayerState::CoinBalance(), 125);
        std::filesystem::remove(PlayerFile());
        std::filesystem::remove(GameFile());
    }
    // The GameManager instance is shared, so the amount would reach later tests.
    QLN::GameManager::Instance().totalReward = 0;
}

}  // namespace
