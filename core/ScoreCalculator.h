#pragma once
// Turning a look into the whole-number score the player sees: the scoring pass over the
// level's categories, and the class counts to score step it ends with.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameVariables.h"
#include "core/Scoring.h"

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
    void Add(ItemType type);
};

// What the scoring pass reads from and writes to the running level: the level context's
// looks, item lists and lock tests, the player's wardrobe, and the configuration in use.
class ScoringLevelContext {
public:
    virtual ~ScoringLevelContext() = default;
    virtual MyGame::GameMode GameMode() const = 0;
    // The current level's index (the level number scored is this plus 1).
    virtual int ContestId() const = 0;
    // The level's categories, in the order they are scored.
    virtual std::vector<MyGame::Category> ItemCategory() const = 0;
    // The player's stored item index of a category (Hair and Skintone are read from here).
    virtual int StoredItemIndex(MyGame::Category category) const = 0;
    // The item index the look being scored wears in a category (0 or -1: nothing).
    virtual int DressIndex(bool opponentLook, MyGame::Category category) const = 0;
    // The player unlocked the item with coins and its wardrobe record reports it unlocked.
    virtual bool IsClosetItem(MyGame::Category category, const std::string& itemId) const = 0;
    virtual void SetClosetItem() = 0;
    virtual void ResetModelAppliedItem() = 0;
    virtual void InitModelAppliedItem(const std::string& itemId, MyGame::Category category) = 0;
    virtual void InitUpdateCanvasScore() = 0;
    virtual void UpdateCanvasScore(MyGame::Category category, int score) = 0;
    virtual bool IsItemPerfect(const std::string& itemId) const = 0;
    virtual bool IsItemHot(const std::string& itemId) const = 0;
    virtual bool IsItemRelevantLocked(const std::string& itemId, bool isBot) const = 0;
    virtual bool IsItemRelevantUnLocked(const std::string& itemId, bool isBot) const = 0;
    virtual bool IsItemLocked(const std::string& itemId, bool isBot) const = 0;
    virtual Scoring& GetScoring(MyGame::GameMode gameMode) = 0;
};

class ScoreCalculator {
public:
    // The styling screen's calculator, while the screen exists.
    static inline ScoreCalculator* instance = nullptr;

    explicit ScoreCalculator(ScoringLevelContext& level);
    ~ScoreCalculator();
    ScoreCalculator(const ScoreCalculator&) = delete;
    ScoreCalculator& operator=(const ScoreCalculator&) = delete;

    // Scores the player's look (false) or the opponent's (true) for the current level,
    // refilling the per-category scores and, for the player, the applied-item lists.
    // Returns a whole number as a float.
    float CalculateScore_V2(bool isOpponentScore);
    // The class of a worn item, by the first test that holds.
    static ItemType ClassOf(const ScoringLevelContext& level, const std::string& itemId, bool isOpponentScore);
    // The item id worn in a category: its content name, an underscore and the index.
    static std::string ItemId(MyGame::Category category, int index);

    // Scores a look at a level number: divides by the scored-item count (2 when two items
    // or fewer are scored), turns an exact 0 into 1, rounds half to even and never goes
    // below 0. Returns a whole number as a float.
    static float ScoreFromCounts(Scoring& scoring, std::int32_t levelNumber, const LookClassCounts& counts);
    // The last two steps alone, for a raw score.
    static float RoundLookScore(float raw);

private:
    ScoringLevelContext& m_level;
};
