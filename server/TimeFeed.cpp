/*
 * Turns a UTC time in milliseconds into two JSON answers that share one layout and differ only in
 * their currentDateTime text. The routes ask nowMs on each request, so a clock moved while the
 * server runs shows in the next answer.
 */
#include "server/TimeFeed.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

namespace {

constexpr int64_t kFileTimeEpochTicks = 116444736000000000LL;  // 1601-01-01 to 1970-01-01
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::tm UtcFields(int64_t epochMs) {
    std::time_t t = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    // gmtime_r fills the caller's struct, so handlers on different threads share no static buffer.
    gmtime_r(&t, &tm);
    return tm;
}

// File time counts 100 ns ticks, hence 10000 per millisecond. An epochMs of 0 gives
// 116444736000000000, "Thursday" and "1970-001", as tm_yday starts at 0.
nlohmann::json Answer(int64_t epochMs, std::string currentDateTime) {
    const std::tm tm = UtcFields(epochMs);
    char ordinal[48];
    std::snprintf(ordinal, sizeof ordinal, "%04d-%03d", tm.tm_year + 1900, tm.tm_yday + 1);
    return {{"currentDateTime", std::move(currentDateTime)},
            {"utcOffset", "00:00:00"},
            {"dayOfTheWeek", kDays[tm.tm_wday]},
            {"timeZoneName", "Coordinated Universal Time"},
            {"currentFileTime", epochMs * 10000 + kFileTimeEpochTicks},
            {"ordinalDate", ordinal},
            {"serviceResponse", ""}};
}

int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string TimeFeedAnswer(int64_t epochMs) { return Answer(epochMs, std::to_string(epochMs)).dump(); }

// Seconds are dropped: 0 and 59999 both give "1970-01-01T00:00+00:00".
std::string WorldClockAnswer(int64_t epochMs) {
    const std::tm tm = UtcFields(epochMs);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d+00:00", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    return Answer(epochMs, text).dump();
}

int64_t MovableClock::NowMs() const { return SystemNowMs() + m_offsetMs.load(); }

void AddTimeRoutes(ContentServer& contentServer, std::function<int64_t()> nowMs) {
    // Calling an empty std::function throws, so the system clock takes its place. Each route keeps
    // a copy of nowMs, and whatever it refers to must outlive them.
    if (!nowMs) nowMs = SystemNowMs;
    contentServer.AddJsonRoute(kTimeFeedPath, [nowMs] { return TimeFeedAnswer(nowMs()); });
    contentServer.AddJsonRoute(kWorldClockPath, [nowMs] { return WorldClockAnswer(nowMs()); });
}

}  // namespace server
