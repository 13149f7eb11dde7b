/*
 * Establishes the current date, from the world clock or the device, and measures day counts
 * against dates kept in the preferences. Start either launches the InitializeDate routine or fills
 * the dates directly from the device clock. Both ways store the first date before reading it back
 * into oldDate. returnDays, ReturnDay and returnInstallationDay then work on currentDate, which
 * does not advance by itself, while ConsecutiveDays reads the device clock afresh.
 */
#include "content/DateMaster.h"

#include <cmath>
#include <ctime>
#include <exception>

#include "analytics/ContentQueries.h"
#include "core/Installed.h"
#include "core/PackedDate.h"
#include "core/QLNServicesConstants.h"
#include "core/Screens.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "core/AppConfig.h"

namespace {

constexpr float kRequestTimeoutSeconds = 20.0f;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMissingFirstDateDays = 36500.0;

DateMaster::TimePoint Now() { return std::chrono::system_clock::now(); }

// A missing key gives nullopt, which leaves the fallback to each caller.
std::optional<DateMaster::TimePoint> StoredDate(const char* key) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    return PackedDate::FromText(engine::Prefs::GetString(key));
}

int DeviceSecond() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_sec;
}

}  // namespace

void DateMaster::Awake() {
    // The first instance keeps the role; a later one destroys its own game object and must return
    // before it takes over the pointer.
    if (instance && instance != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void DateMaster::Start() {
    // A duplicate whose Start still runs must not fetch or store dates.
    if (instance != this) return;
    if (useWorldClockApi) {
        StartRoutine(InitializeDate());
        return;
    }
    StoreFirstDateIfAbsent(Now());
    currentDate = Now();
    oldDate = StoredDate(kDateStringKey).value_or(currentDate);
    engine::Log::Info("[DateMaster:] oldDate: " + engine::Prefs::GetString(kDateStringKey));
    engine::Log::Info("[DateMaster:] Difference: " + std::to_string(returnDays()));
}

void DateMaster::OnDestroy() {
    // Only the current holder clears the pointer, so the end of a duplicate leaves the real one
    // reachable.
    if (instance == this) instance = nullptr;
}

double DateMaster::DaysBetweenPlusOne(TimePoint from, TimePoint to) {
    const double seconds = std::chrono::duration<double>(to - from).count();
    // Counts full 24-hour spans, cutting off the rest: 47 hours give 1 + 1 = 2, 48 hours give 3.
    return std::trunc(seconds / kSecondsPerDay) + 1;
}

// Compares local midnights, so 23:50 to 00:10 the next morning is 1 day although only 20 minutes
// passed.
int DateMaster::CalendarDaysBetween(TimePoint from, TimePoint to) {
    const double seconds =
        std::chrono::duration<double>(PackedDate::LocalMidnight(to) - PackedDate::LocalMidnight(from)).count();
    return static_cast<int>(std::lround(seconds / kSecondsPerDay));  // a DST day is 23 or 25 hours
}

double DateMaster::returnDays() const { return DaysBetweenPlusOne(oldDate, currentDate); }

int DateMaster::ConsecutiveDays() {
    auto last = StoredDate(kLastSavedDateKey);
    // 0 therefore means either no saved date or one saved today.
    if (!last) return 0;
    return CalendarDaysBetween(*last, Now());
}

double DateMaster::ReturnDay() {
    if (std::chrono::duration<double>(currentDate - oldDate).count() / kSecondsPerDay > kMissingFirstDateDays) {
        StoreFirstDateIfAbsent(Now());
        oldDate = StoredDate(kDateStringKey).value_or(currentDate);
    }
    const double seconds = std::chrono::duration<double>(currentDate - oldDate).count();
    // Rounds where returnDays truncates: 36 hours are 1.5 days, giving 2 + 1 = 3 here and 2 there.
    return std::round(seconds / kSecondsPerDay) + 1;
}

double DateMaster::returnInstallationDay() {
    // The fallback is not written to the preferences, so without a stored day each call starts
    // from the present again.
    installationDay = StoredDate(kInstallDayKey).value_or(Now());
    return DaysBetweenPlusOne(installationDay, currentDate);
}

void DateMaster::handlePromotionTimer() {
    try {
        Installed<Screens>::Get().ShowHubUpsellPopup();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DateMaster:] handlePromotionTimer ") + e.what());
    }
}

std::string DateMaster::WorldClockUrl() const {
    if (!configuredWorldClockUrl.empty()) return configuredWorldClockUrl;
    const auto& app = QLNServicesConstants::APP_CONFIG;
    return app && app->WorldClockUrl ? *app->WorldClockUrl : std::string();
}

void DateMaster::StoreFirstDateIfAbsent(TimePoint when) {
    if (!engine::Prefs::HasKey(kDateStringKey)) engine::Prefs::SetString(kDateStringKey, PackedDate::ToText(when));
}

void DateMaster::UseDeviceDate(const std::string& error) {
    isErrorConnect = true;
    // One clock reading serves both fields, so they cannot differ. isInitialized is set on this
    // path too; isErrorConnect tells device time from fetched time.
    currentDate = now = Now();
    errorMessage = error;
    isInitialized = true;
}

engine::Routine DateMaster::InitializeDate() {
    const std::string url = WorldClockUrl();
    ServerClock::Fetched fetched;
    co_await ServerClock::Fetch(url, kRequestTimeoutSeconds, fetched);
    const std::string& body = fetched.body;
    const std::string& error = fetched.error;
    // Any answer ends the routine in this branch, even an unreadable one; retries and device time
    // are kept for requests that got none.
    if (fetched.answered) {
        std::string why;
        auto clock = ServerClock::Parse(body, why);
        auto when = clock ? clock->DateTime() : std::nullopt;
        if (!when) {
            engine::Log::Error("[DateMaster:] InitializeDate " + (why.empty() ? "currentDateTime is not a date" : why));
            co_return;  // stays uninitialised until the routine runs again
        }
        worldClock = *clock;
        // Adds the device's seconds to the fetched time: 14:05:00 with the device at 42 seconds
        // becomes 14:05:42.
        now = *when + std::chrono::seconds(DeviceSecond());
        currentDate = now;
        isInitialized = true;
        StoreFirstDateIfAbsent(currentDate);
        oldDate = StoredDate(kDateStringKey).value_or(currentDate);
        co_return;
    }
    // The counter is a member, so nested runs share it: with maxRetries at 3, four requests can go
    // unanswered before the innermost run takes the device date. The return after the await keeps
    // the outer runs from doing so again.
    if (connectrionRetries < maxRetries) {
        ++connectrionRetries;
        co_await InitializeDate();
        co_return;
    }
    UseDeviceDate(error);
}
