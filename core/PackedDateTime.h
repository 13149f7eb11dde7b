#pragma once
// A date and time as the preference store keeps it: the decimal text of a 64-bit packed
// form, ticks of 100 ns since 0001-01-01 00:00 in the low 62 bits and the kind in the top
// two (0 unspecified, 1 UTC, 2 local; a local time stores its UTC ticks, so its text is
// negative). Reading a local value gives the local date-time of the same instant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

struct PackedDateTime {
    int64_t ticks = 0;  // wall-clock ticks in this value's own kind
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    // A calendar date and time (no validation beyond what the civil calendar needs).
    static PackedDateTime FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    // The local date-time of an instant given in epoch milliseconds (the system's zone).
    static PackedDateTime LocalFromEpochMs(int64_t epochMs);
    // The 64-bit packed form.
    int64_t ToBinary() const;
    // Rebuilds a value from its packed form.
    static PackedDateTime FromBinary(int64_t packed);
    // Decimal text of the packed form, C locale.
    std::string ToBinaryText() const;
    // Parses the decimal text of a packed form; nullopt when it is not a whole 64-bit number.
    static std::optional<PackedDateTime> FromBinaryText(std::string_view text);
    bool operator==(const PackedDateTime&) const = default;
};
