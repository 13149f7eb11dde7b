/*
 * Reads, checks, writes and repairs the daily-reward chain and moves it forward when a set is
 * claimed. FromJson and Overlay both run ParseChecked before touching a field, so a refused text
 * leaves the collection as it was, and the Read helpers can convert values without testing their
 * types again. Sets are linked by key rather than by pointer, so a change of keys can break the
 * links; FromJson, Overlay and ApplyClaim therefore end with Mend. The set with status UNLOCKED is
 * the current one, and ApplyClaim passes that status along NextKey.
 */
#include "rewards/RewardCollection.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace QLN::DailyRewards {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "[DailyRewardsManager:] ";

// Returns false in each case, so a check can record its reason and leave in one statement; a null
// why drops the reason.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Checks the shape of a collection object: known keys well-typed, lists within limits, no
// negative amounts, enumerations in range.
bool Check(const json& j, std::string* why) {
    if (!j.is_object()) return Fail(why, "not an object");
    // A missing key passes here and in the checks below: a text may carry just some of the fields,
    // and only a present key of the wrong type is refused.
    for (const char* k : {"StartSetKey", "LoopSetKey"})
        if (j.contains(k) && !j[k].is_string()) return Fail(why, std::string(k) + " is not a text");
    if (j.contains("RewardIntervalTime")) {
        const json& v = j["RewardIntervalTime"];
        // Zero is refused as well as negative values, and the upper end is 8760 hours. The type
        // test stands first because get<double> throws on a value that is not a number.
        if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 24.0 * 365) return Fail(why, "bad interval");
    }
    for (const char* k : {"ClaimTimeStamp", "PopupShownTimeStamp", "UnlocksAfter"})
        if (j.contains(k) && !j[k].is_number_integer()) return Fail(why, std::string(k) + " is not a whole number");
    if (!j.contains("RewardSets")) return true;
    const json& sets = j["RewardSets"];
    if (!sets.is_array() || sets.size() > RewardCollection::kMaxSets) return Fail(why, "bad set list");
    for (const json& s : sets) {
        if (!s.is_object()) return Fail(why, "a set is not an object");
        for (const char* k : {"Key", "NextKey"})
            if (s.contains(k) && !s[k].is_string()) return Fail(why, std::string("set ") + k + " is not a text");
        // The range matches the three StatusType values, so the cast in ReadSet always lands on a
        // named one. It is tested as int64_t, before the value is narrowed to int.
        if (s.contains("Status") &&
            (!s["Status"].is_number_integer() || s["Status"].get<int64_t>() < 0 || s["Status"].get<int64_t>() > 2))
            return Fail(why, "bad set status");
        if (!s.contains("Rewards")) continue;
        const json& rewards = s["Rewards"];
        if (!rewards.is_array() || rewards.size() > RewardCollection::kMaxRewards) return Fail(why, "bad reward list");
        for (const json& r : rewards) {
            if (!r.is_object()) return Fail(why, "a reward is not an object");
            if (r.contains("Key") && !r["Key"].is_string()) return Fail(why, "reward Key is not a text");
            if (!r.contains("Rewards")) continue;
            const json& amounts = r["Rewards"];
            if (!amounts.is_array() || amounts.size() > RewardCollection::kMaxAmounts) return Fail(why, "bad amounts");
            for (const json& a : amounts) {
                if (!a.is_object()) return Fail(why, "an amount is not an object");
                if (a.contains("SelectedType") &&
                    (!a["SelectedType"].is_number_integer() || a["SelectedType"].get<int64_t>() < 0 ||
                     a["SelectedType"].get<int64_t>() > 2))
                    return Fail(why, "bad amount type");
                // The upper limit fits int32_t, so ReadAmounts can narrow the amount without loss.
                if (a.contains("Amount") && (!a["Amount"].is_number_integer() || a["Amount"].get<int64_t>() < 0 ||
                                             a["Amount"].get<int64_t>() > 1'000'000'000))
                    return Fail(why, "bad amount");
            }
        }
    }
    return true;
}

std::optional<json> ParseChecked(const std::string& text, std::string* why) {
    // The length is tested before parsing, which bounds the work spent on an oversized text.
    if (text.size() > RewardCollection::kMaxTextBytes) {
        Fail(why, "too long");
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Fail(why, "not JSON");
        return std::nullopt;
    }
    if (!Check(j, why)) return std::nullopt;
    return j;
}

// Replaces the whole list instead of merging into it. An entry without a type or amount keeps the
// defaults, NONE and 0.
void ReadAmounts(const json& j, std::vector<RewardType>& out) {
    out.clear();
    for (const json& a : j) {
        RewardType t;
        if (a.contains("SelectedType")) t.SelectedType = static_cast<RewardType::Type>(a["SelectedType"].get<int>());
        if (a.contains("Amount")) t.Amount = a["Amount"].get<int32_t>();
        out.push_back(t);
    }
}

void ReadRewards(const json& j, std::vector<Reward>& out) {
    out.clear();
    for (const json& r : j) {
        Reward reward;
        if (r.contains("Key")) reward.Key = r["Key"].get<std::string>();
        if (r.contains("Rewards")) ReadAmounts(r["Rewards"], reward.Rewards);
        out.push_back(std::move(reward));
    }
}

// Fields without a key keep what the set already holds; FromJson passes a fresh set, so there they
// end up as the defaults.
void ReadSet(const json& s, RewardSet& set) {
    if (s.contains("Key")) set.Key = s["Key"].get<std::string>();
    if (s.contains("NextKey")) set.NextKey = s["NextKey"].get<std::string>();
    if (s.contains("Status")) set.Status = static_cast<StatusType>(s["Status"].get<int>());
    if (s.contains("Rewards")) ReadRewards(s["Rewards"], set.Rewards);
}
}  // namespace

// A float holds whole numbers exactly up to 16,777,216, so longer spans may be rounded. The
// default of 24 hours comes out exact, at 86,400,000 ms.
int64_t RewardCollection::IntervalMs() const {
    const float ms = RewardIntervalTime * 60.0f * 60.0f * 1000.0f;
    return static_cast<int64_t>(ms);
}

// Doubles the already truncated interval, not the hours: 86,400,000 becomes 172,800,000.
int64_t RewardCollection::TwoIntervalsMs() const {
    const float twice = static_cast<float>(IntervalMs()) * 2.0f;
    return static_cast<int64_t>(twice);
}

bool RewardCollection::FromJson(const std::string& text, std::string* why) {
    auto parsed = ParseChecked(text, why);
    if (!parsed) return false;
    const json& j = *parsed;
    if (j.contains("StartSetKey")) StartSetKey = j["StartSetKey"].get<std::string>();
    if (j.contains("LoopSetKey")) LoopSetKey = j["LoopSetKey"].get<std::string>();
    if (j.contains("RewardIntervalTime")) RewardIntervalTime = j["RewardIntervalTime"].get<float>();
    if (j.contains("ClaimTimeStamp")) ClaimTimeStamp = j["ClaimTimeStamp"].get<int64_t>();
    if (j.contains("PopupShownTimeStamp")) PopupShownTimeStamp = j["PopupShownTimeStamp"].get<int64_t>();
    if (j.contains("UnlocksAfter")) UnlocksAfter = j["UnlocksAfter"].get<int64_t>();
    if (j.contains("RewardSets")) {
        // A present list replaces the old one entirely, statuses included; an absent key leaves
        // the loaded sets alone. An empty list clears the chain, and Mend then has nothing to
        // repair.
        RewardSets.clear();
        for (const json& s : j["RewardSets"]) {
            RewardSet set;
            ReadSet(s, set);
            RewardSets.push_back(std::move(set));
        }
    }
    Mend();
    return true;
}

// Writes each field FromJson reads, even those at their defaults, so loading the result overwrites
// the whole collection. Enumerations go out as the integers Check accepts.
std::string RewardCollection::ToJson() const {
    json sets = json::array();
    for (const RewardSet& s : RewardSets) {
        json rewards = json::array();
        for (const Reward& r : s.Rewards) {
            json amounts = json::array();
            for (const RewardType& a : r.Rewards)
                amounts.push_back({{"SelectedType", static_cast<int>(a.SelectedType)}, {"Amount", a.Amount}});
            rewards.push_back({{"Key", r.Key}, {"Rewards", amounts}});
        }
        sets.push_back(
            {{"Key", s.Key}, {"NextKey", s.NextKey}, {"Status", static_cast<int>(s.Status)}, {"Rewards", rewards}});
    }
    json j = {{"StartSetKey", StartSetKey},
              {"LoopSetKey", LoopSetKey},
              {"RewardIntervalTime", RewardIntervalTime},
              {"ClaimTimeStamp", ClaimTimeStamp},
              {"PopupShownTimeStamp", PopupShownTimeStamp},
              {"UnlocksAfter", UnlocksAfter},
              {"RewardSets", sets}};
    return j.dump();
}

bool RewardCollection::Overlay(const std::string& remoteText, std::string* why) {
    auto parsed = ParseChecked(remoteText, why);
    if (!parsed) return false;
    const json& j = *parsed;
    if (j.contains("StartSetKey")) StartSetKey = j["StartSetKey"].get<std::string>();
    if (j.contains("LoopSetKey")) LoopSetKey = j["LoopSetKey"].get<std::string>();
    if (j.contains("RewardIntervalTime")) RewardIntervalTime = j["RewardIntervalTime"].get<float>();
    if (j.contains("RewardSets")) {
        const json& sets = j["RewardSets"];
        if (sets.size() > RewardSets.size())
            engine::Log::Info(std::string(kTag) +
                              "remote chain has more sets than the loaded one; the extra ones are ignored");
        // Sets are matched by position, not by key, so a remote chain can rename a set while the
        // player's status on it stays. With 7 loaded sets and 10 remote ones the first 7 are
        // overlaid; with 3 remote ones, sets 4 to 7 keep their content.
        for (size_t i = 0; i < sets.size() && i < RewardSets.size(); ++i) {
            const json& s = sets[i];
            if (s.contains("Key")) RewardSets[i].Key = s["Key"].get<std::string>();
            if (s.contains("NextKey")) RewardSets[i].NextKey = s["NextKey"].get<std::string>();
            if (s.contains("Rewards")) ReadRewards(s["Rewards"], RewardSets[i].Rewards);
        }
    }
    // New keys can leave the start key or a next key naming nothing, for instance when a next key
    // points to one of the ignored sets.
    Mend();
    return true;
}

// The start key is settled first because both later repairs fall back on it. Once it names a set,
// the lookup that unlocks the start set cannot return null. An empty chain is left alone and
// reports false.
bool RewardCollection::Mend() {
    if (RewardSets.empty()) return false;
    bool mended = false;
    if (!GetRewardSet(StartSetKey)) {
        StartSetKey = RewardSets.front().Key;
        mended = true;
    }
    for (RewardSet& s : RewardSets) {
        if (GetRewardSet(s.NextKey)) continue;
        s.NextKey = StartSetKey;
        mended = true;
    }
    // The start set is unlocked whatever its status was, so a chain whose sets are all claimed
    // begins again.
    if (!GetCurrentRewardSet()) {
        GetRewardSet(StartSetKey)->Status = StatusType::UNLOCKED;
        mended = true;
    }
    return mended;
}

bool RewardCollection::ApplyClaim(const std::string& key, int64_t claimMs) {
    RewardSet* set = GetRewardSet(key);
    // The claim must be strictly later than the last one, so applying the same claim twice changes
    // nothing the second time.
    if (!set || claimMs <= ClaimTimeStamp) return false;
    if (set->Status == StatusType::LOCKED) {
        RewardSet* s = GetRewardSet(StartSetKey);
        // On a chain A, B, C with A unlocked, a claim of C marks A and B as claimed. The step
        // count ends the walk when the next keys form a loop that does not contain the set.
        for (size_t steps = 0; s && s != set && steps < RewardSets.size(); ++steps) {
            s->Status = StatusType::CLAIMED;
            s = GetRewardSet(s->NextKey);
        }
    }
    // Clears the old current set, so the one unlocked below is the only one.
    for (RewardSet& s : RewardSets)
        if (s.Status == StatusType::UNLOCKED) s.Status = StatusType::LOCKED;
    // Claimed before the next set is unlocked: a set whose next key is its own must end up
    // unlocked.
    set->Status = StatusType::CLAIMED;
    if (RewardSet* next = GetRewardSet(set->NextKey)) next->Status = StatusType::UNLOCKED;
    ClaimTimeStamp = claimMs;
    UnlocksAfter = claimMs + IntervalMs();
    Mend();
    return true;
}

// Linear search; with duplicate keys the first in the list wins. The pointer goes into RewardSets,
// so it must not be kept past a call that refills the list, such as FromJson.
RewardSet* RewardCollection::GetRewardSet(const std::string& key) {
    for (RewardSet& s : RewardSets)
        if (s.Key == key) return &s;
    return nullptr;
}

RewardSet* RewardCollection::GetCurrentRewardSet() {
    for (RewardSet& s : RewardSets)
        if (s.Status == StatusType::UNLOCKED) return &s;
    return nullptr;
}

}  // namespace QLN::DailyRewards
