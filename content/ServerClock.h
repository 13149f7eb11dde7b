#pragma once
// The answers of the UTC time feed and the world clock (the same seven fields; the
// feed's "currentDateTime" is epoch milliseconds as digits, the world clock's a
// date-time text "yyyy-MM-dd'T'HH:mmzzz"). Parsing never throws.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Routine.h"

struct ServerClock {
    std::string currentDateTime;
    std::string utcOffset;
    std::string dayOfTheWeek;
    std::string timeZoneName;
    int64_t currentFileTime = 0;
    std::string ordinalDate;
    std::string serviceResponse;

    // Largest answer accepted (bytes).
    static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;
    // The record of a JSON answer; nullopt (with why) when it is not an object with a
    // string "currentDateTime" or is too long. Other fields are read when well-typed.
    static std::optional<ServerClock> Parse(const std::string& body, std::string& why);
    // "currentDateTime" as epoch milliseconds; nullopt unless it is all digits.
    std::optional<int64_t> EpochMilliseconds() const;
    // "currentDateTime" as a date-time text ("2026-12-30T05:40+01:00", seconds and
    // "Z" also accepted); nullopt when malformed.
    std::optional<std::chrono::system_clock::time_point> DateTime() const;

    // What one GET of a time service gave: the body when answered, else why not.
    struct Fetched {
        bool answered = false;
        std::string body;
        std::string error;
    };
    // GETs url (time-out in seconds, body capped at kMaxAnswerBytes) into out, unless the
    // game is offline or the address is empty or refused; reports the outcome to the
    // network status. out must outlive the routine (await it directly).
    static engine::Routine Fetch(std::string url, float timeoutSeconds, Fetched& out);
};
