#pragma once
// The daily rewards as the data layer sees them. A small stand-in until rewards are built.
#include "engine/ui/UiEvent.h"

class DailyRewardsManager {
public:
    static inline bool IsNewUser = false;
    static inline DailyRewardsManager* instance = nullptr;
    // Raised when the reward check reports back (true: a reward is waiting).
    static inline engine::UiEvent<bool> OnDailyRewardsCheckComplete;
    // Opens the daily-reward popup (here: counted).
    void OpenDailyRewardPopUp() { ++popupOpenings; }
    int popupOpenings = 0;
};
