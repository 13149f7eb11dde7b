#pragma once
// The daily-reward chain as it is saved, shipped and served: a JSON object with the fields
// below (enumerations as integers). Reading overwrites only the fields whose keys are present
// and well-typed; a remote text is checked whole (types, sizes, no negative amounts) before any
// of it applies. After every load and overlay the chain is put in order: a next key naming no
// set leads to the start set, and a chain without an unlocked set unlocks the start set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QLN::DailyRewards {

struct RewardType {
    enum class Type : int { NONE = 0, COIN = 1, DIAMOND = 2 };
    Type SelectedType = Type::NONE;
    int32_t Amount = 0;
};

struct Reward {
    std::string Key;
    std::vector<RewardType> Rewards;
};

enum class StatusType : int { LOCKED = 0, UNLOCKED = 1, CLAIMED = 2 };

struct RewardSet {
    std::string Key;
    std::string NextKey;
    StatusType Status = StatusType::LOCKED;
    std::vector<Reward> Rewards;
};

struct RewardCollection {
    // The built-in collection resource read when the manager has none.
    static constexpr const char* ASSETSPATH = "RewardCollection";
    // Limits of a text that is read (sets, rewards per set, amounts per reward).
    static constexpr size_t kMaxSets = 64, kMaxRewards = 16, kMaxAmounts = 8;
    static constexpr size_t kMaxTextBytes = 64 * 1024;

    std::string StartSetKey;
    std::string LoopSetKey;
    float RewardIntervalTime = 24.0f;  // hours
    int64_t ClaimTimeStamp = 0;
    int64_t PopupShownTimeStamp = 0;
    int64_t UnlocksAfter = 0;
    std::vector<RewardSet> RewardSets;

    // One interval in ms (single-precision product, truncated) and two intervals.
    int64_t IntervalMs() const;
    int64_t TwoIntervalsMs() const;

    // Overwrites the fields present in text. False (why set, nothing changed) when the text is
    // not a well-formed collection within the limits.
    bool FromJson(const std::string& text, std::string* why = nullptr);
    std::string ToJson() const;
    // Copies the remote chain's start key, loop key and interval, then key, next key and rewards
    // of each remote set onto the loaded set at the same position; remote sets past the loaded
    // list are ignored. Statuses and stamps stay. False (nothing changed) for a text that is not
    // a well-formed collection.
    bool Overlay(const std::string& remoteText, std::string* why = nullptr);
    // Puts the chain in order (see above); true when something was mended.
    bool Mend();
    // The set keyed key claimed at claimMs: it is claimed, the next set unlocked and the
    // stamps set; a set not yet reached (a chain started again from its start) counts the
    // sets before it on the chain as claimed. False (nothing changed) for an unknown key or
    // a claim not after the last one.
    bool ApplyClaim(const std::string& key, int64_t claimMs);

    RewardSet* GetRewardSet(const std::string& key);
    // The first unlocked set in list order; null when there is none.
    RewardSet* GetCurrentRewardSet();
};

}  // namespace QLN::DailyRewards
