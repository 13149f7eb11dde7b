#pragma once
// The data layer booted on a fresh folder with the reward clocks on a fixed time that a test
// moves by hand (server and device clock alike), in UTC.
#include <cstdint>

#include "rewards/DailyRewardsManager.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardSystem.h"
#include "rewards/TimedRewardedPerks.h"
#include "support/GameBootFixture.h"

class RewardsFixture : public GameBootFixture {
public:
    // 2026-12-25 10:00:00 UTC.
    static constexpr int64_t kStartMs = 1'798'192'800'000LL;
    static constexpr int64_t kHourMs = 3'600'000LL;
    int64_t nowMs = kStartMs;

    void BeforeFirstBoot() override {
        rewards::RewardClock::serverNow = [this] { return nowMs; };
        rewards::RewardClock::deviceNow = [this] { return nowMs; };
        rewards::RewardClock::localOffset = [](int64_t) { return int64_t{0}; };
    }
    void ForgetRunFlags() override {
        DailyRewardsManager::ResetForTests();
        RewardSystem::ResetForTests();
        TimedRewardedPerks::ResetForTests();
    }
    void AfterLastShutdown() override {
        rewards::RewardClock::ResetForTests();
        DailyRewardsManager::ResetForTests();
        RewardSystem::ResetForTests();
        TimedRewardedPerks::ResetForTests();
    }
    void Advance(int64_t ms) { nowMs += ms; }
    void StepSeconds(float s) { harness.StepSeconds(s); }
    void Step(int n = 1) { harness.Step(n); }
};
