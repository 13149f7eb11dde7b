/*
 * Turns counts of worn item classes into a look score, using integer ranges that are built in,
 * loaded from an asset or replaced by remote text. The kRanges table drives parsing, writing and
 * checking alike, so a range added to ScoreData needs an entry there. Loaded data goes through
 * FromJson and then Problem before it replaces scoreData, which is read afresh at each draw.
 * GetScore multiplies one draw per class by its count and hands the sum to Finish, while
 * GetScorePerItem keeps its draws in cachedScreList until InitScoring.
 */
#include "core/Scoring.h"
#include "engine/JsonLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Resources.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Keeps the products in TargetForLevel well inside 64 bits; a class count times a draw also fits
// in 32 bits for up to 2147 items.
constexpr std::int32_t kBoundLimit = 1'000'000;

using Member = RangeClass ScoreData::*;
// The JSON keys, in the record's field order.
constexpr std::array<std::pair<const char*, Member>, 8> kRanges = {{
    {"topScoreTarget", &ScoreData::topScoreTarget},
    {"levelNumberRange", &ScoreData::levelNumberRange},
    {"freeItemScoreRange", &ScoreData::freeItemScoreRange},
    {"relevantUnlockedItemScoreRange", &ScoreData::relevantUnlockedItemScoreRange},
    {"relevantLockedItemScoreRange", &ScoreData::relevantLockedItemScoreRange},
    {"lockedItemScoreRange", &ScoreData::lockedItemScoreRange},
    {"hotItemScoreRange", &ScoreData::hotItemScoreRange},
    {"perfectItemScoreRange", &ScoreData::perfectItemScoreRange},
}};

std::int32_t IntMember(const nlohmann::json& range, const char* rangeName, const char* key) {
    const auto it = range.find(key);
    if (it == range.end()) return 0;
    if (!it->is_number_integer()) throw std::runtime_error(std::string(rangeName) + "." + key + " is not an integer");
    // The wide read lets a value such as 3000000000 be refused below instead of being narrowed to
    // another number.
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw std::runtime_error(std::string(rangeName) + "." + key + " is out of range");
    return static_cast<std::int32_t>(value);
}

// The built-in ranges (the packaged single-player configuration).
ScoreData BuiltIn() {
    // Nothing checks these values at run time, so an edit must still satisfy Problem(). They give
    // a target of 6 at level 1 and 10 from level 60 on.
    ScoreData d;
    d.topScoreTarget = {6, 10};
    d.levelNumberRange = {1, 60};
    d.freeItemScoreRange = {3, 5};
    d.relevantUnlockedItemScoreRange = {5, 7};
    d.relevantLockedItemScoreRange = {6, 8};
    d.lockedItemScoreRange = {7, 9};
    d.hotItemScoreRange = {8, 10};
    d.perfectItemScoreRange = {10, 12};
    return d;
}

std::string Tagged(const std::string& line) { return std::string(Scoring::DEBUG_TAG) + " " + line; }

}  // namespace

ScoreData ScoreData::FromJson(std::string_view text) {
    const auto doc = engine::ParseJsonBounded(text, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("scoring data is not a JSON object");
    ScoreData data;
    for (const auto& [key, member] : kRanges) {
        const auto it = doc.find(key);
        // A range left out stays {0, 0}. Problem() accepts that for an item class, but refuses it
        // for topScoreTarget, whose target is then 0, and for levelNumberRange, which does not
        // rise.
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_object()) throw std::runtime_error(std::string(key) + " is not an object");
        data.*member = {IntMember(*it, key, "min"), IntMember(*it, key, "max")};
    }
    return data;
}

std::string ScoreData::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // ordered_json keeps the keys in kRanges order, where plain json would sort them by name.
    for (const auto& [key, member] : kRanges) doc[key] = {{"min", (this->*member).min}, {"max", (this->*member).max}};
    return doc.dump();
}

// Interpolates linearly with a single integer division at the end, so the fraction is dropped
// once. With the built-in ranges level 30 gives (30*4 + 60*6 - 1*10) / 59 = 470 / 59 = 7, and
// level 31 gives 474 / 59 = 8.
std::int32_t ScoreData::TargetForLevel(std::int32_t levelNumber) const {
    const RangeClass& t = topScoreTarget;
    const RangeClass& l = levelNumberRange;
    if (l.max == l.min) return 0;  // refused by Problem(); never divides by zero
    // Only the upper end is clamped. Below levelNumberRange.min the line runs on: with levels 10
    // to 60 and targets 6 to 10, level 1 gives 264 / 50 = 5, under the minimum target.
    const std::int64_t level = std::min(levelNumber, l.max);
    const std::int64_t numerator =
        level * (std::int64_t{t.max} - t.min) + std::int64_t{l.max} * t.min - std::int64_t{l.min} * t.max;
    return static_cast<std::int32_t>(numerator / (std::int64_t{l.max} - l.min));
}

std::string ScoreData::Problem() const {
    for (const auto& [key, member] : kRanges) {
        const RangeClass& r = this->*member;
        if (r.min > r.max) return std::string(key) + " has min above max";
        if (std::abs(r.min) > kBoundLimit || std::abs(r.max) > kBoundLimit)
            return std::string(key) + " has a bound beyond " + std::to_string(kBoundLimit);
    }
    // The loop has already refused min above max, so this catches equal ends. It must precede the
    // target test, which needs a line with a slope.
    if (levelNumberRange.max <= levelNumberRange.min) return "levelNumberRange max is not above min";
    // The target is a straight line up to levelNumberRange.max: its ends decide.
    const std::int32_t first = std::min(1, levelNumberRange.max);
    // Finish divides by the target, so 0 is refused as well: targets 0 to 10 over levels 1 to 60
    // give 0 at level 1.
    if (TargetForLevel(first) <= 0 || TargetForLevel(levelNumberRange.max) <= 0)
        return "the target is not positive for every level in use";
    return {};
}

Scoring::Scoring() : scoreData(BuiltIn()) {}

// Delegating first puts the built-in ranges in place, so an early return or a caught error below
// still leaves usable data.
Scoring::Scoring(std::string_view assetPath) : Scoring() {
    const auto text = LoadTextResource(assetPath);
    if (!text) return;  // the loader logged the missing asset
    try {
        ScoreData loaded = ScoreData::FromJson(*text);
        if (const std::string problem = loaded.Problem(); !problem.empty()) throw std::runtime_error(problem);
        scoreData = loaded;
    } catch (const std::exception& e) {
        engine::Log::Error(Tagged(std::string(assetPath) + " is unusable, built-in ranges kept: " + e.what()));
    }
}

void Scoring::InitScoring() { cachedScreList.clear(); }

// The new data is checked in a local and assigned last, so a throw leaves scoreData untouched.
// Scores already in cachedScreList stay as drawn until InitScoring().
void Scoring::OnRemoteConfigFetched(const std::string& remote_score_data) {
    if (remote_score_data.empty()) return;
    ScoreData incoming = ScoreData::FromJson(remote_score_data);
    if (const std::string problem = incoming.Problem(); !problem.empty())
        throw std::runtime_error("remote scoring data refused, previous kept: " + problem);
    scoreData = incoming;
}

// The name alone is the key: an item asked for again under another class keeps its first score,
// whatever itemType says.
std::int32_t Scoring::GetScorePerItem(const std::string& itemName, ItemType itemType) {
    for (const CachedScore& cached : cachedScreList) {
        if (cached.itemName == itemName) return cached.score;
    }
    const std::int32_t score = GetRandomRange(itemType);
    cachedScreList.push_back({itemName, score});
    return score;
}

std::int32_t Scoring::GetRandomRange(ItemType itemType) {
    const RangeClass* range = nullptr;
    switch (itemType) {
        case ItemType::FREE: range = &scoreData.freeItemScoreRange; break;
        case ItemType::RELEVANTUNLOCKED: range = &scoreData.relevantUnlockedItemScoreRange; break;
        case ItemType::RELEVANTLOCKED: range = &scoreData.relevantLockedItemScoreRange; break;
        case ItemType::LOCKED: range = &scoreData.lockedItemScoreRange; break;
        case ItemType::HOT: range = &scoreData.hotItemScoreRange; break;
        case ItemType::PERFECT: range = &scoreData.perfectItemScoreRange; break;
        default: return 1;
    }
    return engine::Random::Range(range->min, range->max);
}

float Scoring::GetScore(std::int32_t levelNumber, std::int32_t levelItems, std::int32_t freeItem,
                        std::int32_t relevantUnlockedItem, std::int32_t relevantLockedItem, std::int32_t lockedItem,
                        std::int32_t hotItem, std::int32_t perfectItem) {
    const bool logging = engine::Log::Config().verbose;
    if (logging)
        engine::Log::Info(Tagged("GetScore level " + std::to_string(levelNumber) + " levelItems " +
                                 std::to_string(levelItems) + " free " + std::to_string(freeItem) +
                                 " relevantUnlocked " + std::to_string(relevantUnlockedItem) + " relevantLocked " +
                                 std::to_string(relevantLockedItem) + " locked " + std::to_string(lockedItem) +
                                 " hot " + std::to_string(hotItem) + " perfect " + std::to_string(perfectItem)));
    // Each class is drawn even when its count is 0, so the number of draws does not depend on the
    // look. One draw serves the whole class: 3 free items with a draw of 4 add 12.
    const std::int32_t free = freeItem * GetRandomRange(ItemType::FREE);
    const std::int32_t locked = lockedItem * GetRandomRange(ItemType::LOCKED);
    const std::int32_t relevantUnlocked = relevantUnlockedItem * GetRandomRange(ItemType::RELEVANTUNLOCKED);
    const std::int32_t relevantLocked = relevantLockedItem * GetRandomRange(ItemType::RELEVANTLOCKED);
    const std::int32_t hot = hotItem * GetRandomRange(ItemType::HOT);
    const std::int32_t perfect = perfectItem * GetRandomRange(ItemType::PERFECT);
    const float total = static_cast<float>(free) + static_cast<float>(locked) + static_cast<float>(relevantUnlocked) +
                        static_cast<float>(relevantLocked) + static_cast<float>(hot) + static_cast<float>(perfect);
    if (logging)
        engine::Log::Info(Tagged("free " + std::to_string(free) + " locked " + std::to_string(locked) +
                                 " relevantUnlocked " + std::to_string(relevantUnlocked) + " relevantLocked " +
                                 std::to_string(relevantLocked) + " hot " + std::to_string(hot) + " perfect " +
                                 std::to_string(perfect) + " total " + std::to_string(total)));
    return Finish(levelNumber, levelItems, total);
}

std::int32_t Scoring::GetScore(std::int32_t levelNumber, std::int32_t levelItems, std::int32_t freeItem,
                               std::int32_t lockedItem, std::int32_t hotItem, std::int32_t perfectItem) {
    const std::int32_t free = freeItem * GetRandomRange(ItemType::FREE);
    const std::int32_t locked = lockedItem * GetRandomRange(ItemType::LOCKED);
    const std::int32_t hot = hotItem * GetRandomRange(ItemType::HOT);
    const std::int32_t perfect = perfectItem * GetRandomRange(ItemType::PERFECT);
    const float total =
        static_cast<float>(free) + static_cast<float>(locked) + static_cast<float>(hot) + static_cast<float>(perfect);
    // Rounds down after the cap, so 8.7 becomes 8.
    return static_cast<std::int32_t>(std::floor(Finish(levelNumber, levelItems, total)));
}

// levelItems must be above zero because it is part of the divisor. With the built-in ranges, 5
// items totalling 24 score 24 / (5*6) * 10 = 8 at level 1, but 4.8 at level 60, where the target
// is 10.
float Scoring::Finish(std::int32_t levelNumber, std::int32_t levelItems, float total) {
    const std::int32_t target = scoreData.TargetForLevel(levelNumber);
    const float divisor = static_cast<float>(levelItems) * static_cast<float>(target);
    // The cap comes after scaling: a total of 36 over a divisor of 30 gives 12, cut to 10 with the
    // built-in ranges. There is no lower limit here.
    const float score = std::min(total / divisor * 10.0f, static_cast<float>(scoreData.topScoreTarget.max));
    if (engine::Log::Config().verbose)
        engine::Log::Info(Tagged("target " + std::to_string(target) + " levelItems*target " + std::to_string(divisor) +
                                 " score " + std::to_string(score)));
    return score;
}
