#pragma once
// A scoring configuration: the integer score range of every item class, the target that
// rises with the level number, and the per-item scores drawn during one styling visit.
// One instance for single-player and multiplayer levels, one for special events; each is
// loaded from its packaged asset and may be replaced wholesale by a remote JSON text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RangeClass {
    std::int32_t min = 0;  // inclusive
    std::int32_t max = 0;  // inclusive
    std::int32_t Min() const { return min; }
    std::int32_t Max() const { return max; }
    bool operator==(const RangeClass&) const = default;
};

struct ScoreData {
    RangeClass topScoreTarget;  // the target at both ends of the level range; max caps the score
    RangeClass levelNumberRange;
    RangeClass freeItemScoreRange;
    RangeClass relevantUnlockedItemScoreRange;
    RangeClass relevantLockedItemScoreRange;
    RangeClass lockedItemScoreRange;
    RangeClass hotItemScoreRange;
    RangeClass perfectItemScoreRange;

    const RangeClass& TopScoreTarget() const { return topScoreTarget; }
    const RangeClass& LevelNumberRange() const { return levelNumberRange; }
    const RangeClass& FreeItemScoreRange() const { return freeItemScoreRange; }
    const RangeClass& RelevantUnlockedItemScoreRange() const { return relevantUnlockedItemScoreRange; }
    const RangeClass& RelevantLockedItemScoreRange() const { return relevantLockedItemScoreRange; }
    const RangeClass& LockedItemScoreRange() const { return lockedItemScoreRange; }
    const RangeClass& HotItemScoreRange() const { return hotItemScoreRange; }
    const RangeClass& PerfectItemScoreRange() const { return perfectItemScoreRange; }

    bool operator==(const ScoreData&) const = default;

    // Parses the JSON object form (each range an object with integer "min" and "max"; a
    // missing range or member reads as 0). Throws std::runtime_error on bad JSON or types.
    static ScoreData FromJson(std::string_view text);
    std::string ToJson() const;
    // Empty when the data can be scored with; otherwise why not: the level range must
    // rise, no range may have min above max, every bound must stay within +-1,000,000 and
    // the target must be positive for every level in use (1 up to levelNumberRange.max).
    std::string Problem() const;
    // The target for a level number (above levelNumberRange.max: the target there).
    std::int32_t TargetForLevel(std::int32_t levelNumber) const;
};

struct CachedScore {
    std::string itemName;  // an item id: category prefix, underscore, item index
    std::int32_t score = 0;
};

enum class ItemType : std::int32_t {
    NONE = 0,
    FREE = 1,
    RELEVANTUNLOCKED = 2,
    RELEVANTLOCKED = 3,
    LOCKED = 4,
    HOT = 5,
    PERFECT = 6,
};

class Scoring {
public:
    static constexpr const char* DEBUG_TAG = "[SCORING:]";
    static constexpr const char* REMOTE_SCORE_DATA = "remote_score_data";
    static constexpr const char* REMOTE_SCORE_DATA_SE = "remote_score_data_se";
    static constexpr const char* AssetPath = "Configs/Scoring";
    static constexpr const char* AssetPath_SE = "Configs/ScoringSE";

    // Built-in ranges, the same as the packaged single-player configuration.
    Scoring();
    // Loads the packaged configuration at a resource path; a missing or unusable asset
    // logs an error and keeps the built-in ranges.
    explicit Scoring(std::string_view assetPath);

    ScoreData scoreData;
    std::vector<CachedScore> cachedScreList;

    // Forgets the per-item scores drawn so far.
    void InitScoring();
    // Empty text: nothing changes. Otherwise the text replaces the whole score data.
    // Text that is not the JSON form, or data that cannot be scored with (see
    // ScoreData::Problem), throws std::runtime_error and keeps the previous data.
    void OnRemoteConfigFetched(const std::string& remote_score_data);
    // The item's score from its first draw in this visit, drawn now for a new item id.
    std::int32_t GetScorePerItem(const std::string& itemName, ItemType itemType);
    // One draw from the class's range; 1 for NONE or an unknown class.
    std::int32_t GetRandomRange(ItemType itemType);
    // The unrounded look score over the six class counts (one draw per class per call).
    float GetScore(std::int32_t levelNumber, std::int32_t levelItems, std::int32_t freeItem,
                   std::int32_t relevantUnlockedItem, std::int32_t relevantLockedItem, std::int32_t lockedItem,
                   std::int32_t hotItem, std::int32_t perfectItem);
    // The same over four classes only, rounded down.
    std::int32_t GetScore(std::int32_t levelNumber, std::int32_t levelItems, std::int32_t freeItem,
                          std::int32_t lockedItem, std::int32_t hotItem, std::int32_t perfectItem);

private:
    float Finish(std::int32_t levelNumber, std::int32_t levelItems, float total);
};
