#pragma once
// The time the rewards count by when the world clock does not answer: the last reading of
// the world clock (kept in the preferences with the device's boot clock at that moment) plus
// the boot clock's time since, which the player cannot set. After a restart of the device
// the time since is unknown: the last reading stands until the world clock answers again.
// Without any reading the device clock is all there is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct TrustedTime {
    static constexpr const char* kReadingKey = "trusted_clock_reading";
    // Keeps a reading worth epochMs now (an answer of the world clock).
    static void Record(int64_t epochMs);
    // The last reading advanced by the boot clock; the bare reading after a device restart;
    // nullopt when there is none.
    static std::optional<int64_t> NowMs();
    // NowMs, else the device clock.
    static int64_t NowOrDeviceMs();

    // The boot clock (ms, counting suspend) and the boot's identity; replaceable for tests.
    static int64_t BootClockMs();
    static std::string BootId();
    static inline std::function<int64_t()> bootClock;
    static inline std::function<std::string()> bootId;
    static void ResetForTests();
};
