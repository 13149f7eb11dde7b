#pragma once
// The reward system as the result screen sees it: whether the timed gift is ready and
// whether a reward can be taken by video. A small stand-in until the reward system is built.
#include "core/DataObjectHolder.h"
#include "core/QLNPlayerState.h"

class RewardSystem {
public:
    // The timed gift is ready to be collected.
    static inline bool rewardAvailable = false;
    // A reward can be taken by watching a video (the player-state flag of that name).
    static bool IsRewardAvailablebyVideo() { return QLNPlayerState::Behaviour().PlayerStateScriptObj.IsRewardAvailablebyVideo; }
};
