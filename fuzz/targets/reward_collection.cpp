// The daily-reward chain as its save file, the shipped text and the served value give it:
// read, overlaid onto the shipped chain, put in order, written and read again.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "rewards/RewardCollection.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzing::Text(data, size);
    QLN::DailyRewards::RewardCollection read;
    if (read.FromJson(text)) {
        // A chain with sets always has exactly one current set, and every next key names a set.
        if (!read.RewardSets.empty()) {
            if (!read.GetCurrentRewardSet()) std::abort();
            for (const auto& s : read.RewardSets)
                if (!read.GetRewardSet(s.NextKey)) std::abort();
        }
        QLN::DailyRewards::RewardCollection again;
        if (!again.FromJson(read.ToJson()) || again.ToJson() != read.ToJson()) std::abort();
        (void)read.IntervalMs();
        (void)read.TwoIntervalsMs();
    }
    QLN::DailyRewards::RewardCollection shipped;
    shipped.FromJson(R"({"StartSetKey": "a", "RewardSets": [{"Key": "a", "NextKey": "b", "Status": 1},
                                                             {"Key": "b", "NextKey": "a"}]})");
    if (shipped.Overlay(text)) {
        if (shipped.RewardSets.size() != 2 || !shipped.GetCurrentRewardSet()) std::abort();
    }
    return 0;
}
