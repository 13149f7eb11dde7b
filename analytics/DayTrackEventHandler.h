#pragma once
// Counts the days on which the player comes back: when the component is created and
// more than 24 hours have passed since the saved moment, the counter goes up by one and
// the catalogue's retention event is told the new count. Moments are kept in universal
// time; a saved moment in the future (the clock was moved back) is replaced by now, so
// the count goes on from there instead of stalling until the clock catches up.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"

class DayTrackEventHandler : public engine::Component {
public:
    static constexpr const char* DATE_TO_TRACK_DATE = "day_date_key";
    static constexpr const char* DAY_COUNTER = "day_counter_key";
    static constexpr const char* kDaysCounterKey = "DaysCounter";
    using TimePoint = std::chrono::system_clock::time_point;

    // The clock the check reads (tests fix it); default the system clock.
    static inline std::function<TimePoint()> nowProvider;

    void Awake() override { CheckDay(); }

    // The retention check (runs when the component is created).
    static void CheckDay();
    // Stores now in "day_date_key": decimal 100-ns ticks since 0001-01-01, UTC kind.
    static void SaveCurrentDate();
    static int Day();
    static void Day(int value);
    static int DaysCounter();
    static void DaysCounter(int value);

    // The stored text of a moment and back (UTC ticks with the kind bits; either kind reads).
    static std::string ToStoredText(TimePoint t);
    static bool FromStoredText(const std::string& text, TimePoint& out);
};
