// The rate-us triggers and the review dialog.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/GameManager.h"
#include "core/Installed.h"
#include "core/QLNGameConstants.h"
#include "core/ReviewClients.h"
#include "engine/Prefs.h"
#include "platform/LocalReview.h"
#include "services/AppRaterHelper.h"
#include "services/ReviewDialog.h"
#include "support/GameBootFixture.h"

namespace {
using C = QLNGameConstants;

class RateUs : public GameBootFixture {
protected:
    void BeforeFirstBoot() override {
        AppRaterHelper::reviewRequests = 0;
        platform::LocalReview::SetMode(platform::ReviewMode::Normal);
        dialogInstalled.emplace(dialog);
    }
    void AfterLastShutdown() override {
        ReviewDialog::Close();
        AppRaterHelper::dayForTests.reset();
        platform::LocalReview::SetMode(platform::ReviewMode::Normal);
        dialogInstalled.reset();
    }
    // Plays out a review: the dialog opens and the player closes it.
    void FinishReview() {
        harness.Step(3);
        if (ReviewDialog::IsOpen()) {
            ASSERT_TRUE(harness.Tap(Find("ReviewDialog/Panel/NotNow")));
        }
        harness.Step(3);
    }
    // The review dialog answers every request.
    class DialogClients final : public ReviewClients {
    public:
        std::unique_ptr<QLN::ReviewClient> Make() override { return std::make_unique<ReviewDialogClient>(); }
    } dialog;
    std::optional<Installed<ReviewClients>::Scoped> dialogInstalled;
};

TEST_F(RateUs, TheDayTriggerAsksOncePerDayOfTheFirstThreeAndStopsAfterFourLaunches) {
    C::APP_RATER_LEVEL(3);
    struct Step {
        int day;
        int plays;         // calls in this step
        int wantRequests;  // review requests in all after them
        int wantLaunched;  // RateUsPopupCount after them
    } steps[] = {
        {1, 2, 0, 0},                // not yet APP_RATER_LEVEL plays on day 1
        {1, 3, 1, 1},                // the third play asks; more plays that day ask nothing
        {2, 3, 2, 2},                // day 2 has its own flag
        {3, 4, 3, 3}, {4, 5, 3, 3},  // day 4 and later count nothing and ask nothing
    };
    int played = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day));
        AppRaterHelper::dayForTests = s.day;
        for (; played < s.plays; ++played) {
            AppRaterHelper::showAppRator_OLD();
            FinishReview();
        }
        played = 0;
        EXPECT_EQ(AppRaterHelper::reviewRequests, s.wantRequests);
        EXPECT_EQ(C::RateUsPopupCount(), s.wantLaunched);
    }
    EXPECT_EQ(C::RateUs_CountDay_1(), 5);  // counted on every call of its day
    EXPECT_EQ(C::RateUs_CountDay_2(), 3);
    EXPECT_EQ(C::RateUs_CountDay_3(), 4);
    // A count of 4 stops every later request, on any day.
    C::RateUsPopupCount(4);
    C::RateUs_PopupShownDay_1(false);
    AppRaterHelper::dayForTests = 1;
    AppRaterHelper::showAppRator_OLD();
    EXPECT_EQ(AppRaterHelper::reviewRequests, 3);
}

TEST_F(RateUs, FailedRequestsAndLaunchesCountAsNotLaunched) {
    for (auto mode : {platform::ReviewMode::FailRequest, platform::ReviewMode::FailLaunch}) {
        platform::LocalReview::SetMode(mode);
        std::optional<bool> answer;
        AppRaterHelper::ShowAndroidInAppReview([&](bool launched) { answer = launched; });
        harness.Step(5);
        EXPECT_EQ(answer, std::optional<bool>(false));
        EXPECT_FALSE(ReviewDialog::IsOpen());
    }
    platform::LocalReview::SetMode(platform::ReviewMode::Normal);
    std::optional<bool> answer;
    AppRaterHelper::ShowAndroidInAppReview([&](bool launched) { answer = launched; });
    harness.Step(3);
    ASSERT_TRUE(ReviewDialog::IsOpen());
    EXPECT_FALSE(answer.has_value());  // launched once the player is done with it
    ASSERT_TRUE(harness.Tap(Find("ReviewDialog/Panel/Stars/Star4")));
    harness.StepSeconds(1.0f);
    ASSERT_TRUE(harness.Tap(Find("ReviewDialog/Panel/Submit")));
    harness.Step(3);
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(engine::Prefs::GetInt(ReviewDialog::kStarsPref, 0), 4);  // kept here only
}

TEST_F(RateUs, TheCallCounterMarksTheCustomPromptDoneAtTheRaterLevel) {
    C::APP_RATER_LEVEL(3);
    AppRaterHelper::showAppRator();  // no plays yet: only the counter moves
    EXPECT_EQ(C::RateUsPopupCount(), 1);
    EXPECT_FALSE(C::InternalAppRaterRateUsDone());
    C::LevelsPlayed(3);
    AppRaterHelper::showAppRator();
    EXPECT_TRUE(C::InternalAppRaterRateUsDone());
    EXPECT_EQ(C::RateUsPopupCount(), 0);
}

}  // namespace
