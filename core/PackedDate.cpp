/*
 * Converts system-clock instants to 64-bit tick-and-kind values and their decimal text, and back.
 * The text functions wrap the binary ones, so the date range is checked in FromBinary alone. Both
 * kinds hold the same instant ticks, so reading drops the kind bits without any zone arithmetic.
 */
#include "core/PackedDate.h"

#include <charconv>
#include <ctime>

namespace PackedDate {

namespace {
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr uint64_t kLocalKind = 0x8000000000000000ULL;
constexpr uint64_t kUtcKind = 0x4000000000000000ULL;
}  // namespace

int64_t ToBinary(TimePoint when, bool local) {
    // One microsecond is ten ticks, so one second after the Unix epoch gives 621355968010000000;
    // anything finer than a microsecond is cut off.
    const int64_t ticks =
        std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count() * 10 + kUnixEpochTicks;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (local ? kLocalKind : kUtcKind));
}

std::optional<TimePoint> FromBinary(int64_t binary) {
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return TimePoint(
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::microseconds((ticks - kUnixEpochTicks) / 10)));
}

std::string ToText(TimePoint when, bool local) { return std::to_string(ToBinary(when, local)); }

std::optional<TimePoint> FromText(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return FromBinary(value);
}

TimePoint LocalMidnight(TimePoint when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // Lets mktime decide whether daylight saving applies at midnight, which can differ from the
    // state at the given instant.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace PackedDate
