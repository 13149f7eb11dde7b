/*
 * Reads the server and device clocks, turns instants into "O" text and back, and splits spans into
 * clock parts. The two clocks and the zone offset each try a replaceable static hook first and
 * fall back to the real source when it is empty. FormatO shifts an instant by the local offset
 * before splitting it into date and time; ParseO rebuilds the wall time and subtracts the offset.
 * Both take the local zone from LocalOffsetSeconds, so a replaced offset governs writing and
 * reading alike.
 */
#include "rewards/RewardClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "content/ServerTimeManager.h"

namespace rewards {

namespace {
// Division in C++ truncates towards zero, so one is taken off when the signs differ and a
// remainder is left: -1 / 1000 gives -1, not 0. Instants before 1970 need this to keep a
// non-negative time within the day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has y = 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, so the last day of a 400-year era stays in its last
    // year: 146096 gives (146096 - 100 + 4 - 1) / 365 = 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

bool Digits(std::string_view s, size_t at, size_t n, int64_t& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

int64_t RewardClock::ServerNowMs() { return serverNow ? serverNow() : ServerTimeManager::NOW(); }

int64_t RewardClock::DeviceNowMs() {
    if (deviceNow) return deviceNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t RewardClock::LocalOffsetSeconds(int64_t epochMs) {
    if (localOffset) return localOffset(epochMs);
    const time_t t = static_cast<time_t>(FloorDiv(epochMs, 1000));
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

std::string RewardClock::FormatO(int64_t epochMs) {
    const int64_t offset = LocalOffsetSeconds(epochMs);
    const int64_t wallMs = epochMs + offset * 1000;
    const int64_t days = FloorDiv(wallMs, 86'400'000);
    const int64_t inDay = wallMs - days * 86'400'000;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    const int64_t absOffset = offset < 0 ? -offset : offset;
    char buf[192];
    // The literal 0000 pads the three millisecond digits to the seven fraction digits of the
    // format.
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lld0000%c%02lld:%02lld",
                  static_cast<long long>(y), m, d, static_cast<long long>(inDay / 3'600'000),
                  static_cast<long long>(inDay / 60'000 % 60), static_cast<long long>(inDay / 1000 % 60),
                  static_cast<long long>(inDay % 1000), offset < 0 ? '-' : '+',
                  static_cast<long long>(absOffset / 3600), static_cast<long long>(absOffset / 60 % 60));
    return buf;
}

std::optional<int64_t> RewardClock::ParseO(std::string_view s) {
    int64_t y, mo, d, h, mi, sec;
    if (s.size() > 64) return std::nullopt;
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    size_t at = 19;
    int64_t fracMs = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        int n = 0;
        int64_t scale = 100;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            // Digits after the third are counted but dropped: ".5" gives 500 ms and ".1239999"
            // gives 123 ms.
            if (n < 3) fracMs += (s[at] - '0') * scale, scale /= 10;
            ++at, ++n;
        }
        if (n == 0 || n > 7) return std::nullopt;
    }
    const int64_t wallMs =
        (DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + sec) *
            1000 +
        fracMs;
    if (at == s.size()) {
        // A local time: the offset of the zone at about that wall time.
        const int64_t guess = wallMs - LocalOffsetSeconds(wallMs) * 1000;
        // The offset depends on the instant, which is not known yet. The first lookup treats the
        // wall time as UTC to get near it; the second, at that guess, gives the offset used.
        return wallMs - LocalOffsetSeconds(guess) * 1000;
    }
    if (s[at] == 'Z' && at + 1 == s.size()) return wallMs;
    if ((s[at] != '+' && s[at] != '-') || at + 6 != s.size() || s[at + 3] != ':') return std::nullopt;
    int64_t oh, om;
    if (!Digits(s, at + 1, 2, oh) || !Digits(s, at + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
    // "+05:30" is 19800 seconds ahead of UTC, so 10:00 at that offset becomes 04:30 UTC.
    const int64_t offset = (oh * 3600 + om * 60) * (s[at] == '-' ? -1 : 1);
    return wallMs - offset * 1000;
}

void RewardClock::ResetForTests() {
    serverNow = nullptr;
    deviceNow = nullptr;
    localOffset = nullptr;
}

// 93,784,000 ms gives 1 day, 2 hours, 3 minutes and 4 seconds, which Text writes as "02:03:04".
ClockParts ClockParts::FromMs(int64_t ms) {
    const int64_t s = ms / 1000;  // towards zero: every part keeps the sign of the whole
    ClockParts p;
    p.days = static_cast<int>(s / 86400);
    p.hours = static_cast<int>(s / 3600 % 24);
    p.minutes = static_cast<int>(s / 60 % 60);
    p.seconds = static_cast<int>(s % 60);
    return p;
}

std::string ClockParts::Text() const {
    auto two = [](int v) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d", v < 0 ? -v : v);
        return std::string(v < 0 ? "-" : "") + b;
    };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

}  // namespace rewards
