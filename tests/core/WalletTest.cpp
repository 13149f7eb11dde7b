// The wallet: every balance change is checked, keeps the totals of its source, is saved and
// announced.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerStateTestSupport.h"
#include "core/Wallet.h"
#include "engine/Messenger.h"

namespace {

// Runs the wallet's credit, debit and set operations and compares balances, totals, messages and
// the saved player state with worked expectations. The first test is a table: both currencies are
// seeded alike, one operation is applied while a listener records messages, and the totals are
// read back. The other two look at the stored file, one for a save right after a change and one
// for saving held back by nested scopes. The state behind the wallet is static and outlives a
// case, so each case or test sets its own starting balances.
struct Totals {
    int balance, earned, bought, overall, spent;
};

// The same-named functions read when called without an argument and write when given one. The
// spent total is kept in QLNGameConstants, the other four in QLNPlayerState.
Totals Read(CurrencyType type) {
    if (type == CurrencyType::Coin)
        return {QLNPlayerState::CoinBalance(), QLNPlayerState::EarnedCoin(), QLNPlayerState::BoughtCoin(),
                QLNPlayerState::CoinsEarnedOverall(), QLNGameConstants::TotalCoinSpent()};
    return {QLNPlayerState::DiamondBalance(), QLNPlayerState::EarnedDiamond(), QLNPlayerState::BoughtDiamond(),
            QLNPlayerState::DiamondEarnedOverall(), QLNGameConstants::TotalDiamondSpent()};
}

// Starting point of every case: 100 held, of which 30 bought and 70 earned; 500 earned ever.
void Seed(CurrencyType type) {
    if (type == CurrencyType::Coin) {
        QLNPlayerState::CoinBalance(100);
        QLNPlayerState::EarnedCoin(70);
        QLNPlayerState::BoughtCoin(30);
        QLNPlayerState::CoinsEarnedOverall(500);
        // Spent goes back to 0 for each case, so the spent total expected after an accepted debit
        // is simply its amount.
        QLNGameConstants::TotalCoinSpent(0);
    } else {
        QLNPlayerState::DiamondBalance(100);
        QLNPlayerState::EarnedDiamond(70);
        QLNPlayerState::BoughtDiamond(30);
        QLNPlayerState::DiamondEarnedOverall(500);
        QLNGameConstants::TotalDiamondSpent(0);
    }
}

enum class Op { Credit, Debit, Set };

// One row of the table, a single operation applied to the seeded wallet.
struct Case {
    const char* name;
    CurrencyType type;
    Op op;
    int amount;
    WalletSource source;
    // The expected return value. An amount of 0 is accepted although it moves nothing, so accepted
    // doesn't imply changed.
    bool accepted;
    // Expected totals of the row's own currency, in the order balance, earned, bought, overall,
    // spent. Balance need not equal earned plus bought: a part that is charged more than it holds
    // stops at 0. In "buy from bought", 0.8 x 35 = 28 fits in the 30 bought, so bought goes from
    // 30 to 0 and earned stays 70, while the balance drops to 65. For 60, 48 doesn't fit, so
    // earned falls to 10.
    Totals after;
};

}  // namespace

class WalletTest : public PlayerStateTest {};

TEST_F(WalletTest, EachSourceMovesItsTotalsAndRefusalsChangeNothing) {
    const std::vector<Case> cases = {
        // credits: earned sources raise earned and overall, a purchase raises bought
        {"result coins", CurrencyType::Coin, Op::Credit, 25, WalletSource::Result, true, {125, 95, 30, 525, 0}},
        {"result diamonds", CurrencyType::Diamond, Op::Credit, 2, WalletSource::Result, true, {102, 72, 30, 502, 0}},
        {"event reward", CurrencyType::Coin, Op::Credit, 10, WalletSource::EventReward, true, {110, 80, 30, 510, 0}},
        {"reward", CurrencyType::Diamond, Op::Credit, 5, WalletSource::Reward, true, {105, 75, 30, 505, 0}},
        {"video", CurrencyType::Coin, Op::Credit, 40, WalletSource::Video, true, {140, 110, 30, 540, 0}},
        {"offer", CurrencyType::Coin, Op::Credit, 7, WalletSource::Offer, true, {107, 77, 30, 507, 0}},
        {"migration", CurrencyType::Coin, Op::Credit, 3, WalletSource::Migration, true, {103, 73, 30, 503, 0}},
        {"purchase", CurrencyType::Diamond, Op::Credit, 50, WalletSource::Purchase, true, {150, 70, 80, 500, 0}},
        {"credit of 0", CurrencyType::Coin, Op::Credit, 0, WalletSource::Result, true, {100, 70, 30, 500, 0}},
        // debits: 0.8 x amount within the bought part charges it, else the earned part
        {"buy from bought", CurrencyType::Coin, Op::Debit, 35, WalletSource::Buy, true, {65, 70, 0, 500, 35}},
        {"buy from earned", CurrencyType::Diamond, Op::Debit, 60, WalletSource::Buy, true, {40, 10, 30, 500, 60}},
        {"unlock all of it", CurrencyType::Coin, Op::Debit, 100, WalletSource::Unlock, true, {0, 0, 30, 500, 100}},
        {"debit of 0", CurrencyType::Coin, Op::Debit, 0, WalletSource::Buy, true, {100, 70, 30, 500, 0}},
        // starting balances: the balance alone
        {"starting balance", CurrencyType::Coin, Op::Set, 250, WalletSource::Starting, true, {250, 70, 30, 500, 0}},
        // refused: nothing changes
        {"over-spend", CurrencyType::Coin, Op::Debit, 101, WalletSource::Buy, false, {100, 70, 30, 500, 0}},
        {"negative credit", CurrencyType::Coin, Op::Credit, -5, WalletSource::Result, false, {100, 70, 30, 500, 0}},
        {"negative debit", CurrencyType::Diamond, Op::Debit, -5, WalletSource::Buy, false, {100, 70, 30, 500, 0}},
        {"credit from a spend", CurrencyType::Coin, Op::Credit, 5, WalletSource::Buy, false, {100, 70, 30, 500, 0}},
        {"debit from a credit", CurrencyType::Coin, Op::Debit, 5, WalletSource::Reward, false, {100, 70, 30, 500, 0}},
        {"negative balance", CurrencyType::Diamond, Op::Set, -1, WalletSource::Starting, false, {100, 70, 30, 500, 0}},
    };
    // Started once for the whole table; reseeding both currencies makes each row independent of
    // the rows before it.
    StartHolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed(CurrencyType::Coin);
        Seed(CurrencyType::Diamond);
        std::vector<std::string> heard;
        const char* message =
            c.type == CurrencyType::Coin ? Wallet::kCoinBalanceChanged : Wallet::kDiamondBalanceChanged;
        // Added after seeding, so that only the operation itself can be heard. The lambda holds a
        // reference to this iteration's heard and must be removed before that vector goes out of
        // scope.
        const int id = engine::Messenger::AddListener(message, [&heard](const std::string& v) { heard.push_back(v); });
        bool accepted = false;
        switch (c.op) {
            case Op::Credit: accepted = Wallet::Credit(c.type, c.amount, c.source); break;
            case Op::Debit: accepted = Wallet::Debit(c.type, c.amount, c.source); break;
            case Op::Set: accepted = Wallet::SetBalance(c.type, c.amount, c.source); break;
        }
        engine::Messenger::RemoveListener(id);
        // EXPECT rather than ASSERT, so a failing row still lets the remaining rows run.
        EXPECT_EQ(accepted, c.accepted);
        const Totals t = Read(c.type);
        EXPECT_EQ(t.balance, c.after.balance);
        EXPECT_EQ(t.earned, c.after.earned);
        EXPECT_EQ(t.bought, c.after.bought);
        EXPECT_EQ(t.overall, c.after.overall);
        EXPECT_EQ(t.spent, c.after.spent);
        // The header hears a change that happened, and only that.
        const bool changed = c.after.balance != 100;
        // Comparing whole vectors checks the count as well as the text: a credit of 25 must give
        // exactly one "125", and a refusal or an amount of 0 must give nothing.
        EXPECT_EQ(heard,
                  changed ? std::vector<std::string>{std::to_string(c.after.balance)} : std::vector<std::string>{});
        // The other currency is never touched.
        const Totals other = Read(c.type == CurrencyType::Coin ? CurrencyType::Diamond : CurrencyType::Coin);
        // Holds because both currencies were seeded with 100, whichever one the row uses.
        EXPECT_EQ(other.balance, 100);
    }
}

TEST_F(WalletTest, AnAcceptedChangeIsSavedAtOnceAndARefusedOneIsNot) {
    StartHolder();
    QLNPlayerState::CoinBalance(0);
    QLNPlayerState::DiamondBalance(0);
    ASSERT_TRUE(Wallet::Credit(CurrencyType::Coin, 40, WalletSource::Result));
    // With 0 diamonds held, even a debit of 1 is more than the balance.
    ASSERT_FALSE(Wallet::Debit(CurrencyType::Diamond, 1, WalletSource::Buy));
    // Read with no explicit save in between, so the credit itself must have written the file.
    auto saved = nlohmann::json::parse(StoredText(PlayerFile()));
    EXPECT_EQ(saved["CoinBalance"], 40);
    EXPECT_EQ(saved["EarnedCoin"], 40);
    // Nothing is bought here, so 0.8 x 15 = 12 doesn't fit in the bought part and earned pays: 40
    // - 15 = 25 for both values checked below.
    ASSERT_TRUE(Wallet::Debit(CurrencyType::Coin, 15, WalletSource::Buy));
    // A new process reads what the wallet saved.
    StartHolder();
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 25);
    EXPECT_EQ(QLNPlayerState::EarnedCoin(), 25);
}

TEST_F(WalletTest, SaveLaterSavesOnceWhenTheLastScopeEnds) {
    StartHolder();
    QLNPlayerState::CoinBalance(0);
    QLNPlayerState::DiamondBalance(0);
    {
        Wallet::SaveLater outer;
        {
            Wallet::SaveLater inner;
            ASSERT_TRUE(Wallet::Credit(CurrencyType::Coin, 10, WalletSource::Migration));
        }
        // The inner scope has ended but the outer one is still open, so the 10 coins must not be
        // in the file yet. The empty check comes first because parsing empty text would throw.
        EXPECT_TRUE(StoredText(PlayerFile()).empty() ||
                    nlohmann::json::parse(StoredText(PlayerFile()))["CoinBalance"] != 10);
        // Made after the inner scope closed, this credit must still wait for the outer one.
        ASSERT_TRUE(Wallet::Credit(CurrencyType::Diamond, 3, WalletSource::Migration));
    }
    // The closing brace above ended the outer scope, and that one save has to carry both credits.
    auto saved = nlohmann::json::parse(StoredText(PlayerFile()));
    EXPECT_EQ(saved["CoinBalance"], 10);
    EXPECT_EQ(saved["DiamondBalance"], 3);
}
