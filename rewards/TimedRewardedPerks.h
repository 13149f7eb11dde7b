#pragma once
// The timed video rewards as the notices see them: the time left until the next coin and
// diamond reward. A small stand-in until the timed perks are built.
#include <cstdint>

class TimedRewardedPerks {
public:
    static inline TimedRewardedPerks* instance = nullptr;
    // The reward that became claimable last was the diamond one.
    bool isDiamondAvailRecently = false;
    // The store opened from a claim-now button scrolls to the free-reward tiles.
    bool onClickedClaimButton = false;
    // A span of time split like a clock; every part carries the sign of the whole.
    struct TimeLeft {
        int hours = 0, minutes = 0, seconds = 0;
        static TimeLeft FromSeconds(int64_t total) {
            return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
        }
    };
    // Seconds left of each reward (negative once it is due).
    static inline int64_t coinSecondsLeft = 0;
    static inline int64_t diamondSecondsLeft = 0;
    static TimeLeft GetCoinTimeLeft() { return TimeLeft::FromSeconds(coinSecondsLeft); }
    static TimeLeft GetDiamondTimeLeft() { return TimeLeft::FromSeconds(diamondSecondsLeft); }
};
