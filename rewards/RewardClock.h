#pragma once
// The clocks the rewards read: the server clock (UTC epoch milliseconds, the daily rewards and
// the timed perks), the device clock (the gift box, under its world-clock offset), and the round-trip date-time text
// ("O": 2026-12-25T10:00:00.0000000+05:30) their preference stamps are written in. Both
// clocks can be replaced, so tests run days on a fixed clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rewards {

struct RewardClock {
    // Server time in epoch ms (ServerTimeManager::NOW unless replaced).
    static int64_t ServerNowMs();
    // Device time in epoch ms (the system clock unless replaced).
    static int64_t DeviceNowMs();
    static inline std::function<int64_t()> serverNow;
    static inline std::function<int64_t()> deviceNow;
    // Local offset from UTC (seconds) at an instant; replaceable for tests (empty: the system's zone).
    static int64_t LocalOffsetSeconds(int64_t epochMs);
    static inline std::function<int64_t(int64_t)> localOffset;

    // The instant as local "O" text: seven fraction digits and the zone offset.
    static std::string FormatO(int64_t epochMs);
    // The instant of an "O" text (an offset, "Z" or none for local time); nullopt when the
    // text is not one.
    static std::optional<int64_t> ParseO(std::string_view text);

    static void ResetForTests();
};

// A span split like a clock ("{0:D2}:{1:D2}:{2:D2}" of hours, minutes and seconds): the hours
// component drops whole days, every part carries the sign of the whole.
struct ClockParts {
    int days = 0, hours = 0, minutes = 0, seconds = 0;
    static ClockParts FromMs(int64_t ms);
    // "HH:MM:SS" of the hours component, minutes and seconds.
    std::string Text() const;
};

}  // namespace rewards
