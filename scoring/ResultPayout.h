#pragma once
// What a finished level pays: coins from the level's coin multiplier and the score,
// diamonds from the score table, the bonus for beating the bot and the multiple offered
// for a rewarded video. Pure numbers; the result screen credits them.
#include <vector>

#include "core/GameVariables.h"

namespace ResultPayout {

// The nearest whole number, an exact half going to the even neighbour (8.5 -> 8, 9.5 -> 10).
int RoundHalfEven(float value);

// Diamonds for a rounded score: entry clamp(rounded, 1, 10) - 1 of the table; an entry the
// table does not have counts 0.
int DiamondsForScore(int rounded, const std::vector<int>& table);

struct Level {
    MyGame::GameMode mode = MyGame::GameMode::SinglePlayer;
    bool againstBot = false;  // multiplayer, or a special-event level played against a bot
    float score = 0;          // the player's score, 0..10
    float botScore = 0;
    float coinMultiplier = 50;  // the level's multiplier (50 when the lookup failed)
};

struct Rules {
    std::vector<int> diamondTable;  // diamonds for the rounded scores 1..10
    int bonusMultiplier = 1;        // the winning-bonus factor
};

struct Amounts {
    int rounded = 0;               // the score rounded, halves to even
    bool won = false;              // strictly above the bot (bot levels only)
    int coins = 0;                 // the level's coins before any bonus
    int diamonds = 0;              // the table's diamonds before any bonus
    int winningBonusCoin = 0;      // multiplayer wins only
    int winningBonusDiamonds = 0;  // every win against a bot
    int TotalCoins() const { return coins + winningBonusCoin; }
    int TotalDiamonds() const { return diamonds + winningBonusDiamonds; }
};

// The payout of one level. A score below 0 pays as 0 (never takes coins away).
Amounts Compute(const Level& level, const Rules& rules);

// The rules as the settings hold them now (the diamond table and the bonus factor).
Rules CurrentRules();

// The multiple offered on this result screen: the entry of the shared sequence at its
// position, which then moves on (back to 0 at the end). An empty sequence offers 2 and
// leaves the position alone; an entry below 2 is offered as 2.
int TakeRewardMultiple();

}  // namespace ResultPayout
