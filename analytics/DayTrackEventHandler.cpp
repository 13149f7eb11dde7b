/*
 * Decides from one stored moment whether another day counts, and keeps the counters in Prefs.
 * CheckDay reads the saved text, compares it with Now, and on a new day saves the moment, raises
 * the counter and reports it, in that order.
 */
#include "analytics/DayTrackEventHandler.h"

#include <charconv>

#include "analytics/QLNFireBaseEvents.h"
#include "engine/Prefs.h"

namespace {
// 100-ns ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochTicks = 621355968000000000LL;
// The kind sits in the top two bits and the ticks in the lower 62, so masking with kTicksMask
// drops the kind.
constexpr uint64_t kKindUtc = 0x4000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

DayTrackEventHandler::TimePoint Now() {
    return DayTrackEventHandler::nowProvider ? DayTrackEventHandler::nowProvider() : std::chrono::system_clock::now();
}
}  // namespace

// Example: 1970-01-01 gives 621355968000000000 ticks, and with the kind bit the stored text is
// "5233041986427387904".
std::string DayTrackEventHandler::ToStoredText(TimePoint t) {
    const int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() / 100 + kEpochTicks;
    const uint64_t packed = (static_cast<uint64_t>(ticks) & kTicksMask) | kKindUtc;
    return std::to_string(static_cast<int64_t>(packed));
}

bool DayTrackEventHandler::FromStoredText(const std::string& text, TimePoint& out) {
    int64_t packed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), packed);
    // The whole text must be a number: "12a" fails because parsing stops before the end.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & kTicksMask);
    out = TimePoint(
        std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds((ticks - kEpochTicks) * 100)));
    return true;
}

void DayTrackEventHandler::SaveCurrentDate() { engine::Prefs::SetString(DATE_TO_TRACK_DATE, ToStoredText(Now())); }

int DayTrackEventHandler::Day() { return engine::Prefs::GetInt(DAY_COUNTER, 0); }
void DayTrackEventHandler::Day(int value) { engine::Prefs::SetInt(DAY_COUNTER, value); }
int DayTrackEventHandler::DaysCounter() { return engine::Prefs::GetInt(kDaysCounterKey, 0); }
void DayTrackEventHandler::DaysCounter(int value) {
    engine::Prefs::SetInt(kDaysCounterKey, value);
    engine::Prefs::Save();
}

void DayTrackEventHandler::CheckDay() {
    const std::string stored = engine::Prefs::GetString(DATE_TO_TRACK_DATE, "");
    if (stored.empty()) {
        SaveCurrentDate();
        return;
    }
    TimePoint saved;
    if (!FromStoredText(stored, saved)) return;
    const TimePoint now = Now();
    if (now < saved) {
        SaveCurrentDate();
        return;
    }
    // Exactly 24 hours is not enough. A gap of five days still adds one, because the saved moment
    // jumps to now.
    if (now - saved > std::chrono::hours(24)) {
        SaveCurrentDate();
        Day(Day() + 1);
        QLNFireBaseEvents::RetentionEvent(Day());
    }
}
