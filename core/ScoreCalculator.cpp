/*
 * Scores a worn look, the player's or the opponent's. CalculateScore_V2 walks the level's
 * categories, puts each worn item into one class, tallies the classes and hands the tally to the
 * level's Scoring, whose raw result is then rounded. Along the way it also updates the level
 * context: canvas score, closet flag and, for the player only, the applied items.
 */
#include "core/ScoreCalculator.h"

#include <cmath>

void LookClassCounts::Add(ItemType type) {
    switch (type) {
        case ItemType::PERFECT: ++perfectItem; break;
        case ItemType::HOT: ++hotItem; break;
        case ItemType::RELEVANTLOCKED: ++relevantLockedItem; break;
        case ItemType::RELEVANTUNLOCKED: ++relevantUnlockedItem; break;
        case ItemType::LOCKED: ++lockedItem; break;
        // FREE and any value without its own case count as free.
        default: ++freeItem; break;
    }
}

ScoreCalculator::ScoreCalculator(ScoringLevelContext& level) : m_level(level) {
    // The first calculator alive holds the shared pointer; a later one neither replaces it nor,
    // when destroyed, clears it.
    if (!instance) instance = this;
}

ScoreCalculator::~ScoreCalculator() {
    if (instance == this) instance = nullptr;
}

std::string ScoreCalculator::ItemId(MyGame::Category category, int index) {
    return MyGame::GameVariables::GetCategoryName(category) + "_" + std::to_string(index);
}

// The first match wins, so the order is the priority: an item both hot and locked counts as HOT.
ItemType ScoreCalculator::ClassOf(const ScoringLevelContext& level, const std::string& itemId, bool isOpponentScore) {
    if (level.IsItemPerfect(itemId)) return ItemType::PERFECT;
    if (level.IsItemHot(itemId)) return ItemType::HOT;
    if (level.IsItemRelevantLocked(itemId, isOpponentScore)) return ItemType::RELEVANTLOCKED;
    if (level.IsItemRelevantUnLocked(itemId, isOpponentScore)) return ItemType::RELEVANTUNLOCKED;
    if (level.IsItemLocked(itemId, isOpponentScore)) return ItemType::LOCKED;
    return ItemType::FREE;
}

float ScoreCalculator::CalculateScore_V2(bool isOpponentScore) {
    using MyGame::Category;
    const MyGame::GameMode mode = m_level.GameMode();
    // Must come before the loop, which fills the applied items again. An opponent pass leaves the
    // player's untouched.
    if (!isOpponentScore) m_level.ResetModelAppliedItem();
    m_level.InitUpdateCanvasScore();
    Scoring& scoring = m_level.GetScoring(mode);

    LookClassCounts counts;
    for (const Category category : m_level.ItemCategory()) {
        // Hair and skin tone are recorded for the player from their stored index, but never enter
        // the tally or the canvas score.
        if (category == Category::Hair || category == Category::Skintone) {
            if (!isOpponentScore)
                m_level.InitModelAppliedItem(ItemId(category, m_level.StoredItemIndex(category)), category);
            continue;
        }
        const int index = m_level.DressIndex(isOpponentScore, category);
        // An index of 0 or -1 adds nothing to the tally, so the category does not raise the item
        // count.
        if (index == 0 || index == -1) continue;
        const std::string itemId = ItemId(category, index);
        if (m_level.IsClosetItem(category, itemId)) m_level.SetClosetItem();
        if (!isOpponentScore) m_level.InitModelAppliedItem(itemId, category);
        const ItemType type = ClassOf(m_level, itemId, isOpponentScore);
        counts.Add(type);
        m_level.UpdateCanvasScore(category, scoring.GetScorePerItem(itemId, type));
    }
    return ScoreFromCounts(scoring, m_level.ContestId() + 1, counts);
}

float ScoreCalculator::ScoreFromCounts(Scoring& scoring, std::int32_t levelNumber, const LookClassCounts& counts) {
    const std::int32_t scored = counts.Scored();
    // The item count passed on is at least 2: one scored item gives 2, five give 5.
    const std::int32_t levelItems = scored <= 2 ? 2 : scored;
    return RoundLookScore(scoring.GetScore(levelNumber, levelItems, counts.freeItem, counts.relevantUnlockedItem,
                                           counts.relevantLockedItem, counts.lockedItem, counts.hotItem,
                                           counts.perfectItem));
}

// Yields a whole number that is never below zero: 2.5 gives 2, 3.5 gives 4 and -3 gives 0.
float ScoreCalculator::RoundLookScore(float raw) {
    if (!std::isfinite(raw)) return 0.0f;  // only unusable data gets here; never pays
    // Only an exact zero is lifted to 1, and this runs before rounding, so 0.3 still ends as 0.
    if (raw == 0.0f) raw = 1.0f;
    const float rounded = std::nearbyint(raw);  // the default mode: a half goes to the even neighbour
    return rounded < 0.0f ? 0.0f : rounded;
}
