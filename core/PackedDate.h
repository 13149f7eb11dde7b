#pragma once
// Dates kept in preferences: the decimal text of the 64-bit binary date-time form,
// 100-ns ticks since 0001-01-01 00:00 UTC of the instant in the low 62 bits and the
// kind in the top two (1 UTC, 2 local, so a local date's text is negative).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace PackedDate {
using TimePoint = std::chrono::system_clock::time_point;
// The binary form of an instant, marked local (the default) or UTC.
int64_t ToBinary(TimePoint when, bool local = true);
// The instant of a binary form (any kind); nullopt outside year 1 .. 9999.
std::optional<TimePoint> FromBinary(int64_t binary);
std::string ToText(TimePoint when, bool local = true);
// nullopt for a text that is not a whole number or not a valid date.
std::optional<TimePoint> FromText(const std::string& text);
// Local midnight of the day the instant falls on.
TimePoint LocalMidnight(TimePoint when);
}  // namespace PackedDate
