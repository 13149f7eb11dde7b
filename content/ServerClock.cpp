/*
 * Turns a time service's JSON answer into a record and that record's time text into a time. Fetch
 * does the network part and yields only a raw body or an error; the caller hands the body to
 * Parse, which copies the fields without interpreting them. EpochMilliseconds and DateTime then
 * read the same currentDateTime text in two formats, so at most one of them gives a value.
 */
#include "content/ServerClock.h"

#include <charconv>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/NetworkStatus.h"
#include "core/UrlPolicy.h"
#include "engine/Web.h"

namespace {

// Checks the bounds and each character before converting, so signs, spaces and short text fail and
// leave out untouched.
bool ReadInt(const std::string& s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    for (std::size_t i = pos; i < pos + len; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    std::from_chars(s.data() + pos, s.data() + pos + len, out);
    return true;
}

}  // namespace

std::optional<ServerClock> ServerClock::Parse(const std::string& body, std::string& why) {
    if (body.size() > kMaxAnswerBytes) {
        why = "answer too long";
        return std::nullopt;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "answer is not a JSON object";
        return std::nullopt;
    }
    if (!doc.contains("currentDateTime") || !doc["currentDateTime"].is_string()) {
        why = "answer has no currentDateTime text";
        return std::nullopt;
    }
    ServerClock c;
    auto text = [&](const char* key, std::string& out) {
        if (doc.contains(key) && doc[key].is_string()) out = doc[key].get<std::string>();
    };
    text("currentDateTime", c.currentDateTime);
    text("utcOffset", c.utcOffset);
    text("dayOfTheWeek", c.dayOfTheWeek);
    text("timeZoneName", c.timeZoneName);
    text("ordinalDate", c.ordinalDate);
    text("serviceResponse", c.serviceResponse);
    // A fractional or quoted number leaves the field at 0 without failing the parse.
    if (doc.contains("currentFileTime") && doc["currentFileTime"].is_number_integer())
        c.currentFileTime = doc["currentFileTime"].get<int64_t>();
    return c;
}

std::optional<int64_t> ServerClock::EpochMilliseconds() const {
    const std::string& s = currentDateTime;
    // Eighteen digits always fit in int64_t, so the conversion below cannot overflow.
    if (s.empty() || s.size() > 18) return std::nullopt;
    for (char ch : s)
        if (ch < '0' || ch > '9') return std::nullopt;
    int64_t value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

std::optional<std::chrono::system_clock::time_point> ServerClock::DateTime() const {
    const std::string& s = currentDateTime;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    // The size test must come before the indexed separators: it guarantees the 16 characters of
    // "yyyy-MM-ddTHH:mm".
    if (!ReadInt(s, 0, 4, y) || s.size() < 16 || s[4] != '-' || !ReadInt(s, 5, 2, mo) || s[7] != '-' ||
        !ReadInt(s, 8, 2, d) || s[10] != 'T' || !ReadInt(s, 11, 2, h) || s[13] != ':' || !ReadInt(s, 14, 2, mi))
        return std::nullopt;
    std::size_t pos = 16;
    if (pos < s.size() && s[pos] == ':') {
        if (!ReadInt(s, pos + 1, 2, sec)) return std::nullopt;
        pos += 3;
        if (pos < s.size() && s[pos] == '.') {
            // Fraction digits are skipped, so the result has whole seconds.
            ++pos;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
        }
    }
    int offsetMinutes = 0;
    if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int oh = 0, om = 0;
        if (!ReadInt(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' || !ReadInt(s, pos + 4, 2, om))
            return std::nullopt;
        // "+01:00" gives 60 and "-05:30" gives -330. Subtracting this below turns 05:40+01:00 into
        // 04:40 UTC.
        offsetMinutes = (oh * 60 + om) * (s[pos] == '-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;
    }
    // Text left after the zone makes the whole value malformed. Second 60 is let through for leap
    // seconds, and timegm carries it into the next minute.
    if (pos != s.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // timegm reads the fields as UTC, whereas mktime would apply the device's own zone.
    const std::time_t utc = timegm(&tm);
    return std::chrono::system_clock::from_time_t(utc - offsetMinutes * 60);
}

engine::Routine ServerClock::Fetch(std::string url, float timeoutSeconds, Fetched& out) {
    out = Fetched{};
    if (NetworkStatus::IsForcedOffline()) {
        out.error = "offline";
        co_return;
    }
    if (url.empty()) {
        out.error = "no time service address";
        co_return;
    }
    if (!UrlPolicy::IsAllowed(url)) {
        out.error = "refused address " + url;
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    request->SetTimeoutSeconds(timeoutSeconds);
    request->SetMaxBodyBytes(kMaxAnswerBytes);
    co_await engine::WaitForRequest(request);
    out.answered = request->Succeeded();
    // A non-zero HTTP status counts as a good outcome for the network even when the request itself
    // failed.
    NetworkStatus::ReportRequestOutcome(out.answered || request->Status() != 0);
    if (out.answered) out.body = request->Body();
    else out.error = request->Error().empty() ? "HTTP " + std::to_string(request->Status()) : request->Error();
}
