/*
 * Decides when to ask the player for a rating and runs the review flow as a routine spread over
 * frames. showAppRator works on the total number of plays and only updates stored values.
 * showAppRator_OLD works on calls per day and starts a review through ShowAndroidInAppReview. Both
 * change RateUsPopupCount, which showAppRator_OLD also uses as its limit.
 */
#include "services/AppRaterHelper.h"

#include <memory>
#include <string>

#include "content/DateMaster.h"
#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/ReviewClients.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {
using C = QLNGameConstants;

// Without a DateMaster the day is 0, which matches none of the three days, so no review is
// requested.
int Day() {
    if (AppRaterHelper::dayForTests) return *AppRaterHelper::dayForTests;
    return DateMaster::instance ? static_cast<int>(DateMaster::instance->returnDays()) : 0;
}

// The callback is taken by value so that it lives in the routine across frames. It is called once
// on each way out, if it is set.
engine::Routine Review(std::function<void(bool)> callback) {
    std::unique_ptr<QLN::ReviewClient> client = Installed<ReviewClients>::Get().Make();
    if (!client) {
        engine::Log::Info("[INAPP REVIEW] : REQUEST FAILED - no review service");
        if (callback) callback(false);
        co_return;
    }
    client->RequestReviewFlow();
    // A poll without a value means still waiting, an empty string means success, and other text is
    // the error.
    std::optional<std::string> error;
    while (!(error = client->PollRequest())) co_await engine::NextFrame();
    if (!error->empty()) {
        engine::Log::Info("[INAPP REVIEW] : REQUEST FAILED - " + *error);
        if (callback) callback(false);
        co_return;
    }
    client->LaunchReviewFlow();
    while (!(error = client->PollLaunch())) co_await engine::NextFrame();
    if (!error->empty()) {
        engine::Log::Info("[INAPP REVIEW] : LAUNCH FAILED - " + *error);
        if (callback) callback(false);
        co_return;
    }
    if (callback) callback(true);
}
}  // namespace

void AppRaterHelper::showAppRator() {
    C::RateUsPopupCount(C::RateUsPopupCount() + 1);
    engine::Log::Info("APP RATER CALLED::: " + std::to_string(C::RateUsPopupCount()) +
                      " >= " + std::to_string(C::APP_RATER_LEVEL()));
    const int total = C::LevelsPlayed() + C::MultiPlayerLevelsPlayed();
    // The popup count above is raised even when this returns.
    if (total <= 0) return;
    // With a level of 5, totals of 5 and 7 match but 6 does not.
    if (total == C::APP_RATER_LEVEL() || total == C::APP_RATER_LEVEL() + 2) {
        C::InternalAppRaterRateUsDone(true);
        C::RateUsPopupCount(0);
    }
}

void AppRaterHelper::showAppRator_OLD() {
    const int day = Day();
    // Counted before the checks below, so calls still add up after the limit is reached.
    if (day == 1) C::RateUs_CountDay_1(C::RateUs_CountDay_1() + 1);
    if (day == 2) C::RateUs_CountDay_2(C::RateUs_CountDay_2() + 1);
    if (day == 3) C::RateUs_CountDay_3(C::RateUs_CountDay_3() + 1);
    if (C::RateUsPopupCount() > 3 || C::RateUsDone()) return;
    int count = 0;
    bool shown = false;
    // The pointer's type picks the setter from the overloads that share the getter's name.
    void (*mark)(const bool&) = nullptr;
    switch (day) {
        case 1:
            count = C::RateUs_CountDay_1(), shown = C::RateUs_PopupShownDay_1(), mark = &C::RateUs_PopupShownDay_1;
            break;
        case 2:
            count = C::RateUs_CountDay_2(), shown = C::RateUs_PopupShownDay_2(), mark = &C::RateUs_PopupShownDay_2;
            break;
        case 3:
            count = C::RateUs_CountDay_3(), shown = C::RateUs_PopupShownDay_3(), mark = &C::RateUs_PopupShownDay_3;
            break;
        default: return;
    }
    if (count < C::APP_RATER_LEVEL() || shown) return;
    // Marked before the request starts, so a failed review is not tried again for that day.
    mark(true);
    ShowAndroidInAppReview([](bool launched) {
        if (launched) C::RateUsPopupCount(C::RateUsPopupCount() + 1);
    });
}

void AppRaterHelper::ShowAndroidInAppReview(std::function<void(bool)> callback) {
    ++reviewRequests;
    engine::RoutineScheduler::Start(Review(std::move(callback)), nullptr);
}
