#pragma once
// The daily rewards as the data layer sees them. A small stand-in until rewards are built.
class DailyRewardsManager {
public:
    static inline bool IsNewUser = false;
};
