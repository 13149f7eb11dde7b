#pragma once
// The current UTC time for timed content: taken from the UTC time feed (three
// immediate retries per process), then advanced by the monotonic frame clock, so it
// neither drifts nor stops; the device's UTC time until the feed has answered. When a
// configured feed cannot be used, its last answer advanced by the boot clock
// (content/TrustedTime.h), so a device clock set forward pays nothing; the device clock
// only without a feed. Resynchronised when the app regains focus or pauses.
#include <cstdint>
#include <string>

#include "content/ServerClock.h"
#include "engine/Component.h"

class ServerTimeManager : public engine::Component {
public:
    static inline ServerTimeManager* Insance = nullptr;
    // Epoch milliseconds (UTC): device time without a manager or before the first answer.
    static int64_t NOW();

    std::string worldClockUrl = kDefaultFeedUrl;
    bool m_useWorldClockApi = true;
    int m_maxRetries = 3;
    int connectrionRetries = 0;
    bool isErrorConnect = false;
    std::string errorMessage;
    ServerClock serverClock;
    bool isActualTimeSet = false;
    bool isInitialized() const { return m_initialized; }

    // The deployment has no hosted time feed: without a content server the device clock
    // is used ("" = no address).
    static inline std::string kDefaultFeedUrl;
    // The address new managers use (the game's --content-server flag sets it).
    static inline std::string configuredFeedUrl;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // The time routine: one GET of the feed with its retries; then the time is set.
    engine::Routine TimeRoutine();

private:
    void SetTime(int64_t epochMs);
    void UseDeviceTime();
    bool m_initialized = false;
    int64_t m_baseMs = 0;       // the time set last
    double m_baseRealtime = 0;  // monotonic seconds when it was set
};
