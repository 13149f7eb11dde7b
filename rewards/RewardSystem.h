#pragma once
// The free gift box's timer: the current time as the gift box sees it (the world clock's
// answer advanced by the boot clock; its last answer when it does not answer; the device
// clock only without a world clock), whether a gift is available (never claimed, the interval
// RewardIntervalTime hours since the last claim passed forward, or unlocked by a video),
// the time left, and each claim. One object for the whole run; its per-second update runs
// under an id of its own, so it outlives scene loads.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"
#include "rewards/WorldClock.h"

class RewardSystem : public engine::Component {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* FMT = "O";
    static constexpr const char* kTickId = "RewardSystem.UpdateNowTime";
    // The world clock gives the time to the minute.
    static constexpr int64_t kWorldClockResolutionMs = 60'000;
    static inline RewardSystem* instance = nullptr;
    // Raised once when the first synchronisation ends (error, message).
    static inline engine::UiEvent<bool, std::string> onInitialize;
    // The interval since the last claim has passed (the result screen's claim tag reads it).
    static inline bool rewardAvailable = false;
    // Retries of the world clock in this run (never reset).
    static inline int connectrionRetries = 0;

    bool useWorldClockApi = true;
    std::string errorMessage;
    bool isErrorConnect = false;
    int64_t now = 0;  // epoch ms
    int maxRetries = 3;
    bool isInitialized = false;
    float hours = 0;
    int64_t lastRewardTime = 0;
    int64_t GlobalTimeOffset = 0;  // ms
    bool isActualTimeSet = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    // Time left (ms) until the interval since the last claim has passed; negative once it has;
    // the whole interval when nothing was ever claimed (or the stored claim does not read).
    int64_t GetRemainingTime();
    void CheckifRewardsAvailable();
    // Records a claim at now, clears the video unlock and saves the player state.
    void ResetTimer();
    void UpdateNowTime();
    engine::Routine InitializeDate();

    bool isRewardAvailable() const { return rewardAvailable; }
    // Writing true while the gift-box screen is open also reopens the unlock-by-video offer.
    void isRewardAvailable(bool value);
    static bool IsRewardAvailablebyVideo();
    static void IsRewardAvailablebyVideo(bool value);
    static bool IsRewardsUnlockablebyVideo();
    static void IsRewardsUnlockablebyVideo(bool value);
    // A gift can be opened now (by the timer or by a video).
    static bool GiftAvailable();
    // The gift interval in ms.
    static int64_t IntervalMs();

    static void ResetForTests();

private:
    // The stored claim, nullopt when missing, empty or unreadable (logged once).
    std::optional<int64_t> StoredClaim();
    void RaiseInitialize();
    int64_t CurrentMs() const;
    int m_initId = 0;
    bool m_badStampLogged = false;
    bool m_countsByBootClock = false;
    int64_t m_baseMs = 0, m_baseBootMs = 0;
};
