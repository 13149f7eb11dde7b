#pragma once
// The in-app review's triggers: a day-based request on each of the first three days once
// the player has played APP_RATER_LEVEL times that day (at most four launched requests in
// all), and the request routine over the review client.
#include <functional>
#include <optional>

class AppRaterHelper {
public:
    // Counts a call and, at APP_RATER_LEVEL plays in total (or two more), marks the
    // custom rate prompt done. Shows nothing itself.
    static void showAppRator();
    // The day-based review trigger (day from the world clock, 1 on the first day).
    static void showAppRator_OLD();
    // Requests and launches the review flow; callback hears whether it was launched.
    static void ShowAndroidInAppReview(std::function<void(bool)> callback);
    // The day number used instead of the world clock's (tests).
    static inline std::optional<int> dayForTests;
    // Review requests started (read by tests).
    static inline int reviewRequests = 0;
};
