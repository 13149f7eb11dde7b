#pragma once
// "Now" from the world-clock endpoint and the day counts built on it: days since the
// first stored date, consecutive play days, days since install. Three immediate
// retries per process, then the device's local time.
#include <chrono>
#include <optional>
#include <string>

#include "content/ServerClock.h"
#include "engine/Component.h"

class DateMaster : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static inline DateMaster* instance = nullptr;
    // Preference keys (decimal text of the binary date form).
    static constexpr const char* kDateStringKey = "DateString";
    static constexpr const char* kLastSavedDateKey = "lastSavedDateString";
    static constexpr const char* kInstallDayKey = "installDay";
    // The address new instances use instead of the services configuration's
    // WorldClockUrl (the game's --content-server flag sets it).
    static inline std::string configuredWorldClockUrl;

    bool useWorldClockApi = true;
    int maxRetries = 3;
    int connectrionRetries = 0;
    TimePoint currentDate{};
    TimePoint oldDate{};
    TimePoint installationDay{};
    TimePoint now{};
    ServerClock worldClock;
    bool isInitialized = false;
    bool isErrorConnect = false;
    std::string errorMessage;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whole days from oldDate to currentDate, plus 1.
    double returnDays() const;
    // Whole calendar days from the stored "lastSavedDateString" to today (0 when absent).
    static int ConsecutiveDays();
    // Like returnDays, rereading "DateString" first when oldDate is unset; rounded.
    double ReturnDay();
    // Days from the stored "installDay" (now when absent) to currentDate, plus 1.
    double returnInstallationDay();
    // The world-clock routine (also restarted by the store scene).
    engine::Routine InitializeDate();
    // Asks the main menu, when it exists, for its upsell popup (core/Screens.h).
    void handlePromotionTimer();

    // Day counts on given dates (what the members above apply).
    static double DaysBetweenPlusOne(TimePoint from, TimePoint to);
    static int CalendarDaysBetween(TimePoint from, TimePoint to);

private:
    std::string WorldClockUrl() const;
    void StoreFirstDateIfAbsent(TimePoint when);
    void UseDeviceDate(const std::string& error);
};
