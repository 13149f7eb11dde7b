/*
 * Keeps one base time and the frame-clock reading taken with it, and computes the current time
 * from the two on demand. Start and the focus and pause events run TimeRoutine, which ends in
 * SetTime with either the feed's value or a fallback. Static callers reach the surviving manager
 * through Insance.
 */
#include "content/ServerTimeManager.h"

#include "content/TrustedTime.h"
#include "core/QLNUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
// Applies to each attempt separately, so retries can add up to several times this wait.
constexpr float kRequestTimeoutSeconds = 20.0f;
}

int64_t ServerTimeManager::NOW() {
    ServerTimeManager* m = Insance;
    if (!m) return QLNUtility::TimeHelper::GetCurrentEpochTime();
    if (!m->m_initialized) {
        // Still asking the feed: its last answer, as when it does not answer.
        if (m->m_useWorldClockApi && !m->worldClockUrl.empty()) return TrustedTime::NowOrDeviceMs();
        return QLNUtility::TimeHelper::GetCurrentEpochTime();
    }
    // With a base of 1,000,000 ms set 2.5 seconds ago, this returns 1,002,500.
    const double elapsed = engine::Time::realtimeSinceStartup() - m->m_baseRealtime;
    return m->m_baseMs + static_cast<int64_t>(elapsed * 1000.0);
}

void ServerTimeManager::Awake() {
    if (Insance && Insance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Insance = this;
    // Must happen before Start, whose routine reads worldClockUrl.
    if (!configuredFeedUrl.empty()) worldClockUrl = configuredFeedUrl;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void ServerTimeManager::Start() {
    if (Insance == this) StartRoutine(TimeRoutine());
}

void ServerTimeManager::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and must not clear the pointer to the
    // surviving manager.
    if (Insance == this) Insance = nullptr;
}

void ServerTimeManager::OnApplicationFocus(bool focused) {
    // The flag allows one routine per focus gain; losing focus rearms it.
    if (focused && !isActualTimeSet) {
        isActualTimeSet = true;
        StartRoutine(TimeRoutine());
    } else if (!focused) {
        isActualTimeSet = false;
    }
}

void ServerTimeManager::OnApplicationPause(bool paused) {
    // Shares its flag with the focus handler, so a pause starts a routine only if the flag was
    // cleared before, for instance by a focus loss.
    if (paused && !isActualTimeSet) {
        isActualTimeSet = true;
        StartRoutine(TimeRoutine());
    } else if (!paused) {
        isActualTimeSet = false;
    }
}

void ServerTimeManager::SetTime(int64_t epochMs) {
    // Both bases must change together, since NOW adds the time elapsed since the second to the
    // first. Fallback times also mark the manager initialized.
    m_baseMs = epochMs;
    m_baseRealtime = engine::Time::realtimeSinceStartup();
    m_initialized = true;
}

void ServerTimeManager::UseDeviceTime() {
    // With a feed that did not answer (or answered nothing usable) the device clock is not
    // trusted: the last answer advanced by the boot clock counts instead.
    if (m_useWorldClockApi && !worldClockUrl.empty()) {
        SetTime(TrustedTime::NowOrDeviceMs());
        return;
    }
    SetTime(QLNUtility::TimeHelper::GetCurrentEpochTime());
}

engine::Routine ServerTimeManager::TimeRoutine() {
    if (!m_useWorldClockApi) {
        UseDeviceTime();
        co_return;
    }
    ServerClock::Fetched fetched;
    co_await ServerClock::Fetch(worldClockUrl, kRequestTimeoutSeconds, fetched);
    const std::string& body = fetched.body;
    const std::string& error = fetched.error;
    if (fetched.answered) {
        std::string why;
        auto clock = ServerClock::Parse(body, why);
        std::optional<int64_t> ms = clock ? clock->EpochMilliseconds() : std::nullopt;
        if (clock && !ms) why = "currentDateTime is not a number";
        if (ms) {
            serverClock = *clock;
            SetTime(*ms);
            // Only values from the feed are recorded, never a fallback, so the stored answer stays
            // the feed's own.
            TrustedTime::Record(*ms);
        } else {
            // An answer that cannot be used goes straight to the fallback; only unanswered
            // requests are retried.
            UseDeviceTime();
            engine::Log::Error("[ServerTimeManager] WWW Text: " + body.substr(0, 512) + " Message: " + why);
        }
        co_return;
    }
    if (connectrionRetries < m_maxRetries) {
        ++connectrionRetries;
        // The nested run sets the time itself, so this one returns without touching it. The
        // counter is a member shared by later runs: with a limit of 3, the first run makes up to
        // four requests, and once the retries are spent a later run makes one.
        co_await TimeRoutine();
        co_return;
    }
    isErrorConnect = true;
    errorMessage = error;
    UseDeviceTime();
}
