// Write rules of the player counters and balances: clamps at 0, caps, ":" to "_", and the
// currency header told of balance changes.
#include <functional>

#include <nlohmann/json.hpp>

#include "PlayerStateTestSupport.h"
#include "core/Wallet.h"
#include "engine/Messenger.h"

namespace {

// Runs tables of cases against the player's counters and balances. A setter case writes one value,
// reads it back and compares what the currency header listeners were told; a spend case sets the
// bought and earned totals, spends and checks which of them paid. Further tests cover balance
// changes with nobody listening and the colons in the player id. The tests call StartHolder before
// they touch the player state, and values stay in place from one case to the next, so each case
// writes what it is about to check.
struct SetterRule {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    int input;
    // Differs from the input where the setter limits it: 180 levels are stored as 175, and -50
    // coins as 0.
    int stored;
    std::optional<int> coinHeader;  // value the header was told, if any
    std::optional<int> diamondHeader;
};

TEST_F(PlayerStateTest, SetterRules) {
    using C = QLNGameConstants;
    using P = QLNPlayerState;
    // A setter and its getter share a name and differ in their argument, so each is wrapped in a
    // lambda that picks the right overload. In the last two columns 0 and {} are not the same: 0
    // means that the header is told 0, {} that it must not be told at all.
    const SetterRule rules[] = {
        {"CoinBalance negative", [](int v) { P::CoinBalance(v); }, [] { return P::CoinBalance(); }, -50, 0, 0, {}},
        {"CoinBalance", [](int v) { P::CoinBalance(v); }, [] { return P::CoinBalance(); }, 700, 700, 700, {}},
        {"DiamondBalance negative",
         [](int v) { P::DiamondBalance(v); },
         [] { return P::DiamondBalance(); },
         -1,
         0,
         {},
         0},
        {"DiamondBalance", [](int v) { P::DiamondBalance(v); }, [] { return P::DiamondBalance(); }, 12, 12, {}, 12},
        {"EarnedCoin", [](int v) { P::EarnedCoin(v); }, [] { return P::EarnedCoin(); }, -3, 0, {}, {}},
        {"EarnedDiamond", [](int v) { P::EarnedDiamond(v); }, [] { return P::EarnedDiamond(); }, -3, 0, {}, {}},
        {"BoughtCoin", [](int v) { P::BoughtCoin(v); }, [] { return P::BoughtCoin(); }, -3, 0, {}, {}},
        {"BoughtDiamond", [](int v) { P::BoughtDiamond(v); }, [] { return P::BoughtDiamond(); }, 8, 8, {}, {}},
        {"CoinsEarnedOverall unclamped",
         [](int v) { P::CoinsEarnedOverall(v); },
         [] { return P::CoinsEarnedOverall(); },
         -50,
         -50,
         {},
         {}},
        {"DiamondEarnedOverall unclamped",
         [](int v) { P::DiamondEarnedOverall(v); },
         [] { return P::DiamondEarnedOverall(); },
         -5,
         -5,
         {},
         {}},
        {"LevelsPlayed 180", [](int v) { C::LevelsPlayed(v); }, [] { return C::LevelsPlayed(); }, 180, 175, {}, {}},
        {"LevelsPlayed 175", [](int v) { C::LevelsPlayed(v); }, [] { return C::LevelsPlayed(); }, 175, 175, {}, {}},
        {"LevelsPlayed 174", [](int v) { C::LevelsPlayed(v); }, [] { return C::LevelsPlayed(); }, 174, 174, {}, {}},
        {"LevelsPlayed negative", [](int v) { C::LevelsPlayed(v); }, [] { return C::LevelsPlayed(); }, -2, -2, {}, {}},
        {"MultiPlayerLevelsPlayed 72",
         [](int v) { C::MultiPlayerLevelsPlayed(v); },
         [] { return C::MultiPlayerLevelsPlayed(); },
         72,
         71,
         {},
         {}},
        {"MultiPlayerLevelsPlayed 500",
         [](int v) { C::MultiPlayerLevelsPlayed(v); },
         [] { return C::MultiPlayerLevelsPlayed(); },
         500,
         71,
         {},
         {}},
        {"MultiPlayerLevelsPlayed 71",
         [](int v) { C::MultiPlayerLevelsPlayed(v); },
         [] { return C::MultiPlayerLevelsPlayed(); },
         71,
         71,
         {},
         {}},
        {"MultiPlayerLevelsPlayed 70",
         [](int v) { C::MultiPlayerLevelsPlayed(v); },
         [] { return C::MultiPlayerLevelsPlayed(); },
         70,
         70,
         {},
         {}},
        {"CoinsEarnedForRewards",
         [](int v) { C::CoinsEarnedForRewards(v); },
         [] { return C::CoinsEarnedForRewards(); },
         -5,
         0,
         {},
         {}},
        {"DiamondsEarnedForRewards",
         [](int v) { C::DiamondsEarnedForRewards(v); },
         [] { return C::DiamondsEarnedForRewards(); },
         -5,
         0,
         {},
         {}},
        {"DiamondsEarnedForRewards positive",
         [](int v) { C::DiamondsEarnedForRewards(v); },
         [] { return C::DiamondsEarnedForRewards(); },
         5,
         5,
         {},
         {}},
        {"TotalCoinSpent plain",
         [](int v) { C::TotalCoinSpent(v); },
         [] { return C::TotalCoinSpent(); },
         -5,
         -5,
         {},
         {}},
    };
    // The table above merely stores lambdas, so no player state is touched before the holder has
    // started.
    StartHolder();
    for (const SetterRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        // Collects every call and not just the last value, so a header told twice for one write
        // fails as well.
        std::vector<int> coinCalls, diamondCalls;
        const int coinId = engine::Messenger::AddListener(
            Wallet::kCoinBalanceChanged, [&coinCalls](const std::string& v) { coinCalls.push_back(std::stoi(v)); });
        const int diamondId = engine::Messenger::AddListener(
            Wallet::kDiamondBalanceChanged,
            [&diamondCalls](const std::string& v) { diamondCalls.push_back(std::stoi(v)); });
        rule.set(rule.input);
        // The listeners refer to the two vectors of this pass, so they have to be removed before
        // the pass ends and the vectors with it.
        engine::Messenger::RemoveListener(coinId);
        engine::Messenger::RemoveListener(diamondId);
        // Not every setter stops at 0: LevelsPlayed keeps -2 and TotalCoinSpent keeps -5, though
        // LevelsPlayed does have an upper cap.
        EXPECT_EQ(rule.get(), rule.stored);
        // For a CoinBalance of -50 the list must be exactly one 0: the header hears the limited
        // value, not the input.
        EXPECT_EQ(coinCalls, rule.coinHeader ? std::vector<int>{*rule.coinHeader} : std::vector<int>{});
        EXPECT_EQ(diamondCalls, rule.diamondHeader ? std::vector<int>{*rule.diamondHeader} : std::vector<int>{});
    }
}

// This test adds no listener, yet the new balance must still be stored, and a negative one still
// becomes 0.
TEST_F(PlayerStateTest, BalanceChangesWithoutAHeaderAreFine) {
    StartHolder();
    QLNPlayerState::CoinBalance(10);
    QLNPlayerState::DiamondBalance(-10);
    EXPECT_EQ(QLNPlayerState::CoinBalance(), 10);
    EXPECT_EQ(QLNPlayerState::DiamondBalance(), 0);
}

TEST_F(PlayerStateTest, GamesServicesIdHasColonsReplacedOnWriteAndRead) {
    StartHolder();
    QLNGameConstants::GooglePlayerId("g:123:45");
    EXPECT_EQ(QLNGameConstants::GooglePlayerId(), "g_123_45");
    // Looks at the record itself, because the getter also replaces colons and would hide a write
    // that had left them in.
    EXPECT_EQ(QLNPlayerState::Behaviour().PlayerStateScriptObj.GooglePlayerId, "g_123_45");
    QLNPlayerState::Behaviour().SavePlayerState();
    EXPECT_EQ(nlohmann::json::parse(StoredText(PlayerFile()))["GooglePlayerId"], "g_123_45");
    // An id stored with colons by an older writer still reads with underscores.
    QLNPlayerState::Behaviour().PlayerStateScriptObj.GooglePlayerId = "a:b";
    EXPECT_EQ(QLNGameConstants::GooglePlayerId(), "a_b");
    // An empty id is accepted and comes back empty, so it can be used to clear the stored one.
    QLNGameConstants::GooglePlayerId("");
    EXPECT_EQ(QLNGameConstants::GooglePlayerId(), "");
}

// One spend with the totals before and after it. The totals are those of diamonds for a diamond
// spend and those of coins for the other types.
struct SpendCase {
    const char* name;
    CurrencyType type;
    int amount;
    int bought;
    int earned;
    int boughtAfter;
    int earnedAfter;
};

// In these cases a spend is charged to one total and not split. For 100 coins the limit is 80: a
// bought total of 80 pays and ends at 0 rather than -20, while 79 is left alone and the earned
// total drops from 500 to 400. For 10 diamonds the limit is 8, so 9 bought diamonds pay and end at
// 0.
TEST_F(PlayerStateTest, SpendsChargeTheBoughtTotalWhenItCoversEightyPercent) {
    const SpendCase cases[] = {
        {"bought covers all", CurrencyType::Coin, 100, 200, 50, 100, 50},
        {"bought covers exactly 80 %", CurrencyType::Coin, 100, 80, 50, 0, 50},
        {"bought below 80 %", CurrencyType::Coin, 100, 79, 500, 79, 400},
        {"earned goes to 0, not below", CurrencyType::Coin, 100, 0, 30, 0, 0},
        {"diamonds", CurrencyType::Diamond, 10, 9, 4, 0, 4},
        {"other types change nothing", CurrencyType::Video, 10, 9, 4, 9, 4},
    };
    StartHolder();
    for (const SpendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Video counts as coin here, so its case watches the coin totals, which have to stay at 9
        // and 4.
        const bool coin = c.type != CurrencyType::Diamond;
        const auto setTotals = [coin](int bought, int earned) {
            if (coin) {
                QLNPlayerState::BoughtCoin(bought);
                QLNPlayerState::EarnedCoin(earned);
            } else {
                QLNPlayerState::BoughtDiamond(bought);
                QLNPlayerState::EarnedDiamond(earned);
            }
        };
        // Both totals are written anew because the case before has left its own remainders in
        // them.
        setTotals(c.bought, c.earned);
        // Read just before the spend, so a difference afterwards could come only from the spend
        // itself.
        const int balance = QLNPlayerState::CoinBalance();
        GAHelper::spendVirtualCurrency(c.amount, c.type, "dress_1");
        EXPECT_EQ(coin ? QLNPlayerState::BoughtCoin() : QLNPlayerState::BoughtDiamond(), c.boughtAfter);
        EXPECT_EQ(coin ? QLNPlayerState::EarnedCoin() : QLNPlayerState::EarnedDiamond(), c.earnedAfter);
        EXPECT_EQ(QLNPlayerState::CoinBalance(), balance);  // the caller lowers the balance
    }
}

}  // namespace
