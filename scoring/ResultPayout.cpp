/*
 * Works out a level's coins, diamonds and winning bonus from the numbers passed in, with the
 * shared settings read separately. Compute changes nothing outside its result, while
 * TakeRewardMultiple moves a shared position, so an extra call skips an entry.
 */
#include "scoring/ResultPayout.h"

#include <algorithm>
#include <cmath>

#include "core/QLNGameConstants.h"
#include "core/QLNUtility.h"

namespace ResultPayout {

int RoundHalfEven(float value) {
    // Converting NaN or an infinity to int is undefined, so both count as 0.
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode sends halves to even
}

int DiamondsForScore(int rounded, const std::vector<int>& table) {
    const int k = std::clamp(rounded, 1, 10);
    return k <= static_cast<int>(table.size()) ? std::max(0, table[k - 1]) : 0;
}

Amounts Compute(const Level& level, const Rules& rules) {
    Amounts a;
    const float score = std::isfinite(level.score) ? std::max(0.0f, level.score) : 0.0f;
    a.rounded = RoundHalfEven(score);
    // Compares the unrounded scores: 7.9 against 7.6 wins though both round to 8.
    a.won = level.againstBot && score > level.botScore;
    // Coins also come from the unrounded score: 50 * 7.25 = 362.5 pays 362.
    a.coins = std::max(0, RoundHalfEven(level.coinMultiplier * score));
    a.diamonds = DiamondsForScore(a.rounded, rules.diamondTable);
    if (a.won) {
        a.winningBonusDiamonds = a.diamonds * rules.bonusMultiplier;
        if (level.mode == MyGame::GameMode::Multiplayer) a.winningBonusCoin = a.coins * rules.bonusMultiplier;
    }
    return a;
}

Rules CurrentRules() {
    if (QLNGameConstants::RewardDiamondsPerScores.empty())
        QLNUtility::InitRewardDiamondsPerScores(QLNGameConstants::RewardDiamondPerScore());
    return {QLNGameConstants::RewardDiamondsPerScores, QLNGameConstants::BonusMultiplier()};
}

int TakeRewardMultiple() {
    const std::vector<int>& seq = QLNGameConstants::GetRewardDoubleSequence();
    if (seq.empty()) return 2;
    int& pos = QLNGameConstants::RewardDoubleSequenceCount;
    // A position outside the current sequence starts over before it is used as an index.
    if (pos < 0 || pos >= static_cast<int>(seq.size())) pos = 0;
    const int n = seq[pos];
    pos = (pos + 1) % static_cast<int>(seq.size());
    return std::max(2, n);
}

}  // namespace ResultPayout
