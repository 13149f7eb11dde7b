#pragma once
// The store's timed free perks: a coin perk and a diamond perk, each claimable once per
// interval (BridalPerksCoinsIntervalTime / BridalPerksDiamondsIntervalTime seconds) counted
// forward on the daily rewards' clock (rewards/RewardClock.h ServerNowMs) from the claim stamp
// kept in the preferences ("O" text; empty or unreadable: available); a clock set back before
// the claim pays nothing until it is one interval past it. It picks the next perk amount from the perk's value list and
// logs a notification event at each claim. One object for the whole run; its one-second tick runs under an id of its
// own, so it outlives scene loads. A perk that becomes claimable is announced through rewards/ClaimNowAnnouncer.h.
#include <cstdint>
#include <functional>

#include "core/GameVariables.h"
#include "engine/Component.h"

class TimedRewardedPerks : public engine::Component {
public:
    static constexpr const char* kCoinStampKey = "Last_Coin_Reward_Time";
    static constexpr const char* kDiamondStampKey = "Last_Diamond_Reward_Time";
    static constexpr const char* FMT = "O";
    static constexpr const char* kTickId = "TimedRewardedPerks.UpdateNowTime";
    static inline TimedRewardedPerks* instance = nullptr;
    // Draws a whole number from lo to hi inclusive (default: a seeded engine).
    static inline std::function<int(int lo, int hi)> random;

    bool coinTimedRewardAvail = false;
    bool diamondTimedRewardAvail = false;
    // The reward that became claimable last was the diamond one.
    bool isDiamondAvailRecently = false;
    // The store opened from a claim-now button scrolls to the free-reward tiles.
    bool onClickedClaimButton = false;
    int randomInt = 0;
    int prevRandomCoinValIndex = 0, prevRandomDiamondValIndex = 0;

    // A span of time split like a clock; every part carries the sign of the whole.
    struct TimeLeft {
        int hours = 0, minutes = 0, seconds = 0;
        static TimeLeft FromSeconds(int64_t total) {
            return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
        }
    };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // One tick: the coin check, then the diamond check.
    void UpdateNowTime();
    void CheckCoinReward();
    void CheckDiamondReward();
    // Time left (ms): the whole interval without a stamp or on a clock behind the stamp,
    // negative once the interval has passed.
    static int64_t GetRemainingTimeForCoinReward();
    static int64_t GetRemainingTimeForDiamondReward();
    static TimeLeft GetCoinTimeLeft() { return TimeLeft::FromSeconds(GetRemainingTimeForCoinReward() / 1000); }
    static TimeLeft GetDiamondTimeLeft() { return TimeLeft::FromSeconds(GetRemainingTimeForDiamondReward() / 1000); }
    // The watch-video slot paid the perk: its interval starts now.
    void CoinRewardsClaimed();
    void DiamondRewardsClaimed();
    // The next perk amount: a value of the list other than the last one picked (a list of one
    // value gives it; an empty list the built-in value).
    int GetRandomBridalPerksCoinsValToClaim();
    int GetRandomBridalPerksDiamondsValToClaim();
    // The pick over a list, given the previous index (updated).
    static int PickOther(const std::vector<int>& values, int& previousIndex, int fallback);

    static void ResetForTests();

private:
    struct Perk;
    void Check(const Perk& perk);
    void Claim(const Perk& perk);
};
