#include "rewards/RewardSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "content/TrustedTime.h"
#include "core/DataObjectHolder.h"
#include "core/QLNGameConstants.h"
#include "core/QLNPlayerState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "rewards/RewardClock.h"
#include "ui/ScreenPresence.h"
#include "ui/Yielder.h"

namespace {
using C = QLNGameConstants;
auto& PlayerRecord() { return QLNPlayerState::Behaviour().PlayerStateScriptObj; }
}  // namespace

bool RewardSystem::IsRewardAvailablebyVideo() { return PlayerRecord().IsRewardAvailablebyVideo; }
void RewardSystem::IsRewardAvailablebyVideo(bool value) { PlayerRecord().IsRewardAvailablebyVideo = value; }
bool RewardSystem::IsRewardsUnlockablebyVideo() { return PlayerRecord().IsRewardsUnlockablebyVideo; }
void RewardSystem::IsRewardsUnlockablebyVideo(bool value) { PlayerRecord().IsRewardsUnlockablebyVideo = value; }
bool RewardSystem::GiftAvailable() { return rewardAvailable || IsRewardAvailablebyVideo(); }

int64_t RewardSystem::IntervalMs() {
    // Rounded up, so a claim exactly this long ago counts as an interval passed.
    return static_cast<int64_t>(std::ceil(static_cast<double>(C::RewardIntervalTime()) * 3600.0 * 1000.0));
}

void RewardSystem::Awake() {
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    now = rewards::RewardClock::DeviceNowMs();
}

void RewardSystem::OnEnable() {
    if (instance != this) return;
    m_initId = onInitialize.AddListener([this](bool error, const std::string&) {
        if (!error && hours >= C::RewardIntervalTime()) isRewardAvailable(true);
    });
}

void RewardSystem::OnDisable() {
    onInitialize.RemoveListener(m_initId);
    m_initId = 0;
}

void RewardSystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RewardSystem::Start() {
    if (instance != this) return;
    StartRoutine([](RewardSystem* self) -> engine::Routine {
        co_await self->InitializeDate();
        self->RaiseInitialize();
    }(this));
    isActualTimeSet = true;
    Yielder::InvokeRepeatingAfterYield([this] { UpdateNowTime(); }, 0.0f, 1.0f, kTickId, this);
}

void RewardSystem::RaiseInitialize() {
    if (isErrorConnect) {
        onInitialize.Invoke(true, errorMessage);
        return;
    }
    CheckifRewardsAvailable();
    onInitialize.Invoke(false, "");
}

engine::Routine RewardSystem::InitializeDate() {
    if (!useWorldClockApi) {
        GlobalTimeOffset = 0;
        now = rewards::RewardClock::DeviceNowMs();
        isInitialized = true;
        co_return;
    }
    rewards::WorldClockSync sync;
    co_await rewards::WorldClockSync::Run(sync, connectrionRetries, maxRetries);
    const int64_t device = rewards::RewardClock::DeviceNowMs();
    // The world clock answers to the minute: a fresh answer within a minute of the offset
    // already known is the same clock, and keeping that offset keeps the claim stamps and the
    // countdown on one scale (a claim never counts down from more than the whole interval).
    const bool sameClock = isInitialized && !isErrorConnect && !sync.errorConnect &&
                           std::llabs(sync.offsetMs - GlobalTimeOffset) < kWorldClockResolutionMs;
    if (!sameClock) GlobalTimeOffset = sync.offsetMs;
    if (sync.answered) {
        TrustedTime::Record(device + sync.offsetMs);
    } else if (sync.configured) {
        // No usable answer: the device clock is not trusted; the last answer advanced by the
        // boot clock counts.
        GlobalTimeOffset = TrustedTime::NowMs().value_or(device) - device;
    }
    if (sync.errorConnect) {
        isErrorConnect = true;
        errorMessage = sync.errorMessage;
    }
    m_countsByBootClock = sync.configured;
    m_baseMs = device + GlobalTimeOffset;
    m_baseBootMs = TrustedTime::BootClockMs();
    now = m_baseMs;
    isInitialized = true;
}

int64_t RewardSystem::CurrentMs() const {
    // With a world clock, the time since its reading comes from the boot clock, so moving
    // the device clock while the game runs moves nothing.
    if (m_countsByBootClock) return m_baseMs + std::max<int64_t>(0, TrustedTime::BootClockMs() - m_baseBootMs);
    return rewards::RewardClock::DeviceNowMs() + GlobalTimeOffset;
}

void RewardSystem::UpdateNowTime() {
    now = CurrentMs();
    if (!isActualTimeSet) {
        StartRoutine(InitializeDate());
        isActualTimeSet = true;
    }
    CheckifRewardsAvailable();
}

void RewardSystem::OnApplicationFocus(bool focused) {
    if (!focused) isActualTimeSet = false;
    UpdateNowTime();
}

void RewardSystem::OnApplicationPause(bool paused) {
    if (!paused) isActualTimeSet = false;
    UpdateNowTime();
}

std::optional<int64_t> RewardSystem::StoredClaim() {
    // The player state's mark, written with the claim's credit, is the claim; the preference
    // stamp of earlier builds counts only without it.
    const std::string& kept = PlayerRecord().GiftBoxClaimTime;
    if (!kept.empty()) {
        int64_t ms = 0;
        const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), ms);
        if (ec == std::errc() && end == kept.data() + kept.size() && ms > 0) return ms;
    }
    const std::string text = engine::Prefs::GetString(LAST_REWARD_TIME, "");
    if (text.empty() && kept.empty()) return std::nullopt;
    auto at = text.empty() ? std::nullopt : rewards::RewardClock::ParseO(text);
    if (at) return at;
    // Damaged: counted as a claim now, so it never opens a box by itself.
    if (!m_badStampLogged) {
        m_badStampLogged = true;
        engine::Log::Error("[RewardSystem:] the last claim does not read; the interval starts again now: " +
                           (kept.empty() ? text : kept).substr(0, 64));
    }
    const int64_t at_now = now > 0 ? now : rewards::RewardClock::DeviceNowMs();
    PlayerRecord().GiftBoxClaimTime = std::to_string(at_now);
    QLNPlayerState::Save();
    return at_now;
}

void RewardSystem::CheckifRewardsAvailable() {
    auto claim = StoredClaim();
    if (!claim) {
        isRewardAvailable(true);
        return;
    }
    lastRewardTime = *claim;
    // Forward time only: a clock that went back shows no gift until it passes the claim.
    hours = static_cast<float>(static_cast<double>(now - lastRewardTime) / 3'600'000.0);
    if (now >= lastRewardTime && hours >= C::RewardIntervalTime()) isRewardAvailable(true);
    else rewardAvailable = false;
}

int64_t RewardSystem::GetRemainingTime() {
    auto claim = StoredClaim();
    if (!claim) return IntervalMs();
    lastRewardTime = *claim;
    if (now < lastRewardTime) return IntervalMs();
    return IntervalMs() - (now - lastRewardTime);
}

void RewardSystem::isRewardAvailable(bool value) {
    rewardAvailable = value;
    if (value && ScreenPresence::IsPresent(ScreenClass::RewardInterface)) IsRewardsUnlockablebyVideo(true);
}

void RewardSystem::ResetTimer() {
    StartRoutine(InitializeDate());
    // The claim is marked in the player state, in the caller's write of its credit (the
    // preference stamp of earlier builds is only read while there is no mark).
    const int64_t claimed = std::max(now, lastRewardTime + 1);
    PlayerRecord().GiftBoxClaimTime = std::to_string(claimed);
    IsRewardAvailablebyVideo(false);
    // A claim uses the gift up at once: no second box opens before the next check.
    rewardAvailable = false;
    QLNPlayerState::Save();
}

void RewardSystem::ResetForTests() {
    instance = nullptr;  // the object went with its scenes
    rewardAvailable = false;
    connectrionRetries = 0;
    onInitialize.RemoveAllListeners();
}
