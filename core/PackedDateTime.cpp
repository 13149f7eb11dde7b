/*
 * Keeps wall-clock ticks with a kind in memory and converts them to and from a packed 64-bit form.
 * Only Local values change their ticks on the way: ToBinary takes the zone offset off, FromBinary
 * adds the offset that holds at that instant. Utc and Unspecified ticks pass through as they are.
 * Local results depend on the system's zone when the call is made.
 */
#include "core/PackedDateTime.h"

#include <charconv>
#include <ctime>

namespace {

constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kUtcMask = 0x4000000000000000ULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int64_t kTicksPerDay = 86400LL * PackedDateTime::kTicksPerSecond;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080,
    // so the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Rounds towards minus infinity where plain division rounds towards zero: FloorDiv(-1, 1000) is
// -1, so instants before 1970 land in the second they belong to.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of local time from UTC, in seconds, at a UTC instant.
int64_t LocalOffsetAtUtc(int64_t utcSeconds) {
    const time_t t = static_cast<time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// UTC seconds of a local wall-clock time (seconds since 1970 as read on the wall clock).
int64_t UtcFromLocalWall(int64_t wallSeconds) {
    // gmtime_r only splits the wall seconds into calendar fields here; mktime then reads those
    // fields as local time, which yields the real UTC seconds.
    const time_t asIfUtc = static_cast<time_t>(wallSeconds);
    std::tm wall{};
    gmtime_r(&asIfUtc, &wall);
    wall.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&wall));
}

}  // namespace

PackedDateTime PackedDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                         DateTimeKind kind) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return {seconds * kTicksPerSecond + kUnixEpochTicks, kind};
}

PackedDateTime PackedDateTime::LocalFromEpochMs(int64_t epochMs) {
    const int64_t utcSeconds = FloorDiv(epochMs, 1000);
    const int64_t utcTicks = epochMs * 10'000 + kUnixEpochTicks;
    return {utcTicks + LocalOffsetAtUtc(utcSeconds) * kTicksPerSecond, DateTimeKind::Local};
}

int64_t PackedDateTime::ToBinary() const {
    switch (kind) {
        case DateTimeKind::Utc: return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kUtcMask);
        case DateTimeKind::Local: {
            const int64_t wallTicks = ticks - kUnixEpochTicks;
            const int64_t wallSeconds = FloorDiv(wallTicks, kTicksPerSecond);
            const int64_t offset = wallSeconds - UtcFromLocalWall(wallSeconds);
            int64_t utcTicks = ticks - offset * kTicksPerSecond;
            // Goes below zero only for a local time in the first hours of year 1 east of UTC.
            // Adding 2^62 keeps the value within the low 62 bits, and FromBinary takes it off
            // again for ticks within a day of that ceiling.
            if (utcTicks < 0) utcTicks += kTicksCeiling;
            return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalMask);
        }
        case DateTimeKind::Unspecified: break;
    }
    return ticks;
}

PackedDateTime PackedDateTime::FromBinary(int64_t packed) {
    const auto bits = static_cast<uint64_t>(packed);
    // The local bit is tested first, so a value with both top bits set is read as Local.
    if (bits & kLocalMask) {
        int64_t utcTicks = packed & kTicksMask;
        if (utcTicks > kTicksCeiling - kTicksPerDay) utcTicks -= kTicksCeiling;
        const int64_t utcSeconds = FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond);
        return {utcTicks + LocalOffsetAtUtc(utcSeconds) * kTicksPerSecond, DateTimeKind::Local};
    }
    if (bits & kUtcMask) return {packed & kTicksMask, DateTimeKind::Utc};
    return {packed & kTicksMask, DateTimeKind::Unspecified};
}

std::string PackedDateTime::ToBinaryText() const { return std::to_string(ToBinary()); }

std::optional<PackedDateTime> PackedDateTime::FromBinaryText(std::string_view text) {
    int64_t packed = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), packed);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return FromBinary(packed);
}
