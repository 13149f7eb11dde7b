#include "scoring/ScoreCalculator.h"

#include <cmath>

float ScoreCalculator::ScoreFromCounts(Scoring& scoring, std::int32_t levelNumber, const LookClassCounts& counts) {
    const std::int32_t scored = counts.Scored();
    const std::int32_t levelItems = scored <= 2 ? 2 : scored;
    return RoundLookScore(scoring.GetScore(levelNumber, levelItems, counts.freeItem, counts.relevantUnlockedItem,
                                           counts.relevantLockedItem, counts.lockedItem, counts.hotItem,
                                           counts.perfectItem));
}

float ScoreCalculator::RoundLookScore(float raw) {
    if (!std::isfinite(raw)) return 0.0f;  // only unusable data gets here; never pays
    if (raw == 0.0f) raw = 1.0f;
    const float rounded = std::nearbyint(raw);  // the default mode: a half goes to the even neighbour
    return rounded < 0.0f ? 0.0f : rounded;
}
