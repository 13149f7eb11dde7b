#pragma once
// The time the rewards count by when the world clock does not answer: the last reading of
// the world clock (kept in the preferences with the device's boot clock at that moment) plus
// the boot clock's time since, which the player cannot set. After a restart of the device
// the time since is unknown: the last reading stands until the world clock answers again.
// Without any reading the device clock is all there is.
#include <cstdint>
#include <optional>
#include <string>

// The device's boot clock. The real one is used unless another is installed (tests install
// fakes with Installed<BootClock>::Scoped).
class BootClock {
public:
    virtual ~BootClock() = default;
    // Milliseconds since the device booted, counting time in suspend.
    virtual int64_t NowMs() = 0;
    // This boot's identity: it changes when the device restarts.
    virtual std::string Id() = 0;
};

struct TrustedTime {
    static constexpr const char* kReadingKey = "trusted_clock_reading";
    // Keeps a reading worth epochMs now (an answer of the world clock).
    static void Record(int64_t epochMs);
    // The last reading advanced by the boot clock; the bare reading after a device restart;
    // nullopt when there is none.
    static std::optional<int64_t> NowMs();
    // NowMs, else the device clock.
    static int64_t NowOrDeviceMs();

    // The boot clock (ms, counting suspend) and the boot's identity, of the installed BootClock.
    static int64_t BootClockMs();
    static std::string BootId();
    static void ResetForTests();
};
