#pragma once
// Turning a look's class counts into the whole-number score the player sees.
#include <cstdint>

#include "scoring/Scoring.h"

struct LookClassCounts {
    std::int32_t freeItem = 0;
    std::int32_t relevantUnlockedItem = 0;
    std::int32_t relevantLockedItem = 0;
    std::int32_t lockedItem = 0;
    std::int32_t hotItem = 0;
    std::int32_t perfectItem = 0;
    std::int32_t Scored() const {
        return freeItem + relevantUnlockedItem + relevantLockedItem + lockedItem + hotItem + perfectItem;
    }
};

class ScoreCalculator {
public:
    // Scores a look at a level number: divides by the scored-item count (2 when two items
    // or fewer are scored), turns an exact 0 into 1, rounds half to even and never goes
    // below 0. Returns a whole number as a float.
    static float ScoreFromCounts(Scoring& scoring, std::int32_t levelNumber, const LookClassCounts& counts);
    // The last two steps alone, for a raw score.
    static float RoundLookScore(float raw);
};
